#include "app/desktop/InputMap.h"

#include <algorithm>
#include <cmath>

#include "platform/touch/TouchInput.h"
#include "state/Bindings.h"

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
    {SDL_SCANCODE_Q, "Q", "Lean Left"},
    {SDL_SCANCODE_E, "E", "Lean Right"},
    {SDL_SCANCODE_F, "F", "Use"},
    {SDL_SCANCODE_G, "G", "Throw Grenade"},
    {SDL_SCANCODE_V, "V", "Melee Attack"},
    {SDL_SCANCODE_L, "L", "Toggle Flashlight"},
    {SDL_SCANCODE_O, "O", "Holster Weapon"},
    {SDL_SCANCODE_X, "X", "Drop Weapon"},
    {SDL_SCANCODE_B, "B", "Bullet Time"},
    {SDL_SCANCODE_K, "K", "Fire Mode"},
    {SDL_SCANCODE_T, "T", "Toggle Deadzone Aiming"},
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
    {SDL_SCANCODE_LCTRL, "Left Ctrl", "Fire"},
    {SDL_SCANCODE_RCTRL, "Right Ctrl", "Zoom"},
};

// Keys and pad buttons that press an on-screen control, with the named button they hold when
// none is shown.
template <class Input>
struct ScreenControl {
    Input key;
    const char* control;
    const char* group;
    const char* otherwise = nullptr;
};
using ScreenKey = ScreenControl<SDL_Scancode>;
using PadScreenButton = ScreenControl<SDL_GameControllerButton>;

const ScreenKey kScreenKeys[] = {
    {SDL_SCANCODE_H, "H", kFirstAid},         {SDL_SCANCODE_I, "I", kWeaponScreen},
    {SDL_SCANCODE_U, "U", kAutoFire},         {SDL_SCANCODE_P, "P", kPauseButton, "Pause"},
    {SDL_SCANCODE_J, "J", kDogControl},       {SDL_SCANCODE_Y, "Y", kBriefing},
    {SDL_SCANCODE_RETURN, "Enter", kConfirm}, {SDL_SCANCODE_KP_ENTER, "Keypad Enter", kConfirm},
};

struct PadBinding {
    SDL_GameControllerButton button;
    const char* control;
    const char* action;
};

const PadBinding kPadButtons[] = {
    {SDL_CONTROLLER_BUTTON_X, "X", "Reload"},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "Left bumper", "Use"},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "Right bumper", "Throw Grenade"},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, "Left stick click", "Sprint"},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, "Right stick click", "Melee Attack"},
};

// A and B answer a panel when one shows and jump and crouch in play.
const PadScreenButton kPadScreenButtons[] = {
    {SDL_CONTROLLER_BUTTON_A, "A", kConfirm, "Jump"},
    {SDL_CONTROLLER_BUTTON_B, "B", kBack, "Crouch"},
    {SDL_CONTROLLER_BUTTON_Y, "Y", kWeaponScreen},
    {SDL_CONTROLLER_BUTTON_BACK, "Back", kAutoFire, "Escape"},
    {SDL_CONTROLLER_BUTTON_START, "Start", kPauseButton, "Pause"},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "D-pad right", kFirstAid},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, "D-pad down", kDogControl},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, "D-pad left", kBriefing},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, "D-pad up", nullptr, "Select Next Weapon"},
};

// The menu keys and pad buttons of the on-screen focus (Tab, with Shift or without, apart).
const std::pair<SDL_Scancode, FocusCommand> kFocusKeys[] = {
    {SDL_SCANCODE_LEFT, FocusCommand::Left},    {SDL_SCANCODE_RIGHT, FocusCommand::Right},
    {SDL_SCANCODE_UP, FocusCommand::Up},        {SDL_SCANCODE_DOWN, FocusCommand::Down},
    {SDL_SCANCODE_RETURN, FocusCommand::Press}, {SDL_SCANCODE_KP_ENTER, FocusCommand::Press},
    {SDL_SCANCODE_SPACE, FocusCommand::Press},
};
const std::pair<SDL_GameControllerButton, FocusCommand> kFocusPad[] = {
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, FocusCommand::Left},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, FocusCommand::Right},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, FocusCommand::Up},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, FocusCommand::Down},
    {SDL_CONTROLLER_BUTTON_A, FocusCommand::Press},
};
template <class Input, size_t N>
const FocusCommand* lookUp(const std::pair<Input, FocusCommand> (&table)[N], Input in) {
    for (const auto& [input, command] : table)
        if (input == in) return &command;
    return nullptr;
}

float stick(Sint16 v) {
    return std::clamp(static_cast<float>(v) / 32767.f, -1.f, 1.f);
}

// What a group's buttons do, for the controls table.
const char* groupMeaning(const char* name) {
    if (!name) return "";
    const std::string_view group = name;
    if (group == kFirstAid) return "first aid (the on-screen \"+\" button)";
    if (group == kWeaponScreen) return "weapon screen (the on-screen \"Guns\" button)";
    if (group == kAutoFire) return "auto-fire on / off (the on-screen \"Auto\" / \"Manual\" switch)";
    if (group == kBriefing) return "the mission's briefing (the on-screen \"Brief\" button)";
    if (group == kPauseButton) return "pause panel open / resume (the on-screen \"||\" button)";
    if (group == kDogControl)
        return "send the dog (the on-screen \"Dog!\" or \"Track\" button, while it shows)";
    if (group == kConfirm)
        return "a panel's go-on button (Accept, Claim, Resume, Select, Next, Start, Revive, Restart)";
    return "a panel's way back (Resume, Back, No thanks, No, Close, OK, Menu)";
}

std::string withOtherwise(const char* meaning, const char* otherwise) {
    std::string m = meaning;
    if (otherwise) m += *meaning ? std::string("; with no panel: ") + otherwise : otherwise;
    return m;
}

// The game's action names as a player says them.
std::string inPlayersWords(const char* action) {
    static const std::pair<std::string_view, const char*> words[] = {
        {"Jump", "jump"},
        {"Crouch", "crouch"},
        {"Prone", "lie down"},
        {"Sprint", "run"},
        {"Fire2", "run (on foot outside a mission)"},
        {"Lean Left", "lean left"},
        {"Lean Right", "lean right"},
        {"Use", "pick up / use"},
        {"Throw Grenade", "throw a grenade"},
        {"Melee Attack", "strike with the knife"},
        {"Toggle Flashlight", "flashlight on / off"},
        {"Holster Weapon", "put the weapon away / take it out"},
        {"Drop Weapon", "drop the weapon"},
        {"Bullet Time", "bullet time"},
        {"Fire Mode", "single shots / automatic"},
        {"Toggle Deadzone Aiming", "free aim inside the view on / off"},
        {"Main Menu", "the pause menu"},
        {"Help", "this help"},
        {"Select Next Weapon", "next weapon"},
        {"Select Previous Weapon", "previous weapon"},
        {"Select Next Grenade", "next grenade"},
        {"Fire", "fire"},
        {"Zoom", "aim down the sights"},
        {"Reload", "reload"},
    };
    for (const auto& [name, said] : words)
        if (name == action) return said;
    const std::string_view a = action;
    if (a.starts_with("Select Weapon ")) return "weapon " + std::string(a.substr(14));
    return std::string(action);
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
        {kConfirm,
         {"AcceptButton", "ClaimBtn", "Resume", "Select", "Next", "Start", "ReviveVideo", "Restart"}},
        {kBack, {"Resume", "OptionsBack", "Back", "NoThanks", "No", "Close", "Hide", "Home"}},
    };
    static const std::vector<std::string> none;
    for (const auto& [name, buttons] : groups)
        if (name == group) return buttons;
    return none;
}

const std::vector<Binding>& bindings() {
    static const std::vector<Binding> all = [] {
        std::vector<Binding> b = {
            {"W / S", "walk forward / back"},
            {"A / D", "step left / right"},
            {"Left / Right arrow", "turn left / right"},
            {"Up / Down arrow", "look up / down"},
            {"Mouse (captured)", "look around"},
            {"Left mouse button (captured)", "fire"},
            {"Right mouse button (captured)", "aim down the sights (the sniper's scope)"},
            {"Mouse wheel", "next / previous weapon (over a list: scrolls it)"},
        };
        for (const KeyBinding& k : kKeys) b.push_back({k.control, inPlayersWords(k.action)});
        for (const ScreenKey& k : kScreenKeys)
            b.push_back({k.control, withOtherwise(groupMeaning(k.group), k.otherwise)});
        b.push_back(
            {"Escape", groupMeaning(kBack) +
                           std::string("; with no panel: the back key (Escape), and releases the mouse")});
        b.push_back({"F11", "full screen on / off"});
        b.push_back(
            {"Tab / Shift+Tab (menus and panels)", "focus the next / previous button (the yellow ring)"});
        b.push_back({"Arrow keys (menus and panels)", "focus the nearest button that way"});
        b.push_back({"Enter / Space (menus and panels)",
                     "press the focused button (with none focused, Enter is the go-on button)"});
        b.push_back({"F1", "this help on / off (and Help)"});
        b.push_back({"F3", "navigation view on / off: the walkable ground, cover and every walker's path"});
        b.push_back({"Left click on the view", "capture the mouse"});
        b.push_back({"Click or touch on a button", "presses it (down, then up inside it)"});
        b.push_back({"Drag on a list", "scrolls it"});
        b.push_back({"Gamepad Left stick", "walk"});
        b.push_back({"Gamepad Right stick", "look around"});
        b.push_back({"Gamepad Right trigger", "fire"});
        b.push_back({"Gamepad Left trigger", "aim down the sights"});
        b.push_back({"Gamepad D-pad", "as its buttons below say"});
        b.push_back({"Gamepad D-pad / Left stick (menus and panels)", "focus the nearest button that way"});
        b.push_back({"Gamepad A (menus and panels)",
                     "press the focused button (with none focused, the go-on button)"});
        for (const PadBinding& p : kPadButtons)
            b.push_back({std::string("Gamepad ") + p.control, inPlayersWords(p.action)});
        for (const PadScreenButton& p : kPadScreenButtons)
            b.push_back(
                {std::string("Gamepad ") + p.control, withOtherwise(groupMeaning(p.group), p.otherwise)});
        return b;
    }();
    return all;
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

std::vector<Binding> currentBindings() {
    using bindings::Device;
    auto now = [](Device d, const char* role) {
        return bindings::displayName(d, bindings::boundTo(d, role));
    };
    const std::pair<std::string_view, std::pair<const char*, const char*>> pairs[] = {
        {"W / S", {"W", "S"}},
        {"A / D", {"A", "D"}},
        {"Left / Right arrow", {"Left", "Right"}},
        {"Up / Down arrow", {"Up", "Down"}},
    };
    std::vector<Binding> out;
    for (const Binding& b : bindings()) {
        const bool pad = b.control.starts_with("Gamepad ");
        const Device d = pad ? Device::Pad : Device::Keys;
        const std::string control = pad ? b.control.substr(8) : b.control;
        Binding row = b;
        for (const auto& [shown, roles] : pairs)
            if (control == shown) row.control = now(d, roles.first) + " / " + now(d, roles.second);
        if (control == "Left mouse button (captured)") row.control = now(d, "Mouse Left") + " (captured)";
        if (control == "Right mouse button (captured)") row.control = now(d, "Mouse Right") + " (captured)";
        for (const bindings::Role& r : bindings::roles(d))
            if (control == bindings::displayName(d, r.input))
                row.control = (pad ? "Gamepad " : "") + now(d, r.input);
        out.push_back(std::move(row));
    }
    return out;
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

void InputMap::padAxis(const SDL_ControllerAxisEvent& a, std::vector<InputAction>& out) {
    float v = stick(a.value);
    switch (a.axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            stickFocus(v, true);
            return out.push_back({InputAction::Kind::Axis, "Joystick Move X", v});
        case SDL_CONTROLLER_AXIS_LEFTY:
            stickFocus(v, false);
            return out.push_back({InputAction::Kind::Axis, "Joystick Move Y", -v});
        case SDL_CONTROLLER_AXIS_RIGHTX:
            return out.push_back({InputAction::Kind::Axis, "Joystick Look X", v});
        case SDL_CONTROLLER_AXIS_RIGHTY:
            return out.push_back({InputAction::Kind::Axis, "Joystick Look Y", -v});
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            return out.push_back({InputAction::Kind::Axis, "Xbox R Trigger", std::max(0.f, v)});
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
            return out.push_back({InputAction::Kind::Axis, "Xbox L Trigger", std::max(0.f, v)});
        default:
            return;
    }
}

// The left stick pushed well over moves the focus one step, and again once it has come back.
void InputMap::stickFocus(float v, bool across) {
    bool& pushed = across ? stickAcross_ : stickAlong_;
    if (std::fabs(v) < kStickRest) pushed = false;
    if (pushed || std::fabs(v) < kStickPush) return;
    const FocusCommand c = across ? (v > 0 ? FocusCommand::Right : FocusCommand::Left)
                                  : (v > 0 ? FocusCommand::Down : FocusCommand::Up);  // pushed up is negative
    pushed = asks(c);
}

// Tab, Shift+Tab and the arrows move the focus; Enter and Space press it.
bool InputMap::focusKey(SDL_Scancode sc, bool shift) {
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
    const std::string role = bindings::roleOf(bindings::Device::Pad, name ? name : "");
    if (role.empty()) return;
    SDL_ControllerButtonEvent b = pressed;
    b.button = static_cast<Uint8>(SDL_GameControllerGetButtonFromString(role.c_str()));
    if (b.button == static_cast<Uint8>(SDL_CONTROLLER_BUTTON_INVALID)) return;
    // The pad name keeps a gamepad press apart from the same action held on the keyboard.
    for (const PadScreenButton& p : kPadScreenButtons)
        if (p.key == b.button) {
            screenControl(std::string("pad:") + p.control, p.group, p.otherwise, down, out);
            break;
        }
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
    for (const PadBinding& p : kPadButtons)
        if (p.button == b.button) return hold(std::string("pad:") + p.action, p.action, down, out);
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
    for (const std::string& h : held_) out.push_back({InputAction::Kind::Release, heldAction(h)});
    held_.clear();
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
    for (const ScreenKey& k : kScreenKeys)
        if (holder == k.control && k.otherwise) return k.otherwise;
    for (const PadScreenButton& p : kPadScreenButtons)
        if (holder == std::string("pad:") + p.control && p.otherwise) return p.otherwise;
    return holder.starts_with("pad:") ? holder.substr(4) : holder;
}

void feed(const std::vector<InputAction>& actions, TouchInput& input) {
    forEachAction(
        actions, [&](const std::string& name) { input.press(name); },
        [&](const std::string& name) { input.release(name); },
        [&](const std::string& name, float value) { input.setAxis(name, value); });
}

}  // namespace fo::desktop
