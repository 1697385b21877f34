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
    const std::vector<desktop::Binding> help = desktop::currentBindings();
    auto says = [&](const std::string& control, const std::string& action) {
        for (const desktop::Binding& b : help)
            if (b.control == control && b.action == action) return true;
        return false;
    };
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

}  // namespace
}  // namespace fo::test
