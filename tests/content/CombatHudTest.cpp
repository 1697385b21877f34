// The display's reading of a fight in a level as the game builds it: the hit marker and the damage
// arc toward the shooter on a hit, a kill's own mark and sound, the vignette and heartbeat of low
// health, the compass strip, and the taunt's place beside the kill counter.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "GameFixture.h"
#include "app/Game.h"
#include "menus/LevelSelectionScript.h"
#include "mission/GameManager.h"
#include "platform/audio/AudioLog.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/kit/DamageReceiver.h"
#include "platform/kit/LookControl.h"
#include "platform/kit/NpcBrain.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "player/CombatFeedback.h"
#include "player/FPSPlayer.h"
#include "player/ThreatRadar.h"
#include "state/Keys.h"
#include "state/LevelManegs.h"

namespace fo {
namespace {

class CombatHudTest : public test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        enter(2, 0);
        if (HasFatalFailure()) return;
        frames(2);
        feedback = engine().findObjectOfType<CombatFeedback>();
        ASSERT_NE(feedback, nullptr);
        player = FPSPlayer::instance.get();
        look = engine().findObjectOfType<LookControl>();
        // Out in the open south of the buildings, looking north; every enemy tough enough to stay up.
        player->transform().setPosition({-40, 0, -40});
        look->setView(0, 0);
        for (DamageReceiver* r : engine().findObjectsOfType<DamageReceiver>())
            if (r->object().compareTag("Enemy")) r->hitPoints = r->maxHitPoints = 1e6f;
    }
    // The first enemy that shoots, standing at a point, every other one switched off.
    SceneObject& onlyEnemyAt(Vec3 at) {
        SceneObject* kept = nullptr;
        for (SceneObject* e : engine().findObjectsWithTag("Enemy")) {
            const NpcBrain* b = e->getComponent<NpcBrain>();
            if (!b) continue;
            if (!kept && b->shoots)
                kept = e;
            else
                e->setActive(false);
        }
        kept->transform().setPosition(at);
        return *kept;
    }
    void killByPlayer(SceneObject& enemy) {
        enemy.getComponent<DamageReceiver>()->applyDamage(1e7f, {0, 0, 1}, player->transform().position(),
                                                          &player->object(), true, false, nullptr, 0);
    }
    static Vec3 anchored(const Component& c) {
        return c.object().getComponent<RectTransform>()->anchoredPosition();
    }

    CombatFeedback* feedback = nullptr;
    FPSPlayer* player = nullptr;
    LookControl* look = nullptr;
};

// An enemy off to the right shoots the player: the arc stands on the right for about a second and
// the compass strip marks the shooter on its right half; the player's own hit shows the hit marker.
TEST_F(CombatHudTest, AHitShowsTheHitMarkerAndAnArcTowardTheShooter) {
    SceneObject& shooter = onlyEnemyAt({-28, 0, -40});  // 12 m due east, the player looking north
    NpcBrain& brain = *shooter.getComponent<NpcBrain>();
    const float before = player->hitPoints;
    for (int i = 0; i < 3600 && player->hitPoints == before; ++i) frames(1);
    ASSERT_LT(player->hitPoints, before);
    frames(1);
    EXPECT_TRUE(feedback->arcShown);
    EXPECT_NEAR(feedback->arcAngle, 90, 8);
    const Vec3 arc = anchored(*feedback->damageArc);
    EXPECT_GT(arc.x, 400);
    EXPECT_NEAR(arc.y, 0, 60);
    EXPECT_GT(brain.shotsFired, 0);
    const ThreatRadar& radar = *engine().findObjectOfType<ThreatRadar>();
    EXPECT_GE(radar.shown, 1);
    EXPECT_GT(anchored(*radar.marks[0]).x, 0);
    // Gone a second after the last hit, unless another came.
    for (int i = 0; i < 70 && feedback->arcShown; ++i) {
        const double last = player->lastAttackedAt;
        frames(1);
        if (player->lastAttackedAt != last) i = 0;
    }
    EXPECT_FALSE(feedback->arcShown);
    EXPECT_FALSE(feedback->damageArc->enabled());

    // The player's own hit: the crosshair's marker and its sound.
    look->setView(90, 0);
    Image& marker = *player->hitmarkerUiObj->getComponent<Image>();
    bool shown = false;
    for (int i = 0; i < 300 && !shown; ++i) {
        frames(1);
        shown = marker.enabled();
    }
    EXPECT_TRUE(shown);
    EXPECT_GT(AudioLog::playsOf("hit marker"), 0);
}

// A kill by the player brings the kill mark and its own sound for a moment; no other death does.
TEST_F(CombatHudTest, AKillHasItsOwnMarkAndSound) {
    std::vector<SceneObject*> enemies;
    for (SceneObject* e : engine().findObjectsWithTag("Enemy"))
        if (e->getComponent<DamageReceiver>()) enemies.push_back(e);
    ASSERT_GE(enemies.size(), 2u);
    enemies[0]->getComponent<DamageReceiver>()->applyDamage(1e7f, {0, 0, 1}, {}, nullptr, false, false,
                                                            nullptr, 0);
    frames(2);
    EXPECT_FALSE(feedback->killMarkShown);  // not the player's
    EXPECT_EQ(AudioLog::playsOf("kill confirm"), 0);
    killByPlayer(*enemies[1]);
    frames(1);
    EXPECT_TRUE(feedback->killMarkShown);
    EXPECT_TRUE(feedback->killMark->enabled());
    EXPECT_EQ(feedback->kills, 1);
    EXPECT_EQ(AudioLog::playsOf("kill confirm"), 1);
    frames(40);
    EXPECT_FALSE(feedback->killMark->enabled());
}

// Below a quarter of the health readout: the red edges and the heartbeat; healed, neither.
TEST_F(CombatHudTest, LowHealthBringsTheVignetteAndHeartbeat) {
    AudioSource& heart = *feedback->heartbeat;
    player->ApplyDamage(30, nullptr, false);  // 70 of 200: above a quarter
    frames(1);
    EXPECT_FALSE(feedback->lowHealth);
    EXPECT_FALSE(feedback->vignette->activeSelf());
    player->ApplyDamage(25, nullptr, false);  // 45 of 200
    frames(1);
    EXPECT_TRUE(feedback->lowHealth);
    EXPECT_TRUE(feedback->vignette->activeSelf());
    EXPECT_TRUE(heart.isPlaying());
    EXPECT_FALSE(feedback->arcShown);  // a hit from nobody points nowhere
    player->HealPlayer(90, false);
    frames(1);
    EXPECT_FALSE(feedback->vignette->activeSelf());
    EXPECT_FALSE(heart.isPlaying());
}

// The taunt sits small beside the kill counter, far from the aim, and is gone within 2 s.
TEST_F(CombatHudTest, TheTauntStaysBesideTheCounterAndGoesWithinTwoSeconds) {
    Image& taunt = *GameManager::instance->MockingImage;
    const Vec3 at = anchored(taunt), counter = anchored(*GameManager::instance->TotalEnemyCount);
    EXPECT_GT(std::hypot(at.x, at.y), 150 + 44);
    EXPECT_LT(std::hypot(at.x - counter.x, at.y - counter.y), 200);
    EXPECT_LE(taunt.object().getComponent<RectTransform>()->sizeDelta.x, 64);
    killByPlayer(onlyEnemyAt({-40, 0, -20}));
    bool seen = false;
    for (int i = 0; i < 60; ++i) {
        frames(1);
        seen = seen || taunt.color.a > 0.5f;
    }
    EXPECT_TRUE(seen);
    frames(60);  // 2 s after the kill
    EXPECT_LT(taunt.color.a, 0.01f);
}

}  // namespace
}  // namespace fo
