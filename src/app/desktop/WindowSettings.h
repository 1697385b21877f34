#pragma once
// The display settings on the window: its mode (windowed, borderless or full screen) and
// resolution, its size and place kept from one start to the next, V-Sync and the frame cap.
#include <SDL.h>

#include <chrono>

namespace fo::desktop {

struct WindowPlacement {
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    int width = 1280, height = 720;
};

class WindowSettings {
public:
    // Where the window opens: at a size asked for on the command line, else at the size and
    // place it last had (when that place is still on a display), else at the default size.
    static WindowPlacement opening(int askedWidth, int askedHeight, bool sizeAsked);
    // The window flags of the chosen mode; --fullscreen asks for borderless full screen.
    static Uint32 modeFlags(bool fullscreenAsked);
    // The display mode exclusive full screen takes for a resolution: the display's closest at least
    // as large, else (a resolution beyond every mode) the display's own; w 0 when the display has
    // none.
    static SDL_DisplayMode fullScreenMode(int display, int width, int height);

    // Measured runs (screenshots, benchmarks) keep V-Sync off and draw uncapped whatever is chosen.
    explicit WindowSettings(bool measured) : measured_(measured) {}
    // Puts the options changed since the last call into effect.
    void apply(SDL_Window* window);
    // Remembers the size and place of a windowed window as it changes.
    void windowEvent(SDL_Window* window, const SDL_WindowEvent& e);
    // F11: borderless full screen on and off, kept as the chosen mode.
    void toggleFullScreen(SDL_Window* window);
    // Sleeps out what is left of a frame that started at `start` under the chosen cap.
    void capFrame(std::chrono::steady_clock::time_point start) const;

private:
    bool measured_;
    int mode_ = -1, resolution_ = -1, vsync_ = -1;
};

}  // namespace fo::desktop
