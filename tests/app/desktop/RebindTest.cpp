// Rebinding as a player does it in the window: the settings' controls page pressed through its
// own buttons, the next key or pad button taken by the page (the window's path for SDL's events),
// the swap of a conflicting control, Defaults, and the bindings kept after a restart and in effect
// on the keys the game then reads.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/Game.h"
#include "app/desktop/ControlsListen.h"
#include "app/desktop/InputMap.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScreenPress.h"
#include "platform/ui/Text.h"
#include "state/Bindings.h"
#include "state/Keys.h"

namespace fo::test {
namespace {

namespace fs = std::filesystem;
using bindings::Device;

SDL_Event keyDown(SDL_Scancode sc) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.type = SDL_KEYDOWN;
    e.key.keysym.scancode = sc;
    return e;
}

SDL_Event padDown(SDL_GameControllerButton b) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERBUTTONDOWN;
    e.cbutton.type = SDL_CONTROLLERBUTTONDOWN;
    e.cbutton.button = static_cast<Uint8>(b);
    return e;
}

SDL_Event padAxis(SDL_GameControllerAxis axis, float v) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = static_cast<Uint8>(axis);
    e.caxis.value = static_cast<Sint16>(v * 32767);
    return e;
}

using desktop::InputAction;
using Kind = InputAction::Kind;

class Rebind : public ::testing::Test {
protected:
    void SetUp() override {
        save =
            (fs::temp_directory_path() / ("fieldops-rebind-" + std::to_string(::getpid()) + ".db")).string();
        fs::remove(save);
        start();
    }
    void TearDown() override {
        game.reset();
        fs::remove(save);
        fs::remove(save + "-wal");
        fs::remove(save + "-shm");
    }
    // A start of the game on the save, into the settings' controls page.
    void start() {
        game.reset();
        game = std::make_unique<app::Game>(app::GameOptions{.savePath = save});
        keys::Privacy.set(1);
        engine().switchSceneNow(1);
        // Today's reward, when the calendar asks first.
        for (int i = 0; i < 120 && !pressOnScreen(engine(), "ClaimBtn").pressed; ++i) frames(1);
        frames(200);
        press("SettingsButton");
        frames(60);
        press("ControlsButton");
    }
    Engine& engine() { return game->engine(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine().step(1.0 / 60);
    }
    void press(std::string_view name) {
        PressOutcome p = pressOnScreen(engine(), name);
        ASSERT_TRUE(p.pressed) << name << ": " << p.why;
        frames(1);
    }
    std::string shown(std::string_view row) {
        return engine()
            .find(std::string("Bind_") + std::string(row))
            ->findChild("Label")
            ->getComponent<Text>()
            ->text;
    }
    // A row of the help (F1) with the bindings in effect.
    static bool says(const std::string& control, const std::string& action) {
        for (const desktop::Binding& b : desktop::currentBindings())
            if (b.control == control && b.action == action) return true;
        return false;
    }
    std::string status(std::string_view page) {
        return engine().find(page)->findChild("Status")->getComponent<Text>()->text;
    }
    std::string save;
    std::unique_ptr<app::Game> game;
};

TEST_F(Rebind, ATableOfBindingsThroughTheControlsPage) {
    struct Case {
        const char* row;   // the row pressed
        SDL_Scancode key;  // the key pressed next
        const char* jump;  // what the rows then show: Jump, Reload, Walk forward
        const char* reload;
        const char* forward;
        const char* says;  // the status line
    };
    for (const Case& c : {
             Case{"Space", SDL_SCANCODE_K, "K", "R", "W", "Jump: K"},
             // R is free of conflicts; W is Walk forward's: it swaps onto R's old key.
             Case{"R", SDL_SCANCODE_W, "K", "W", "R", "Reload: W; Walk forward moves to R"},
             // Back onto its own key: Walk forward had it, and takes K.
             Case{"Space", SDL_SCANCODE_R, "R", "W", "K", "Jump: R; Walk forward moves to K"},
             // Escape keeps the binding.
             Case{"Space", SDL_SCANCODE_ESCAPE, "R", "W", "K", "Choose a control to bind it to another key"},
         }) {
        SCOPED_TRACE(c.says);
        press(std::string("Bind_") + c.row);
        EXPECT_EQ(shown(c.row), "...");
        const SDL_Event e = keyDown(c.key);
        EXPECT_TRUE(desktop::feedListeningControls(engine(), e));
        frames(1);
        EXPECT_EQ(shown("Space"), c.jump);
        EXPECT_EQ(shown("R"), c.reload);
        EXPECT_EQ(shown("W"), c.forward);
        EXPECT_EQ(status("KeyControlsPanel"), c.says);
    }
    // Not listening, a key is the game's.
    EXPECT_FALSE(desktop::feedListeningControls(engine(), keyDown(SDL_SCANCODE_T)));

    // The pad page: the left bumper takes Jump, and Use (its own) swaps onto A.
    press("ShowPadControls");
    press("Bind_a");
    EXPECT_TRUE(desktop::feedListeningControls(engine(), padDown(SDL_CONTROLLER_BUTTON_LEFTSHOULDER)));
    frames(1);
    EXPECT_EQ(shown("a"), "Left bumper");
    EXPECT_EQ(shown("leftshoulder"), "A");

    // After a restart the bindings hold, on the page and on the keys the game reads.
    game->engine().step(1.0 / 60);
    SaveStore::current().flush();
    start();
    EXPECT_EQ(shown("Space"), "R");
    EXPECT_EQ(shown("W"), "K");
    desktop::InputMap map;
    auto pressed = [&](SDL_Scancode sc) {
        std::vector<desktop::InputAction> out = map.map(keyDown(sc), false);
        std::vector<desktop::InputAction> up = map.releaseAll();
        return out;
    };
    EXPECT_EQ(pressed(SDL_SCANCODE_R),
              (std::vector<desktop::InputAction>{{desktop::InputAction::Kind::Press, "Jump"}}));
    EXPECT_EQ(pressed(SDL_SCANCODE_W),
              (std::vector<desktop::InputAction>{{desktop::InputAction::Kind::Press, "Reload"}}));
    EXPECT_TRUE(pressed(SDL_SCANCODE_SPACE).empty()) << "Space now plays nothing: its control moved";
    const std::vector<desktop::InputAction> walk = pressed(SDL_SCANCODE_K);
    ASSERT_FALSE(walk.empty());
    EXPECT_EQ(walk[1].name, "Joystick Move Y");
    EXPECT_EQ(walk[1].value, 1.f);

    // The help (F1) says the keys in effect.
    EXPECT_TRUE(says("R", "jump"));
    EXPECT_FALSE(says("Space", "jump"));
    EXPECT_TRUE(says("K / S", "walk forward / back"));
    EXPECT_TRUE(says("Gamepad Left bumper",
                     "a panel's go-on button (Accept, Claim, Resume, Select, Next, Start, Revive, Restart); "
                     "with no panel: Jump"));

    // Defaults: every key back on its own; the pad's page keeps its own bindings.
    press("ControlsDefaults");
    EXPECT_EQ(shown("Space"), "Space");
    EXPECT_EQ(shown("W"), "W");
    EXPECT_EQ(bindings::boundTo(Device::Pad, "a"), "leftshoulder");
    EXPECT_EQ(pressed(SDL_SCANCODE_SPACE),
              (std::vector<desktop::InputAction>{{desktop::InputAction::Kind::Press, "Jump"}}));
}

// The sticks and triggers on the pad page: Move and Look take only a stick and swap the sticks;
// Fire and Aim take a trigger or a button, and a button's control takes a trigger.
TEST_F(Rebind, PadSticksAndTriggersThroughThePadPage) {
    press("ShowPadControls");
    // A button does not make a stick; the other stick, pushed well over, swaps them.
    press("Bind_MoveStick");
    EXPECT_EQ(status("PadControlsPanel"), "Move: Push the stick that should do it (Escape or B: keep it)");
    EXPECT_TRUE(desktop::feedListeningControls(engine(), padDown(SDL_CONTROLLER_BUTTON_X)));
    EXPECT_TRUE(desktop::feedListeningControls(engine(), padAxis(SDL_CONTROLLER_AXIS_RIGHTX, 0.3f)));
    frames(1);
    EXPECT_EQ(shown("MoveStick"), "...") << "a button or a light touch of a stick binds nothing";
    EXPECT_TRUE(desktop::feedListeningControls(engine(), padAxis(SDL_CONTROLLER_AXIS_RIGHTX, 0.9f)));
    // The rest of that push is the page's until the stick is back at rest.
    EXPECT_TRUE(desktop::feedListeningControls(engine(), padAxis(SDL_CONTROLLER_AXIS_RIGHTX, 0.7f)));
    EXPECT_FALSE(desktop::feedListeningControls(engine(), padAxis(SDL_CONTROLLER_AXIS_RIGHTX, 0.1f)));
    frames(1);
    EXPECT_EQ(shown("MoveStick"), "Right stick");
    EXPECT_EQ(shown("LookStick"), "Left stick");
    EXPECT_EQ(status("PadControlsPanel"), "Move: Right stick; Look moves to Left stick");

    // Fire onto the right bumper: the grenade, the bumper's, moves to the right trigger.
    press("Bind_righttrigger");
    EXPECT_TRUE(desktop::feedListeningControls(engine(), padDown(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER)));
    frames(1);
    EXPECT_EQ(shown("righttrigger"), "Right bumper");
    EXPECT_EQ(shown("rightshoulder"), "Right trigger");
    // Jump onto the left trigger, pulled: Aim takes A.
    press("Bind_a");
    EXPECT_TRUE(desktop::feedListeningControls(engine(), padAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 1)));
    EXPECT_FALSE(desktop::feedListeningControls(engine(), padAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0)));
    frames(1);
    EXPECT_EQ(shown("a"), "Left trigger");
    EXPECT_EQ(shown("lefttrigger"), "A");

    // What the pad then does in play.
    desktop::InputMap map;
    auto is = [](std::vector<InputAction> got, std::vector<InputAction> want) { return got == want; };
    EXPECT_TRUE(
        is(map.map(padAxis(SDL_CONTROLLER_AXIS_LEFTX, 1), false), {{Kind::Axis, "Joystick Look X", 1}}));
    EXPECT_TRUE(
        is(map.map(padAxis(SDL_CONTROLLER_AXIS_RIGHTY, -1), false), {{Kind::Axis, "Joystick Move Y", 1}}));
    EXPECT_TRUE(is(map.map(padDown(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER), false),
                   {{Kind::Axis, "Xbox R Trigger", 1}}));
    // The trigger presses the grenade past the push, lets go under the rest, not in between.
    EXPECT_TRUE(map.map(padAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.5f), false).empty());
    EXPECT_TRUE(is(map.map(padAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.8f), false),
                   {{Kind::Press, "Throw Grenade"}}));
    EXPECT_TRUE(map.map(padAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.4f), false).empty());
    EXPECT_TRUE(is(map.map(padAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.1f), false),
                   {{Kind::Release, "Throw Grenade"}}));
    EXPECT_TRUE(is(map.map(padAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 1), false), {{Kind::Press, "Jump"}}));
    EXPECT_TRUE(is(map.releaseAll(), {{Kind::Release, "Jump"}}));
    // In a menu the stick that moves moves the focus.
    std::vector<desktop::FocusCommand> asked;
    map.focus = [&](desktop::FocusCommand c) {
        asked.push_back(c);
        return true;
    };
    (void)map.map(padAxis(SDL_CONTROLLER_AXIS_LEFTX, 0.9f), false);
    (void)map.map(padAxis(SDL_CONTROLLER_AXIS_RIGHTX, 0.9f), false);
    EXPECT_EQ(asked, std::vector<desktop::FocusCommand>{desktop::FocusCommand::Right});

    // The help says the sticks and triggers in effect.
    EXPECT_TRUE(says("Gamepad Right stick", "walk"));
    EXPECT_TRUE(says("Gamepad D-pad / Right stick (menus and panels)", "focus the nearest button that way"));
    EXPECT_TRUE(says("Gamepad Right bumper", "fire"));

    // A store that says a stick's control is a button (by hand, or from elsewhere) reads as default.
    keys::PadBindings.set("Left stick=a;x=Right stick;y=b");
    EXPECT_EQ(bindings::boundTo(Device::Pad, "Left stick"), "Left stick");
    EXPECT_EQ(bindings::boundTo(Device::Pad, "x"), "x");
    EXPECT_EQ(bindings::boundTo(Device::Pad, "y"), "b");
    EXPECT_EQ(bindings::bind(Device::Pad, "Left stick", "x"), "");
    EXPECT_EQ(bindings::boundTo(Device::Pad, "Left stick"), "Left stick");
}

// The view switch has a key and a pad button of its own, rebindable like the rest.
TEST_F(Rebind, TheViewSwitchIsBoundAndRebound) {
    EXPECT_EQ(shown("F5"), "F5");
    press("Bind_F5");
    EXPECT_TRUE(desktop::feedListeningControls(engine(), keyDown(SDL_SCANCODE_F6)));
    frames(1);
    EXPECT_EQ(shown("F5"), "F6");
    desktop::InputMap map;
    std::vector<std::string> asked;
    map.pressOnScreen = [&](const char* group) {
        asked.push_back(group);
        return true;
    };
    (void)map.map(keyDown(SDL_SCANCODE_F6), false);
    (void)map.map(keyDown(SDL_SCANCODE_F5), false);
    (void)map.map(padDown(SDL_CONTROLLER_BUTTON_MISC1), false);
    EXPECT_EQ(asked, (std::vector<std::string>{desktop::kViewSwitch, desktop::kViewSwitch}));
    press("ShowPadControls");
    EXPECT_EQ(shown("misc1"), "Share");
}

}  // namespace
}  // namespace fo::test
