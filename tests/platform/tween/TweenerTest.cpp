/*
 * Drives tweens through a real engine in steps of a sixtieth of a second and checks positions,
 * scales, colours, callbacks and log lines at chosen moments. The fixture installs the tweener in
 * its own engine, make() creates an object with a probe that records callbacks by name, and
 * seconds() turns a duration into whole frames. A tween is asked for first and moves only as
 * frames are stepped, so the expected values follow from counting frames: half a second is 30. The
 * log is shared between tests and is cleared before each one, since several tests count its lines.
 * The last test checks the easing curves and name parsing alone, with no engine.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Image.h"

namespace fo::test {

// Receives tween callbacks by name.
class TweenProbe : public Component {
    FO_COMPONENT(TweenProbe, Component)
public:
    int completions = 0;
    std::vector<float> values;
    void tweenComplete() { ++completions; }
    void OnValue(float v) { values.push_back(v); }
    // Throws from inside a callback, to show that one failing receiver does not stop the other
    // tweens.
    void Boom() { throw FaultError("tween callback failed"); }
};
// Tweens are given operations as strings, so the names listed here are the ones that "oncomplete"
// and "onupdate" can reach.
FO_DEFINE(TweenProbe, FO_FIELD(completions), FO_OP(tweenComplete), FO_OP(OnValue), FO_OP(Boom))

namespace {

class Tweens : public ::testing::Test {
protected:
    void SetUp() override {
        Log::clear();
        Tweener::install(engine);
    }
    // Rounds to the nearest frame because a product such as 59.0 / 60 * 60 may fall just under 59,
    // and plain truncation would then lose a frame.
    void seconds(double s) {
        for (int i = 0, n = static_cast<int>(std::lround(s * 60)); i < n; ++i) engine.step(1.0 / 60);
    }
    // Points probe at the newest object's component, so after two calls it belongs to the second
    // object; a test that needs the first one's must keep it before calling again.
    SceneObject& make(const std::string& name) {
        SceneObject& o = engine.createObject(name);
        probe = &o.addComponent<TweenProbe>();
        return o;
    }
    Engine engine;
    TweenProbe* probe = nullptr;
};

TEST_F(Tweens, MoveEndsExactlyOnTargetAfterDelayAndTimeAndCompletesOnce) {
    SceneObject& o = make("Panel");
    o.transform().setLocalPosition({1000, 7, 0});
    const Vec3 home{0.3f, 7, 0};
    TweenId id = Tweener::moveTo(o, {{"position", home},
                                     {"time", 1.f},
                                     {"delay", 0.5f},
                                     {"isLocal", true},
                                     {"easetype", "easeInOutBack"},
                                     {"oncomplete", "tweenComplete"}});
    // An id of 0 means the request was refused.
    ASSERT_NE(id, 0u);
    seconds(0.5);
    EXPECT_EQ(o.transform().localPosition(), (Vec3{1000, 7, 0}));  // still waiting
    // 59 of the 60 moving frames. The easing overshoots its target, so the check is only that the
    // panel is not home yet, not on which side it is.
    seconds(59.0 / 60);
    EXPECT_NE(o.transform().localPosition(), home);
    EXPECT_EQ(probe->completions, 0);
    seconds(1.0 / 60);
    // Compared exactly: the last frame must set the target itself, not a rounded sum of steps.
    EXPECT_EQ(o.transform().localPosition(), home);
    EXPECT_EQ(probe->completions, 1);
    seconds(1);
    EXPECT_EQ(probe->completions, 1);
    EXPECT_FALSE(Tweener::isRunning(id));
}

TEST_F(Tweens, SingleAxesMoveAndOthersStay) {
    SceneObject& o = make("Bar");
    o.transform().setPosition({0, 2, 3});
    // Only x is named, so y and z must keep their 2 and 3.
    Tweener::moveTo(o, {{"x", 1}, {"time", 1}});  // whole numbers are fine
    Tweener::moveBy(make("Label"), {{"y", 2}, {"time", 2}, {"loopType", "none"}});
    seconds(1);
    EXPECT_EQ(o.transform().position(), (Vec3{1, 2, 3}));
    seconds(1);
    EXPECT_EQ(engine.find("Label")->transform().position(), (Vec3{0, 2, 0}));
}

TEST_F(Tweens, LoopRestartsAndPingPongComesBack) {
    struct Case {
        const char* loop;
        float atOneAndHalf, atTwo, atTwoAndHalf;
    };
    // Expected x at 1.5, 2 and 2.5 s. "loop" starts each pass again from 0, giving 0.5, 1, 0.5;
    // "pingPong" runs its second pass backwards, giving 0.5, 0, 0.5.
    for (Case c : {Case{"loop", 0.5f, 1.f, 0.5f}, Case{"pingPong", 0.5f, 0.f, 0.5f}}) {
        SceneObject& o = make(c.loop);
        Tweener::moveTo(o,
                        {{"x", 1.f}, {"time", 1.f}, {"looptype", c.loop}, {"oncomplete", "tweenComplete"}});
        seconds(1);
        // At the very end of a pass the object stands on the target; the jump back to the start
        // shows only in later frames.
        EXPECT_EQ(o.transform().position().x, 1.f) << c.loop;
        seconds(0.5);
        EXPECT_NEAR(o.transform().position().x, c.atOneAndHalf, 1e-4) << c.loop;
        seconds(0.5);
        EXPECT_NEAR(o.transform().position().x, c.atTwo, 1e-6) << c.loop;
        EXPECT_EQ(probe->completions, 2) << c.loop;  // once per pass
        seconds(0.5);
        EXPECT_NEAR(o.transform().position().x, c.atTwoAndHalf, 1e-4) << c.loop;
        // A looping tween has no end of its own and would go on running during the next case.
        Tweener::stop(o);
    }
}

TEST_F(Tweens, RealTimeTweensRunWhileTheGameIsFrozen) {
    SceneObject& real = make("Real");
    SceneObject& scaled = make("Scaled");
    Tweener::moveTo(real, {{"x", 1.f}, {"time", 1.f}, {"ignoretimescale", true}});
    Tweener::moveTo(scaled, {{"x", 1.f}, {"time", 1.f}});
    // The engine is still stepped by a sixtieth of a second each time, but game time stands still,
    // so only the tween that ignores the time scale advances.
    engine.clock().timeScale = 0;
    seconds(1);
    EXPECT_EQ(real.transform().position().x, 1.f);
    EXPECT_EQ(scaled.transform().position().x, 0.f);
    engine.clock().timeScale = 1;
    // None of the frozen second counted for the scaled tween, so it needs its whole second now.
    seconds(1);
    EXPECT_EQ(scaled.transform().position().x, 1.f);
}

TEST_F(Tweens, PunchSwingsOutAndReturnsExactlyToStart) {
    enum class OwnLoop { none, loop, pingPong };  // a component's own loop enumeration
    SceneObject& o = make("Button");
    o.transform().setLocalScale({1, 1, 1});
    Tweener::punchScale(o, {{"x", 1.2f},
                            {"y", 1.2f},
                            {"time", 1},
                            {"isLocal", true},
                            {"ignoretimescale", true},
                            {"LoopType", OwnLoop::none},
                            {"oncomplete", "tweenComplete"}});
    float widest = 1;
    // Stops one frame short of the end, so that the swing is measured apart from the final return.
    // z was not named and must stay at 1 in each of these frames.
    for (int i = 0; i < 59; ++i) {
        engine.step(1.0 / 60);
        widest = std::max(widest, o.transform().localScale().x);
        EXPECT_EQ(o.transform().localScale().z, 1.f);
    }
    // The 1.2 is a swing on top of the present scale, not a target: scaling to 1.2 would never
    // pass 1.5.
    EXPECT_GT(widest, 1.5f);
    engine.step(1.0 / 60);
    EXPECT_EQ(o.transform().localScale(), (Vec3{1, 1, 1}));
    EXPECT_EQ(probe->completions, 1);
}

TEST_F(Tweens, ValueTweenReportsEveryFrameAndEndsOnItsTarget) {
    SceneObject& o = make("Ring");
    std::vector<float> seen;
    // The lambda holds a reference to seen, which therefore has to outlive the tween.
    Tweener::valueTo(
        o, {{"from", 0.f}, {"to", 1.f}, {"time", 0.5f}, {"onupdate", [&](float v) { seen.push_back(v); }}});
    // By name, on another object's components.
    SceneObject& other = make("Listener");
    // A second value tween on the same object runs beside the first instead of replacing it, which
    // is why both lists end up with 30 values.
    Tweener::valueTo(
        o, {{"from", 1.f}, {"to", 0.f}, {"time", 0.5f}, {"onupdate", "OnValue"}, {"onupdatetarget", other}});
    seconds(1);
    // Half a second is 30 frames with one report each; the second half adds none.
    ASSERT_EQ(seen.size(), 30u);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    // The first report comes after one frame of progress, so the starting value itself is not
    // reported.
    EXPECT_GT(seen.front(), 0.f);
    EXPECT_EQ(seen.back(), 1.f);
    ASSERT_EQ(probe->values.size(), 30u);  // probe is Listener's
    EXPECT_EQ(probe->values.back(), 0.f);
}

TEST_F(Tweens, TweensEndQuietlyWhenTheirObjectIsDestroyedOrHidden) {
    SceneObject& doomed = make("Doomed");
    SceneObject& hidden = make("Hidden");
    TweenProbe* hiddenProbe = probe;
    for (SceneObject* o : {&doomed, &hidden})
        Tweener::moveTo(*o, {{"x", 1.f}, {"time", 1.f}, {"oncomplete", "tweenComplete"}});
    seconds(0.5);
    engine.destroy(doomed);
    hidden.setActive(false);
    // The tweens are dropped while stepping, so a few frames pass before they are counted.
    seconds(0.1);
    EXPECT_EQ(Tweener::get().count(), 0u);
    // Showing the object again must not revive its tween: it stays where it was stopped, about
    // halfway, and its completion is not called.
    hidden.setActive(true);
    float stoppedAt = hidden.transform().position().x;
    seconds(1);
    EXPECT_EQ(hidden.transform().position().x, stoppedAt);
    EXPECT_EQ(hiddenProbe->completions, 0);
    EXPECT_TRUE(Log::lines().empty());
}

TEST_F(Tweens, BadRequestsAreLoggedAndRefusedOrDefaulted) {
    SceneObject& o = make("Sign");
    // A wrong easing or an unknown argument costs a log line but not the tween, so an id still
    // comes back. No time is given, and the default second puts x at 0.5 after half of it.
    EXPECT_NE(Tweener::moveTo(o, {{"x", 1.f}, {"easetype", "easeSideways"}, {"speed", 3.f}}), 0u);
    EXPECT_TRUE(Log::contains("unknown easing \"easeSideways\"; linear is used"));
    EXPECT_TRUE(Log::contains("argument \"speed\" is not known"));
    seconds(0.5);
    EXPECT_NEAR(o.transform().position().x, 0.5f, 1e-4);  // linear

    Log::clear();
    // From here on each request lacks something it can't do without: a scale to reach, a finite
    // position, a value to start from, an object, a known id.
    EXPECT_EQ(Tweener::scaleTo(o, {{"time", 1.f}}), 0u);
    EXPECT_EQ(Tweener::moveTo(o, {{"position", Vec3{NAN, 0, 0}}}), 0u);
    EXPECT_EQ(Tweener::valueTo(o, {{"to", 1.f}}), 0u);
    EXPECT_EQ(Tweener::moveTo(Ref<SceneObject>(), {{"x", 1.f}}), 0u);
    EXPECT_FALSE(Tweener::restart(o, "nope"));
    // Five failed calls give six lines.
    EXPECT_EQ(Log::lines().size(), 6u);  // the NaN position: its own line and the refusal
    EXPECT_TRUE(Log::contains("has no tween with id \"nope\""));

    // A completion sent to the object is a message nobody has to answer; a component named as the
    // receiver must have the operation, and hears of it once, not every pass.
    Log::clear();
    // A pass lasts 6 frames, so the 30 frames below hold five completions, and none of them may
    // log.
    Tweener::moveTo(o, {{"x", 2.f}, {"time", 0.1f}, {"oncomplete", "NoSuchOp"}, {"looptype", "loop"}});
    seconds(0.5);
    EXPECT_TRUE(Log::lines().empty());
    Tweener::stop(o);
    Tweener::moveTo(o, {{"x", 3.f},
                        {"time", 0.1f},
                        {"oncomplete", "NoSuchOp"},
                        {"oncompletetarget", Ref<Object>(o.components().front().get())},
                        {"looptype", "loop"}});
    seconds(0.5);
    // Five passes again, but the missing operation is reported only for the first.
    EXPECT_EQ(Log::lines().size(), 1u);
    EXPECT_TRUE(Log::contains("no component has the oncomplete operation \"NoSuchOp\""));
}

TEST_F(Tweens, FaultInACallbackIsCaughtAndOtherTweensGoOn) {
    SceneObject& a = make("A");
    SceneObject& b = make("B");
    // A's callback throws at 0.5 s, when B is only halfway; B must still arrive and complete.
    Tweener::moveTo(a, {{"x", 1.f}, {"time", 0.5f}, {"oncomplete", "Boom"}});
    Tweener::moveTo(b, {{"x", 1.f}, {"time", 1.f}, {"oncomplete", "tweenComplete"}});
    seconds(1);
    EXPECT_TRUE(Log::contains("object \"A\", component TweenProbe, operation Boom: tween callback failed"));
    // The probe is B's, as B was made last.
    EXPECT_EQ(probe->completions, 1);
    EXPECT_EQ(b.transform().position().x, 1.f);
}

TEST_F(Tweens, NewerMotionReplacesOlderWhenItBeginsAndDelayedOnesWait) {
    // Slide in at once, slide out 3 s later: both asked for together.
    SceneObject& panel = make("InsufficientCash");
    panel.transform().setLocalPosition({-1000, 0, 0});
    Tweener::moveTo(panel,
                    {{"x", 0.f}, {"easetype", "easeInOutBounce"}, {"looptype", "none"}, {"islocal", true}});
    // If this request replaced the first at once, the panel would never slide in. It takes over
    // only when its delay has run out.
    Tweener::moveTo(panel, {{"x", -1000.f}, {"easetype", "linear"}, {"islocal", true}, {"delay", 3.f}});
    seconds(2);
    EXPECT_EQ(panel.transform().localPosition().x, 0.f);
    seconds(1.5);
    // 3.5 s in, the slide out is half done. It runs from 0, where the first move left the panel,
    // to -1000; taken from the -1000 of the moment it was asked for, it would not move at all.
    EXPECT_NEAR(panel.transform().localPosition().x, -500.f, 0.01f);
    // A new move on a moving object takes over from where it is.
    SceneObject& bar = make("Bar");
    Tweener::moveTo(bar, {{"x", 10.f}, {"time", 1.f}});
    seconds(0.5);
    // Starts from 5, halfway along the first move. Were the older move still alive, it would go on
    // pulling towards 10.
    Tweener::moveTo(bar, {{"x", 0.f}, {"time", 1.f}});
    seconds(1);
    EXPECT_EQ(bar.transform().position().x, 0.f);
    EXPECT_FALSE(Tweener::isTweening(bar));
}

TEST_F(Tweens, RotationTakesTheShorterWayAndFadeTouchesOnlyAlpha) {
    SceneObject& o = make("Dial");
    o.transform().setLocalEulerAngles({0, 350, 0});
    // From 350 to 10 is 20 degrees forward through 360, but 340 backward. Halfway the short way
    // stands at 0, the long way at 180.
    Tweener::rotateTo(o, {{"y", 10.f}, {"time", 1.f}, {"islocal", true}});
    auto& img = o.addComponent<Image>("fade");
    img.color = {0.2f, 0.4f, 0.6f, 0};
    // Runs alongside the rotation on the same object: a fade does not replace a turn.
    Tweener::fadeTo(o, {{"alpha", 1.f}, {"time", 1.f}});
    seconds(0.5);
    float y = o.transform().localEulerAngles().y;
    // The angle is on the seam, where a rounding error reads as just above 0 or just below 360.
    EXPECT_TRUE(y < 0.01f || y > 359.99f) << y;
    seconds(0.5);
    EXPECT_NEAR(o.transform().localEulerAngles().y, 10.f, 1e-3);
    EXPECT_EQ(img.color, (Color{0.2f, 0.4f, 0.6f, 1}));
}

TEST_F(Tweens, SceneTweenAnimationsPlayOnEnableStopOnDisableAndRestartById) {
    SceneObject& label = make("Counter");
    // Switched off while the animations are set up, so that enabling happens once, with their
    // fields filled in.
    label.setActive(false);
    auto& grow = label.addComponent<TweenAnimation>();
    grow.id = "scale";
    grow.type = TweenAnimation::Type::scale;
    grow.amount = {2, 2, 2};
    // Keeps this one still when the label is switched on; the other stays still because the
    // component itself is disabled.
    grow.playOnEnable = false;
    auto& pulse = label.addComponent<TweenAnimation>();
    pulse.id = "pulse";
    pulse.type = TweenAnimation::Type::punchPosition;
    pulse.amount = {0, 1, 0};
    pulse.loopType = LoopType::loop;
    pulse.setEnabled(false);
    label.setActive(true);
    EXPECT_FALSE(grow.isPlaying());
    EXPECT_FALSE(pulse.isPlaying());

    EXPECT_TRUE(Tweener::restart(label, "scale"));
    seconds(1);
    EXPECT_EQ(label.transform().localScale(), (Vec3{2, 2, 2}));
    EXPECT_TRUE(Tweener::restart(label, "scale"));  // back to where it first started, and again
    // Read without a step in between: the restart itself puts the scale back to 1, not to the 2
    // the last run ended on.
    EXPECT_EQ(label.transform().localScale(), (Vec3{1, 1, 1}));
    seconds(0.5);
    EXPECT_NEAR(label.transform().localScale().x, 1.5f, 1e-4);

    // Enabling the component is enough to start it, with no restart by id.
    pulse.setEnabled(true);
    seconds(0.1);
    EXPECT_TRUE(pulse.isPlaying());
    pulse.setEnabled(false);
    EXPECT_FALSE(pulse.isPlaying());
    Vec3 at = label.transform().localPosition();
    seconds(0.5);
    // Disabling leaves the label where the punch had taken it. The scale tween may still be
    // running, but it does not touch the position.
    EXPECT_EQ(label.transform().localPosition(), at);
}

TEST(Easing, CurvesStartAndEndInPlaceAndNamesReadInAnyForm) {
    for (int i = 0; i < kEaseTypeCount; ++i) {
        // Relies on the easing values running from 0 without gaps up to kEaseTypeCount.
        auto e = static_cast<EaseType>(i);
        EXPECT_EQ(ease(e, 0), 0.f) << easeName(e);
        // A punch swings about its start and comes back, so it ends at 0 where the other curves
        // end at 1.
        EXPECT_NEAR(ease(e, 1), e == EaseType::punch ? 0.f : 1.f, 1e-6) << easeName(e);
        EaseType back;
        ASSERT_TRUE(parseEase(easeName(e), back));
        EXPECT_EQ(back, e);
    }
    // By hand: 0.5 squared is 0.25; the way out mirrors it, 1 - 0.25 = 0.75; the first half of the
    // cubic is 4 * 0.25 cubed = 0.0625.
    EXPECT_FLOAT_EQ(ease(EaseType::easeInQuad, 0.5f), 0.25f);
    EXPECT_FLOAT_EQ(ease(EaseType::easeOutQuad, 0.5f), 0.75f);
    EXPECT_FLOAT_EQ(ease(EaseType::easeInOutCubic, 0.25f), 0.0625f);
    EXPECT_GT(ease(EaseType::easeOutBack, 0.8f), 1.f);  // overshoots
    EXPECT_LT(ease(EaseType::easeInBack, 0.2f), 0.f);
    EaseType e;
    // Case, hyphens and underscores make no difference to the name.
    for (const char* form : {"ease-in-out-back", "EaseInOutBack", "easeinoutback", "ease_in_out_back"}) {
        ASSERT_TRUE(parseEase(form, e)) << form;
        EXPECT_EQ(e, EaseType::easeInOutBack);
    }
    EXPECT_FALSE(parseEase("easeInOutWobble", e));
    LoopType l;
    EXPECT_TRUE(parseLoop("ping-pong", l));
    EXPECT_EQ(l, LoopType::pingPong);
}

}  // namespace
}  // namespace fo::test
