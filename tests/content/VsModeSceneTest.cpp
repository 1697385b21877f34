// The skirmish scene as the alternate menu's enemy count leaves it: the groups switched on, the
// companions that come with them, and where the player starts.
#include <gtest/gtest.h>

#include <cmath>

#include "content/VsModeScene.h"
#include "mission/EnemiesGen_PPvsMode.h"
#include "mission/TimerScript.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/kit/DamageReceiver.h"
#include "platform/kit/HitZone.h"
#include "platform/kit/LookControl.h"
#include "platform/kit/NpcBrain.h"
#include "platform/physics/Physics.h"
#include "platform/store/SaveStore.h"
#include "platform/touch/TouchInput.h"
#include "platform/tween/Tweener.h"
#include "player/FPSPlayer.h"
#include "player/InputControl.h"
#include "state/Constant.h"
#include "state/Keys.h"

namespace fo {
namespace {

using content::VsModeLayout;

// Runs the skirmish scene with a chosen number of enemies and checks what the spawner, the
// enemies, the match clock and auto-fire make of it. Each test calls load, which saves the count,
// builds the scene and steps three frames, then inspects the spawner's lists or steps further. The
// engine and the in-memory store belong to the fixture, while the touch input, the current store
// and the companion count are shared state that TearDown detaches or resets.
class VsModeSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::clear();
        SaveStore::setCurrent(&store);
        touch.releaseAll();
        engine.addSystem(&touch);
        Physics::get().install(engine);
        Tweener::install(engine);
        engine.setBuildList({{"VsModeScene", content::buildVsModeScene}});
    }
    void TearDown() override {
        engine.removeSystem(&touch);
        SaveStore::setCurrent(nullptr);
        // This static value outlives the fixture, and a count left here would carry over into the
        // next test.
        Constant::NumOfComanion = 0;
    }
    // Loads the scene for an enemy count and runs its first frames.
    EnemiesGen_PPvsMode& load(int enemies) {
        keys::EnemiesSpawn.set(enemies);
        // EXPECT is used because gtest's ASSERT macros need a function that returns void. The
        // count is saved first so that the scene starts with it. Fetch the spawner again after
        // each load, since the load replaces the scene it lives in.
        EXPECT_TRUE(engine.switchSceneNow(0));
        for (int i = 0; i < 3; ++i) engine.step(1.0 / 60);
        return *engine.findObjectOfType<EnemiesGen_PPvsMode>();
    }
    static int activeCount(const std::vector<Ref<SceneObject>>& groups) {
        int n = 0;
        for (const auto& g : groups) n += g->activeSelf() ? 1 : 0;
        return n;
    }
    // True when the first n groups are on and the rest are off: n = 3 wants groups 0, 1 and 2 on
    // and group 3 off. An n beyond the list's size passes if all groups are on, so the size needs
    // its own check.
    static bool firstActive(const std::vector<Ref<SceneObject>>& groups, int n) {
        for (int i = 0; i < static_cast<int>(groups.size()); ++i)
            if (groups[i]->activeSelf() != (i < n)) return false;
        return true;
    }

    Engine engine;
    TouchInput& touch = TouchInput::get();
    SaveStore store{":memory:"};
};

TEST_F(VsModeSceneTest, TheSceneIsWiredForTheSpawner) {
    EnemiesGen_PPvsMode& gen = load(0);
    ASSERT_EQ(gen.EnimiesSpawnArray.size(), static_cast<size_t>(VsModeLayout::kEnemyGroups));
    ASSERT_EQ(gen.P_PosvsMod.size(), static_cast<size_t>(VsModeLayout::kStartMarkers));
    ASSERT_EQ(gen.CompanionSpawnArray.size(), static_cast<size_t>(VsModeLayout::kCompanionGroups));
    ASSERT_TRUE(gen.PlayervsMod);
    EXPECT_EQ(gen.PlayervsMod->tag, "Player");
    EXPECT_NE(gen.PlayervsMod->getComponent<FPSPlayer>(), nullptr);
    // Every group holds enemies the player's shots can hit and that engage the player.
    for (const auto& group : gen.EnimiesSpawnArray) {
        int enemies = 0;
        // With a count of 0 the groups are switched off, so the search has to include inactive
        // objects.
        for (NpcBrain* b : group->getComponentsInChildren<NpcBrain>(true)) {
            ++enemies;
            EXPECT_EQ(b->object().tag, "Enemy");
            EXPECT_TRUE(b->engages);
            EXPECT_NE(b->getComponent<DamageReceiver>(), nullptr);
            EXPECT_EQ(b->object().getComponentsInChildren<HitZone>(true).size(), 2u);
        }
        EXPECT_EQ(enemies, VsModeLayout::kEnemiesPerGroup) << group->name;
    }
    for (const auto& group : gen.CompanionSpawnArray)
        for (NpcBrain* b : group->getComponentsInChildren<NpcBrain>(true)) EXPECT_EQ(b->factionNum, 1);
}

TEST_F(VsModeSceneTest, TheEnemyCountSetsGroupsCompanionsAndStart) {
    struct Case {
        int enemies;
        int groups;      // enemy groups switched on (the first ones)
        int companions;  // companion groups switched on, and NumOfComanion unless unchanged
        bool moved;      // the player starts on marker enemies - 1
    };
    // No case expects 7 companions, so finding it afterwards shows the spawner left the count
    // alone, which writing 0 would not.
    constexpr int kUnchanged = 7;
    // The cases sit on both sides of the range that moves the player: 0 and 13 leave him at the
    // origin without companions, while 1 moves him and sets the companion count to 0. The
    // companion groups go from 0 to 3, and 9 and 12 enemies both give 3.
    for (const Case& c : {Case{0, 0, 0, false}, Case{1, 1, 0, true}, Case{3, 3, 1, true}, Case{6, 6, 2, true},
                          Case{9, 9, 3, true}, Case{12, 12, 3, true}, Case{13, 13, 0, false}}) {
        SCOPED_TRACE(c.enemies);
        Constant::NumOfComanion = kUnchanged;
        EnemiesGen_PPvsMode& gen = load(c.enemies);
        // The count proves that this many groups exist; the next check proves that they are the
        // first ones.
        EXPECT_EQ(activeCount(gen.EnimiesSpawnArray), c.groups);
        EXPECT_TRUE(firstActive(gen.EnimiesSpawnArray, c.groups));
        EXPECT_TRUE(firstActive(gen.CompanionSpawnArray, c.companions));
        EXPECT_EQ(Constant::NumOfComanion, c.moved ? c.companions : kUnchanged);
        const Vec3 feet = gen.PlayervsMod->transform().position();
        // Markers are counted from zero, so 3 enemies start the player on marker 2 and 12 on
        // marker 11.
        const Vec3 start = c.moved ? gen.P_PosvsMod[c.enemies - 1]->transform().position() : Vec3{};
        EXPECT_LT((Vec3{feet.x, 0, feet.z} - Vec3{start.x, 0, start.z}).magnitude(), 0.05f);
        EXPECT_LT(std::fabs(feet.y - start.y), 0.1f);  // standing on the floor there
        EXPECT_FALSE(Log::contains("fault"));
    }
}

TEST_F(VsModeSceneTest, SwitchedOnEnemiesEngageThePlayer) {
    EnemiesGen_PPvsMode& gen = load(3);
    // Long enough for the nearest to walk round the arena's cover into range.
    for (int i = 0; i < 480; ++i) engine.step(1.0 / 60);
    int seeing = 0;
    for (int g = 0; g < 3; ++g)
        for (NpcBrain* b : gen.EnimiesSpawnArray[g]->getComponentsInChildren<NpcBrain>())
            seeing += b->seesTarget;
    EXPECT_GT(seeing, 0);
    EXPECT_LT(FPSPlayer::instance->hitPoints, 100.f);
    EXPECT_FALSE(Log::contains("fault"));
}

// The round's clock counts down from a minute and a half, and stops at zero.
TEST_F(VsModeSceneTest, TheMatchClockCountsDownAndStops) {
    load(1);
    FPSPlayer::instance->invulnerable = true;  // a fall would end the round before its time
    TimerScript& timer = *engine.findObjectOfType<TimerScript>();
    EXPECT_EQ(timer.timeText->text, "01:30");
    for (int i = 0; i < 60 * 31; ++i) engine.step(1.0 / 60);
    EXPECT_EQ(timer.timeText->text, "00:59");
    timer.timeRemaining = 0.01f;
    for (int i = 0; i < 3; ++i) engine.step(1.0 / 60);
    EXPECT_FALSE(timer.timerIsRunning);
    EXPECT_TRUE(Log::contains("Time has run out!"));
}

// Auto-fire is on by default: looking straight at a companion must not shoot it.
TEST_F(VsModeSceneTest, AutoFireSparesTheCompanions) {
    EnemiesGen_PPvsMode& gen = load(3);
    // Three enemies bring one companion group, so group 0 is switched on here.
    SceneObject& mate = require(gen.CompanionSpawnArray[0], "group").transform().find("Companion1")->object();
    FPSPlayer& player = *FPSPlayer::instance;
    const Vec3 from = player.transform().position();
    const Vec3 to = mate.transform().position();
    // Yaw is measured from the z axis towards x, hence x comes first in atan2; the factor turns
    // radians into degrees. A companion 5 to the x side and 5 ahead gives 45.
    const float yaw = std::atan2(to.x - from.x, to.z - from.z) * 57.29578f;
    player.LookComponent->setView(yaw, 8);
    engine.step(1.0 / 60);
    RaycastHit hit;
    // The ray proves that the view really rests on the companion; otherwise the checks below would
    // also pass while looking at a wall. Roots are compared because the ray may strike a child's
    // collider.
    ASSERT_TRUE(Physics::get().raycast(player.mainCamTransform->position(),
                                       player.mainCamTransform->forward(), hit, 30,
                                       Physics::kDefaultRaycastLayers));
    ASSERT_EQ(hit.object()->transform().root(), mate.transform().root());
    const float health = mate.getComponent<DamageReceiver>()->hitPoints;
    // The trigger is checked after each of the 30 steps, so a press of a single frame is caught
    // even if its shot misses.
    for (int i = 0; i < 30; ++i) {
        engine.step(1.0 / 60);
        EXPECT_FALSE(player.InputComponent->fireHold);
    }
    EXPECT_EQ(mate.getComponent<DamageReceiver>()->hitPoints, health);
}

}  // namespace
}  // namespace fo
