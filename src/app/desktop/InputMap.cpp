#include "app/desktop/InputMap.h"

#include <algorithm>
#include <cmath>

#include "app/desktop/InputMapTables.h"
#include "platform/touch/TouchInput.h"
#include "state/Bindings.h"

namespace fo::desktop {
namespace {

using namespace input;

// The menu keys and pad buttons of the on-screen focus (Tab, with Shift or without, apart).
const std::pair<SDL_Scancode, FocusCommand> kFocusKeys[] = {
    {SDL_SCANCODE_LEFT, FocusCommand::Left},    {SDL_SCANCODE_RIGHT, FocusCommand::Right},
    {SDL_SCANCODE_UP, FocusCommand::Up},        {SDL_SCANCODE_DOWN, FocusCommand::Down},
    {SDL_SCANCODE_RETURN, FocusCommand::Press}, {SDL_SCANCODE_KP_ENTER, FocusCommand::Press},
    {SDL_SCANCODE_SPACE, FocusCommand::Press},
};
// These buttons also have rows in kPadScreenButtons. The focus is asked first, and the other
// meaning applies only if it declines.
const std::pair<SDL_GameControllerButton, FocusCommand> kFocusPad[] = {
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, FocusCommand::Left},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, FocusCommand::Right},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, FocusCommand::Up},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, FocusCommand::Down},
    {SDL_CONTROLLER_BUTTON_A, FocusCommand::Press},
};
// The result points into the table itself, which lives as long as the program; null means the
// input has no focus command.
template <class Input, size_t N>
const FocusCommand* lookUp(const std::pair<Input, FocusCommand> (&table)[N], Input in) {
    for (const auto& [input, command] : table)
        if (input == in) return &command;
    return nullptr;
}

// Sint16 reaches one further down than up, so -32768 / 32767 falls just below -1 and the clamp
// brings it back.
float stick(Sint16 v) {
    return std::clamp(static_cast<float>(v) / 32767.f, -1.f, 1.f);
}

}  // namespace

const std::vector<std::string>& screenButtons(std::string_view group) {
    static const std::vector<std::pair<std::string_view, std::vector<std::string>>> groups = {
        {kFirstAid, {"HealthBtn"}},
        {kWeaponScreen, {"WeaponsBtn"}},
        {kAutoFire, {"AutoOn", "AutoOff"}},
        {kBriefing, {"MissionBtn"}},
        {kPauseButton, {"pausedbt", "Resume"}},
        {kDogControl, {"AgressiveDog", "TrackerDog"}},
        {kViewSwitch, {"ViewBtn"}},
        {kConfirm,
         {"AcceptButton", "ClaimBtn", "Resume", "Select", "Next", "Start", "ReviveVideo", "Restart"}},
        {kBack, {"Resume", "OptionsBack", "Back", "NoThanks", "No", "Close", "Hide", "Home"}},
    };
    static const std::vector<std::string> none;
    for (const auto& [name, buttons] : groups)
        if (name == group) return buttons;
    return none;
}

const char* mouseButtonName(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return "Mouse Left";
        case SDL_BUTTON_RIGHT:
            return "Mouse Right";
        case SDL_BUTTON_MIDDLE:
            return "Mouse Middle";
        case SDL_BUTTON_X1:
            return "Mouse X1";
        case SDL_BUTTON_X2:
            return "Mouse X2";
        default:
            return nullptr;
    }
}

std::vector<InputAction> InputMap::map(const SDL_Event& e, bool mouseCaptured) {
    std::vector<InputAction> out;
    // A stick or trigger pushed well over counts, not a resting stick's drift.
    if (e.type == SDL_CONTROLLERBUTTONDOWN ||
        (e.type == SDL_CONTROLLERAXISMOTION && std::abs(e.caxis.value) > 16000))
        padInUse = true;
    if (e.type == SDL_KEYDOWN || e.type == SDL_MOUSEBUTTONDOWN) padInUse = false;
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            keyAction(e.key, out);
            break;
        case SDL_MOUSEMOTION:
            if (mouseCaptured) {
                mouseX_ += static_cast<float>(e.motion.xrel) * kMouseLookPerPixel;
                mouseY_ -= static_cast<float>(e.motion.yrel) * kMouseLookPerPixel;
                lookMoved_ = true;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (!mouseCaptured && e.type == SDL_MOUSEBUTTONDOWN) break;
            const char* name = mouseButtonName(e.button.button);
            if (name)
                roleAction(bindings::roleOf(bindings::Device::Keys, name), e.type == SDL_MOUSEBUTTONDOWN,
                           false, out);
            break;
        }
        case SDL_MOUSEWHEEL:
            wheel_ += static_cast<float>(e.wheel.y) * kWheelPerNotch;
            wheelMoved_ = true;
            break;
        case SDL_CONTROLLERAXISMOTION:
            padAxis(e.caxis, out);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            controllerButton(e.cbutton, e.type == SDL_CONTROLLERBUTTONDOWN, out);
            break;
        default:
            break;
    }
    return out;
}

// The sticks move and look as bound (the two may swap); the triggers fire and aim as bound, or
// press the control of a button they were bound to.
void InputMap::padAxis(const SDL_ControllerAxisEvent& a, std::vector<InputAction>& out) {
    const float v = stick(a.value);
    switch (a.axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
        case SDL_CONTROLLER_AXIS_LEFTY:
        case SDL_CONTROLLER_AXIS_RIGHTX:
        case SDL_CONTROLLER_AXIS_RIGHTY:
            return padStick(a.axis == SDL_CONTROLLER_AXIS_LEFTX || a.axis == SDL_CONTROLLER_AXIS_LEFTY,
                            a.axis == SDL_CONTROLLER_AXIS_LEFTX || a.axis == SDL_CONTROLLER_AXIS_RIGHTX, v,
                            out);
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            return padTrigger(a.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT, std::max(0.f, v), out);
        default:
            return;
    }
}

void InputMap::padStick(bool leftStick, bool across, float v, std::vector<InputAction>& out) {
    const std::string role =
        bindings::roleOf(bindings::Device::Pad, leftStick ? "Left stick" : "Right stick");
    if (role == "Left stick") {
        stickFocus(v, across);
        out.push_back(
            {InputAction::Kind::Axis, across ? "Joystick Move X" : "Joystick Move Y", across ? v : -v});
    } else if (role == "Right stick") {
        out.push_back(
            {InputAction::Kind::Axis, across ? "Joystick Look X" : "Joystick Look Y", across ? v : -v});
    }
}

void InputMap::padTrigger(bool right, float v, std::vector<InputAction>& out) {
    const std::string role = bindings::roleOf(bindings::Device::Pad, right ? "righttrigger" : "lefttrigger");
    if (role == "righttrigger" || role == "lefttrigger")
        return out.push_back(
            {InputAction::Kind::Axis, role == "righttrigger" ? "Xbox R Trigger" : "Xbox L Trigger", v});
    bool& down = triggerDown_[right ? 1 : 0];
    if (down ? v >= kStickRest : v < kStickPush) return;
    down = !down;
    padRole(role, down, out);
}

// The left stick pushed well over moves the focus one step, and again once it has come back.
void InputMap::stickFocus(float v, bool across) {
    // Each direction has its own latch, so a push across doesn't block one along. Between the two
    // thresholds the latch keeps its state, and a stick trembling near the push point doesn't step
    // twice.
    bool& pushed = across ? stickAcross_ : stickAlong_;
    if (std::fabs(v) < kStickRest) pushed = false;
    if (pushed || std::fabs(v) < kStickPush) return;
    const FocusCommand c = across ? (v > 0 ? FocusCommand::Right : FocusCommand::Left)
                                  : (v > 0 ? FocusCommand::Down : FocusCommand::Up);  // pushed up is negative
    // The latch closes only if the focus took the command. A refused push leaves it open, so the
    // next event from a stick still held over asks again.
    pushed = asks(c);
}

// Tab, Shift+Tab and the arrows move the focus; Enter and Space press it.
bool InputMap::focusKey(SDL_Scancode sc, bool shift) {
    // Tab is kept out of kFocusKeys because Shift changes its command. A refusal returns false,
    // and keyAction then goes on to Tab's weapon binding.
    if (sc == SDL_SCANCODE_TAB) return asks(shift ? FocusCommand::Previous : FocusCommand::Next);
    const FocusCommand* c = lookUp(kFocusKeys, sc);
    return c && asks(*c);
}

// The d-pad moves the focus; A presses it.
bool InputMap::focusPad(SDL_GameControllerButton b) {
    const FocusCommand* c = lookUp(kFocusPad, b);
    return c && asks(*c);
}

// Presses or lets go of a named button held by `holder` (one button may be held by several keys).
void InputMap::hold(const std::string& holder, const char* action, bool down, std::vector<InputAction>& out) {
    // Each holder sends one Press and one Release: a second down is ignored, and so is an up
    // without a down. Callers rely on this when they pass on the release of a key whose press went
    // elsewhere. The holder must have a form that heldAction can turn back into the action.
    bool isHeld = std::find(held_.begin(), held_.end(), holder) != held_.end();
    if (down && !isHeld) {
        held_.push_back(holder);
        out.push_back({InputAction::Kind::Press, action});
    } else if (!down && isHeld) {
        std::erase(held_, holder);
        out.push_back({InputAction::Kind::Release, action});
    }
}

// A key or pad button of an on-screen group: going down, it presses the group's button that
// shows, else holds its own named button (if it has one) until it comes up.
void InputMap::screenControl(const std::string& holder, const char* group, const char* otherwise, bool down,
                             std::vector<InputAction>& out) {
    // A press taken by the screen records no holder, so its release below finds nothing to let go.
    // Releases skip the screen, so a button already held comes up even if a panel has opened
    // meanwhile.
    if (down && group && pressOnScreen && pressOnScreen(group)) return;
    if (otherwise) hold(holder, otherwise, down, out);
}

void InputMap::keyAction(const SDL_KeyboardEvent& key, std::vector<InputAction>& out) {
    bool down = key.type == SDL_KEYDOWN;
    if (down && key.repeat) return;
    const SDL_Scancode sc = key.keysym.scancode;
    // With no way back on screen, Escape is the device's back key that the menus read by name.
    if (sc == SDL_SCANCODE_ESCAPE) {
        if (down && pressOnScreen && pressOnScreen(kBack)) return;
        if (down) out.push_back({InputAction::Kind::Command, kReleaseMouse});
        hold("Escape", "Escape", down, out);
        return;
    }
    if (down && sc == SDL_SCANCODE_F11) {
        out.push_back({InputAction::Kind::Command, kToggleFullscreen});
        return;
    }
    if (down && sc == SDL_SCANCODE_F1) out.push_back({InputAction::Kind::Command, kToggleHelp});
    if (down && sc == SDL_SCANCODE_F3) {
        out.push_back({InputAction::Kind::Command, kToggleNavigation});
        return;
    }
    // A key that moved or pressed the focus does nothing else; its release finds nothing held.
    if (down && focusKey(sc, (key.keysym.mod & KMOD_SHIFT) != 0)) return;
    // In play the key does what the control it is bound to does.
    roleAction(bindings::roleOf(bindings::Device::Keys, SDL_GetScancodeName(sc)), down,
               (key.keysym.mod & KMOD_SHIFT) != 0, out);
}

// What the control named by its default input does: a key's, or the mouse's fire and aim.
void InputMap::roleAction(const std::string& role, bool down, bool, std::vector<InputAction>& out) {
    if (role.empty()) return;  // a default input whose control is bound elsewhere
    if (role == "Mouse Left" || role == "Mouse Right") {
        const char* action = role == "Mouse Left" ? "Fire" : "Zoom";
        return hold(action, action, down, out);
    }
    const SDL_Scancode sc = SDL_GetScancodeFromName(role.c_str());
    if (sc == SDL_SCANCODE_UNKNOWN) return;
    if (bool* held = heldKey(sc)) {
        if (*held != down) {
            *held = down;
            stickAxes(sc == SDL_SCANCODE_LEFT || sc == SDL_SCANCODE_RIGHT || sc == SDL_SCANCODE_UP ||
                          sc == SDL_SCANCODE_DOWN,
                      out);
        }
        return;
    }
    for (const ScreenKey& k : kScreenKeys)
        if (k.key == sc) return screenControl(k.control, k.group, k.otherwise, down, out);
    for (const KeyBinding& k : kKeys)
        if (k.key == sc) hold(k.action, k.action, down, out);
}

// Gives the caller the flag itself, to compare and then set; null means the key drives no axis.
bool* InputMap::heldKey(SDL_Scancode sc) {
    switch (sc) {
        case SDL_SCANCODE_W:
            return &w_;
        case SDL_SCANCODE_A:
            return &a_;
        case SDL_SCANCODE_S:
            return &s_;
        case SDL_SCANCODE_D:
            return &d_;
        case SDL_SCANCODE_UP:
            return &up_;
        case SDL_SCANCODE_DOWN:
            return &down_;
        case SDL_SCANCODE_LEFT:
            return &left_;
        case SDL_SCANCODE_RIGHT:
            return &right_;
        default:
            return nullptr;
    }
}

// WASD hold the move stick over, the arrow keys the look stick.
void InputMap::stickAxes(bool look, std::vector<InputAction>& out) {
    // Opposite keys cancel out: W alone gives 1, S alone -1, both together 0, and letting go of S
    // then brings back 1.
    auto pair = [](bool plus, bool minus) { return (plus ? 1.f : 0.f) - (minus ? 1.f : 0.f); };
    if (look) {
        out.push_back({InputAction::Kind::Axis, "Joystick Look X", pair(right_, left_)});
        out.push_back({InputAction::Kind::Axis, "Joystick Look Y", pair(up_, down_)});
    } else {
        // The move stick, and the standard axes the walking character reads.
        out.push_back({InputAction::Kind::Axis, "Joystick Move X", pair(d_, a_)});
        out.push_back({InputAction::Kind::Axis, "Joystick Move Y", pair(w_, s_)});
        out.push_back({InputAction::Kind::Axis, "Horizontal", pair(d_, a_)});
        out.push_back({InputAction::Kind::Axis, "Vertical", pair(w_, s_)});
    }
}

void InputMap::controllerButton(const SDL_ControllerButtonEvent& pressed, bool down,
                                std::vector<InputAction>& out) {
    if (down && focusPad(static_cast<SDL_GameControllerButton>(pressed.button))) return;
    // In play the button does what the control it is bound to does.
    const char* name =
        SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(pressed.button));
    padRole(bindings::roleOf(bindings::Device::Pad, name ? name : ""), down, out);
}

// What the pad's control named by its default input does: a button's, or a trigger's held all the way.
void InputMap::padRole(const std::string& role, bool down, std::vector<InputAction>& out) {
    if (role == "righttrigger" || role == "lefttrigger")
        return out.push_back({InputAction::Kind::Axis,
                              role == "righttrigger" ? "Xbox R Trigger" : "Xbox L Trigger",
                              down ? 1.f : 0.f});
    const auto button = SDL_GameControllerGetButtonFromString(role.c_str());
    if (role.empty() || button == SDL_CONTROLLER_BUTTON_INVALID) return;
    // The pad name keeps a gamepad press apart from the same action held on the keyboard.
    for (const PadScreenButton& p : kPadScreenButtons)
        if (p.key == button) {
            screenControl(std::string("pad:") + p.control, p.group, p.otherwise, down, out);
            break;
        }
    bool* pad = button == SDL_CONTROLLER_BUTTON_DPAD_LEFT    ? &padLeft_
                : button == SDL_CONTROLLER_BUTTON_DPAD_RIGHT ? &padRight_
                : button == SDL_CONTROLLER_BUTTON_DPAD_UP    ? &padUp_
                : button == SDL_CONTROLLER_BUTTON_DPAD_DOWN  ? &padDown_
                                                             : nullptr;
    if (pad) {
        *pad = down;
        dpadAxes(out);
        return;
    }
    for (const PadBinding& p : kPadButtons)
        if (p.button == button) return hold(std::string("pad:") + p.action, p.action, down, out);
}

void InputMap::dpadAxes(std::vector<InputAction>& out) {
    out.push_back({InputAction::Kind::Axis, "Xbox Dpad X", (padRight_ ? 1.f : 0.f) - (padLeft_ ? 1.f : 0.f)});
    out.push_back({InputAction::Kind::Axis, "Xbox Dpad Y", (padUp_ ? 1.f : 0.f) - (padDown_ ? 1.f : 0.f)});
}

// Call it once a frame, after the frame's events have gone through map. A mouse that moves 3 in
// one frame and then rests sends 3, then 0, then nothing more.
std::vector<InputAction> InputMap::endFrame() {
    std::vector<InputAction> out;
    // The look and wheel axes carry this frame's motion and fall back to 0 on the first still frame.
    if (lookMoved_ || lookSent_) {
        out.push_back({InputAction::Kind::Axis, "Mouse X", mouseX_});
        out.push_back({InputAction::Kind::Axis, "Mouse Y", mouseY_});
        // Remembers that a value other than 0 went out, so the next frame sends even without
        // motion and the axis doesn't stay stuck at the old value.
        lookSent_ = mouseX_ != 0 || mouseY_ != 0;
    }
    if (wheelMoved_ || wheelSent_) {
        out.push_back({InputAction::Kind::Axis, "Mouse Scroll Wheel", wheel_});
        wheelSent_ = wheel_ != 0;
    }
    // Each sum belongs to one frame; if it were kept, the same motion would be counted again in
    // the next.
    mouseX_ = mouseY_ = wheel_ = 0;
    lookMoved_ = wheelMoved_ = false;
    return out;
}

std::vector<InputAction> InputMap::releaseAll() {
    std::vector<InputAction> out;
    for (const std::string& h : held_) out.push_back({InputAction::Kind::Release, heldAction(h)});
    held_.clear();
    triggerDown_[0] = triggerDown_[1] = false;
    if (w_ || a_ || s_ || d_) {
        w_ = a_ = s_ = d_ = false;
        stickAxes(false, out);
    }
    if (up_ || down_ || left_ || right_) {
        up_ = down_ = left_ = right_ = false;
        stickAxes(true, out);
    }
    return out;
}

// The named button a holder holds.
std::string InputMap::heldAction(const std::string& holder) {
    // Undoes the holder names given to hold: "P" is looked up as "Pause" and "pad:A" as "Jump",
    // while "pad:Reload" just loses its prefix and "Fire" is already the action. The tables come
    // first, since cutting the prefix from "pad:A" would give "A", which is no action.
    for (const ScreenKey& k : kScreenKeys)
        if (holder == k.control && k.otherwise) return k.otherwise;
    for (const PadScreenButton& p : kPadScreenButtons)
        if (holder == std::string("pad:") + p.control && p.otherwise) return p.otherwise;
    return holder.starts_with("pad:") ? holder.substr(4) : holder;
}

// Applies the actions in list order, so a press and a release in one list keep their sequence.
// Commands such as kToggleFullscreen are not game input and are passed over here; whoever holds
// the list has to act on them.
void feed(const std::vector<InputAction>& actions, TouchInput& input) {
    for (const InputAction& a : actions) {
        switch (a.kind) {
            case InputAction::Kind::Press:
                input.press(a.name);
                break;
            case InputAction::Kind::Release:
                input.release(a.name);
                break;
            case InputAction::Kind::Axis:
                input.setAxis(a.name, a.value);
                break;
            case InputAction::Kind::Command:
                break;
        }
    }
}

}  // namespace fo::desktop
