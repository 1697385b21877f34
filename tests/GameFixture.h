#pragma once
// A whole game for a test, played frame by frame and entered the way a player enters it: through
// the consent screen into the lobby, then a level the level screens have arranged.
#include <gtest/gtest.h>

#include <memory>

#include "RunState.h"
#include "app/Game.h"
#include "platform/core/Log.h"
#include "state/Keys.h"
#include "state/SceneNames.h"

namespace fo::test {

class GameFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Log::clear();
        game = std::make_unique<app::Game>(app::GameOptions{});
    }
    void TearDown() override {
        game.reset();
        resetRun();
    }
    Engine& engine() { return game->engine(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine().step(1.0 / 60);
    }
    void seconds(double s) { frames(static_cast<int>(s * 60 + 0.5)); }
    // The lobby open: the first time through the consent screen, so that what start-up keeps is
    // there; later straight back, as the way home from a mission goes.
    void toLobby() {
        if (started_) {
            ASSERT_TRUE(engine().switchSceneNow(engine().buildIndexOf(scenes::kLobby)));
            return;
        }
        keys::Privacy.set(1);
        ASSERT_TRUE(engine().switchSceneNow(0));
        for (int i = 0; i < 600 && engine().activeScene().name() != scenes::kLobby; ++i) frames(1);
        ASSERT_EQ(engine().activeScene().name(), scenes::kLobby);
        started_ = true;
    }
    // From the lobby into the scene of `buildIndex` on the level and mode given; the log starts
    // empty there.
    void enter(int buildIndex, int levelIndex, RunMode mode = RunMode::Normal) {
        toLobby();
        if (::testing::Test::HasFatalFailure()) return;
        arrangeRun(levelIndex, mode);
        Log::clear();
        ASSERT_TRUE(engine().switchSceneNow(buildIndex));
    }

    std::unique_ptr<app::Game> game;

private:
    bool started_ = false;
};

}  // namespace fo::test
