// The walking character of the course: fall damage, regeneration, the jump interval, its health
// label and pain overlay, the ladder, and the body it leaves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menus/MenuFixture.h"
#include "mission/LevelModeCourse.h"
#include "platform/anim/Animator.h"
#include "platform/physics/CharacterController.h"
#include "platform/touch/TouchInput.h"
#include "platform/walker/BodyTurner.h"
#include "platform/walker/RecoilCamera.h"
#include "platform/walker/WeaponRack.h"
#include "player/playercontroller.h"

namespace fo {
namespace {

// The walker is a raw pointer into the scene, good only while its object lives; a test that kills
// the walker must not use it afterwards.
class WalkerTest : public menutest::GameFixture {
protected:
    WalkerTest() : GameFixture(1.0 / 60) {}
    void SetUp() override {
        GameFixture::SetUp();
        // A failed assertion in SetUp keeps the test body from running, so the tests can use the
        // walker without checking it for null.
        ASSERT_TRUE(enterLobby(600));
        ASSERT_TRUE(engine().switchSceneNow(engine().buildIndexOf("LevelModeScene")));
        frames(2);
        walker = engine().findObjectOfType<playercontroller>();
        ASSERT_NE(walker, nullptr);
    }
    void TearDown() override {
        // The touch input is shared by the whole process, and tests here end with the jump or the
        // stick still held, which would carry into the next test.
        TouchInput::get().releaseAll();
        GameFixture::TearDown();
    }
    // Clearing the movement drops speed left from an earlier fall or walk, so a drop from the new
    // place starts at rest.
    void placeAt(Vec3 p) {
        walker->transform().setPosition(p);
        walker->moveDirection = {};
        frames(1);
    }
    bool grounded() { return walker->getComponent<CharacterController>()->isGrounded(); }
    // Waits at most 120 frames, two seconds, for ground contact and returns even without it, so
    // the start point must be low enough to land from in that time.
    void settle() {
        for (int i = 0; i < 120 && !grounded(); ++i) frames(1);
        frames(5);
    }
    playercontroller* walker = nullptr;
};

TEST_F(WalkerTest, ALandingAfterTwoAndAHalfSecondsAtFallDamageTenCostsFifty) {
    RecoilCamera& recoil = *engine().findObjectOfType<RecoilCamera>();
    // With no settling, the kick stays as the landing left it and can be compared exactly.
    // Regeneration is off below for the same reason.
    recoil.settleSpeed = 0;
    walker->falldamage = 10;
    walker->falltreshold = 2;
    walker->regen = 0;
    placeAt({-10, 62.5f, 0});  // 2.5 s of falling at a gravity of 20
    float airTime = 0;
    // Air time is copied before each frame, so when the hit points change it still holds the value
    // from just before the landing.
    for (int i = 0; i < 400 && walker->hitpoints == 1000; ++i) {
        airTime = walker->airTime;
        frames(1);
    }
    EXPECT_NEAR(airTime, 2.5f, 0.05f);
    // For 2.5 s this is 2.5 * 10 * 2 = 50, leaving 950.
    EXPECT_NEAR(walker->hitpoints, 1000 - airTime * 10 * 2, 0.5f);
    EXPECT_NEAR(recoil.kick, (1000 - walker->hitpoints) / 3 * recoil.degreesPerUnit, 1e-3);

    // Under the threshold a landing is free.
    walker->hitpoints = 1000;
    // Falling 30 at a gravity of 20 takes sqrt(2 * 30 / 20), about 1.73 s, below the threshold of
    // 2.
    placeAt({-10, 30, 0});
    settle();
    EXPECT_EQ(walker->hitpoints, 1000);
}

TEST_F(WalkerTest, RegenerationIsNotCappedWithinAStep) {
    placeAt({-10, 0.05f, 0});
    settle();
    walker->hitpoints = 995;
    // One long step adds 10 to 995 and overshoots the full 1000. The next frame adds nothing, as
    // the walker is already above full.
    engine().step(0.1);
    EXPECT_NEAR(walker->hitpoints, 1005, 1e-3);
    frames(1);
    EXPECT_NEAR(walker->hitpoints, 1005, 1e-3);
}

TEST_F(WalkerTest, HealthShowsOnTheLabelAndThePainOverlay) {
    walker->regen = 0;
    frames(1);
    EXPECT_EQ(walker->healthtext->text, "100");
    EXPECT_FLOAT_EQ(walker->painflashtexture->color.a, 0);
    walker->hitpoints = 250;
    frames(1);
    EXPECT_EQ(walker->healthtext->text, "25");
    // The label shows a tenth of the hit points, and the overlay's target is the missing share: 1
    // - 250 / 1000 = 0.75. The overlay needs several frames to get there.
    EXPECT_FLOAT_EQ(walker->painTarget(), 0.75f);
    for (int i = 0; i < 31; ++i) frames(1);
    EXPECT_NEAR(walker->painflashtexture->color.a, 0.75f, 1e-3);
}

// With the jump held, take-offs come at least 1.5 s apart and never sooner than 1.5 s after a
// landing, because the earliest next jump keeps moving while the walker is in the air.
TEST_F(WalkerTest, AJumpWaitsOneAndAHalfSecondsAfterTheLastAndAfterLanding) {
    placeAt({-10, 0.05f, 0});
    settle();
    TouchInput::get().press("Jump");
    std::vector<double> takeoffs, landings;
    bool was = grounded();
    for (int i = 0; i < 60 * 8; ++i) {
        frames(1);
        bool now = grounded();
        double t = engine().clock().time;
        if (was && !now) takeoffs.push_back(t);
        if (!was && now) landings.push_back(t);
        was = now;
    }
    ASSERT_GE(takeoffs.size(), 3u);
    // The walker starts on the ground, so take-offs and landings alternate and landing k - 1 falls
    // between take-offs k - 1 and k. Both are seen only at frame ends, hence the slack of a frame
    // or two.
    for (size_t k = 1; k < takeoffs.size(); ++k) {
        EXPECT_GE(takeoffs[k] - takeoffs[k - 1], 1.5 - 1e-6);
        EXPECT_GE(takeoffs[k] - landings[k - 1], 1.5 - 1.0 / 60 - 1e-6);
        EXPECT_LE(takeoffs[k] - landings[k - 1], 1.5 + 2.0 / 60);
    }
}

// Walked up to the ladder and jumped onto it, the walker climbs while the stick is held forward.
TEST_F(WalkerTest, TheLadderCarriesTheWalkerUpWithItsWeaponPutAway) {
    placeAt({15, 0.05f, -2.5f});
    settle();
    TouchInput::get().setAxis("Vertical", 1);
    frames(30);
    EXPECT_TRUE(walker->climbladder);
    TouchInput::get().press("Jump");
    // The jump is held just until the walker leaves the ground, then released so that it doesn't
    // jump again during the climb.
    for (int i = 0; i < 120 && grounded(); ++i) frames(1);
    TouchInput::get().release("Jump");
    float top = 0;
    bool hidden = false;
    for (int i = 0; i < 60 * 6; ++i) {
        frames(1);
        // The highest point is kept, so coming down again within the six seconds doesn't matter.
        // The weapon must be hidden and the body climbing in the same frame.
        top = std::max(top, walker->transform().position().y);
        hidden = hidden ||
                 (walker->getComponent<WeaponRack>()->hidden && walker->getComponent<BodyTurner>()->climbing);
    }
    EXPECT_GT(top, 9.5f);
    EXPECT_TRUE(hidden);
}

TEST_F(WalkerTest, AtNoHitPointsTheWalkerLeavesItsBodyAndTheCourseFails) {
    placeAt({-10, 0.05f, 0});
    settle();
    // The position is taken before the damage, because the walker is gone two frames later.
    const Vec3 at = walker->transform().position();
    walker->Damage(2000);
    frames(2);
    EXPECT_EQ(engine().findObjectOfType<playercontroller>(), nullptr);
    SceneObject* body = nullptr;
    engine().forEachLive([&](SceneObject& o) {
        // Matching the start of the name also accepts a body whose name carries a suffix.
        if (o.name.rfind("DeadSoldier", 0) == 0) body = &o;
    });
    ASSERT_NE(body, nullptr);
    EXPECT_NEAR(Vec3::distance(body->transform().position(), at), 0, 1e-3);
    for (int i = 0; i < 60 * 5; ++i) frames(1);
    SceneObject* failed = engine().find("GameFailed");
    ASSERT_NE(failed, nullptr);
    EXPECT_TRUE(failed->activeInHierarchy());
}

}  // namespace
}  // namespace fo
