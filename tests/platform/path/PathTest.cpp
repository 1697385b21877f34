/*
 * Moves a PathFollower along an L-shaped road of three waypoints and checks where it stands, which
 * waypoint it heads for and what it logs. The fixture builds the road and an inactive car; each
 * test sets its options, activates the car and then advances the engine by frames. A frame lasts
 * 1/60 s, so frame counts convert directly into distances.
 */
#include <gtest/gtest.h>

#include "platform/core/CoreFixture.h"
#include "platform/core/SceneObject.h"
#include "platform/path/PathFollower.h"

namespace fo {
namespace {

class PathTest : public test::CoreTest {
protected:
    // A path of three waypoints 10 apart along x, then z, and a follower at the origin.
    void SetUp() override {
        CoreTest::SetUp();
        SceneObject& p = engine.createObject("Road");
        for (Vec3 at : {Vec3{10, 0, 0}, Vec3{10, 0, 10}, Vec3{0, 0, 10}})
            engine.createObject("wp", &p).transform().setPosition(at);
        road = &p.addComponent<WaypointPath>();
        road->collectChildren();
        SceneObject& car = engine.createObject("Car05");
        // Kept inactive so that a test can still set loop and startAtFirst before the follower
        // first runs.
        car.setActive(false);
        jeep = &car.addComponent<PathFollower>();
        jeep->path = road;
        jeep->speed = 6;  // 0.1 a frame
    }
    Vec3 at() const { return jeep->transform().position(); }
    WaypointPath* road = nullptr;
    PathFollower* jeep = nullptr;
};

TEST_F(PathTest, FollowsTheWaypointsInOrderFacingAheadAndFinishes) {
    jeep->object().setActive(true);
    frames(50);  // 5 units toward waypoint 0
    EXPECT_NEAR(at().x, 5, 1e-3);
    EXPECT_NEAR(jeep->transform().forward().x, 1, 1e-3);
    EXPECT_EQ(jeep->currentWaypoint(), 0);
    frames(100);  // past waypoint 0, halfway to 1
    EXPECT_EQ(jeep->currentWaypoint(), 1);
    EXPECT_NEAR(at().z, 5, 1e-3);
    EXPECT_NEAR(jeep->transform().forward().z, 1, 1e-3);
    // Progress counts waypoints reached, one of three here, not the distance covered.
    EXPECT_NEAR(jeep->progress(), 1.f / 3, 1e-4);
    // 15 units remain, which take 150 frames; the spare ten show that it stays on the last
    // waypoint.
    frames(160);
    EXPECT_TRUE(jeep->finished());
    EXPECT_FALSE(jeep->isMoving());
    EXPECT_NEAR(at().x, 0, 1e-3);
    EXPECT_NEAR(at().z, 10, 1e-3);
    EXPECT_FLOAT_EQ(jeep->progress(), 1);
}

TEST_F(PathTest, StopHaltsResumeGoesOnAndLoopComesRound) {
    jeep->loop = true;
    jeep->startAtFirst = true;
    jeep->object().setActive(true);
    frames(1);
    EXPECT_NEAR(at().x, 10, 1e-3);  // placed on waypoint 0, then 0.1 toward 1
    EXPECT_NEAR(at().z, 0.1f, 1e-3);
    jeep->stop();
    Vec3 held = at();
    frames(60);
    EXPECT_EQ(at(), held);
    jeep->resume();
    jeep->speed = 600;         // 10 a frame: one waypoint per frame
    std::vector<int> heading;  // the waypoints it heads for, in turn
    for (int i = 0; i < 7; ++i) {
        frames(1);
        // Repeats are dropped because the way from waypoint 2 back to 0 is about 14.1 long and can
        // take two frames. Distance left over at a waypoint carries into the next leg, which is
        // how seven frames yield six entries.
        if (heading.empty() || heading.back() != jeep->currentWaypoint())
            heading.push_back(jeep->currentWaypoint());
    }
    EXPECT_EQ(heading, (std::vector<int>{2, 0, 1, 2, 0, 1}));
    EXPECT_FALSE(jeep->finished());

    engine.clock().timeScale = 0;  // scaled time: a paused game holds it
    held = at();
    // At 10 units a frame, even one unscaled step would show.
    frames(10);
    EXPECT_EQ(at(), held);
}

TEST_F(PathTest, MissingPathsAndWaypointsWriteOneLine) {
    jeep->object().setActive(true);
    frames(1);
    engine.destroy(road->waypoints.at(0)->object());
    frames(2);
    EXPECT_EQ(jeep->currentWaypoint(), 1);  // a destroyed waypoint is passed over
    EXPECT_TRUE(jeep->isMoving());

    struct Case {
        std::function<void()> breakIt;
        const char* line;
    };
    for (auto& c : std::vector<Case>{{[&] { jeep->path = nullptr; }, "has no path to follow"},
                                     {[&] { road->waypoints.clear(); }, "has no waypoints"},
                                     {[&] { jeep->speed = std::nanf(""); }, "is not a speed"}}) {
        // Restores path, list and speed so that each case breaks just one thing.
        jeep->path = road;
        road->collectChildren();
        jeep->speed = 6;
        c.breakIt();
        Log::clear();
        jeep->follow();
        EXPECT_FALSE(jeep->isMoving()) << c.line;
        // follow() has already failed; the extra frames must not log the fault again.
        frames(2);
        ASSERT_EQ(Log::lines().size(), 1u) << c.line;
        EXPECT_NE(Log::lines()[0].find(c.line), std::string::npos) << Log::lines()[0];
    }
    EXPECT_THROW(road->waypoint(7), FaultError);
    EXPECT_THROW(road->waypoint(-1), FaultError);
}

}  // namespace
}  // namespace fo
