// Touch buttons as the frame sees them: held, down and up latched once a frame.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/touch/TouchInput.h"

namespace fo {
namespace {

// One frame's three answers for "Fire", read after the same step so that a test compares flags
// from a single latch.
struct Frame {
    bool held, down, up;
};

class TouchInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The input is one shared object, not a member made anew, so a control left held by one
        // test would show in the next; it is cleared on both sides of each test.
        input.releaseAll();
        engine.addSystem(&input);
        engine.replaceWithEmptyScene();
    }
    void TearDown() override {
        // The engine dies with the fixture while the shared input lives on, so the two are parted
        // here while both exist.
        engine.removeSystem(&input);
        input.releaseAll();
    }
    Frame frame() {
        // Presses and releases made since the last frame show in the getters only after this step.
        engine.step(1.0 / 60);
        return {input.getButton("Fire"), input.getButtonDown("Fire"), input.getButtonUp("Fire")};
    }
    static void expectFrame(Frame f, bool held, bool down, bool up, const char* when) {
        EXPECT_EQ(f.held, held) << when;
        EXPECT_EQ(f.down, down) << when;
        EXPECT_EQ(f.up, up) << when;
    }
    Engine engine;
    TouchInput& input = TouchInput::get();
};

TEST_F(TouchInputTest, PressHoldRelease) {
    input.press("Fire");
    expectFrame(frame(), true, true, false, "first frame");
    expectFrame(frame(), true, false, false, "still held");
    input.press("Fire");  // pressing a held button again changes nothing
    expectFrame(frame(), true, false, false, "pressed again");
    input.release("Fire");
    expectFrame(frame(), false, false, true, "released");
    expectFrame(frame(), false, false, false, "idle");
}

TEST_F(TouchInputTest, TapBetweenFramesIsHeldForOneFrame) {
    input.press("Fire");
    input.release("Fire");
    // Both calls came before the latch, yet the press is not lost: this frame reads held, and the
    // up waits for the next one.
    expectFrame(frame(), true, true, false, "tapped");
    expectFrame(frame(), false, false, true, "after the tap");
}

TEST_F(TouchInputTest, ReleaseAndPressBetweenFramesCountAsBoth) {
    input.press("Fire");
    frame();
    input.release("Fire");
    input.press("Fire");
    expectFrame(frame(), true, true, true, "pressed anew");
}

TEST_F(TouchInputTest, AxesFollowTheirSourceRawAndSmoothed) {
    input.setAxis("Joystick Move Y", 0.6f);
    frame();
    EXPECT_FLOAT_EQ(input.getAxisRaw("Joystick Move Y"), 0.6f);
    // The raw value jumps to 0.6 at once, while the smoothed one moves by kAxisSensitivity a
    // second, a sixtieth of that in one frame.
    EXPECT_NEAR(input.getAxis("Joystick Move Y"), TouchInput::kAxisSensitivity / 60, 1e-5);
    for (int i = 0; i < 60; ++i) frame();
    EXPECT_FLOAT_EQ(input.getAxis("Joystick Move Y"), 0.6f);
    EXPECT_FALSE(input.getButton("Unknown"));
    EXPECT_EQ(input.getAxisRaw("Unknown"), 0.f);
}

// Controls left alone for a while are skipped by the latch until a source touches them again.
TEST_F(TouchInputTest, ControlsAtRestWakeOnTheNextTouch) {
    input.press("Fire");
    input.release("Fire");
    // Two frames use up the tap, one for down and one for up; the other three leave the button at
    // rest.
    for (int i = 0; i < 5; ++i) frame();
    input.press("Fire");
    expectFrame(frame(), true, true, false, "pressed after resting");
    input.releaseAll();
    // Releasing everything also drops the pending up, unlike release(), which reports it.
    expectFrame(frame(), false, false, false, "after releasing everything");
    input.press("Fire");
    expectFrame(frame(), true, true, false, "pressed after releasing everything");
    input.release("Fire");
    expectFrame(frame(), false, false, true, "released again");

    input.setAxis("Mouse X", 0.1f);
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_FLOAT_EQ(input.getAxis("Mouse X"), 0.1f);
    input.setAxis("Mouse X", -0.2f);
    frame();
    EXPECT_FLOAT_EQ(input.getAxisRaw("Mouse X"), -0.2f);
    // The smoothed value sets out from the 0.1 it had settled on, not from zero, and goes one
    // frame's step down.
    EXPECT_NEAR(input.getAxis("Mouse X"), 0.1f - TouchInput::kAxisSensitivity / 60, 1e-5);
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_FLOAT_EQ(input.getAxis("Mouse X"), -0.2f);
}

}  // namespace
}  // namespace fo
