// The touch controls as the player's input flags: direction buttons, sticks through the dead zone,
// the look curve, triggers, the direction pad and the freeze while a restart runs.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/touch/TouchInput.h"
#include "player/FPSPlayer.h"
#include "player/InputControl.h"

namespace fo {
namespace {

class InputControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::clear();
        touch.releaseAll();
        engine.addSystem(&touch);
        engine.runScene(engine.replaceWithEmptyScene());
        SceneObject& o = engine.createObject("Player");
        input = &o.addComponent<InputControl>();
        player = &o.addComponent<FPSPlayer>();
        player->setEnabled(false);  // only its restart flag matters here
        frames(1);
    }
    void TearDown() override {
        engine.removeSystem(&touch);
        touch.releaseAll();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.step(1.0 / 60);
    }
    // Smoothed axes move at 3 a second: a second is enough to settle anywhere in -1..1.
    void settle() { frames(60); }

    Engine engine;
    TouchInput& touch = TouchInput::get();
    InputControl* input = nullptr;
    FPSPlayer* player = nullptr;
};

TEST(InputControlDeadZone, RadialZoneRescalesWhatIsLeft) {
    struct Case {
        float magnitude, expected;
    };
    for (Case c : {Case{0.2f, 0}, Case{0.25f, 0}, Case{0.625f, 0.5f}, Case{1, 1}, Case{0, 0}}) {
        SCOPED_TRACE(c.magnitude);
        // Along a slanted direction: the zone is round and keeps the direction.
        Vec2 v = InputControl::radialDeadZone({0.6f * c.magnitude, -0.8f * c.magnitude}, 0.25f);
        EXPECT_NEAR(v.x, 0.6f * c.expected, 1e-5f);
        EXPECT_NEAR(v.y, -0.8f * c.expected, 1e-5f);
    }
}

TEST_F(InputControlTest, TakesThePlayerOnTheSameObjectBeforeTheFirstFrame) {
    EXPECT_EQ(input->FPSPlayerComponent.get(), player);
}

TEST_F(InputControlTest, DirectionButtonsAndTheMoveStickAddUp) {
    touch.press("Left");
    touch.press("Right");
    frames(1);
    EXPECT_TRUE(input->leftHold && input->rightHold);
    EXPECT_EQ(input->moveXButton, 0);
    touch.release("Right");
    frames(1);
    EXPECT_EQ(input->moveXButton, -1);
    EXPECT_EQ(input->moveX, -1);

    touch.release("Left");
    touch.press("Forward");
    touch.setAxis("Joystick Move Y", 1);
    settle();
    EXPECT_EQ(input->moveYButton, 1);
    EXPECT_FLOAT_EQ(input->moveInput.y, 1);
    EXPECT_FLOAT_EQ(input->moveY, 2);  // not clamped

    // Below the dead zone the stick adds nothing.
    touch.release("Forward");
    touch.setAxis("Joystick Move Y", 0.2f);
    settle();
    EXPECT_EQ(input->moveY, 0);
    touch.setAxis("Joystick Move Y", 0.625f);
    settle();
    EXPECT_NEAR(input->moveY, 0.5f, 1e-5f);
}

TEST_F(InputControlTest, LookIsTheDeadZonedStickSquaredPerFramePlusTheMouse) {
    // At 1/60 s a frame a dead-zoned 0.5 adds 0.5 × 0.5 × 1/60 × 60 = 0.25; -0.5 takes it away.
    for (float stick : {0.625f, -0.625f}) {
        SCOPED_TRACE(stick);
        touch.setAxis("Joystick Look X", stick);
        settle();
        EXPECT_NEAR(input->lookInput.x, stick > 0 ? 0.5f : -0.5f, 1e-5f);
        EXPECT_NEAR(input->lookX, stick > 0 ? 0.25f : -0.25f, 1e-5f);
    }
    touch.setAxis("Mouse Y", 0.7f);  // raw: no smoothing, no curve
    frames(1);
    EXPECT_FLOAT_EQ(input->lookY, 0.7f);
    EXPECT_NEAR(input->AccelerateInput(0.5f), 0.25f, 1e-5f);
}

TEST_F(InputControlTest, FireAndZoomFromButtonsOrTriggers) {
    touch.setAxis("Xbox R Trigger", 0.2f);
    frames(1);
    EXPECT_TRUE(input->fireHold);
    input->FirepressUp();
    touch.setAxis("Xbox R Trigger", 0.05f);
    frames(1);
    EXPECT_FALSE(input->fireHold);  // the input step never clears it, but nothing set it again

    touch.press("Fire");
    frames(1);
    EXPECT_TRUE(input->fireHold);
    EXPECT_TRUE(input->firePress);
    frames(1);
    EXPECT_FALSE(input->firePress);
    touch.release("Fire");
    input->FirepressUp();

    // The on-screen fire button holds fire until it is let go.
    input->fireDown();
    frames(1);
    input->FirepressUp();
    frames(1);
    EXPECT_TRUE(input->fireHold);
    input->fireUp();
    input->FirepressUp();
    frames(1);
    EXPECT_FALSE(input->fireHold);

    for (auto [trigger, button] : {std::pair{0.5f, false}, {0.f, true}, {0.5f, true}}) {
        touch.setAxis("Xbox L Trigger", trigger);
        if (button) touch.press("Zoom");
        frames(1);
        EXPECT_TRUE(input->zoomHold) << trigger << " " << button;
        touch.release("Zoom");
    }
    touch.setAxis("Xbox L Trigger", 0);
    frames(1);
    EXPECT_FALSE(input->zoomHold);
}

TEST_F(InputControlTest, DirectionPadPressesOncePerPush) {
    touch.setAxis("Xbox Dpad X", 1);
    frames(1);  // the smoothed value is already above 0
    EXPECT_TRUE(input->xboxDpadRightHold);
    EXPECT_TRUE(input->xboxDpadRightPress);
    frames(1);
    EXPECT_TRUE(input->xboxDpadRightHold);
    EXPECT_FALSE(input->xboxDpadRightPress);

    touch.setAxis("Xbox Dpad X", -1);
    settle();
    EXPECT_TRUE(input->xboxDpadLeftHold);
    EXPECT_FALSE(input->xboxDpadRightHold);
    EXPECT_FALSE(input->xbdpRstate);
    touch.setAxis("Xbox Dpad X", 0);
    settle();
    EXPECT_FALSE(input->xboxDpadLeftHold || input->xboxDpadLeftPress || input->xbdpLstate);
}

TEST_F(InputControlTest, NamedButtonsReachTheirFields) {
    struct Case {
        const char* action;
        bool InputControl::*field;
        bool holds;  // held every frame, or only the frame it went down
    };
    const Case cases[] = {
        {"Crouch", &InputControl::crouchHold, true},
        {"Sprint", &InputControl::sprintHold, true},
        {"Use", &InputControl::useHold, true},
        {"Throw Grenade", &InputControl::grenadeHold, true},
        {"Use", &InputControl::usePress, false},
        {"Reload", &InputControl::reloadPress, false},
        {"Bullet Time", &InputControl::bulletTimePress, false},
        {"Pause", &InputControl::pausePress, false},
        {"Main Menu", &InputControl::menuPress, false},
        {"Select Weapon 0", &InputControl::selectWeap0Press, false},
        {"Select Weapon 7", &InputControl::selectWeap7Press, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        touch.press(c.action);
        frames(1);
        EXPECT_TRUE(input->*c.field);
        frames(1);
        EXPECT_EQ(input->*c.field, c.holds);
        touch.release(c.action);
        frames(1);
        EXPECT_FALSE(input->*c.field);
        if (c.field == &InputControl::useHold) {
            EXPECT_TRUE(input->usePressUp);
        }
    }
}

TEST_F(InputControlTest, WhileRestartingOnlyFireIsClearedEachFrame) {
    player->restarting = true;
    input->fireDown();
    input->moveX = 0.5f;
    touch.press("Forward");
    touch.press("Fire");
    for (int i = 0; i < 3; ++i) {
        input->FirepressDown();
        frames(1);
        EXPECT_FALSE(input->fireHold);
    }
    EXPECT_FALSE(input->forwardHold);
    EXPECT_FLOAT_EQ(input->moveX, 0.5f);
}

}  // namespace
}  // namespace fo
