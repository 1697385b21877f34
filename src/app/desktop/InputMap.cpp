#include "app/desktop/InputMap.h"

#include <algorithm>
#include <cmath>

#include "platform/touch/TouchInput.h"

namespace fo::desktop {
namespace {

struct KeyBinding {
    SDL_Scancode key;
    const char* control;
    const char* action;
};

// Keys that press and release a named button.
const KeyBinding kKeys[] = {
    {SDL_SCANCODE_R, "R", "Reload"},
    {SDL_SCANCODE_SPACE, "Space", "Jump"},
    {SDL_SCANCODE_C, "C", "Crouch"},
    {SDL_SCANCODE_Z, "Z", "Prone"},
    {SDL_SCANCODE_LSHIFT, "Left Shift", "Sprint"},
    {SDL_SCANCODE_LSHIFT, "Left Shift", "Fire2"},  // the walking character's run
    {SDL_SCANCODE_ESCAPE, "Escape", "Escape"},     // the device's back key
    {SDL_SCANCODE_Q, "Q", "Lean Left"},
    {SDL_SCANCODE_E, "E", "Lean Right"},
    {SDL_SCANCODE_F, "F", "Use"},
    {SDL_SCANCODE_G, "G", "Throw Grenade"},
    {SDL_SCANCODE_V, "V", "Melee Attack"},
    {SDL_SCANCODE_L, "L", "Toggle Flashlight"},
    {SDL_SCANCODE_H, "H", "Holster Weapon"},
    {SDL_SCANCODE_X, "X", "Drop Weapon"},
    {SDL_SCANCODE_B, "B", "Bullet Time"},
    {SDL_SCANCODE_K, "K", "Fire Mode"},
    {SDL_SCANCODE_T, "T", "Toggle Deadzone Aiming"},
    {SDL_SCANCODE_P, "P", "Pause"},
    {SDL_SCANCODE_M, "M", "Main Menu"},
    {SDL_SCANCODE_F1, "F1", "Help"},
    {SDL_SCANCODE_TAB, "Tab", "Select Next Weapon"},
    {SDL_SCANCODE_GRAVE, "` (backquote)", "Select Previous Weapon"},
    {SDL_SCANCODE_N, "N", "Select Next Grenade"},
    {SDL_SCANCODE_1, "1", "Select Weapon 1"},
    {SDL_SCANCODE_2, "2", "Select Weapon 2"},
    {SDL_SCANCODE_3, "3", "Select Weapon 3"},
    {SDL_SCANCODE_4, "4", "Select Weapon 4"},
    {SDL_SCANCODE_5, "5", "Select Weapon 5"},
    {SDL_SCANCODE_6, "6", "Select Weapon 6"},
    {SDL_SCANCODE_7, "7", "Select Weapon 7"},
    {SDL_SCANCODE_8, "8", "Select Weapon 8"},
    {SDL_SCANCODE_9, "9", "Select Weapon 9"},
    {SDL_SCANCODE_0, "0", "Select Weapon 0"},
    {SDL_SCANCODE_UP, "Up arrow", "Forward"},
    {SDL_SCANCODE_DOWN, "Down arrow", "Back"},
    {SDL_SCANCODE_LEFT, "Left arrow", "Left"},
    {SDL_SCANCODE_RIGHT, "Right arrow", "Right"},
};

struct PadBinding {
    SDL_GameControllerButton button;
    const char* control;
    const char* action;
};

const PadBinding kPadButtons[] = {
    {SDL_CONTROLLER_BUTTON_A, "A", "Jump"},
    {SDL_CONTROLLER_BUTTON_B, "B", "Crouch"},
    {SDL_CONTROLLER_BUTTON_X, "X", "Reload"},
    {SDL_CONTROLLER_BUTTON_Y, "Y", "Select Next Weapon"},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "Left bumper", "Use"},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "Right bumper", "Throw Grenade"},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, "Left stick click", "Sprint"},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, "Right stick click", "Melee Attack"},
    {SDL_CONTROLLER_BUTTON_START, "Start", "Pause"},
    {SDL_CONTROLLER_BUTTON_BACK, "Back", "Main Menu"},
    {SDL_CONTROLLER_BUTTON_BACK, "Back", "Escape"},
};

float stick(Sint16 v) {
    return std::clamp(static_cast<float>(v) / 32767.f, -1.f, 1.f);
}

}  // namespace

const std::vector<Binding>& bindings() {
    static const std::vector<Binding> all = [] {
        std::vector<Binding> b = {
            {"W / S", "Joystick Move Y (forward / back)"},    {"A / D", "Joystick Move X (left / right)"},
            {"Mouse (captured)", "Mouse X / Mouse Y (look)"}, {"Left mouse button (captured)", "Fire"},
            {"Right mouse button (captured)", "Zoom"},        {"Mouse wheel", "Mouse Scroll Wheel"},
        };
        for (const KeyBinding& k : kKeys) b.push_back({k.control, k.action});
        b.push_back({"Escape", "release the mouse (and Escape, the back key)"});
        b.push_back({"F11", "full screen on / off"});
        b.push_back({"F1", "this help on / off (and Help)"});
        b.push_back({"Left click on the view", "capture the mouse"});
        b.push_back({"Click or touch on a button", "presses it (down, then up inside it)"});
        b.push_back({"Gamepad left stick", "Joystick Move X / Y"});
        b.push_back({"Gamepad right stick", "Joystick Look X / Y"});
        b.push_back({"Gamepad right trigger", "Xbox R Trigger (fire)"});
        b.push_back({"Gamepad left trigger", "Xbox L Trigger (zoom)"});
        b.push_back({"Gamepad d-pad", "Xbox Dpad X / Y"});
        for (const PadBinding& p : kPadButtons) b.push_back({p.control, p.action});
        return b;
    }();
    return all;
}

std::vector<InputAction> InputMap::map(const SDL_Event& e, bool mouseCaptured) {
    std::vector<InputAction> out;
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
            const char* action = e.button.button == SDL_BUTTON_LEFT    ? "Fire"
                                 : e.button.button == SDL_BUTTON_RIGHT ? "Zoom"
                                                                       : nullptr;
            if (!action) break;
            bool down = e.type == SDL_MOUSEBUTTONDOWN;
            bool isHeld = std::find(held_.begin(), held_.end(), action) != held_.end();
            if (down && !isHeld) {
                held_.emplace_back(action);
                out.push_back({InputAction::Kind::Press, action});
            } else if (!down && isHeld) {
                std::erase(held_, action);
                out.push_back({InputAction::Kind::Release, action});
            }
            break;
        }
        case SDL_MOUSEWHEEL:
            wheel_ += static_cast<float>(e.wheel.y) * kWheelPerNotch;
            wheelMoved_ = true;
            break;
        case SDL_CONTROLLERAXISMOTION: {
            float v = stick(e.caxis.value);
            switch (e.caxis.axis) {
                case SDL_CONTROLLER_AXIS_LEFTX:
                    out.push_back({InputAction::Kind::Axis, "Joystick Move X", v});
                    break;
                case SDL_CONTROLLER_AXIS_LEFTY:
                    out.push_back({InputAction::Kind::Axis, "Joystick Move Y", -v});
                    break;
                case SDL_CONTROLLER_AXIS_RIGHTX:
                    out.push_back({InputAction::Kind::Axis, "Joystick Look X", v});
                    break;
                case SDL_CONTROLLER_AXIS_RIGHTY:
                    out.push_back({InputAction::Kind::Axis, "Joystick Look Y", -v});
                    break;
                case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
                    out.push_back({InputAction::Kind::Axis, "Xbox R Trigger", std::max(0.f, v)});
                    break;
                case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
                    out.push_back({InputAction::Kind::Axis, "Xbox L Trigger", std::max(0.f, v)});
                    break;
                default:
                    break;
            }
            break;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            controllerButton(e.cbutton, e.type == SDL_CONTROLLERBUTTONDOWN, out);
            break;
        default:
            break;
    }
    return out;
}

void InputMap::keyAction(const SDL_KeyboardEvent& key, std::vector<InputAction>& out) {
    bool down = key.type == SDL_KEYDOWN;
    if (down && key.repeat) return;
    SDL_Scancode sc = key.keysym.scancode;
    if (down && sc == SDL_SCANCODE_ESCAPE) out.push_back({InputAction::Kind::Command, kReleaseMouse});
    if (down && sc == SDL_SCANCODE_F11) {
        out.push_back({InputAction::Kind::Command, kToggleFullscreen});
        return;
    }
    if (down && sc == SDL_SCANCODE_F1) out.push_back({InputAction::Kind::Command, kToggleHelp});
    bool* move = sc == SDL_SCANCODE_W   ? &w_
                 : sc == SDL_SCANCODE_A ? &a_
                 : sc == SDL_SCANCODE_S ? &s_
                 : sc == SDL_SCANCODE_D ? &d_
                                        : nullptr;
    if (move) {
        if (*move != down) {
            *move = down;
            moveAxes(out);
        }
        return;
    }
    for (const KeyBinding& k : kKeys) {
        if (k.key != sc) continue;
        bool isHeld = std::find(held_.begin(), held_.end(), k.action) != held_.end();
        if (down && !isHeld) {
            held_.emplace_back(k.action);
            out.push_back({InputAction::Kind::Press, k.action});
        } else if (!down && isHeld) {
            std::erase(held_, k.action);
            out.push_back({InputAction::Kind::Release, k.action});
        }
    }
}

// The move stick, and the standard axes the walking character reads.
void InputMap::moveAxes(std::vector<InputAction>& out) {
    const float x = (d_ ? 1.f : 0.f) - (a_ ? 1.f : 0.f), y = (w_ ? 1.f : 0.f) - (s_ ? 1.f : 0.f);
    out.push_back({InputAction::Kind::Axis, "Joystick Move X", x});
    out.push_back({InputAction::Kind::Axis, "Joystick Move Y", y});
    out.push_back({InputAction::Kind::Axis, "Horizontal", x});
    out.push_back({InputAction::Kind::Axis, "Vertical", y});
}

void InputMap::controllerButton(const SDL_ControllerButtonEvent& b, bool down,
                                std::vector<InputAction>& out) {
    bool* pad = b.button == SDL_CONTROLLER_BUTTON_DPAD_LEFT    ? &padLeft_
                : b.button == SDL_CONTROLLER_BUTTON_DPAD_RIGHT ? &padRight_
                : b.button == SDL_CONTROLLER_BUTTON_DPAD_UP    ? &padUp_
                : b.button == SDL_CONTROLLER_BUTTON_DPAD_DOWN  ? &padDown_
                                                               : nullptr;
    if (pad) {
        *pad = down;
        dpadAxes(out);
        return;
    }
    for (const PadBinding& p : kPadButtons) {
        if (p.button != b.button) continue;
        // The pad name keeps a gamepad press apart from the same action held on the keyboard.
        std::string holder = std::string("pad:") + p.action;
        bool isHeld = std::find(held_.begin(), held_.end(), holder) != held_.end();
        if (down && !isHeld) {
            held_.push_back(holder);
            out.push_back({InputAction::Kind::Press, p.action});
        } else if (!down && isHeld) {
            std::erase(held_, holder);
            out.push_back({InputAction::Kind::Release, p.action});
        }
    }
}

void InputMap::dpadAxes(std::vector<InputAction>& out) {
    out.push_back({InputAction::Kind::Axis, "Xbox Dpad X", (padRight_ ? 1.f : 0.f) - (padLeft_ ? 1.f : 0.f)});
    out.push_back({InputAction::Kind::Axis, "Xbox Dpad Y", (padUp_ ? 1.f : 0.f) - (padDown_ ? 1.f : 0.f)});
}

std::vector<InputAction> InputMap::endFrame() {
    std::vector<InputAction> out;
    // The look and wheel axes carry this frame's motion and fall back to 0 on the first still frame.
    if (lookMoved_ || lookSent_) {
        out.push_back({InputAction::Kind::Axis, "Mouse X", mouseX_});
        out.push_back({InputAction::Kind::Axis, "Mouse Y", mouseY_});
        lookSent_ = mouseX_ != 0 || mouseY_ != 0;
    }
    if (wheelMoved_ || wheelSent_) {
        out.push_back({InputAction::Kind::Axis, "Mouse Scroll Wheel", wheel_});
        wheelSent_ = wheel_ != 0;
    }
    mouseX_ = mouseY_ = wheel_ = 0;
    lookMoved_ = wheelMoved_ = false;
    return out;
}

std::vector<InputAction> InputMap::releaseAll() {
    std::vector<InputAction> out;
    for (const std::string& h : held_) {
        std::string action = h.starts_with("pad:") ? h.substr(4) : h;
        out.push_back({InputAction::Kind::Release, action});
    }
    held_.clear();
    if (w_ || a_ || s_ || d_) {
        w_ = a_ = s_ = d_ = false;
        moveAxes(out);
    }
    return out;
}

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
