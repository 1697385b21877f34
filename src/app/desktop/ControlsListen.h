#pragma once
// While a controls page of the settings waits for an input, the next key, mouse button or pad
// button goes to it instead of to the game.
#include <SDL.h>

namespace fo {
class Engine;
}

namespace fo::desktop {

// True when the event was taken by a controls page that was listening.
bool feedListeningControls(Engine& engine, const SDL_Event& e);

}  // namespace fo::desktop
