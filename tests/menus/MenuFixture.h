#pragma once
// The game as the menu tests run it: a fresh in-memory game per test, frames of a fixed length,
// and the process-wide run state put back to how the game starts.
#include <gtest/gtest.h>

#include <memory>

#include "RunState.h"
#include "app/Game.h"
#include "menus/GunSelection.h"
#include "menus/GunSelectionScript.h"
#include "menus/GunSelectionScript1.h"
#include "menus/LevelSelectionScript.h"
#include "platform/ads/AdService.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "state/Keys.h"
#include "state/LevelManegs.h"

namespace fo::menutest {

inline void resetRunState() {
    test::resetRun();
    GunSelection::activeObjectIdx = 0;
    GunSelectionScript::TotalEarningM = 1000;
    GunSelectionScript1::TotalEarningM = 1000;
    Application::setScreenSleep(true);
}

class GameFixture : public ::testing::Test {
protected:
    explicit GameFixture(double frameLength) : frameLength_(frameLength) {}
    void SetUp() override {
        Log::clear();
        AdService::get().reset();
        game = std::make_unique<app::Game>(app::GameOptions{});
    }
    void TearDown() override {
        game.reset();
        resetRunState();
    }
    Engine& engine() { return game->engine(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine().step(frameLength_);
    }
    // Through the start-up scene into the lobby, which keeps the ad object loaded; false when the
    // lobby has not come within maxFrames.
    bool enterLobby(int maxFrames) {
        keys::Privacy.set(1);
        if (!engine().switchSceneNow(0)) return false;
        for (int i = 0; i < maxFrames && engine().activeScene().name() != "LobbyScene"; ++i) frames(1);
        return engine().activeScene().name() == "LobbyScene";
    }

    std::unique_ptr<app::Game> game;

private:
    double frameLength_;
};

}  // namespace fo::menutest
