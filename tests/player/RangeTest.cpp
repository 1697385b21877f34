// A round on the firing range through the touch controls alone: walk, aim, shoot a target dead by
// hand and by auto-fire, spare the squad mate, take the shotgun and a first-aid kit, use the kit,
// pause, slow motion, and a fall into the pit.
#include <gtest/gtest.h>

#include "content/PlayerTestScene.h"
#include "platform/audio/AudioLog.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/kit/DamageReceiver.h"
#include "platform/kit/LookControl.h"
#include "platform/kit/WeaponInventory.h"
#include "platform/physics/Physics.h"
#include "platform/store/SaveStore.h"
#include "platform/touch/TouchInput.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Button.h"
#include "player/FPSPlayer.h"
#include "state/Keys.h"

namespace fo {
namespace {

class RangeTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::clear();
        AudioLog::clear();
        SaveStore::setCurrent(&store);
        touch.releaseAll();
        engine.addSystem(&touch);
        Physics::get().install(engine);
        Tweener::install(engine);
        engine.setBuildList({{"PlayerRange", content::buildPlayerTestScene}});
        keys::AutoShootingValue.set(0);  // by hand first
        ASSERT_TRUE(engine.switchSceneNow(0));
        frames(2);
        player = FPSPlayer::instance.get();
        ASSERT_NE(player, nullptr);
        mission = engine.findWithTag("GameManger")->getComponent<content::RangeMission>();
        look = engine.findObjectOfType<LookControl>();
    }
    void TearDown() override {
        touch.releaseAll();
        engine.removeSystem(&touch);
        SaveStore::setCurrent(nullptr);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.step(1.0 / 60);
    }
    void seconds(double s) { frames(static_cast<int>(s * 60 + 0.5)); }
    void tap(const char* action) {
        touch.press(action);
        touch.release(action);
        frames(1);
    }
    DamageReceiver& receiver(const char* name) { return *engine.find(name)->getComponent<DamageReceiver>(); }
    Vec3 where() const { return player->transform().position(); }
    // Holds the action until the condition holds, at most `limit` seconds; true when it did.
    template <class F>
    bool holdUntil(const char* action, F&& done, double limit) {
        touch.press(action);
        int n = 0;
        while (!done() && n++ < limit * 60) frames(1);
        touch.release(action);
        frames(1);
        return done();
    }

    Engine engine;
    TouchInput& touch = TouchInput::get();
    SaveStore store{":memory:"};
    FPSPlayer* player = nullptr;
    content::RangeMission* mission = nullptr;
    LookControl* look = nullptr;
};

TEST_F(RangeTest, ARoundOnTheRange) {
    EXPECT_EQ(engine.find("Player Prefab"), nullptr);  // the prefab root is gone
    EXPECT_EQ(keys::FirstAidKit.get(), 1);

    // Walk forward and back.
    touch.press("Forward");
    seconds(1);
    touch.release("Forward");
    frames(2);
    EXPECT_GT(where().z, 2);
    EXPECT_TRUE(holdUntil(
        "Back", [&] { return where().z < 0.2f; }, 3));

    // Aim down the sights with a tap, and back.
    tap("Zoom");
    frames(2);
    EXPECT_TRUE(player->zoomed);
    tap("Zoom");
    frames(2);
    EXPECT_FALSE(player->zoomed);

    // Shoot the target ahead dead by hand.
    DamageReceiver& a = receiver("TargetA");
    int kills = DamageReceiver::killsReported;
    EXPECT_TRUE(holdUntil(
        "Fire", [&] { return a.dead; }, 3));
    EXPECT_EQ(DamageReceiver::killsReported, kills + 1);
    EXPECT_TRUE(a.killedByPlayer);

    // With auto-fire on, looking at the second target is enough; the squad mate is spared.
    keys::AutoShootingValue.set(1);
    DamageReceiver& mate = receiver("SquadMate");
    look->setView(21.8f, 0);
    seconds(1);
    EXPECT_FLOAT_EQ(mate.hitPoints, 100);
    DamageReceiver& b = receiver("TargetB");
    look->setView(-21.8f, 0);
    for (int i = 0; i < 120 && !b.dead; ++i) frames(1);
    EXPECT_TRUE(b.dead);
    EXPECT_EQ(DamageReceiver::killsReported, kills + 2);

    // Take the shotgun from the rack on the right with a tap of use.
    WeaponInventory* inventory = engine.findObjectOfType<WeaponInventory>();
    look->setView(90, 0);
    seconds(0.5);
    touch.press("Use");
    seconds(0.15);
    touch.release("Use");
    frames(3);
    EXPECT_EQ(inventory->currentWeapon, content::RangeLayout::kShotgunSlot);
    EXPECT_TRUE(inventory->current()->haveWeapon);

    // Back into the first-aid kit: one more kit in stock; then use one after a hit.
    look->setView(0, 0);
    frames(1);
    EXPECT_TRUE(holdUntil(
        "Back", [&] { return engine.find("Medkit") == nullptr; }, 3));
    EXPECT_EQ(keys::FirstAidKit.get(), 2);
    player->ApplyDamage(60, nullptr, false);
    EXPECT_FLOAT_EQ(player->hitPoints, 40);
    player->AddHealthToPlayer();
    EXPECT_FLOAT_EQ(player->hitPoints, 130);
    EXPECT_EQ(keys::FirstAidKit.get(), 1);
    EXPECT_EQ(mission->healthSprites, 2);

    // Pause and resume; slow motion on and off.
    tap("Pause");
    EXPECT_EQ(engine.clock().timeScale, 0);
    seconds(0.5);
    tap("Pause");
    EXPECT_EQ(engine.clock().timeScale, 1);
    tap("Bullet Time");
    seconds(2);
    EXPECT_FLOAT_EQ(engine.clock().timeScale, 0.35f);
    tap("Bullet Time");
    seconds(2);
    EXPECT_FLOAT_EQ(engine.clock().timeScale, 1);

    // Into the pit: the mission fails two seconds later.
    EXPECT_TRUE(holdUntil(
        "Back", [&] { return mission->Fpsweapon && !mission->Fpsweapon->activeSelf(); }, 4));
    EXPECT_FALSE(mission->failed);
    seconds(2.1);
    EXPECT_TRUE(mission->failed);
    EXPECT_EQ(AudioLog::playsOf("die"), 1);
    EXPECT_FALSE(Log::contains("fault"));
}

}  // namespace
}  // namespace fo
