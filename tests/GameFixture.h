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
    GameFixture() = default;
    explicit GameFixture(double frameLength) : frameLength_(frameLength) {}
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
        for (int i = 0; i < n; ++i) engine().step(frameLength_);
    }
    void seconds(double s) { frames(static_cast<int>(s / frameLength_ + 0.5)); }
    // Through the start-up scene into the lobby, which keeps what start-up made (the ad object,
    // the interface sounds); false when the lobby has not come within maxFrames.
    bool enterLobby(int maxFrames) {
        keys::Privacy.set(1);
        if (!engine().switchSceneNow(0)) return false;
        for (int i = 0; i < maxFrames && engine().activeScene().name() != scenes::kLobby; ++i) frames(1);
        return engine().activeScene().name() == scenes::kLobby;
    }
    // The lobby open: the first time through start-up, later straight back, as the way home from a
    // mission goes.
    void toLobby() {
        if (started_) {
            ASSERT_TRUE(engine().switchSceneNow(engine().buildIndexOf(scenes::kLobby)));
            return;
        }
        ASSERT_TRUE(enterLobby(600)) << "the lobby did not open";
        started_ = true;
    }
    // From the lobby into the scene of `buildIndex` on the level and mode given; the log starts
    // empty there.
    void enter(int buildIndex, int levelIndex, RunMode mode = RunMode::Normal) {
        toLobby();
        if (HasFatalFailure()) return;
        arrangeRun(levelIndex, mode);
        Log::clear();
        ASSERT_TRUE(engine().switchSceneNow(buildIndex));
    }

    std::unique_ptr<app::Game> game;

private:
    double frameLength_ = 1.0 / 60;
    bool started_ = false;
};

}  // namespace fo::test
