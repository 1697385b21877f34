// The player's per-frame control: pause and the kit menu, slow motion, the three zoom modes, the
// crosshair's return after aiming, the hit marker and the restart freeze.
#include "platform/kit/OverlayMenu.h"
#include "player/PlayerFixture.h"

namespace fo::test {
namespace {

class PlayerControlTest : public PlayerTest {
protected:
    void tap(const char* action, double dt = 1.0 / 60) {
        touch.press(action);
        touch.release(action);
        frames(1, dt);
    }
    float scale() const { return engine.clock().timeScale; }
};

TEST_F(PlayerControlTest, SlowMotionEasesDownAndBack) {
    start();
    tap("Bullet Time", 0.02);
    EXPECT_TRUE(player->bulletTimeActive);
    EXPECT_NEAR(scale(), 0.94f, 1e-5f);  // 3 × a scaled frame of 0.02 s
    EXPECT_FLOAT_EQ(motor->speedMult, 2);
    EXPECT_EQ(plays("slowmo-in"), 1);
    frames(1, 0.02);
    EXPECT_NEAR(scale(), 0.94f - 3 * 0.02f * 0.94f, 1e-5f);
    frames(60, 0.02);
    EXPECT_FLOAT_EQ(scale(), 0.35f);
    EXPECT_FLOAT_EQ(engine.clock().fixedDeltaTime, 0.02f * 0.35f);
    EXPECT_EQ(plays("slowmo-in"), 1);

    tap("Bullet Time", 0.02);
    EXPECT_FALSE(player->bulletTimeActive);
    EXPECT_FLOAT_EQ(motor->speedMult, 1);
    EXPECT_EQ(plays("slowmo-out"), 1);
    frames(120, 0.02);
    EXPECT_FLOAT_EQ(scale(), 1);

    // A time scale between 0 and 1 set elsewhere is pulled back to 1.
    engine.clock().timeScale = 0.5f;
    frames(60);
    EXPECT_FLOAT_EQ(scale(), 1);
}

TEST_F(PlayerControlTest, TimedSlowMotionEndsAfterItsDuration) {
    start();
    player->StartBulletTime(1);
    frames(1);
    EXPECT_TRUE(player->bulletTimeActive);
    // A second request while one runs ends at once.
    player->StartBulletTime(5);
    double begun = engine.clock().time;
    while (player->bulletTimeActive && engine.clock().time < begun + 3) frames(1);
    EXPECT_GT(engine.clock().time, begun + 0.9);
    EXPECT_LT(engine.clock().time, begun + 1.2);
    EXPECT_FALSE(player->isRunningSequence("ActivateBulletTime"));
}

TEST_F(PlayerControlTest, PausingTwiceRestoresTheScaleInForce) {
    start();
    tap("Bullet Time");
    seconds(3);
    ASSERT_FLOAT_EQ(scale(), 0.35f);
    tap("Pause");
    EXPECT_TRUE(player->paused);
    EXPECT_EQ(scale(), 0);
    seconds(1);
    EXPECT_EQ(scale(), 0);
    tap("Pause");
    EXPECT_FALSE(player->paused);
    EXPECT_FLOAT_EQ(scale(), 0.35f);

    // The kit menu with something to show freezes time the same way and gives it back when closed.
    OverlayMenu& menu = cameraObj->parentObject()->addComponent<OverlayMenu>();
    menu.setEnabled(false);
    menu.menuObj = &engine.createObject("Menu Panel");
    player->MenuComponent = &menu;
    tap("Main Menu");
    EXPECT_TRUE(menu.enabled());
    EXPECT_TRUE(player->menuDisplayed);
    EXPECT_EQ(scale(), 0);
    tap("Main Menu");
    EXPECT_FALSE(menu.enabled());
    EXPECT_FLOAT_EQ(scale(), 0.35f);
}

TEST_F(PlayerControlTest, ZoomModesByPressLength) {
    arm();
    start();
    struct Step {
        double hold;      // seconds the zoom input is held
        bool whileHeld;   // zoomed during the hold
        bool afterwards;  // zoomed a moment after release
    };
    struct Case {
        int mode;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {0, {{0.2, true, false}, {1, true, false}}},
        {1, {{0.2, true, true}, {1, false, false}, {1, true, true}}},
        {2, {{0.2, true, true}, {0.2, false, false}, {1, true, false}}},
    };
    for (const Case& c : cases) {
        aim->zoomMode = c.mode;
        player->zoomed = false;
        for (size_t i = 0; i < c.steps.size(); ++i) {
            const Step& s = c.steps[i];
            SCOPED_TRACE("mode " + std::to_string(c.mode) + " step " + std::to_string(i));
            touch.press("Zoom");
            seconds(s.hold);
            EXPECT_EQ(player->zoomed, s.whileHeld);
            touch.release("Zoom");
            seconds(0.3);
            EXPECT_EQ(player->zoomed, s.afterwards);
        }
    }
}

TEST_F(PlayerControlTest, GoingProneEndsTheAimAndTheCrosshairReturnsLater) {
    arm();
    aim->zoomMode = 1;
    start();
    Image* cross = crosshair->getComponent<Image>();
    tap("Zoom");
    frames(2);
    ASSERT_TRUE(player->zoomed);
    EXPECT_FALSE(cross->enabled());

    motor->proneMove = true;
    frames(1);
    EXPECT_FALSE(player->zoomed);
    float stopped = player->zoomStopTime;
    while (!cross->enabled() && now() < stopped + 1) frames(1);
    EXPECT_NEAR(now() - stopped, 0.2f, 2.0 / 60);
}

TEST_F(PlayerControlTest, HitMarkerShowsForAConfirmedFirearmHit) {
    WeaponState& rifle = arm();
    start();
    Image* marker = hitmarker->getComponent<Image>();
    EXPECT_FALSE(marker->enabled());
    player->UpdateHitTime();
    frames(1);
    EXPECT_TRUE(marker->enabled());
    EXPECT_EQ(plays("hit-marker"), 1);
    seconds(0.15);
    player->UpdateHitTime();  // a second hit restarts the window and sounds again
    frames(1);
    EXPECT_EQ(plays("hit-marker"), 2);
    seconds(0.25);
    EXPECT_TRUE(marker->enabled());
    seconds(0.1);
    EXPECT_FALSE(marker->enabled());
    EXPECT_FLOAT_EQ(marker->color.a, 0.7f);

    rifle.meleeSwingDelay = 0.3f;
    player->UpdateHitTime();
    frames(2);
    EXPECT_FALSE(marker->enabled());
    EXPECT_EQ(plays("hit-marker"), 2);
}

TEST_F(PlayerControlTest, ARestartFreezesFireAndSlowMotion) {
    WeaponState& rifle = arm();
    start();
    tap("Bullet Time");
    frames(5);
    rifle.shooting = true;
    touch.press("Fire");
    player->RestartMap();
    EXPECT_TRUE(player->restarting);
    EXPECT_FLOAT_EQ(scale(), 1);
    EXPECT_TRUE(motor->cancelSprint);
    EXPECT_FALSE(rifle.shooting);
    frames(3);
    EXPECT_FALSE(input->fireHold);
    EXPECT_FLOAT_EQ(scale(), 1);  // slow motion no longer eases the clock
}

}  // namespace
}  // namespace fo::test
