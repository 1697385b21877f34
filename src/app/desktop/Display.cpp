/*
 * Tells whether SDL can really open a window here, and starts its video, controller and event
 * subsystems in doing so. The environment is read first, so a session that names neither a display
 * nor a driver is turned away before SDL is touched.
 */
#include "app/desktop/Display.h"

#include <SDL.h>

#include <cstdlib>

namespace fo::desktop {

std::string noDisplay() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    bool chosen = driver && *driver;
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v;
    };
    if (!chosen && !set("DISPLAY") && !set("WAYLAND_DISPLAY"))
        return "neither DISPLAY nor WAYLAND_DISPLAY is set";
    // The display named, for a message that says which one could not be opened.
    const std::string named = set("DISPLAY") ? std::string("the display ") + std::getenv("DISPLAY")
                              : set("WAYLAND_DISPLAY")
                                  ? std::string("the Wayland display ") + std::getenv("WAYLAND_DISPLAY")
                                  : std::string("a display");
    int failed = 0;
    {
        QuietStderr quiet;
        failed = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
    }
    if (failed != 0) return named + " cannot be opened: " + SDL_GetError();
    std::string current = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    // SDL_Init can succeed on a driver that shows nothing, so its success is not enough; with
    // SDL_VIDEODRIVER=dummy set, chosen is true and that driver is accepted.
    if (!chosen && (current == "offscreen" || current == "dummy")) return named + " cannot be opened";
    return "";
}

}  // namespace fo::desktop
