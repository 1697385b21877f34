#include "app/desktop/ControlsListen.h"

#include "app/desktop/InputMap.h"
#include "menus/ControlsPanel.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace fo::desktop {
namespace {

ControlsPanel* listening(Engine& engine) {
    for (ControlsPanel* p : engine.findObjectsOfType<ControlsPanel>())
        if (p->object().isLive() && p->enabled() && p->listening >= 0) return p;
    return nullptr;
}

}  // namespace

bool feedListeningControls(Engine& engine, const SDL_Event& e) {
    ControlsPanel* panel = listening(engine);
    if (!panel) return false;
    const bool pad = panel->device == 1;
    switch (e.type) {
        case SDL_KEYDOWN:
            if (e.key.repeat) return true;
            // Escape keeps the binding; the help and full-screen keys stay what they are.
            if (e.key.keysym.scancode == SDL_SCANCODE_ESCAPE) {
                panel->Cancel();
            } else if (!pad && e.key.keysym.scancode != SDL_SCANCODE_F1 &&
                       e.key.keysym.scancode != SDL_SCANCODE_F11) {
                panel->Bind(SDL_GetScancodeName(e.key.keysym.scancode));
            }
            return true;
        case SDL_KEYUP:
        case SDL_MOUSEBUTTONUP:
        case SDL_CONTROLLERBUTTONUP:
            return true;
        case SDL_MOUSEBUTTONDOWN:
            if (const char* name = mouseButtonName(e.button.button); name && !pad) panel->Bind(name);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
            if (pad) {
                const char* name = SDL_GameControllerGetStringForButton(
                    static_cast<SDL_GameControllerButton>(e.cbutton.button));
                if (name) panel->Bind(name);
            } else if (e.cbutton.button == SDL_CONTROLLER_BUTTON_B) {
                panel->Cancel();
            }
            return true;
        default:
            return false;
    }
}

}  // namespace fo::desktop
