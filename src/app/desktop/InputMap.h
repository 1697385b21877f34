#pragma once
// Turns SDL events into the game's named touch actions and axes, presses of on-screen buttons, and
// a few window commands. A mapping with a little memory (held movement keys, the d-pad, this
// frame's mouse motion), so a test can feed it synthetic events.
#include <SDL.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace fo {
class TouchInput;
}

namespace fo::desktop {

struct InputAction {
    enum class Kind { Press, Release, Axis, Command };
    Kind kind;
    std::string name;  // action, axis or command name
    float value = 0;
    friend bool operator==(const InputAction&, const InputAction&) = default;
};

// Window commands the mapping can ask for.
inline constexpr const char* kReleaseMouse = "release-mouse";
inline constexpr const char* kToggleFullscreen = "toggle-fullscreen";
inline constexpr const char* kToggleHelp = "toggle-help";
inline constexpr const char* kToggleNavigation = "toggle-navigation";

// Groups of on-screen buttons that keys and pad buttons press: the first button of the group
// that a player could press where it is shown.
inline constexpr const char* kFirstAid = "first aid";
inline constexpr const char* kWeaponScreen = "weapon screen";
inline constexpr const char* kAutoFire = "auto-fire";
inline constexpr const char* kBriefing = "briefing";
inline constexpr const char* kPauseButton = "pause";
inline constexpr const char* kDogControl = "dog";
inline constexpr const char* kViewSwitch = "view";  // the mission's first / third person switch
inline constexpr const char* kConfirm = "confirm";  // a panel's go-on button
inline constexpr const char* kBack = "back";        // a panel's way back
// The buttons of a group by object name, in the order they are tried.
const std::vector<std::string>& screenButtons(std::string_view group);

// One line of the controls table: the control, and the action or axis it drives.
struct Binding {
    std::string control;
    std::string action;
};
// Every binding, keyboard and mouse first, then the gamepad (the in-game help and the docs).
const std::vector<Binding>& bindings();
// A mouse button by the name bindings give it ("Mouse Left"); null for others.
const char* mouseButtonName(Uint8 button);
// The same with the keys and pad buttons the player has bound in effect (the in-game help).
std::vector<Binding> currentBindings();

// What the menu keys ask of the on-screen focus.
enum class FocusCommand { Next, Previous, Left, Right, Up, Down, Press };

class InputMap {
public:
    // Mouse buttons and motion drive the game only while the mouse is captured; otherwise they
    // belong to the on-screen widgets.
    std::vector<InputAction> map(const SDL_Event& event, bool mouseCaptured);
    // Called once a frame after the events: the mouse look and wheel axes for this frame.
    std::vector<InputAction> endFrame();
    // Everything held is let go (focus lost, mouse released).
    std::vector<InputAction> releaseAll();

    // Presses the shown button of an on-screen group, true when one was pressed. Keys of a group
    // that press nothing fall back to their own named button, if they have one.
    std::function<bool(const char* group)> pressOnScreen;
    // Moves or presses the on-screen focus; true when it did, so the key does nothing else. Moves
    // answer only where no mission is played (menus, panels that stop the game); a press only
    // when the player has moved the focus onto a button that can still be pressed.
    std::function<bool(FocusCommand)> focus;

    // The pad was the last device played (the hints then name its buttons).
    static inline bool padInUse = false;
    static constexpr float kMouseLookPerPixel = 0.1f;
    static constexpr float kWheelPerNotch = 0.1f;
    // The move stick moves the focus when pushed past kStickPush, again after back under kStickRest;
    // a trigger bound to a button's control presses it past kStickPush, lets go under kStickRest.
    static constexpr float kStickPush = 0.6f, kStickRest = 0.3f;

private:
    void keyAction(const SDL_KeyboardEvent& key, std::vector<InputAction>& out);
    void roleAction(const std::string& role, bool down, bool shift, std::vector<InputAction>& out);
    bool* heldKey(SDL_Scancode sc);
    void stickAxes(bool look, std::vector<InputAction>& out);
    void padAxis(const SDL_ControllerAxisEvent& a, std::vector<InputAction>& out);
    void padStick(bool leftStick, bool across, float v, std::vector<InputAction>& out);
    void padTrigger(bool right, float v, std::vector<InputAction>& out);
    void controllerButton(const SDL_ControllerButtonEvent& b, bool down, std::vector<InputAction>& out);
    void padRole(const std::string& role, bool down, std::vector<InputAction>& out);
    void dpadAxes(std::vector<InputAction>& out);
    bool focusKey(SDL_Scancode sc, bool shift);
    bool focusPad(SDL_GameControllerButton b);
    void stickFocus(float v, bool across);
    bool asks(FocusCommand c) const { return focus && focus(c); }
    void hold(const std::string& holder, const char* action, bool down, std::vector<InputAction>& out);
    void screenControl(const std::string& holder, const char* group, const char* otherwise, bool down,
                       std::vector<InputAction>& out);
    static std::string heldAction(const std::string& holder);
    bool w_ = false, a_ = false, s_ = false, d_ = false;
    bool up_ = false, down_ = false, left_ = false, right_ = false;
    bool padLeft_ = false, padRight_ = false, padUp_ = false, padDown_ = false;
    bool stickAcross_ = false, stickAlong_ = false;  // the move stick is pushed over for the focus
    bool triggerDown_[2] = {false, false};           // left, right: pulled as a button
    float mouseX_ = 0, mouseY_ = 0, wheel_ = 0;
    bool lookMoved_ = false, wheelMoved_ = false;
    bool lookSent_ = false, wheelSent_ = false;  // the last values sent were not 0
    std::vector<std::string> held_;
};

// Feeds the actions to the game's touch input (commands are skipped).
void feed(const std::vector<InputAction>& actions, TouchInput& input);

}  // namespace fo::desktop
