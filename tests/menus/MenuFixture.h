#pragma once
// The game as the menu tests run it: a fresh in-memory game per test, frames of a fixed length,
// and the process-wide run state put back to how the game starts.
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "RunState.h"
#include "menus/GunSelection.h"
#include "menus/GunSelectionScript.h"
#include "menus/GunSelectionScript1.h"
#include "platform/ads/AdService.h"
#include "platform/core/Application.h"

namespace fo::menutest {

inline void resetRunState() {
    test::resetRun();
    GunSelection::activeObjectIdx = 0;
    GunSelectionScript::TotalEarningM = 1000;
    GunSelectionScript1::TotalEarningM = 1000;
    Application::setScreenSleep(true);
}

// The shared whole-game fixture with the menus' own state put back too, and no video left showing.
class GameFixture : public test::GameFixture {
protected:
    explicit GameFixture(double frameLength) : test::GameFixture(frameLength) {}
    void SetUp() override {
        AdService::get().reset();
        test::GameFixture::SetUp();
    }
    void TearDown() override {
        test::GameFixture::TearDown();
        resetRunState();
    }
};

}  // namespace fo::menutest
