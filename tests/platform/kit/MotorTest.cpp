// The motor walking the player through its character controller, the look turning it, and the
// camera rig following the stored view switch.
#include <cmath>

#include "KitFixture.h"
#include "platform/kit/LookControl.h"
#include "platform/kit/ViewCameraRig.h"
#include "platform/render/Render.h"

namespace fo::test {
namespace {

using MotorTest = KitTest;

// Each case walks forward for 50 steps of 0.02 s, exactly one second, so the distance covered
// along z is the speed in metres per second.
TEST_F(MotorTest, SpeedFollowsStanceSprintAndMultiplier) {
    makePlayer();
    frames(5);  // settle on the ground
    struct Case {
        const char* what;
        bool sprint, crouch, prone;
        float mult, perSecond;
    };
    for (const Case& c : {Case{"walk", false, false, false, 1, 4}, Case{"sprint", true, false, false, 1, 7},
                          Case{"crouch", false, true, false, 1, 2}, Case{"prone", false, false, true, 1, 1},
                          Case{"bullet time", false, false, false, 2, 8}}) {
        input->sprintHold = c.sprint;
        input->crouchHold = c.crouch;
        input->proneHold = c.prone;
        // The multiplier scales the walking speed: 4 at a multiplier of 2 gives the 8 expected for
        // the last case.
        rig.motor->speedMult = c.mult;
        input->moveY = 1;
        frames(5);  // stance and speed settle
        // The start is taken only after the settling frames, so the change from the previous
        // stance is not measured.
        const float z0 = playerAt().z;
        frames(50);
        EXPECT_NEAR(playerAt().z - z0, c.perSecond, 0.05f) << c.what;
        EXPECT_EQ(rig.motor->sprinting, c.sprint) << c.what;
        EXPECT_EQ(rig.motor->proneMove, c.prone) << c.what;
        EXPECT_TRUE(rig.motor->moving) << c.what;
        input->moveY = 0;
        input->sprintHold = input->crouchHold = input->proneHold = false;
        // Idle frames with all inputs released let the player stand up and stop before the next
        // case; after the last one they also set up the two checks below.
        frames(30);
    }
    EXPECT_FALSE(rig.motor->moving);
    EXPECT_NEAR(rig.motor->eyeHeight(), 1.8f, 1e-4f);
}

TEST_F(MotorTest, WallStopsTheWalkAndJumpLandsAgain) {
    makePlayer();
    block("Wall", {0, 1.5f, 4}, {10, 3, 1});
    input->moveY = 1;
    // Three seconds at walking speed would cover 12 m, so only the wall can end the walk this
    // early.
    frames(150);
    // The capsule (radius 0.4) rests against the wall face at z = 3.5.
    EXPECT_NEAR(playerAt().z, 3.1f, 0.02f);
    EXPECT_TRUE(rig.motor->grounded);
    input->moveY = 0;
    input->jumpPress = true;
    // The press is held for a single frame, so one jump is asked for and the landing below is not
    // followed by another.
    frames(1);
    input->jumpPress = false;
    frames(10);
    EXPECT_GT(playerAt().y, 0.5f);
    EXPECT_TRUE(rig.motor->jumping);
    frames(60);
    EXPECT_NEAR(playerAt().y, 0, 0.02f);
    EXPECT_FALSE(rig.motor->jumping);
}

// However the soldier against a wall turns and looks, no corner of his camera's near plane (what
// the view is cut at) reaches into the wall, on a window as wide as 21:9.
TEST_F(MotorTest, TheViewAgainstAWallNeverReachesIntoIt) {
    makePlayer();
    block("Wall", {0, 1.5f, 4}, {10, 3, 1});
    input->moveY = 1;
    frames(150);
    input->moveY = 0;
    const Camera& cam = *rig.camera->getComponent<Camera>();
    const float n = cam.nearClipPlane, halfH = n * std::tan(cam.fieldOfView * 0.5f * 3.14159265f / 180);
    const float halfW = halfH * 21.f / 9.f;
    for (float pitch : {-60.f, 0.f, 60.f})
        for (int yaw = 0; yaw < 360; yaw += 15) {
            rig.look->setView(static_cast<float>(yaw), pitch);
            frames(1);
            const Transform& t = rig.camera->transform();
            for (float sx : {-1.f, 1.f})
                for (float sy : {-1.f, 1.f}) {
                    const Vec3 corner = t.position() + t.rotation() * Vec3{sx * halfW, sy * halfH, n};
                    EXPECT_LT(corner.z, 3.5f) << "yaw " << yaw << ", pitch " << pitch;
                }
        }
}

TEST_F(MotorTest, CancelledSprintWaitsForReleaseAndLowCeilingKeepsCrouch) {
    makePlayer();
    frames(5);
    input->sprintHold = true;
    input->moveY = 1;
    frames(5);
    EXPECT_TRUE(rig.motor->sprinting);
    // The sprint input stays held here, so it is the cancel that ends the sprint and not a
    // release.
    rig.motor->cancelSprint = true;
    frames(5);
    EXPECT_FALSE(rig.motor->sprinting);
    // The sprint stops in the first of the five frames, and the other four add 4 x 0.02 = 0.08 s
    // to the clock.
    EXPECT_NEAR(rig.motor->sprintStopTime, engine.clock().time - 0.08, 1e-3);
    input->sprintHold = false;
    // The motor needs a frame with the input up before a new hold counts as a sprint.
    frames(1);
    input->sprintHold = true;
    frames(2);
    EXPECT_TRUE(rig.motor->sprinting);

    // Crouch under a low beam: letting go of crouch does not stand the player up into it.
    input->sprintHold = false;
    input->moveY = 0;
    input->crouchHold = true;
    frames(30);
    const Vec3 p = playerAt();
    // The beam spans y 1.4 to 1.8: above the crouched height of 1.2, but in the way of standing
    // up. It is placed only once the crouch is complete.
    block("Beam", {p.x, 1.6f, p.z}, {3, 0.4f, 3});
    input->crouchHold = false;
    frames(30);
    EXPECT_TRUE(rig.motor->crouched);
    EXPECT_NEAR(rig.motor->currentHeight(), 1.2f, 1e-4f);
}

TEST_F(MotorTest, BreathHeldUnderWaterThenDrowningAndBadInputLoggedOnce) {
    makePlayer();
    // The water surface lies above the standing eye height of 1.8, so the head is under.
    rig.motor->waterLevel = 2;
    rig.motor->holdBreathDuration = 1;
    frames(10);
    EXPECT_TRUE(rig.motor->holdingBreath);
    EXPECT_TRUE(rig.motor->hideWeapon);
    EXPECT_FALSE(rig.motor->drowning);
    // With the ten frames before, this makes 1.2 s under water, past the one second of breath.
    frames(50);
    EXPECT_TRUE(rig.motor->drowning);
    rig.motor->waterLevel = -100;
    frames(1);
    EXPECT_FALSE(rig.motor->holdingBreath);
    EXPECT_FALSE(rig.motor->drowning);

    // The log is emptied first so that the count below holds only what the bad input causes: one
    // line over ten frames, not one per frame.
    Log::clear();
    input->moveX = std::nanf("");
    frames(10);
    EXPECT_EQ(Log::lines().size(), 1u);
    EXPECT_EQ(rig.motor->inputX, 0.f);
    EXPECT_TRUE(std::isfinite(playerAt().x));
}

TEST_F(MotorTest, LookTurnsViewAndBodyAndWalkGoesWhereTheViewFaces) {
    makePlayer();
    frames(2);
    input->lookX = 45;  // 90 degrees at sensitivity 2
    frames(1);
    input->lookX = 0;
    input->lookY = 100;  // clamped at the pitch limit
    frames(1);
    input->lookY = 0;
    // Looking up gives a negative pitch; 100 at sensitivity 2 would be far past the limit of 85.
    EXPECT_NEAR(rig.look->yaw, 90, 1e-3f);
    EXPECT_NEAR(rig.look->pitch, -85, 1e-3f);
    input->moveY = 1;
    frames(50);
    // At yaw 90 forward is +x, so a second of walking moves x by about 4 and leaves z alone. The
    // tolerance is wider as the start from rest is included.
    EXPECT_NEAR(playerAt().x, 4, 0.1f);
    EXPECT_NEAR(playerAt().z, 0, 0.01f);
    // The camera rides on the eye.
    EXPECT_NEAR(Vec3::distance(rig.camera->transform().position(), playerAt() + Vec3{0, 1.8f, 0}), 0, 1e-3f);
}

TEST_F(MotorTest, CameraRigFollowsTheStoredViewSwitch) {
    makePlayer();
    frames(2);
    input->toggleCameraDown = true;
    frames(1);
    input->toggleCameraDown = false;
    // Setup wiped the store, so the switch starts at 0 and one press flips it to 1.
    EXPECT_EQ(SaveStore::current().getInt("Value", 0), 1);
    frames(100);
    EXPECT_TRUE(rig.rig->thirdPerson);
    EXPECT_NEAR(rig.rig->currentDistance, 3, 0.01f);
    const Vec3 eye = playerAt() + Vec3{0, 1.8f, 0};
    // The view still faces +z, so the camera's distance behind the eye shows up as a difference in
    // z alone.
    EXPECT_NEAR(eye.z - rig.camera->transform().position().z, 3, 0.01f);
    // Aiming in third person brings the camera in.
    rig.aim->aiming = true;
    frames(100);
    EXPECT_NEAR(rig.rig->zoomDistance, -1.2f, 0.01f);
    rig.aim->aiming = false;
    // The store is written directly, with no key press, to show that the rig reads the stored
    // value.
    SaveStore::current().setInt("Value", 0);
    frames(100);
    EXPECT_FALSE(rig.rig->thirdPerson);
    // Both distances must end at exactly zero, not merely close to it, once back in first person.
    EXPECT_EQ(rig.rig->currentDistance, 0.f);
    EXPECT_EQ(rig.rig->zoomDistance, 0.f);
}

}  // namespace
}  // namespace fo::test
