// The mission controller: progress stored on success, the next level's scene, the success ending's
// timing, the revival offer and the revival's rescue from a failure, and the freeze behind a
// result panel.
#include "mission/MissionFixture.h"

namespace fo::missiontest {
namespace {

TEST_F(MissionTest, SuccessStoresProgressByLevelAndOnlyForwards) {
    struct Case {
        const char* what;
        bool story;
        int level;
        std::vector<std::pair<keys::IntKey, int>> before, after;
    };
    const std::vector<Case> cases{
        {"first level, first time", false, 0, {}, {{keys::LeveliNDEX, 1}, {keys::AvailMissions, 1}}},
        {"first level replayed",
         false,
         0,
         {{keys::LeveliNDEX, 5}},
         {{keys::LeveliNDEX, 5}, {keys::AvailMissions, 0}}},
        {"last of map 0 opens map 1's list",
         false,
         23,
         {},
         {{keys::LeveliNDEXtwo, 24}, {keys::LeveliNDEX, 0}}},
        {"23 after map 1 progressed", false, 23, {{keys::LeveliNDEXtwo, 30}}, {{keys::LeveliNDEXtwo, 30}}},
        {"first of map 1 opens map 2",
         false,
         24,
         {{keys::AvailMissions, 1}},
         {{keys::LeveliNDEXtwo, 25}, {keys::AvailMissions, 2}}},
        {"47",
         false,
         47,
         {{keys::LeveliNDEXtwo, 47}},
         {{keys::LeveliNDEXtwo, 48}, {keys::LeveliNDEXthree, 48}}},
        {"71 opens map 3",
         false,
         71,
         {{keys::AvailMissions, 2}, {keys::LeveliNDEXthree, 71}},
         {{keys::LeveliNDEXthree, 72}, {keys::AvailMissions, 3}}},
        {"70 replayed",
         false,
         70,
         {{keys::AvailMissions, 2}, {keys::LeveliNDEXthree, 72}},
         {{keys::LeveliNDEXthree, 72}, {keys::AvailMissions, 2}}},
        {"past the last level", false, 72, {}, {{keys::LeveliNDEXthree, 48}, {keys::LeveliNDEX, 0}}},
        {"story forward", true, 4, {{keys::ObjectiveHandler, 3}}, {{keys::ObjectiveHandler, 5}}},
        {"story replayed", true, 4, {{keys::ObjectiveHandler, 7}}, {{keys::ObjectiveHandler, 7}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SaveStore::current().deleteAll();
        engine.switchSceneNow(2);
        test::arrangeRun(c.level, c.story ? test::RunMode::Story : test::RunMode::Normal);
        for (auto& [key, v] : c.before) key.set(v);
        build();
        frames(1);
        gm->OnSucess();
        for (auto& [key, v] : c.after) EXPECT_EQ(key.get(), v) << key.name;
        // Coins come on every success: the controller's 100 and the panel's bonus.
        EXPECT_EQ(keys::TotalEarning.get(), 100 + complete->Earning);
        EXPECT_TRUE(gm->Sucesspanel->activeSelf());
    }
}

TEST_F(MissionTest, NextFromTheLastLevelOfAMapLoadsTheNextMapsScene) {
    LevelManegs::Levelindex = 23;
    build();
    frames(1);
    gm->OnNext();
    EXPECT_EQ(LevelManegs::Levelindex, 24);
    EXPECT_EQ(keys::Unlock.get(), 1);
    EXPECT_EQ(AdStandIn::interstitials, 1);
    EXPECT_FLOAT_EQ(timeScale(), 1);
    seconds(1);
    EXPECT_EQ(engine.activeBuildIndex(), 3);
    EXPECT_TRUE(engine.find("in Map2"));

    EXPECT_EQ(GameManager::sceneForLevel(0), 2);
    EXPECT_EQ(GameManager::sceneForLevel(48), 4);
    EXPECT_EQ(GameManager::sceneForLevel(72), 1);
}

// The last kill of level index 0: the spawner asks for the success seven seconds later.
TEST_F(MissionTest, SuccessSevenSecondsAfterTheLastKillThenFrozenUntilAButton) {
    build();
    frames(1);
    spawner->kill_enemies = 4;
    gm->OnSucessAfter(7);
    EXPECT_TRUE(TimeController::isTimeOver);
    seconds(4.9);
    EXPECT_FALSE(gm->Source->isPlaying());
    seconds(0.2);
    EXPECT_EQ(gm->Source->clip.name, "victory");
    EXPECT_TRUE(gm->Source->isPlaying());
    seconds(1.8);
    EXPECT_FALSE(gm->Sucesspanel->activeSelf());
    seconds(0.1);
    ASSERT_TRUE(gm->Sucesspanel->activeSelf());
    EXPECT_FALSE(gm->VictorySign->activeSelf());
    EXPECT_FALSE(gm->UiCanvas->activeSelf());
    EXPECT_FALSE(gm->SoundObjects[0]->activeSelf());
    EXPECT_FLOAT_EQ(timeScale(), 0);
    EXPECT_EQ(keys::LeveliNDEX.get(), 1);
    EXPECT_EQ(keys::AvailMissions.get(), 1);
    EXPECT_GE(keys::TotalEarning.get(), 200);
    EXPECT_LE(keys::TotalEarning.get(), 349);
    EXPECT_NEAR(keys::Rewards.get(), 0.02f, 1e-6);

    // The panel's parts arrive in real time; then the game stays at 0.001.
    seconds(2);
    EXPECT_FLOAT_EQ(timeScale(), 0.001f);
    for (auto* part : {&complete->Skull, &complete->Restart, &complete->Next, &complete->Home})
        EXPECT_NEAR((*part)->transform().localPosition().y, 0, 1e-3) << (*part)->name;

    // Bullet time easing back, or a late revival, cannot wake the game behind the panel.
    timeScale() = 0.6f;
    frames(1);
    EXPECT_FLOAT_EQ(timeScale(), 0.001f);
    timeScale() = 1;
    frames(2);
    EXPECT_FLOAT_EQ(timeScale(), 0.001f);

    gm->OnRestart();
    EXPECT_FLOAT_EQ(timeScale(), 1);
    frames(1);
    EXPECT_FLOAT_EQ(timeScale(), 1);
}

TEST_F(MissionTest, LowHealthOffersARevivalEveryFrameUntilDeclined) {
    build();
    frames(1);
    player->hitPoints = 20;
    frames(1);
    EXPECT_TRUE(gm->Revive_Panel->activeSelf());
    EXPECT_FALSE(gm->UiCanvas->activeSelf());
    EXPECT_FALSE(gm->gameplay->activeSelf());
    EXPECT_FLOAT_EQ(timeScale(), 0);
    // Something setting the time going again while the offer is up: the next frame stops it.
    timeScale() = 1;
    frames(1);
    EXPECT_FLOAT_EQ(timeScale(), 0);

    player->Do_Continue();
    frames(3);
    EXPECT_FALSE(gm->Revive_Panel->activeSelf());
    EXPECT_TRUE(gm->UiCanvas->activeSelf());
    EXPECT_FLOAT_EQ(timeScale(), 1);
    EXPECT_TRUE(gm->Fpsplayer->activeSelf());
}

// The player is reached by class name and remembered; a change of the scene tree that puts
// another player first is seen on the next frame.
TEST_F(MissionTest, RevivalWatchFollowsWhicheverPlayerComesFirst) {
    build();
    frames(2);
    SceneObject& other = obj("Other player");
    other.addComponent<PlayerStandIn>().hitPoints = 20;
    frames(1);
    EXPECT_FALSE(gm->Revive_Panel->activeSelf());
    player->object().transform().setParent(&other.transform());
    frames(1);
    EXPECT_TRUE(gm->Revive_Panel->activeSelf());
}

TEST_F(MissionTest, RevivalByVideoAddsAHundredSecondsAndTheOfferComesBack) {
    build();
    frames(1);
    clock->timeToCompleteLevel = 20;
    player->hitPoints = 20;
    frames(1);
    ASSERT_TRUE(gm->Revive_Panel->activeSelf());
    player->Do_Revive = true;  // the offer's video button
    seconds(1);
    EXPECT_NEAR(clock->timeToCompleteLevel, 20, 0.02);
    completeRevivalVideo();
    frames(1);
    EXPECT_NEAR(clock->timeToCompleteLevel, 120, 0.05);
    EXPECT_FALSE(gm->Revive_Panel->activeSelf());
    EXPECT_FLOAT_EQ(timeScale(), 1);
    seconds(1);
    EXPECT_NEAR(clock->timeToCompleteLevel, 119, 0.05);
    player->hitPoints = 10;
    frames(1);
    EXPECT_TRUE(gm->Revive_Panel->activeSelf());
}

// Whether the death was still being handed over or the failure ending had begun, a revival bought
// with a video calls it off and puts the player back.
TEST_F(MissionTest, RevivalCancelsAFailureUnderWay) {
    for (bool endingBegun : {false, true}) {
        SCOPED_TRACE(endingBegun ? "failure ending pending" : "death hand-over pending");
        engine.switchSceneNow(2);
        build();
        SceneObject& fade = obj("Fade");
        fade.addComponent<Image>().color = {0, 0, 0, 1};
        player->levelLoadFadeObj = &fade;
        frames(1);
        player->hitPoints = 0;
        player->Do_fail();
        frames(1);
        ASSERT_TRUE(gm->Revive_Panel->activeSelf());
        EXPECT_FALSE(gm->Fpsweapon->activeSelf());
        if (endingBegun) {
            player->cancelInvoke("showfail");
            player->showfail();
            EXPECT_FALSE(gm->Fpsplayer->activeSelf());
        }
        player->Do_Revive = true;
        completeRevivalVideo();
        frames(1);
        EXPECT_FALSE(player->isInvoking("showfail"));
        EXPECT_FALSE(gm->isInvoking("OnFailed"));
        EXPECT_FALSE(gm->isInvoking("play_defeat"));
        EXPECT_TRUE(gm->Fpsplayer->activeSelf());
        EXPECT_TRUE(gm->Fpsweapon->activeSelf());
        seconds(10);
        EXPECT_FALSE(gm->Failedpanel->activeSelf());
        EXPECT_FLOAT_EQ(timeScale(), 1);
        EXPECT_NEAR(fade.getComponent<Image>()->color.a, 0, 1e-3);
        EXPECT_NEAR(gm->DefeatSign->transform().localPosition().y, 900, 1e-3);
    }
}

TEST_F(MissionTest, DeclinedRevivalLetsTheDeathFailTheMission) {
    build();
    frames(1);
    player->hitPoints = 0;
    player->Do_fail();
    frames(1);
    ASSERT_TRUE(gm->Revive_Panel->activeSelf());
    seconds(3);  // time stands still while the offer is up
    EXPECT_TRUE(gm->Fpsplayer->activeSelf());
    player->Do_Continue();
    seconds(2.1);
    EXPECT_FALSE(gm->Fpsplayer->activeSelf());
    EXPECT_FALSE(gm->Revive_Panel->activeSelf());
    seconds(5);
    EXPECT_TRUE(gm->Failedpanel->activeSelf());
    EXPECT_FALSE(gm->DefeatSign->activeSelf());
    EXPECT_FALSE(gm->Revive_Panel->activeSelf());
    EXPECT_EQ(AdStandIn::interstitials, 1);
    EXPECT_EQ(keys::LeveliNDEX.get(), 0);
    EXPECT_EQ(keys::TotalEarning.get(), 0);
}

TEST_F(MissionTest, SensitivitySliderShowsTheStoredValueAsAPercentage) {
    build();
    frames(1);
    gm->set_slidervalue();
    EXPECT_NEAR(gm->Slidder->value(), 5.5f, 1e-5);
    EXPECT_EQ(gm->Slidervalue->text, "27.5");
    gm->Slidder->setValue(8);
    gm->SliderValueFunction();
    EXPECT_NEAR(keys::SliderValue.get(), 1.6f, 1e-6);
    EXPECT_EQ(gm->Slidervalue->text, "40");
}

}  // namespace
}  // namespace fo::missiontest
