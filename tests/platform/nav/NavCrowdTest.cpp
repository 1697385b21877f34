// Agents on a navigation mesh cut from a small yard: through a gap in a wall past each other, to
// an unreachable point as near as the mesh goes, to a point off the mesh (said once), warped into
// a wall, the same walk twice over, and the yard's mesh kept for its next load.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavWorld.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace fo::test {
namespace {

// A 30 × 30 yard: a wall across it at z = 0 with a 2-unit gap at x = 0, and a closed pen.
struct Yard {
    explicit Yard(Engine& e) : engine(e) {
        Physics::get().install(engine);
        engine.runScene(engine.replaceWithEmptyScene("Yard"));
        solid("Ground", {0, -0.5f, 0}, {30, 1, 30});
        solid("WallWest", {-8, 1, 0}, {14, 2, 0.5f});
        solid("WallEast", {8, 1, 0}, {14, 2, 0.5f});
        solid("PenNorth", {10, 1, 12}, {6, 2, 0.5f});
        solid("PenSouth", {10, 1, 8}, {6, 2, 0.5f});
        solid("PenWest", {7, 1, 10}, {0.5f, 2, 4});
        solid("PenEast", {13, 1, 10}, {0.5f, 2, 4});
    }
    void solid(const char* name, Vec3 at, Vec3 size) {
        SceneObject& o = engine.createObject(name);
        o.transform().setPosition(at);
        walls.push_back(&o.addComponent<BoxCollider>(size));
    }
    NavAgent& walker(const char* name, Vec3 at) {
        SceneObject& o = engine.createObject(name);
        o.transform().setPosition(at);
        NavAgent& a = o.addComponent<NavAgent>();
        a.speed = 4;
        return a;
    }
    void frame() { engine.step(1.0 / 60); }
    // No wall holds the agent's centre, and it keeps most of its radius clear of them.
    bool clearOfWalls(const NavAgent& a) const {
        Vec3 p = a.transform().position();
        p.y = 1;
        for (size_t i = 1; i < walls.size(); ++i)
            if (Vec3::distance(walls[i]->closestPoint(p), p) < 0.3f) return false;
        return true;
    }

    Engine& engine;
    std::vector<BoxCollider*> walls;  // the ground first
};

// Two agents cross through the gap from opposite corners; their walks, frame by frame.
std::vector<Vec3> crossTheGap(Yard& yard, bool& arrived, bool& clear, float& closest) {
    NavAgent& a = yard.walker("A", {-3, 0, -6});
    NavAgent& b = yard.walker("B", {3, 0, 6});
    yard.frame();
    EXPECT_TRUE(a.setDestination({3, 0, 6}));
    EXPECT_TRUE(b.setDestination({-3, 0, -6}));
    std::vector<Vec3> walk;
    clear = true;
    closest = 1e9f;
    for (int i = 0; i < 60 * 12; ++i) {
        yard.frame();
        walk.push_back(a.transform().position());
        walk.push_back(b.transform().position());
        clear = clear && yard.clearOfWalls(a) && yard.clearOfWalls(b);
        closest = std::min(closest, Vec3::distance(a.transform().position(), b.transform().position()));
    }
    arrived = a.remainingDistance() < 0.05f && b.remainingDistance() < 0.05f;
    return walk;
}

TEST(NavCrowdTest, TwoAgentsPassEachOtherThroughAGapTheSameWayEachTime) {
    bool arrived = false, clear = false;
    float closest = 0;
    std::vector<Vec3> first;
    {
        Engine engine;
        Yard yard(engine);
        first = crossTheGap(yard, arrived, clear, closest);
        EXPECT_TRUE(yard.walls.size() > 1 && NavWorld::get().mesh(NavWorld::kSoldier));
    }
    EXPECT_TRUE(arrived);
    EXPECT_TRUE(clear);
    EXPECT_GT(closest, 0.5f);  // they step round each other in the gap
    Engine engine;
    Yard yard(engine);
    const std::vector<Vec3> second = crossTheGap(yard, arrived, clear, closest);
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i) ASSERT_EQ(first[i], second[i]) << "frame " << i / 2;
}

TEST(NavCrowdTest, UnreachableOrOffTheMeshItGoesAsNearAsTheMeshAllows) {
    Engine engine;
    Yard yard(engine);
    Log::clear();
    NavAgent& a = yard.walker("A", {10, 0, 2});
    yard.frame();
    // Inside the closed pen: it walks round the pen as near as it gets, and waits there, outside.
    ASSERT_TRUE(a.setDestination({10, 0, 10}));
    for (int i = 0; i < 60 * 8; ++i) {
        yard.frame();
        ASSERT_TRUE(yard.clearOfWalls(a)) << "frame " << i;
    }
    const Vec3 at = a.transform().position();
    EXPECT_FALSE(at.x > 7 && at.x < 13 && at.z > 8 && at.z < 12);
    EXPECT_LT(Vec3::distance(at, {10, 0, 10}), 4.5f);
    EXPECT_EQ(a.pathStatus(), NavAgent::kPathPartial);
    EXPECT_LT(a.velocity().magnitude(), 0.05f);
    EXPECT_TRUE(a.hasPath());
    // Beyond the yard's edge, twice: it goes to the nearest walkable point, and says so once.
    NavAgent& b = yard.walker("B", {-8, 0, -10});
    yard.frame();
    ASSERT_TRUE(b.setDestination({-8, 0, -18}));
    ASSERT_TRUE(b.setDestination({-8.1f, 0, -18}));
    for (int i = 0; i < 60 * 3; ++i) yard.frame();
    EXPECT_NEAR(b.transform().position().x, -8.1f, 0.05f);
    EXPECT_GT(b.transform().position().z, -15.f);
    EXPECT_LT(b.transform().position().z, -14.f);
    EXPECT_EQ(b.velocity(), Vec3{});
    int said = 0;
    for (const std::string& l : Log::lines()) said += l.find("off the navigation mesh") != std::string::npos;
    EXPECT_EQ(said, 1);
    // Nowhere walkable near it at all: refused, and it keeps its last destination.
    EXPECT_FALSE(b.setDestination({200, 0, 200}));
    EXPECT_EQ(b.destination(), (Vec3{-8.1f, 0, -18}));
    // Warped into the wall, it lands beside it, and stays out of it.
    ASSERT_TRUE(b.warp({-8, 0, 0.1f}));
    EXPECT_TRUE(yard.clearOfWalls(b));
    EXPECT_NEAR(b.transform().position().x, -8, 0.3f);
    for (int i = 0; i < 30; ++i) yard.frame();
    EXPECT_TRUE(yard.clearOfWalls(b));
}

TEST(NavCrowdTest, AYardLoadedAgainTakesItsMeshFromTheCache) {
    NavWorld::Stats before;
    {
        Engine engine;
        Yard yard(engine);
        ASSERT_NE(NavWorld::get().mesh(NavWorld::kDog), nullptr);
        before = NavWorld::get().stats();
        EXPECT_GT(before.bytes, 0u);
    }
    Engine engine;
    Yard yard(engine);
    ASSERT_NE(NavWorld::get().mesh(NavWorld::kDog), nullptr);
    const NavWorld::Stats& after = NavWorld::get().stats();
    EXPECT_EQ(after.builds, before.builds);
    EXPECT_EQ(after.cacheHits, before.cacheHits + 1);
    EXPECT_EQ(after.buildMilliseconds, 0);
    // Moving a wall makes a new level of it.
    yard.walls[1]->transform().setPosition({-8, 1, 3});
    yard.solid("Crate", {0, 0.5f, -8}, {1, 1, 1});
    ASSERT_NE(NavWorld::get().mesh(NavWorld::kDog), nullptr);
    EXPECT_EQ(NavWorld::get().stats().builds, before.builds + 1);
}

}  // namespace
}  // namespace fo::test
