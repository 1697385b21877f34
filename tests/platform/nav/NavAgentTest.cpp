// The navigation agent walking to its destination, stopping at the stopping distance, holding
// still, and refusing what it cannot use.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/Physics.h"

namespace fo::test {
namespace {

class NavAgentTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::clear();
        Physics::get().install(engine);
        dog = &engine.createObject("Dog");
        agent = &dog->addComponent<NavAgent>();
        agent->speed = 5;
        engine.step(0.02);  // started
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.step(0.02);
    }
    Vec3 at() const { return dog->transform().position(); }

    Engine engine;
    SceneObject* dog = nullptr;
    NavAgent* agent = nullptr;
};

TEST_F(NavAgentTest, WalksAtSpeedAndStopsAtTheStoppingDistance) {
    agent->stoppingDistance = 2;
    ASSERT_TRUE(agent->setDestination({10, 0, 0}));
    EXPECT_TRUE(agent->hasPath());
    EXPECT_FALSE(agent->pathPending());
    EXPECT_EQ(agent->destination(), (Vec3{10, 0, 0}));
    frames(10);
    EXPECT_NEAR(at().x, 1.f, 1e-4);  // 5 units a second for 0.2 s
    EXPECT_NEAR(agent->velocity().x, 5.f, 1e-3);
    EXPECT_NEAR(agent->remainingDistance(), 9.f, 1e-4);
    EXPECT_NEAR(dog->transform().eulerAngles().y, 24.f, 1e-2);  // turning toward +x at 120 degrees a second
    frames(100);
    EXPECT_NEAR(dog->transform().eulerAngles().y, 90.f, 1e-2);
    EXPECT_LE(agent->remainingDistance(), 2.f);
    EXPECT_GT(agent->remainingDistance(), 1.99f);
    EXPECT_EQ(agent->velocity(), Vec3{});
    EXPECT_EQ(at().y, 0.f);
    // A destination above the ground counts its height in the straight-line distance.
    agent->setDestination({at().x + 3, 1.5f, 0});
    frames(50);
    EXPECT_LE(agent->remainingDistance(), 2.f);
    EXPECT_GT(agent->remainingDistance(), 1.99f);
    EXPECT_EQ(at().y, 0.f);
}

TEST_F(NavAgentTest, StoppedOrPausedAgentsHoldStill) {
    agent->setDestination({10, 0, 0});
    agent->stop();
    frames(5);
    EXPECT_EQ(at(), Vec3{});
    agent->resume();
    engine.clock().timeScale = 0;
    frames(5);
    EXPECT_EQ(at(), Vec3{});
    engine.clock().timeScale = 1;
    frames(5);
    EXPECT_GT(at().x, 0.f);
    // Disabling forgets the destination and the stop; enabled again it waits for a new one.
    agent->stop();
    agent->setEnabled(false);
    EXPECT_FALSE(agent->hasPath());
    agent->setEnabled(true);
    EXPECT_FALSE(agent->isStopped);
    Vec3 here = at();
    frames(5);
    EXPECT_EQ(at(), here);
    EXPECT_EQ(agent->destination(), here);
    EXPECT_EQ(agent->remainingDistance(), 0.f);
    ASSERT_TRUE(agent->warp({4, 0, 4}));
    EXPECT_EQ(at(), (Vec3{4, 0, 4}));
}

TEST_F(NavAgentTest, BadInputIsLoggedAndChangesNothing) {
    const float nan = std::nanf("");
    EXPECT_FALSE(agent->setDestination({nan, 0, 0}));
    EXPECT_FALSE(agent->warp({0, nan, 0}));
    agent->setEnabled(false);
    EXPECT_FALSE(agent->setDestination({1, 0, 0}));
    EXPECT_EQ(Log::lines().size(), 3u);
    agent->setEnabled(true);
    agent->setDestination({10, 0, 0});
    agent->speed = nan;
    frames(3);
    EXPECT_EQ(at(), Vec3{});
    EXPECT_EQ(Log::lines().size(), 4u);  // said once, not every frame
}

}  // namespace
}  // namespace fo::test
