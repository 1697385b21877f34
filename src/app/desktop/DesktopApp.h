// The desktop game's window: what it holds from opening to closing, and the steps of its frame loop.
#pragma once

#include <SDL.h>
#include <imgui.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/Game.h"
#include "app/desktop/AdOverlay.h"
#include "app/desktop/Captions.h"
#include "app/desktop/Desktop.h"
#include "app/desktop/InputMap.h"
#include "app/desktop/MenuFocus.h"
#include "app/desktop/Mixer.h"
#include "app/desktop/Overlays.h"
#include "app/desktop/ReplayViewer.h"
#include "app/desktop/SceneRenderer.h"
#include "app/desktop/UiRenderer.h"
#include "app/desktop/WindowRecord.h"
#include "app/desktop/WindowSettings.h"
#include "platform/touch/TouchInput.h"
#include "platform/ui/ScreenPress.h"
#include "platform/ui/UiLayout.h"

namespace fo::desktop {

inline double realSeconds() {
    return static_cast<double>(SDL_GetTicks64()) / 1000.0;
}

class DesktopApp {
public:
    DesktopApp(const DesktopOptions& o, std::ostream& out, std::ostream& err)
        : options_(o),
          out_(out),
          err_(err),
          windowSettings_(o.benchFrames > 0 || !o.screenshot.empty() || o.fixedStep) {}
    ~DesktopApp();
    DesktopStatus run();

private:
    bool openWindow();
    void handle(const SDL_Event& e);
    void pointerButton(const SDL_Event& e);
    void capture(bool on);
    void drawFrame();
    void takeNotices();
    void toPixels(float& x, float& y) const;
    bool navigating() const;
    bool focusCommand(FocusCommand c);
    void drawFocus(ImDrawList& list);
    void focusLost();
    float textScale() const {
        return interfaceScale(static_cast<float>(width_), static_cast<float>(height_)) * textSizeScale();
    }
    bool openGame();
    void stepGame(Engine& engine, double real, bool fixed);
    DesktopStatus runReplay();
    app::Game& game() const { return viewer_ ? viewer_->game() : *game_; }
    void send(const std::vector<InputAction>& actions) {
        record_.actions(actions);
        feed(actions, TouchInput::get());
    }
    void cancelPointer() {
        record_.pointer(app::RecordEvent::Kind::PointerCancel, 0, 0);
        pointer_.cancel();
    }

    DesktopOptions options_;
    std::ostream& out_;
    std::ostream& err_;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool imgui_ = false;
    std::unique_ptr<SceneRenderer> renderer_;
    std::unique_ptr<UiRenderer> ui_;
    std::unique_ptr<Mixer> mixer_;
    std::unique_ptr<app::Game> game_;
    std::vector<SDL_GameController*> pads_;
    ImFont* font_ = nullptr;
    InputMap input_;
    UiLayout layout_;
    UiPointer pointer_;
    MenuFocus focus_;
    std::string focusedName_;  // the button the focus ring shows on, for a driver of the window
    AdOverlay overlay_;
    WindowSettings windowSettings_;
    Captions captions_;
    int seenLog_ = 0;  // the sounds played at a point already heard
    bool focused_ = true;
    bool muted_ = false;       // the mixer is silent this frame
    float renderScale_ = -1;   // the render-scale option last put into effect
    double frameSeconds_ = 0;  // a running mean of the frame's length, for the FPS overlay
    bool running_ = true, captured_ = false, help_ = false;
    float driverScale_ = 1;       // the render scale the graphics driver can hold
    int width_ = 0, height_ = 0;  // drawable pixels
    float mouseX_ = -1, mouseY_ = -1;
    std::vector<std::string> notices_;  // shown until the player dismisses them
    ImVec2 noticeMin_{}, noticeMax_{};  // where the notice box was drawn last, in window points
    WindowRecord record_;
    std::unique_ptr<ReplayViewer> viewer_;  // replay --window: the record played instead of a game
    double unstepped_ = 0;                  // real time not yet stepped, under one fixed step
};

}  // namespace fo::desktop
