// Bodies falling to rest and being pushed, and the character controller walking, sliding and
// standing on the ground.
#include "PhysicsFixture.h"

namespace fo::test {
namespace {

using BodyTest = PhysicsTest;
using ControllerTest = PhysicsTest;

TEST_F(BodyTest, FallingDebrisComesToRestOnTheGround) {
    ground();
    SceneObject& crate = object("Crate", {0, 5, 0});
    crate.addComponent<BoxCollider>(Vec3{1, 1, 1});
    auto& body = crate.addComponent<Rigidbody>();
    body.mass = 250;
    body.drag = 1;
    body.addForce({0.01f, 0.005f, -0.01f}, ForceMode::Impulse);
    EXPECT_NEAR(body.velocity.y, 0.005f / 250, 1e-9);
    steps(10);
    EXPECT_LT(crate.transform().position().y, 5.f);
    EXPECT_LT(body.velocity.y, 0.f);
    steps(200);
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 1e-3);
    EXPECT_NEAR(body.velocity.y, 0.f, 1e-3);
    // A sphere and a capsule rest on their lowest points too.
    auto& ball = sphere("Ball", {3, 2, 0}, 0.25f);
    ball.object().addComponent<Rigidbody>();
    SceneObject& pole = object("Pole", {-3, 3, 0});
    pole.addComponent<CapsuleCollider>(0.3f, 2.f);
    pole.addComponent<Rigidbody>();
    steps(150);
    EXPECT_NEAR(ball.transform().position().y, 0.25f, 1e-3);
    EXPECT_NEAR(pole.transform().position().y, 1.f, 1e-3);
}

TEST_F(BodyTest, ForceModesGravitySwitchAndKinematicBodies) {
    struct Case {
        ForceMode mode;
        float mass;
        float after;  // x velocity after one step from a push of 10
    };
    for (auto c : {Case{ForceMode::Force, 2, 10.f / 2 * 0.02f}, Case{ForceMode::Acceleration, 2, 10 * 0.02f},
                   Case{ForceMode::Impulse, 2, 5}, Case{ForceMode::VelocityChange, 2, 10}}) {
        SceneObject& o = object("Body", {0, 10, 0});
        auto& b = o.addComponent<Rigidbody>();
        b.mass = c.mass;
        b.useGravity = false;
        b.addForce({10, 0, 0}, c.mode);
        steps(1);
        EXPECT_NEAR(b.velocity.x, c.after, 1e-5) << static_cast<int>(c.mode);
        EXPECT_EQ(b.velocity.y, 0.f);
        engine.destroy(o);
    }
    SceneObject& k = object("Kinematic", {0, 10, 0});
    auto& kb = k.addComponent<Rigidbody>();
    kb.isKinematic = true;
    kb.addForce({0, 100, 0}, ForceMode::Impulse);
    steps(5);
    EXPECT_EQ(k.transform().position(), (Vec3{0, 10, 0}));
}

TEST_F(BodyTest, BadForcesAreLoggedAndChangeNothing) {
    auto& b = object("Body", {0, 10, 0}).addComponent<Rigidbody>();
    b.addForce({std::nanf(""), 0, 0});
    b.mass = 0;
    b.addForce({1, 0, 0}, ForceMode::Impulse);
    EXPECT_EQ(Log::lines().size(), 2u);
    EXPECT_EQ(b.velocity, Vec3{});
    b.mass = 1;
    b.velocity = {std::nanf(""), 0, 0};
    steps(1);
    EXPECT_TRUE(Log::contains("velocity is not a number"));
    EXPECT_TRUE(geom::finite(b.transform().position()));
}

class Walker : public ControllerTest {
protected:
    void SetUp() override {
        ControllerTest::SetUp();
        ground();
        SceneObject& p = object("Player", {0, 0, 0});
        cc = &p.addComponent<CharacterController>(2.f, 0.5f, Vec3{0, 1, 0});
    }
    // Walks for n frames of 1/50 s with a fall speed, as a player script does.
    void walk(const Vec3& perSecond, int n) {
        for (int i = 0; i < n; ++i) {
            engine.step(0.02);
            cc->move((perSecond + Vec3{0, -5, 0}) * 0.02f);
        }
    }
    Vec3 at() const { return cc->transform().position(); }
    CharacterController* cc = nullptr;
};

TEST_F(Walker, StandsOnTheGroundAndIsStoppedByAWall) {
    walk({}, 3);
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_NEAR(at().y, 0.f, 1e-4);
    box("Wall", {3, 1, 0}, {1, 4, 10});  // its face at x = 2.5
    walk({4, 0, 0}, 60);
    EXPECT_NEAR(at().x, 2.f, 1e-3);
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_TRUE(cc->collisionFlags() & CollidedSides);
    EXPECT_TRUE(cc->collisionFlags() & CollidedBelow);
    // Pressing diagonally into the wall slides along it at the along-wall speed.
    float z0 = at().z;
    walk({4, 0, 4}, 10);
    EXPECT_NEAR(at().x, 2.f, 1e-3);
    EXPECT_NEAR(at().z - z0, 4 * 0.02f * 10, 1e-3);
    EXPECT_NEAR(cc->velocity().z, 4.f, 1e-3);
}

// A move starts from where the character stands at the call, even when it or a parent was put
// somewhere else by hand since physics last looked.
TEST_F(Walker, AMoveStartsFromWhereTheCharacterIsNow) {
    SceneObject& lift = object("Lift", {0, 0, 0});
    cc->transform().setParent(&lift.transform());
    for (bool byParent : {false, true}) {
        SCOPED_TRACE(byParent ? "parent moved" : "moved itself");
        cc->transform().setPosition({0, 0, 0});
        lift.transform().setPosition({0, 0, 0});
        physics.syncTransforms();
        walk({}, 3);
        ASSERT_TRUE(cc->isGrounded());
        engine.step(0.02);
        cc->move({0, -0.01f, 0});  // physics is up to date here
        (byParent ? lift.transform() : cc->transform()).setPosition({0, 3, 0});
        cc->move({0, -0.1f, 0});
        EXPECT_FALSE(cc->isGrounded());
        EXPECT_NEAR(at().y, 2.9f, 1e-4);
    }
}

// Walls that come, go or move between steps block the walker from the next move on, however
// little it moved since the one before.
TEST_F(Walker, WallsThatComeGoOrMoveBlockFromTheNextMove) {
    auto& wall = box("Wall", {3, 1, 8}, {1, 4, 4});  // off to the side
    walk({}, 3);
    walk({0.5f, 0, 0}, 2);
    wall.transform().setPosition({1.5f, 1, 0});  // its face now at x = 1
    walk({4, 0, 0}, 30);
    EXPECT_NEAR(at().x, 0.5f, 1e-3);
    wall.transform().setPosition({30, 1, 0});
    walk({4, 0, 0}, 5);
    EXPECT_GT(at().x, 0.6f);
    const float x = at().x;
    box("Door", {x + 1.f, 1, 0}, {1, 4, 4});  // its face half a metre ahead
    walk({4, 0, 0}, 30);
    EXPECT_NEAR(at().x, x, 1e-3);
    wall.setEnabled(false);
    walk({}, 2);
    EXPECT_NEAR(at().x, x, 1e-3);
}

TEST_F(Walker, FallsOffALedgeAndLandsOnIt) {
    SceneObject& ledge = object("Ledge", {0, 1.5f, 0});
    ledge.addComponent<BoxCollider>(Vec3{2, 1, 2});  // top at y = 2
    cc->transform().setPosition({0, 2.5f, 0});
    physics.syncTransforms();
    walk({}, 20);
    EXPECT_NEAR(at().y, 2.f, 1e-3);
    EXPECT_TRUE(cc->isGrounded());
    walk({5, 0, 0}, 15);  // past the edge at x = 1
    EXPECT_LT(at().y, 2.f);
    EXPECT_FALSE(cc->isGrounded());
    walk({}, 60);
    EXPECT_NEAR(at().y, 0.f, 1e-3);
    EXPECT_TRUE(cc->isGrounded());
}

TEST_F(Walker, IgnoredLayersAndTriggersDoNotBlock) {
    walk({}, 2);
    auto& glass = box("Glass", {2, 1, 0}, {1, 4, 4}, 9);
    box("Zone", {-2, 1, 0}, {1, 4, 4}).isTrigger = true;
    physics.ignoreLayerCollision(0, 9);
    walk({5, 0, 0}, 20);
    EXPECT_NEAR(at().x, 2.f, 1e-3);  // through the glass
    walk({-5, 0, 0}, 60);
    EXPECT_NEAR(at().x, -4.f, 1e-3);  // through the zone
    physics.ignoreLayerCollision(0, 9, false);
    glass.transform().setPosition({-8, 1, 0});
    walk({-5, 0, 0}, 40);
    EXPECT_NEAR(at().x, -7.f, 1e-3);
}

TEST_F(Walker, BadMovesAreLoggedAndDoNothing) {
    walk({}, 2);
    Vec3 before = at();
    EXPECT_EQ(cc->move({std::nanf(""), 0, 0}), CollidedNone);
    cc->setEnabled(false);
    EXPECT_EQ(cc->move({1, 0, 0}), CollidedNone);
    EXPECT_EQ(Log::lines().size(), 2u);
    EXPECT_EQ(at(), before);
}

TEST_F(Walker, ControllersAreSeenByRaysAndTriggers) {
    walk({}, 2);
    RaycastHit hit;
    ASSERT_TRUE(physics.raycast({-10, 1, 0}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.collider, cc);
    EXPECT_NEAR(hit.distance, 9.5f, 1e-4);
    auto& zone = box("Checkpoint", {3, 1, 0}, {2, 2, 2});
    zone.isTrigger = true;
    record(zone.object());
    walk({5, 0, 0}, 20);
    auto got = take();
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got.front(), "Checkpoint.enter(Player)");
}

}  // namespace
}  // namespace fo::test
