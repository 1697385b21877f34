/*
 * Keeps the SDL window in step with the player's options and remembers where it was. opening and
 * modeFlags supply the values to create the window with; apply then compares the options with the
 * ones it last applied and calls SDL only for what changed. windowEvent stores the placement that
 * opening reads on a later start. While measured_ is set, V-Sync and the frame cap are both off.
 */
#include "app/desktop/WindowSettings.h"

#include <thread>

#include "state/PlayerOptions.h"

namespace fo::desktop {
namespace {

using options::Id;

bool onADisplay(int x, int y) {
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect r{};
        // The right and bottom edges are exclusive: a display 1920 wide at 0 holds x from 0 to
        // 1919. Only this one point is tested, not the whole window.
        if (SDL_GetDisplayBounds(i, &r) == 0 && x >= r.x && y >= r.y && x < r.x + r.w && y < r.y + r.h)
            return true;
    }
    return false;
}

Uint32 flagsOf(int mode) {
    if (mode == 2) return SDL_WINDOW_FULLSCREEN;
    return mode == 1 ? static_cast<Uint32>(SDL_WINDOW_FULLSCREEN_DESKTOP) : 0u;
}

}  // namespace

WindowPlacement WindowSettings::opening(int askedWidth, int askedHeight, bool sizeAsked) {
    WindowPlacement p;
    p.width = askedWidth;
    p.height = askedHeight;
    // An asked size also skips the stored position, leaving x and y at their defaults.
    if (sizeAsked) return p;
    const int w = keys::WindowWidth.get(), h = keys::WindowHeight.get();
    // One side out of range rejects both, so a stored width is never paired with an asked height.
    if (w >= 64 && h >= 64 && w <= 16384 && h <= 16384) {
        p.width = w;
        p.height = h;
    }
    const int x = keys::WindowX.get(), y = keys::WindowY.get();
    // exists() tells a stored 0,0 from no stored position. The display test drops a position on a
    // monitor that is no longer connected.
    if (keys::WindowX.exists() && keys::WindowY.exists() && onADisplay(x, y)) {
        p.x = x;
        p.y = y;
    }
    return p;
}

Uint32 WindowSettings::modeFlags(bool fullscreenAsked) {
    return fullscreenAsked ? static_cast<Uint32>(SDL_WINDOW_FULLSCREEN_DESKTOP)
                           : flagsOf(options::value(Id::WindowMode));
}

void WindowSettings::apply(SDL_Window* window) {
    const int vsync = measured_ ? 0 : options::value(Id::VSync);
    if (vsync != vsync_) {
        // Adaptive V-Sync where the driver has it, plain V-Sync otherwise.
        if (vsync == 0 || SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(vsync);
        vsync_ = vsync;
    }
    const int mode = options::value(Id::WindowMode), resolution = options::value(Id::Resolution);
    int w = 0, h = 0;
    options::resolution(w, h);
    if (mode_ < 0) {  // the window opened in its mode: only later changes are applied
        mode_ = mode;
        resolution_ = resolution;
        // Opened in exclusive full screen, it takes the display mode of the chosen resolution.
        const SDL_DisplayMode m = fullScreenMode(SDL_GetWindowDisplayIndex(window), w, h);
        // The desktop full-screen flag contains the plain full-screen bit, so masking with the
        // wider flag and comparing is what singles out exclusive mode.
        if ((SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN && m.w > 0)
            SDL_SetWindowDisplayMode(window, &m);
        return;
    }
    if (mode == mode_ && resolution == resolution_) return;
    if (resolution != resolution_) {
        // Only a windowed mode is resized, and the centring follows so that it uses the new size.
        if (mode == 0) SDL_SetWindowSize(window, w, h);
        if (mode == 0) SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
    if (mode == 2) {
        // The display mode is set before the switch below, so that exclusive full screen is
        // entered at the chosen resolution.
        const SDL_DisplayMode m = fullScreenMode(SDL_GetWindowDisplayIndex(window), w, h);
        if (m.w > 0) SDL_SetWindowDisplayMode(window, &m);
    }
    if (mode != mode_) SDL_SetWindowFullscreen(window, flagsOf(mode));
    mode_ = mode;
    resolution_ = resolution;
}

SDL_DisplayMode WindowSettings::fullScreenMode(int display, int width, int height) {
    // Zero format and refresh rate leave those two open to SDL. If both lookups fail the result
    // has width 0, which callers test before using it.
    SDL_DisplayMode want{0, width, height, 0, nullptr}, got{};
    if (SDL_GetClosestDisplayMode(display, &want, &got)) return got;
    // Larger than any mode of the display: the display's own.
    if (SDL_GetDesktopDisplayMode(display, &got) == 0) return got;
    return {};
}

void WindowSettings::windowEvent(SDL_Window* window, const SDL_WindowEvent& e) {
    if (e.event != SDL_WINDOWEVENT_MOVED && e.event != SDL_WINDOWEVENT_SIZE_CHANGED) return;
    // The full-screen bit is set in both full-screen modes. Storing their size, or a maximised
    // one, would overwrite the placement the plain window should return to.
    if (SDL_GetWindowFlags(window) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED))
        return;
    int x = 0, y = 0, w = 0, h = 0;
    SDL_GetWindowPosition(window, &x, &y);
    SDL_GetWindowSize(window, &w, &h);
    keys::WindowX.set(x);
    keys::WindowY.set(y);
    keys::WindowWidth.set(w);
    keys::WindowHeight.set(h);
}

void WindowSettings::toggleFullScreen(SDL_Window* window) {
    // Either kind of full screen goes back to a window, while a window goes to desktop full
    // screen, so exclusive mode is not restored by toggling twice.
    const bool full = SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN;
    options::set(Id::WindowMode, full ? 0 : 1);
    apply(window);
}

void WindowSettings::capFrame(std::chrono::steady_clock::time_point start) const {
    const int cap = options::frameCap();
    if (measured_ || cap <= 0) return;
    // The wait is counted from the frame's start, so its work is included: at a cap of 50, a frame
    // that took 15 ms sleeps about 5. A frame already late does not wait.
    std::this_thread::sleep_until(start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                              std::chrono::duration<double>(1.0 / cap)));
}

}  // namespace fo::desktop
