// A fair fight: enemies react before their first shot and hold fire through a mission's start,
// hit less often the farther and faster the target, and let every miss be seen and heard.
#include <gtest/gtest.h>

#include "platform/audio/AudioLog.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/kit/DamageReceiver.h"
#include "platform/kit/NpcBrain.h"
#include "platform/kit/NpcCombat.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/store/SaveStore.h"

namespace fo::combat_test {

class Dummy : public Component {
    FO_COMPONENT(Dummy, Component)
public:
    int hits = 0;
    float taken = 0;
    void ApplyDamage(float damage, SceneObject*, bool) {
        ++hits;
        taken += damage;
    }
};
FO_DEFINE(Dummy, FO_FIELD(hits), FO_OP(ApplyDamage))

namespace {

constexpr double kDt = 0.02;

class CombatTest : public ::testing::Test {
protected:
    void SetUp() override {
        SaveStore::current().deleteAll();
        AudioLog::clear();
        Random::seed(11);
        NpcCombat::difficulty = Difficulty::Normal;
        physics.install(engine);
        engine.runScene(engine.replaceWithEmptyScene());
        SceneObject& g = engine.createObject("Ground");
        g.transform().setPosition({0, -0.5f, 0});
        g.addComponent<BoxCollider>(Vec3{600, 1, 600});
        player = &engine.createObject("Player");
        player->tag = "Player";
        player->transform().setPosition({0, 0, 0});
        player->addComponent<BoxCollider>(Vec3{0.8f, 1.8f, 0.8f}, Vec3{0, 0.9f, 0});
        dummy = &player->addComponent<Dummy>();
    }
    void TearDown() override { NpcCombat::difficulty = Difficulty::Normal; }
    // A rifleman standing still `distance` metres north of the player, the player in plain view.
    NpcBrain& rifleman(float distance, float fireInterval = 1) {
        SceneObject& o = engine.createObject("Rifleman");
        o.transform().setPosition({0, 0, distance});
        o.addComponent<DamageReceiver>();
        NavAgent& a = o.addComponent<NavAgent>();
        a.speed = 0;
        a.isStopped = true;
        NpcBrain& b = o.addComponent<NpcBrain>();
        b.engages = true;
        b.eyeHeight = 1.7f;
        b.sightRange = 200;
        b.attackRange = 150;
        b.fireInterval = fireInterval;
        b.shotDamage = 10;
        return b;
    }
    // Seconds from now to the brain's first shot (-1 when none within `limit`).
    double firstShot(NpcBrain& b, double limit = 5) {
        const double start = engine.clock().time;
        while (engine.clock().time - start < limit) {
            engine.step(kDt);
            if (b.shotsFired > 0) return engine.clock().time - start;
        }
        return -1;
    }

    Engine engine;
    Physics& physics = Physics::get();
    SceneObject* player = nullptr;
    Dummy* dummy = nullptr;
};

// The first shot comes after the reaction time for the distance, never before, on every difficulty;
// Easy is the slowest and Hard the quickest.
TEST_F(CombatTest, TheFirstShotWaitsForTheReactionTime) {
    struct Case {
        Difficulty d;
        float distance;
        double reaction;
    };
    for (const Case& c : {Case{Difficulty::Normal, 20, 0.7}, Case{Difficulty::Normal, 5, 0.6},
                          Case{Difficulty::Normal, 60, 1.1}, Case{Difficulty::Easy, 20, 1.05},
                          Case{Difficulty::Hard, 20, 0.46}}) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.d) << " at " << c.distance);
        SetUp();
        NpcCombat::difficulty = c.d;
        EXPECT_NEAR(NpcCombat::reactionTime(c.d, c.distance), c.reaction, 1e-4);
        NpcBrain& b = rifleman(c.distance);
        const double t = firstShot(b);
        EXPECT_GE(t, c.reaction - 1e-6);
        EXPECT_LE(t, c.reaction + 3 * kDt);
        EXPECT_EQ(dummy->hits, b.shotsHit);
    }
    EXPECT_GT(NpcCombat::reactionTime(Difficulty::Easy, 30), NpcCombat::reactionTime(Difficulty::Normal, 30));
    EXPECT_GT(NpcCombat::reactionTime(Difficulty::Normal, 30), NpcCombat::reactionTime(Difficulty::Hard, 30));
}

// Nobody fires through the start of a mission, however close; losing sight behind a wall and
// finding the target again starts the reaction over.
TEST_F(CombatTest, HoldsFireAtTheStartAndReactsAgainAfterLosingSight) {
    NpcCombat::holdFire(1.5);
    NpcBrain& b = rifleman(4, 0.2f);
    const double t = firstShot(b);
    EXPECT_GE(t, 1.5 - 1e-6);
    EXPECT_LE(t, 1.5 + 2 * kDt);

    SceneObject& wall = engine.createObject("Wall");
    wall.transform().setPosition({0, 1, 2});
    wall.addComponent<BoxCollider>(Vec3{4, 3, 0.3f});
    for (int i = 0; i < 50; ++i) engine.step(kDt);
    ASSERT_FALSE(b.seesTarget);
    const int fired = b.shotsFired;
    engine.destroy(wall);
    const double start = engine.clock().time;
    while (b.shotsFired == fired && engine.clock().time - start < 3) engine.step(kDt);
    EXPECT_GE(engine.clock().time - start, NpcCombat::reactionTime(Difficulty::Normal, 4) - 1e-6);
}

// The chance a shot hits, by distance and difficulty, and what movement takes off it.
TEST_F(CombatTest, HitChanceFallsWithDistanceAndMovement) {
    const Difficulty n = Difficulty::Normal;
    EXPECT_GE(NpcCombat::hitChance(n, 10, 0), 0.6f);
    EXPECT_LE(NpcCombat::hitChance(n, 40, 0), 0.3f);
    EXPECT_LE(NpcCombat::hitChance(n, 80, 0), 0.12f);
    // A sniper's longer reach stays within the same ceilings.
    EXPECT_LE(NpcCombat::hitChance(n, 40, 0, NpcCombat::kSniperReach), 0.3f);
    EXPECT_LE(NpcCombat::hitChance(n, 80, 0, NpcCombat::kSniperReach), 0.12f);
    for (float d : {5.f, 10.f, 25.f, 40.f, 80.f}) {
        SCOPED_TRACE(d);
        EXPECT_LT(NpcCombat::hitChance(n, d, 3), NpcCombat::hitChance(n, d, 0));
        EXPECT_LT(NpcCombat::hitChance(n, d, 6), NpcCombat::hitChance(n, d, 3));
        EXPECT_LT(NpcCombat::hitChance(Difficulty::Easy, d, 0), NpcCombat::hitChance(n, d, 0));
        EXPECT_GT(NpcCombat::hitChance(Difficulty::Hard, d, 0), NpcCombat::hitChance(n, d, 0));
        EXPECT_GT(NpcCombat::hitChance(n, d, 0), NpcCombat::hitChance(n, d + 5, 0));
    }
    EXPECT_EQ(NpcCombat::hitChance(n, std::nanf(""), 0), 0.f);
    EXPECT_EQ(NpcCombat::fromIndex(7), Difficulty::Normal);
}

// Over many seeded shots the hits land as often as the chance says, by distance; the same seed
// fights the same fight.
TEST_F(CombatTest, SeededShotsHitAsOftenAsTheirChance) {
    for (float d : {10.f, 40.f, 80.f}) {
        SCOPED_TRACE(d);
        SetUp();
        NpcBrain& b = rifleman(d, 0.05f);
        for (int i = 0; i < 1500; ++i) engine.step(kDt);
        ASSERT_GT(b.shotsFired, 400);
        const double rate = static_cast<double>(b.shotsHit) / b.shotsFired;
        EXPECT_NEAR(rate, NpcCombat::hitChance(Difficulty::Normal, d, 0), 0.05);
        EXPECT_EQ(dummy->hits, b.shotsHit);
    }
    auto hitsWithSeed = [&](uint32_t seed) {
        SetUp();
        Random::seed(seed);
        NpcBrain& b = rifleman(30, 0.1f);
        for (int i = 0; i < 300; ++i) engine.step(kDt);
        return std::pair{b.shotsFired, b.shotsHit};
    };
    EXPECT_EQ(hitsWithSeed(5), hitsWithSeed(5));
}

// Hard hurts more than Normal, Easy less, for the same hit.
TEST_F(CombatTest, DifficultyScalesTheDamageOfAHit) {
    float perHit[3];
    for (int d = 0; d < 3; ++d) {
        SetUp();
        NpcCombat::difficulty = static_cast<Difficulty>(d);
        NpcBrain& b = rifleman(3, 0.1f);
        for (int i = 0; i < 200; ++i) engine.step(kDt);
        ASSERT_GT(dummy->hits, 0);
        perHit[d] = dummy->taken / static_cast<float>(dummy->hits);
        EXPECT_EQ(dummy->hits, b.shotsHit);
    }
    EXPECT_LT(perHit[0], perHit[1]);
    EXPECT_FLOAT_EQ(perHit[1], 10);
    EXPECT_GT(perHit[2], perHit[1]);
}

// Every shot is heard from the shooter; a miss passing the player cracks beside him.
TEST_F(CombatTest, ShotsAreHeardAndMissesCrackPast) {
    NpcBrain& b = rifleman(40, 0.1f);
    for (int i = 0; i < 400; ++i) engine.step(kDt);
    const int misses = b.shotsFired - b.shotsHit;
    ASSERT_GT(misses, 10);
    EXPECT_EQ(AudioLog::playsOf("enemy shot"), b.shotsFired);
    EXPECT_EQ(AudioLog::playsOf("bullet crack"), misses);
    for (const AudioPlay& p : AudioLog::entries()) {
        if (p.clip.name == "enemy shot") {
            EXPECT_GT(p.position.z, 38);
        }
        if (p.clip.name != "bullet crack") continue;
        EXPECT_NEAR(p.position.z, 0, 1.5f);  // beside the player, not at the gun
        EXPECT_GT(std::abs(p.position.x) + std::abs(p.position.y - 0.9f), 0.5f);
    }
}

}  // namespace
}  // namespace fo::combat_test
