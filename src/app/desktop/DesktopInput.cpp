// The desktop window's input: its events, the free pointer, the mouse taken for looking, and the
// keyboard and pad focus over the on-screen buttons.
#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_sdl.h>

#include <algorithm>
#include <vector>

#include "app/desktop/ControlsListen.h"
#include "app/desktop/DesktopApp.h"
#include "app/desktop/UiDraw.h"
#include "platform/kit/LookControl.h"
#include "platform/nav/NavWorld.h"
#include "player/playercontroller.h"
#include "state/PlayerOptions.h"

namespace fo::desktop {
namespace {

// What the keyboard and pad focus can go to: the buttons a player could press, and the sliders.
std::vector<PressableButton> focusables(const Engine& engine, float w, float h) {
    std::vector<PressableButton> all = pressableButtons(engine, w, h);
    for (PressableButton& s : settableSliders(engine, w, h)) all.push_back(s);
    return all;
}

}  // namespace

void DesktopApp::capture(bool on) {
    if (captured_ == on) return;
    captured_ = on;
    // Raw motion: the mouse's own counts, without the desktop's acceleration.
    SDL_SetHint(SDL_HINT_MOUSE_RELATIVE_SYSTEM_SCALE, options::on(options::Id::RawMouse) ? "0" : "1");
    SDL_SetRelativeMouseMode(on ? SDL_TRUE : SDL_FALSE);
    if (!on) send(input_.releaseAll());
}

void DesktopApp::toPixels(float& x, float& y) const {
    int w = 1, h = 1;
    SDL_GetWindowSize(window_, &w, &h);
    x *= static_cast<float>(width_) / static_cast<float>(std::max(w, 1));
    y *= static_cast<float>(height_) / static_cast<float>(std::max(h, 1));
}

void DesktopApp::handle(const SDL_Event& e) {
    ImGui_ImplSDL2_ProcessEvent(&e);
    if (feedListeningControls(game().engine(), e)) return;
    switch (e.type) {
        case SDL_QUIT:
            running_ = false;
            return;
        case SDL_WINDOWEVENT:
            windowSettings_.windowEvent(window_, e.window);
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) focused_ = true;
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) focusLost();
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_LEAVE)
                cancelPointer();
            return;
        case SDL_CONTROLLERDEVICEADDED:
            if (SDL_GameController* p = SDL_GameControllerOpen(e.cdevice.which)) pads_.push_back(p);
            return;
        case SDL_MOUSEMOTION:
            mouseX_ = static_cast<float>(e.motion.x);
            mouseY_ = static_cast<float>(e.motion.y);
            toPixels(mouseX_, mouseY_);
            mouseX_ = onRecordGrid(mouseX_);
            mouseY_ = onRecordGrid(mouseY_);
            if (!captured_) {
                record_.pointer(app::RecordEvent::Kind::PointerMove, mouseX_, mouseY_);
                pointer_.move(layout_, mouseX_, mouseY_);
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (!captured_) {
                pointerButton(e);
                return;
            }
            break;
        case SDL_MOUSEWHEEL:
            if (!captured_) {
                record_.pointer(app::RecordEvent::Kind::Wheel, mouseX_, mouseY_,
                                static_cast<float>(e.wheel.y));
                if (pointer_.wheel(layout_, mouseX_, mouseY_, static_cast<float>(e.wheel.y))) return;
            }
            break;
        default:
            break;
    }
    if (overlay_.presenting()) {
        overlay_.key(e);
        return;
    }
    std::vector<InputAction> actions = input_.map(e, captured_);
    for (const InputAction& a : actions) {
        if (a.kind != InputAction::Kind::Command) continue;
        if (a.name == kReleaseMouse) capture(false);
        if (a.name == kToggleHelp) help_ = !help_;
        if (a.name == kToggleNavigation) NavWorld::get().showView = !NavWorld::get().showView;
        if (a.name == kToggleFullscreen) windowSettings_.toggleFullScreen(window_);
    }
    send(actions);
}

// Away from the window the mouse is let go and, as the player chooses, a mission being played
// opens its pause panel (the mixer mutes meanwhile, see run()).
void DesktopApp::focusLost() {
    focused_ = false;
    capture(false);
    if (!options::on(options::Id::PauseOnFocusLoss) || navigating() || overlay_.presenting()) return;
    if (input_.pressOnScreen) input_.pressOnScreen(kPauseButton);
}

// The free pointer: on-screen widgets first; a left click on the open view takes the mouse for looking.
void DesktopApp::pointerButton(const SDL_Event& e) {
    if (e.button.button != SDL_BUTTON_LEFT || overlay_.presenting() || ImGui::GetIO().WantCaptureMouse)
        return;
    float x = static_cast<float>(e.button.x), y = static_cast<float>(e.button.y);
    // A click on the notice (its OK) is the notice's, even when it comes before the interface has
    // seen the pointer over it: nothing under the box takes it in the same frame.
    if (!notices_.empty() && x >= noticeMin_.x && x <= noticeMax_.x && y >= noticeMin_.y && y <= noticeMax_.y)
        return;
    toPixels(x, y);
    x = onRecordGrid(x);
    y = onRecordGrid(y);
    if (e.type == SDL_MOUSEBUTTONUP) {
        record_.pointer(app::RecordEvent::Kind::PointerUp, x, y);
        pointer_.up(layout_, x, y);
        return;
    }
    record_.pointer(app::RecordEvent::Kind::PointerDown, x, y);
    focus_.hide();  // the mouse has taken over
    // Only a scene with a view to turn takes the mouse; in a menu the pointer stays for its buttons.
    if (!pointer_.down(layout_, x, y) && !navigating()) capture(true);
}

// The on-screen focus is for the menus and for the panels that stop the game: while a mission
// is played, the arrows, Tab, Space and the d-pad keep their mission meanings.
bool DesktopApp::navigating() const {
    const Engine& engine = game().engine();
    if (engine.clock().timeScale == 0) return true;
    return !engine.findObjectOfType<LookControl>() && !engine.findObjectOfType<playercontroller>();
}

bool DesktopApp::focusCommand(FocusCommand c) {
    if (!navigating() || captured_) {
        focus_.hide();
        return false;
    }
    Engine& engine = game().engine();
    const float w = static_cast<float>(width_), h = static_cast<float>(height_);
    const std::vector<PressableButton> buttons = focusables(engine, w, h);
    const PressableButton* at = focus_.current(buttons);
    if (c == FocusCommand::Press) {
        // Recorded as the button's place among all a click could press, which a replay can list.
        if (at && at->button) {
            const std::vector<PressableButton> all = pressableButtons(engine, w, h);
            for (size_t i = 0; i < all.size(); ++i)
                if (all[i].button == at->button) record_.focusPress(i);
        }
        return at && at->button && fo::pressButton(engine, *at->button, w, h).pressed;
    }
    if (buttons.empty()) return false;
    // The first move shows the focus on the panel's go-on button, where there is one.
    const Button* preferred = nullptr;
    for (const std::string& name : screenButtons(kConfirm))
        for (const PressableButton& b : buttons)
            if (!preferred && b.button && b.button->object().name == name) preferred = b.button;
    static constexpr FocusMove kMoves[] = {FocusMove::Next,  FocusMove::Previous, FocusMove::Left,
                                           FocusMove::Right, FocusMove::Up,       FocusMove::Down};
    const FocusMove m = kMoves[static_cast<int>(c)];
    if (at && at->slider && stepSlider(*at->slider, m)) return true;
    // At the end of what a list shows, the arrow scrolls it and goes on to the button come into view.
    if (!focus_.move(m, buttons, preferred) && focus_.shown() &&
        scrollToward(*focus_.current(buttons)->widget(), m))
        focus_.move(m, focusables(engine, w, h));
    return true;
}

void DesktopApp::drawFocus(ImDrawList& list) {
    focusedName_.clear();
    if (!focus_.shown()) return;
    if (!navigating() || captured_) return focus_.hide();
    const std::vector<PressableButton> buttons =
        focusables(game().engine(), static_cast<float>(width_), static_cast<float>(height_));
    if (const PressableButton* at = focus_.current(buttons)) {
        drawFocusRing(at->rect, list);
        focusedName_ = at->widget()->object().name;
    }
}

}  // namespace fo::desktop
