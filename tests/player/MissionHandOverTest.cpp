// The player with the real mission controller: a hit below 25 brings the revival offer, declining
// it lets the death become a failure, and a revival takes the failure back.
#include "RunState.h"
#include "menus/LevelSelectionScript.h"
#include "menus/RewardedAdHandler.h"
#include "mission/GameManager.h"
#include "platform/ads/AdService.h"
#include "player/PlayerFixture.h"
#include "state/LevelManegs.h"

namespace fo::test {
namespace {

class MissionHandOverTest : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        arrangeRun(1);
        // The stand-in steps aside for the real controller.
        mission->object().tag = "Untagged";
        mission->watchRevival = false;
        SceneObject& o = engine.createObject("GameManager");
        o.tag = "GameManger";
        o.setActive(false);  // its creation runs once every reference is in place
        gm = &o.addComponent<GameManager>();
        gm->UiCanvas = uiCanvas;
        gm->Revive_Panel = revivePanel;
        gm->HealthBtn = healthBtn;
        gm->Fpsplayer = playerObj;
        gm->Fpsweapon = weaponsObj;
        for (auto* slot : {&gm->env, &gm->pausedbt, &gm->gameplay, &gm->gamecontrol})
            *slot = &engine.createObject("Ui");
        o.setActive(true);
        AdService::get().reset();
        AdService::get().install(engine);
        AdSettings::get().rewarded = AdOutcome::Completed;
        engine.createObject("Ads").addComponent<RewardedAdHandler>();
        start();
        frames(AdSettings::get().loadFrames + 1);  // the revival video is loaded
        ASSERT_EQ(GameManager::instance.get(), gm);
    }
    void TearDown() override {
        resetRun();
        AdService::get().reset();
        PlayerTest::TearDown();
    }
    GameManager* gm = nullptr;
};

TEST_F(MissionHandOverTest, DecliningTheRevivalLetsTheDeathFail) {
    player->ApplyDamage(120, nullptr, false);
    EXPECT_FALSE(weaponsObj->activeSelf());  // the controller hid the weapon
    frames(1);
    EXPECT_TRUE(revivePanel->activeSelf());
    EXPECT_EQ(engine.clock().timeScale, 0);
    seconds(3);
    EXPECT_FALSE(gm->isInvoking("OnFailed"));

    player->Do_Continue();
    EXPECT_TRUE(gm->isrevivepanel);
    EXPECT_FALSE(revivePanel->activeSelf());
    EXPECT_TRUE(uiCanvas->activeSelf());
    seconds(2.1);
    EXPECT_TRUE(gm->isInvoking("OnFailed"));
    EXPECT_FALSE(playerObj->activeSelf());
    EXPECT_FALSE(Log::contains("fault"));
}

TEST_F(MissionHandOverTest, ARevivalByVideoTakesTheFailureBack) {
    player->ApplyDamage(120, nullptr, false);
    frames(1);
    ASSERT_TRUE(revivePanel->activeSelf());
    player->Do_revival();
    EXPECT_TRUE(player->Do_Revive);
    for (int i = 0; i < 10 && player->Do_Revive; ++i) frames(1);
    EXPECT_FALSE(player->Do_Revive);
    EXPECT_FLOAT_EQ(player->hitPoints, 500);
    EXPECT_EQ(engine.clock().timeScale, 1);
    EXPECT_FALSE(revivePanel->activeSelf());
    frames(1);
    EXPECT_FALSE(player->isInvoking("showfail"));
    EXPECT_TRUE(weaponsObj->activeSelf());
    seconds(3);
    EXPECT_FALSE(gm->isInvoking("OnFailed"));
    EXPECT_TRUE(playerObj->activeSelf());
    EXPECT_FALSE(Log::contains("fault"));
}

}  // namespace
}  // namespace fo::test
