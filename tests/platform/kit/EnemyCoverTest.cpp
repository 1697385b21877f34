// Enemies keeping to low cover they shoot over, and hiding behind high cover to reload.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/kit/DamageReceiver.h"
#include "platform/kit/NpcBrain.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/store/SaveStore.h"

namespace fo {
namespace {

class EnemyCoverTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::clear();
        SaveStore::current().deleteAll();
        Random::seed(7);
        physics.install(engine);
        engine.runScene(engine.replaceWithEmptyScene());
        box("Ground", {0, -0.5f, 0}, {200, 1, 200});
        player = &engine.createObject("Player");
        player->tag = "Player";
        player->transform().setPosition({0, 1, 0});
        player->addComponent<BoxCollider>(Vec3{1, 2, 1});
        player->addComponent<DamageReceiver>().hitPoints = 1e6f;
    }
    void box(const char* name, const Vec3& at, const Vec3& size) {
        SceneObject& o = engine.createObject(name);
        o.transform().setPosition(at);
        o.addComponent<BoxCollider>(size);
    }
    NpcBrain& enemy(const Vec3& at) {
        SceneObject& o = engine.createObject("Rifleman");
        o.tag = "Enemy";
        o.transform().setPosition(at);
        o.addComponent<BoxCollider>(Vec3{0.6f, 1.8f, 0.6f}, Vec3{0, 0.9f, 0});
        auto& r = o.addComponent<DamageReceiver>();
        r.hitPoints = r.maxHitPoints = 100;
        o.addComponent<NavAgent>().speed = 4;
        NpcBrain& b = o.addComponent<NpcBrain>();
        b.engages = true;
        b.eyeHeight = 1.7f;
        b.sightRange = 40;
        b.attackRange = 10;
        b.fireInterval = 0.5f;
        return b;
    }
    void seconds(double s) {
        for (int i = 0; i < static_cast<int>(s * 50); ++i) engine.step(0.02);
    }
    static float flatTo(const NpcBrain& b, float x, float z) {
        const Vec3 p = b.transform().position();
        return std::hypot(p.x - x, p.z - z);
    }

    Engine engine;
    Physics& physics = Physics::get();
    SceneObject* player = nullptr;
};

// Seen from beyond its range, it walks in to the far side of a crate within range and shoots over it.
TEST_F(EnemyCoverTest, SeenFromAfarItMakesForLowCoverInRangeAndShootsOverIt) {
    box("Crate", {0, 0.5f, 6}, {6, 1, 1});
    NpcBrain& b = enemy({2, 0, 25});
    seconds(8);
    const Vec3 at = b.transform().position();
    EXPECT_GT(at.z, 6.5f);  // behind the crate from the player, right at it
    EXPECT_LT(at.z, 7.7f);
    EXPECT_LT(std::fabs(at.x), 4.2f);
    EXPECT_TRUE(b.inCover);
    EXPECT_TRUE(b.seesTarget);
    EXPECT_GT(b.shotsFired, 2);
}

// Cover that lies off its way in is left alone: it closes in straight instead of walking round.
TEST_F(EnemyCoverTest, SeenFromAfarItLeavesCoverOffItsWayAlone) {
    box("Crate", {-7, 0.5f, 4}, {1, 1, 3});
    NpcBrain& b = enemy({20, 0, 20});
    seconds(6);
    EXPECT_FALSE(b.inCover);
    EXPECT_GT(b.transform().position().x, 3.f);
    EXPECT_TRUE(b.inAttackRange);
}

// In range in the open, it steps into a crate's cover a few metres off, firing as it goes; cover
// farther than that is not worth leaving its place for.
TEST_F(EnemyCoverTest, InRangeItStepsIntoNearLowCoverOnly) {
    struct Case {
        float x;
        bool takesIt;
    };
    for (const Case c : {Case{1, true}, Case{-5, false}}) {
        SCOPED_TRACE(c.x);
        TearDown();
        SetUp();
        box("Crate", {3, 0.5f, 6}, {2, 1, 1});
        NpcBrain& b = enemy({c.x, 0, 8.5f});
        seconds(5);
        EXPECT_EQ(b.inCover, c.takesIt);
        if (c.takesIt) {
            const Vec3 at = b.transform().position();
            EXPECT_GT(at.z, 6.5f);  // behind the crate, right at it
            EXPECT_LT(at.z, 7.7f);
            EXPECT_GT(at.x, 1.8f);
        } else {
            EXPECT_LT(flatTo(b, c.x, 8.5f), 0.3f);
        }
        EXPECT_GT(b.shotsFired, 3);
    }
}

// An empty magazine sends it behind a wall out of sight; it fires nothing until the reload is done,
// then walks back out and fires again. With no wall near it reloads where it stands.
TEST_F(EnemyCoverTest, ItBreaksTheLineOfSightToReloadAndComesBackOut) {
    for (const bool wall : {true, false}) {
        SCOPED_TRACE(wall);
        TearDown();
        SetUp();
        if (wall) box("Wall", {3, 1.5f, 6}, {3, 3, 1});
        NpcBrain& b = enemy({0, 0, 8});
        b.magazineSize = 3;
        b.reloadTime = 2;
        bool hid = false, backOut = false;
        double quietFrom = -1, quietFor = 0;
        for (int i = 0; i < 50 * 8; ++i) {
            const int before = b.shotsFired;
            engine.step(0.02);
            const double now = engine.clock().time;
            if (b.reloading && !b.seesTarget) hid = true;
            // Shooting again from where it fired before.
            if (b.shotsFired == 4 && before == 3) backOut = b.seesTarget && flatTo(b, 0, 8) < 0.6f;
            if (b.shotsFired == 3 && before == 2) quietFrom = now;
            if (b.shotsFired == 4 && before == 3) quietFor = now - quietFrom;
        }
        EXPECT_EQ(hid, wall);
        EXPECT_GE(quietFor, 2.0);  // no shot while it reloads
        EXPECT_TRUE(backOut);
    }
}

}  // namespace
}  // namespace fo
