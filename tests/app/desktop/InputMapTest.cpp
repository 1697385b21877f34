// Keyboard, mouse and gamepad events as the game's named touch actions and axes.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/desktop/InputMap.h"

namespace fo::desktop {
namespace {

using Kind = InputAction::Kind;

// Only the type, the repeat flag and the scancode are filled in. The key symbol and the modifiers
// stay zero, so a test that needs Shift or another modifier has to set keysym.mod on the returned
// event, as the focus test does for Shift+Tab.
SDL_Event key(SDL_Scancode sc, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.type = e.type;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.scancode = sc;
    return e;
}

SDL_Event mouseButton(Uint8 button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    return e;
}

// The motion is relative and follows SDL's window directions, so a positive dy means the mouse
// moved down the screen.
SDL_Event mouseMotion(int dx, int dy) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.xrel = dx;
    e.motion.yrel = dy;
    return e;
}

// The value is SDL's raw signed 16-bit reading, from -32768 to 32767. On a stick's Y axis negative
// is up.
SDL_Event padAxis(SDL_GameControllerAxis axis, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = static_cast<Uint8>(axis);
    e.caxis.value = value;
    return e;
}

SDL_Event padButton(SDL_GameControllerButton b, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.button = static_cast<Uint8>(b);
    return e;
}

}  // namespace

// GoogleTest finds this printer by argument-dependent lookup in the namespace of InputAction,
// which does not look into an unnamed namespace. That is why the unnamed namespace is closed
// before it and opened again after it.
void PrintTo(const InputAction& a, std::ostream* os) {
    // The kind's number indexes this table, so the strings must stand in the order of the
    // enumerators of Kind, and a new kind needs a string of its own or the lookup would run past
    // the end.
    static const char* kinds[] = {"press", "release", "axis", "command"};
    *os << kinds[static_cast<int>(a.kind)] << " \"" << a.name << "\" " << a.value;
}

namespace {

// The value is left at its default, so an expected press states only its kind and name.
InputAction press(const char* n) {
    return {Kind::Press, n};
}
InputAction release(const char* n) {
    return {Kind::Release, n};
}
// Expected values are compared exactly, without a tolerance, so they have to be the very floats
// the map produces.
InputAction axis(const char* n, float v) {
    return {Kind::Axis, n, v};
}

// The names the game's input step reads.
const std::set<std::string>& gameNames() {
    // The set is built once, on the first call, and later calls return a reference to the same
    // one.
    static const std::set<std::string> names = [] {
        // This list is kept by hand. When a key is bound to a new name, the name has to be added
        // here as well, or the test that presses every key fails on it.
        std::set<std::string> n = {"Left",
                                   "Right",
                                   "Forward",
                                   "Back",
                                   "Fire",
                                   "Zoom",
                                   "Reload",
                                   "Fire Mode",
                                   "Jump",
                                   "Crouch",
                                   "Prone",
                                   "Sprint",
                                   "Lean Left",
                                   "Lean Right",
                                   "Use",
                                   "Throw Grenade",
                                   "Melee Attack",
                                   "Toggle Flashlight",
                                   "Holster Weapon",
                                   "Drop Weapon",
                                   "Bullet Time",
                                   "Toggle Deadzone Aiming",
                                   "Help",
                                   "Main Menu",
                                   "Pause",
                                   "Escape",
                                   "Fire2",
                                   "Select Next Weapon",
                                   "Select Previous Weapon",
                                   "Select Next Grenade"};
        // Adds the ten slots from "Select Weapon 0" to "Select Weapon 9".
        for (int i = 0; i <= 9; ++i) n.insert("Select Weapon " + std::to_string(i));
        return n;
    }();
    return names;
}

// One map is used throughout, because the results depend on what it remembers as held: a release
// counts only after its press, and a repeat adds nothing.
TEST(InputMap, KeysPressAndReleaseNamedButtonsOnce) {
    InputMap m;
    EXPECT_EQ(m.map(key(SDL_SCANCODE_R, true), false), std::vector{press("Reload")});
    EXPECT_TRUE(m.map(key(SDL_SCANCODE_R, true, true), false).empty());  // auto-repeat
    EXPECT_EQ(m.map(key(SDL_SCANCODE_R, false), false), std::vector{release("Reload")});
    EXPECT_TRUE(m.map(key(SDL_SCANCODE_R, false), false).empty());  // a stray release
    // This key and the left Ctrl after it are left down on purpose, so that releaseAll() has two
    // buttons to let go. R is up again by then and must not appear among them.
    EXPECT_EQ(m.map(key(SDL_SCANCODE_3, true), false), std::vector{press("Select Weapon 3")});
    EXPECT_EQ(m.map(key(SDL_SCANCODE_LCTRL, true), false), std::vector{press("Fire")});
    // Held buttons are let go together (the mouse released, the window left).
    EXPECT_EQ(m.releaseAll(), (std::vector{release("Select Weapon 3"), release("Fire")}));
}

// The in-game help lists bindings(); the controls page must name every control in it.
TEST(InputMap, TheControlsPageNamesEveryBindingOfTheHelp) {
    std::ifstream page(std::string(FIELDOPS_SOURCE_DIR) + "/docs/controls.md");
    std::stringstream text;
    text << page.rdbuf();
    const std::string doc = text.str();
    // A page that could not be opened also reads as empty. Stopping here gives one clear failure
    // instead of one for each binding.
    ASSERT_FALSE(doc.empty());
    for (const Binding& b : bindings()) {
        std::string control = b.control;
        // The prefix is eight characters long with its space, so "Gamepad Start" is looked up as
        // "Start".
        if (control.starts_with("Gamepad ")) control = control.substr(8);
        if (control.size() == 1 && control[0] >= '0' && control[0] <= '9') continue;  // "1 … 9, 0"
        // The first letter is left out of the search so that "Mouse" and "mouse", or "Click" and
        // "click", both match.
        if (control.find("ouse") != std::string::npos || control.find("lick") != std::string::npos ||
            control.find("Drag") != std::string::npos)
            continue;  // told in the text above the table
        // A control counts as named when it opens a table cell or follows a comma in a cell that
        // lists several, as in "| A, B".
        EXPECT_TRUE(doc.find("| " + control) != std::string::npos ||
                    doc.find(", " + control) != std::string::npos)
            << control << " (" << b.action << ")";
    }
}

// The check runs both ways: each name a key presses must be one in gameNames(), and each name in
// the list below must be pressed by some key. No on-screen callback is set, so keys shared with
// on-screen controls give their named buttons.
TEST(InputMap, EveryKeyDrivesOnlyNamesTheGameReadsAndTheIssueKeysAreAllBound) {
    InputMap m;
    std::set<std::string> pressed;
    // Walks every scancode SDL has, bound or not. Nothing is released in between, so each key is
    // pressed with all the earlier ones still held; only presses are collected, since axes and
    // commands carry names that gameNames() does not list.
    for (int sc = 0; sc < SDL_NUM_SCANCODES; ++sc)
        for (const InputAction& a : m.map(key(static_cast<SDL_Scancode>(sc), true), false))
            if (a.kind == Kind::Press) pressed.insert(a.name);
    for (const std::string& n : pressed) EXPECT_TRUE(gameNames().contains(n)) << n;
    for (const char* needed :
         {"Reload", "Jump", "Crouch", "Prone", "Sprint", "Lean Left", "Lean Right", "Use", "Throw Grenade",
          "Melee Attack", "Toggle Flashlight", "Holster Weapon", "Drop Weapon", "Bullet Time", "Pause",
          "Main Menu", "Select Weapon 1", "Select Weapon 0"})
        EXPECT_TRUE(pressed.contains(needed)) << needed;
}

// The move stick, and the same values on the standard axes the walking character reads.
std::vector<InputAction> moveTo(float x, float y) {
    // The order matters, since the vectors are compared element by element: first the stick's
    // pair, then the standard pair with the same x and y.
    return {axis("Joystick Move X", x), axis("Joystick Move Y", y), axis("Horizontal", x),
            axis("Vertical", y)};
}

// The keys stay held from line to line and opposite ones cancel out. W gives (0, 1), adding A
// gives (-1, 1), adding S takes y back to 0, and letting W go leaves A and S at (-1, -1).
// Diagonals are not scaled down to length 1.
TEST(InputMap, WasdMovesThroughTheMoveStickAndTheStandardAxes) {
    InputMap m;
    EXPECT_EQ(m.map(key(SDL_SCANCODE_W, true), false), moveTo(0, 1));
    EXPECT_EQ(m.map(key(SDL_SCANCODE_A, true), false), moveTo(-1, 1));
    EXPECT_EQ(m.map(key(SDL_SCANCODE_S, true), false), moveTo(-1, 0));
    EXPECT_TRUE(m.map(key(SDL_SCANCODE_S, true, true), false).empty());
    EXPECT_EQ(m.map(key(SDL_SCANCODE_W, false), false), moveTo(-1, -1));
    // One key may stand for two named buttons; both are pressed, in this order.
    EXPECT_EQ(m.map(key(SDL_SCANCODE_LSHIFT, true), false), (std::vector{press("Sprint"), press("Fire2")}));
}

TEST(InputMap, ArrowKeysTurnAndTiltTheViewThroughTheLookStickAxes) {
    InputMap m;
    EXPECT_EQ(m.map(key(SDL_SCANCODE_LEFT, true), false),
              (std::vector{axis("Joystick Look X", -1), axis("Joystick Look Y", 0)}));
    EXPECT_EQ(m.map(key(SDL_SCANCODE_UP, true), false),
              (std::vector{axis("Joystick Look X", -1), axis("Joystick Look Y", 1)}));
    // Left is still held, so right brings x back to 0 while up keeps y at 1.
    EXPECT_EQ(m.map(key(SDL_SCANCODE_RIGHT, true), false),
              (std::vector{axis("Joystick Look X", 0), axis("Joystick Look Y", 1)}));
    EXPECT_EQ(m.releaseAll(), (std::vector{axis("Joystick Look X", 0), axis("Joystick Look Y", 0)}));
    // If releaseAll() had left the up arrow marked as held, down would cancel it and y would be 0.
    // The -1 shows that the held arrows were forgotten along with the axes.
    EXPECT_EQ(m.map(key(SDL_SCANCODE_DOWN, true), false),
              (std::vector{axis("Joystick Look X", 0), axis("Joystick Look Y", -1)}));
}

// Keys and pad buttons of the on-screen controls press the control that shows; with none shown,
// those that have a named button of their own hold it instead.
TEST(InputMap, OnScreenControlsHaveAKeyAndAPadButton) {
    InputMap m;
    std::vector<std::string> asked;
    std::string shown;  // the group whose button shows
    // Stands in for the interface: it records each group asked for and says the press was taken
    // only when that group is the one shown. It reads the two locals by reference, so the test
    // steers it by changing them.
    m.pressOnScreen = [&](const char* group) {
        asked.push_back(group);
        return shown == group;
    };
    using Actions = std::vector<InputAction>;
    // The group is both the one the press must ask for and the one made to show in the first
    // round.
    struct Case {
        SDL_Event down, up;
        const char* group;
        Actions otherwise;  // pressed and released with nothing shown
    };
    // Builds the press and the release from one scancode, so that the two events of a case cannot
    // differ in their key.
    auto keyCase = [](SDL_Scancode sc, const char* g, Actions o) {
        return Case{key(sc, true), key(sc, false), g, o};
    };
    auto padCase = [](SDL_GameControllerButton b, const char* g, Actions o) {
        return Case{padButton(b, true), padButton(b, false), g, o};
    };
    const Case cases[] = {
        keyCase(SDL_SCANCODE_H, kFirstAid, {}),
        keyCase(SDL_SCANCODE_I, kWeaponScreen, {}),
        keyCase(SDL_SCANCODE_U, kAutoFire, {}),
        keyCase(SDL_SCANCODE_P, kPauseButton, {press("Pause"), release("Pause")}),
        keyCase(SDL_SCANCODE_RETURN, kConfirm, {}),
        keyCase(SDL_SCANCODE_J, kDogControl, {}),
        keyCase(SDL_SCANCODE_ESCAPE, kBack,
                {InputAction{Kind::Command, kReleaseMouse}, press("Escape"), release("Escape")}),
        padCase(SDL_CONTROLLER_BUTTON_A, kConfirm, {press("Jump"), release("Jump")}),
        padCase(SDL_CONTROLLER_BUTTON_B, kBack, {press("Crouch"), release("Crouch")}),
        padCase(SDL_CONTROLLER_BUTTON_Y, kWeaponScreen, {}),
        padCase(SDL_CONTROLLER_BUTTON_BACK, kAutoFire, {press("Escape"), release("Escape")}),
        padCase(SDL_CONTROLLER_BUTTON_START, kPauseButton, {press("Pause"), release("Pause")}),
    };
    // Each control is pressed twice on the same map: first with its button shown, when neither
    // press nor release may yield an action, then with nothing shown, when the named button must
    // come through. The first round must leave nothing held that would spoil the second.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        asked.clear();
        shown = c.group;
        EXPECT_TRUE(m.map(c.down, false).empty()) << "the shown button took the press";
        EXPECT_TRUE(m.map(c.up, false).empty());
        // One entry only: the press asks for the group, and the release must not ask again.
        EXPECT_EQ(asked, std::vector<std::string>{c.group});
        shown.clear();
        Actions got = m.map(c.down, false);
        // The release's actions are appended to those of the press, which is why the expected
        // lists hold both in that order.
        for (const InputAction& a : m.map(c.up, false)) got.push_back(a);
        EXPECT_EQ(got, c.otherwise);
    }
    // The d-pad's right press is first aid and moves the d-pad axis as well.
    shown = kFirstAid;
    asked.clear();
    // Unlike the buttons in the table, the d-pad still reports its axes when an on-screen control
    // takes the press. Both axes are sent together, even though only x changed.
    EXPECT_EQ(m.map(padButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true), false),
              (Actions{axis("Xbox Dpad X", 1), axis("Xbox Dpad Y", 0)}));
    EXPECT_EQ(asked, std::vector<std::string>{kFirstAid});
    // The d-pad's down press sends the dog and moves the d-pad axis as well (right is still held).
    shown = kDogControl;
    asked.clear();
    EXPECT_EQ(m.map(padButton(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true), false),
              (Actions{axis("Xbox Dpad X", 1), axis("Xbox Dpad Y", -1)}));
    EXPECT_EQ(asked, std::vector<std::string>{kDogControl});
    // Each group presses buttons of the scenes by name.
    for (const char* g : {kFirstAid, kWeaponScreen, kAutoFire, kPauseButton, kConfirm, kBack, kDogControl})
        EXPECT_FALSE(screenButtons(g).empty()) << g;
    // One group may stand for several scene buttons; this one covers both the pause button and the
    // resume button.
    EXPECT_EQ(screenButtons(kPauseButton), (std::vector<std::string>{"pausedbt", "Resume"}));
}

// Where the focus answers (menus, stopping panels), Tab, the arrows, Enter, Space, the d-pad, A
// and the left stick drive it and nothing else; where it does not (a mission played), the same
// keys keep their mission meanings.
TEST(InputMap, MenuKeysMoveAndPressTheFocusWhereItAnswers) {
    InputMap m;
    std::vector<FocusCommand> asked;
    bool answers = true;
    // Records each command and answers with the current value of the flag. A true answer means the
    // focus took the key, a false one lets the key keep its mission meaning.
    m.focus = [&](FocusCommand c) {
        asked.push_back(c);
        return answers;
    };
    using F = FocusCommand;
    // key() leaves the modifiers clear, so Shift is added here. It turns Next into Previous where
    // the focus answers, and makes no difference to the action in play.
    SDL_Event shiftTab = key(SDL_SCANCODE_TAB, true);
    shiftTab.key.keysym.mod = KMOD_LSHIFT;
    const struct {
        SDL_Event down, up;
        F command;
        std::vector<InputAction> inPlay;  // pressed and released where the focus does not answer
    } cases[] = {
        {key(SDL_SCANCODE_TAB, true),
         key(SDL_SCANCODE_TAB, false),
         F::Next,
         {press("Select Next Weapon"), release("Select Next Weapon")}},
        {shiftTab,
         key(SDL_SCANCODE_TAB, false),
         F::Previous,
         {press("Select Next Weapon"), release("Select Next Weapon")}},
        {key(SDL_SCANCODE_LEFT, true),
         key(SDL_SCANCODE_LEFT, false),
         F::Left,
         {axis("Joystick Look X", -1), axis("Joystick Look Y", 0), axis("Joystick Look X", 0),
          axis("Joystick Look Y", 0)}},
        {key(SDL_SCANCODE_DOWN, true),
         key(SDL_SCANCODE_DOWN, false),
         F::Down,
         {axis("Joystick Look X", 0), axis("Joystick Look Y", -1), axis("Joystick Look X", 0),
          axis("Joystick Look Y", 0)}},
        {key(SDL_SCANCODE_SPACE, true),
         key(SDL_SCANCODE_SPACE, false),
         F::Press,
         {press("Jump"), release("Jump")}},
        {key(SDL_SCANCODE_RETURN, true), key(SDL_SCANCODE_RETURN, false), F::Press, {}},
        {padButton(SDL_CONTROLLER_BUTTON_A, true),
         padButton(SDL_CONTROLLER_BUTTON_A, false),
         F::Press,
         {press("Jump"), release("Jump")}},
        {padButton(SDL_CONTROLLER_BUTTON_DPAD_UP, true),
         padButton(SDL_CONTROLLER_BUTTON_DPAD_UP, false),
         F::Up,
         {press("Select Next Weapon"), axis("Xbox Dpad X", 0), axis("Xbox Dpad Y", 1),
          release("Select Next Weapon"), axis("Xbox Dpad X", 0), axis("Xbox Dpad Y", 0)}},
    };
    // Each key runs through both rounds on one map, the focus answering first and refusing second,
    // so the first round also has to leave no button or axis held.
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.command));
        answers = true;
        asked.clear();
        std::vector<InputAction> got = m.map(c.down, false);
        // Releasing a direction may still report its axes at rest, which does no harm in a menu,
        // so zeros are dropped here. The press above is not filtered: it may not move an axis at
        // all.
        for (const InputAction& a : m.map(c.up, false))
            if (a.kind != Kind::Axis || a.value != 0) got.push_back(a);  // the d-pad's axes settle at 0
        EXPECT_TRUE(got.empty()) << "the focus took the key";
        // Exactly one command for the pair, so the release does not move the focus a second time.
        EXPECT_EQ(asked, std::vector<FocusCommand>{c.command});
        answers = false;
        got = m.map(c.down, false);
        for (const InputAction& a : m.map(c.up, false)) got.push_back(a);
        EXPECT_EQ(got, c.inPlay);
    }
    // The left stick steps the focus once per push, and again only after it came back to rest.
    answers = true;
    asked.clear();
    // -12000 is too small a push. -30000 gives Up, and -32000 is the same push held. 5000 counts
    // as rest, so 30000 gives Down. 20000 is not yet rest, so the second 30000 gives nothing; the
    // gap between the two limits keeps a wavering stick from stepping repeatedly.
    for (Sint16 v : {-12000, -30000, -32000, 5000, 30000, 20000, 30000})
        m.map(padAxis(SDL_CONTROLLER_AXIS_LEFTY, v), false);
    // The other axis is still pushed to 30000 here, yet Right is asked for, so each axis keeps its
    // own state of pushed or at rest.
    m.map(padAxis(SDL_CONTROLLER_AXIS_LEFTX, 25000), false);
    EXPECT_EQ(asked, (std::vector<FocusCommand>{F::Up, F::Down, F::Right}));
}

TEST(InputMap, TheCapturedMouseLooksFiresAndZoomsTheFreeOneDoesNot) {
    InputMap m;
    // The second argument of map() tells whether the mouse is captured. While it is free, clicks
    // and motion are dropped, and the empty endFrame() below shows that the motion was not stored
    // for later either.
    EXPECT_TRUE(m.map(mouseButton(SDL_BUTTON_LEFT, true), false).empty());
    EXPECT_TRUE(m.map(mouseMotion(5, 5), false).empty());
    EXPECT_TRUE(m.endFrame().empty());

    EXPECT_EQ(m.map(mouseButton(SDL_BUTTON_LEFT, true), true), std::vector{press("Fire")});
    EXPECT_EQ(m.map(mouseButton(SDL_BUTTON_RIGHT, true), true), std::vector{press("Zoom")});
    EXPECT_EQ(m.map(mouseButton(SDL_BUTTON_RIGHT, false), true), std::vector{release("Zoom")});
    // Motion yields no action at once but adds up until endFrame(). These two make 20 across and 4
    // down, which at 0.1 per unit become 2 and, with the sign of y turned, -0.4.
    m.map(mouseMotion(10, 4), true);
    m.map(mouseMotion(10, 0), true);
    // One frame's motion, screen down being look down; then back to rest, then nothing more.
    EXPECT_EQ(m.endFrame(), (std::vector{axis("Mouse X", 2.f), axis("Mouse Y", -0.4f)}));
    // The axes keep their last value until told otherwise, so a frame without motion sends zeros
    // once, or the view would go on turning. After that a still mouse sends nothing.
    EXPECT_EQ(m.endFrame(), (std::vector{axis("Mouse X", 0), axis("Mouse Y", 0)}));
    EXPECT_TRUE(m.endFrame().empty());
    // The button that took the mouse is not a shot when it comes up.
    InputMap fresh;
    // This map never saw the button go down, so it has no held button to release.
    EXPECT_TRUE(fresh.map(mouseButton(SDL_BUTTON_LEFT, false), true).empty());
}

TEST(InputMap, TheGamepadDrivesSticksTriggersAndTheDpad) {
    InputMap m;
    struct Case {
        SDL_GameControllerAxis axis;
        Sint16 value;
        InputAction want;
    };
    // Both ends of the uneven raw range must come out as exactly 1 in size: 32767 gives 1 and
    // -32768 gives -1. The stick's y is turned round, so that pushing up is positive, and a
    // reading of 0 is still reported so that an axis can return to rest.
    for (const Case& c : {Case{SDL_CONTROLLER_AXIS_LEFTX, 32767, axis("Joystick Move X", 1)},
                          Case{SDL_CONTROLLER_AXIS_LEFTY, -32768, axis("Joystick Move Y", 1)},
                          Case{SDL_CONTROLLER_AXIS_RIGHTX, -32768, axis("Joystick Look X", -1)},
                          Case{SDL_CONTROLLER_AXIS_RIGHTY, 0, axis("Joystick Look Y", 0)},
                          Case{SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767, axis("Xbox R Trigger", 1)},
                          Case{SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0, axis("Xbox L Trigger", 0)}})
        EXPECT_EQ(m.map(padAxis(c.axis, c.value), false), std::vector{c.want}) << c.want.name;

    EXPECT_EQ(m.map(padButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true), false),
              (std::vector{axis("Xbox Dpad X", -1), axis("Xbox Dpad Y", 0)}));
    // Up is both a named button and an axis direction. Left is still held, so x stays at -1, and
    // letting left go below brings x to 0 without touching y.
    EXPECT_EQ(m.map(padButton(SDL_CONTROLLER_BUTTON_DPAD_UP, true), false),
              (std::vector{press("Select Next Weapon"), axis("Xbox Dpad X", -1), axis("Xbox Dpad Y", 1)}));
    EXPECT_EQ(m.map(padButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false), false),
              (std::vector{axis("Xbox Dpad X", 0), axis("Xbox Dpad Y", 1)}));
    EXPECT_EQ(m.map(padButton(SDL_CONTROLLER_BUTTON_X, true), false), std::vector{press("Reload")});
    EXPECT_EQ(m.map(padButton(SDL_CONTROLLER_BUTTON_X, false), false), std::vector{release("Reload")});
}

TEST(InputMap, EscapeIsTheBackKeyAndReleasesTheMouseF11F1F3AreWindowCommands) {
    InputMap m;
    // The command comes before the press, and only the press has a counterpart when the key comes
    // up.
    EXPECT_EQ(m.map(key(SDL_SCANCODE_ESCAPE, true), true),
              (std::vector{InputAction{Kind::Command, kReleaseMouse}, press("Escape")}));
    EXPECT_EQ(m.map(key(SDL_SCANCODE_ESCAPE, false), true), std::vector{release("Escape")});
    EXPECT_EQ(m.map(key(SDL_SCANCODE_F11, true), false),
              (std::vector{InputAction{Kind::Command, kToggleFullscreen}}));
    // A window command does not replace the named button: F1 gives both, while F11 and F3 give the
    // command alone.
    EXPECT_EQ(m.map(key(SDL_SCANCODE_F1, true), false),
              (std::vector{InputAction{Kind::Command, kToggleHelp}, press("Help")}));
    EXPECT_EQ(m.map(key(SDL_SCANCODE_F3, true), false),
              (std::vector{InputAction{Kind::Command, kToggleNavigation}}));
}

}  // namespace
}  // namespace fo::desktop
