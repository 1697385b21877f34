// Tween-driven effects: sliding panels, pulsing buttons, swaying icons, filling bars and labels
// that face the camera.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "effects/CameraFacingBillboard.h"
#include "effects/HorizontalMovement.h"
#include "effects/HorizontalRotation.h"
#include "effects/TweeningForFillAmount.h"
#include "effects/VerticalMovement.h"
#include "effects/VerticalRotation.h"
#include "effects/punchtween.h"
#include "effects/tweens.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Render.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Image.h"

namespace fo {
namespace {

// Runs tween-driven components through whole animations and samples them at chosen moments: before
// the start, half way, on arrival and well after. Objects are mostly made inactive, configured and
// then activated, since activation is what starts the effect and captures its starting values. The
// Tweener is installed on the engine once per test and has to go on working when a test empties
// the scene between its cases. Waits often run one frame past the nominal end, so that the
// completion step has been carried out before the result is read.
class TweenEffects : public ::testing::Test {
protected:
    void SetUp() override {
        engine.replaceWithEmptyScene();
        Log::clear();
        Tweener::install(engine);
    }
    void TearDown() override { engine.clock().timeScale = 1; }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.step(1.0 / 60);
    }
    void seconds(double s) { frames(static_cast<int>(s * 60 + 0.5)); }
    // An object that stays inactive until the test has set up its components.
    SceneObject& inactive(const char* name, SceneObject* parent = nullptr) {
        SceneObject& o = engine.createObject(name, parent);
        o.setActive(false);
        return o;
    }
    Engine engine;
};

// Compares by component within a tolerance, for directions that come out of rotation arithmetic
// and can't be expected to match bit for bit.
void expectNear(const Vec3& got, const Vec3& want, float tolerance = 1e-3f) {
    EXPECT_NEAR(got.x, want.x, tolerance);
    EXPECT_NEAR(got.y, want.y, tolerance);
    EXPECT_NEAR(got.z, want.z, tolerance);
}

TEST_F(TweenEffects, PanelsSlideInFromTheirSideAndSwitchTheirChildrenOnWhenHome) {
    // The offset is where the panel starts relative to home, and its length is startpos_anim, 100
    // here. The moves flag also tells whether the child gets shown, since only a finished slide
    // does that.
    struct Case {
        int buttonTween;
        Vec3 offset;
        bool moves;
    };
    const Case cases[] = {
        {0, {0, 0, 0}, true},   {1, {-100, 0, 0}, true}, {2, {100, 0, 0}, true},
        {3, {0, 100, 0}, true}, {4, {0, -100, 0}, true}, {7, {0, 0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("buttonTween " + std::to_string(c.buttonTween));
        engine.replaceWithEmptyScene();
        SceneObject& panel = inactive("Panel");
        // Made without a parent, so the panel knows it only through ChildObjs.
        SceneObject& child = inactive("Buttons");
        const Vec3 home{5, 2, 0};
        panel.transform().setLocalPosition(home);
        tweens& t = panel.addComponent<tweens>();
        t.buttonTween = static_cast<Tweenbuttons>(c.buttonTween);
        t.startpos_anim = 100;
        t.onchild_obj = true;
        t.ChildObjs = {Ref<SceneObject>(&child)};
        panel.setActive(true);
        EXPECT_EQ(t.startPos, home);
        // Activation alone puts the panel at its starting place, before any frame has run: for
        // side 1 that is 5 - 100 = -95 in x, with y still 2.
        EXPECT_EQ(panel.transform().localPosition(), home + c.offset);
        EXPECT_EQ(Tweener::isTweening(panel), c.moves);
        // The slide takes one second; the extra frame leaves room for its completion. Home is then
        // compared exactly, so the last step must land on it and not merely near it.
        seconds(1.0 + 1.0 / 60);
        EXPECT_EQ(panel.transform().localPosition(), home);
        EXPECT_EQ(child.activeSelf(), c.moves);
        EXPECT_TRUE(panel.activeSelf());
        seconds(2);
        EXPECT_EQ(child.activeSelf(), c.moves);  // completes once, and never for an unknown side
    }
    EXPECT_FALSE(Log::contains("fault"));
}

TEST_F(TweenEffects, APanelSlidesInWhileThePauseHoldsTimeAndSnapsHomeWhenHiddenMidSlide) {
    SceneObject& panel = inactive("PausePanel");
    SceneObject& child = inactive("Resume");
    const Vec3 home{0, 40, 0};
    panel.transform().setLocalPosition(home);
    tweens& t = panel.addComponent<tweens>();
    t.buttonTween = Tweenbuttons::slideToRightSide;
    t.ignoretimescale = false;  // the slide runs in real time all the same
    t.onchild_obj = true;
    t.ChildObjs = {Ref<SceneObject>(&child)};
    // Set before the panel is shown, so the whole slide runs with game time standing still; only
    // the real step length can move it.
    engine.clock().timeScale = 0;

    panel.setActive(true);
    // The test leaves startpos_anim at its default, which gives the 1000 units of offset from home
    // x = 0.
    EXPECT_EQ(panel.transform().localPosition(), (Vec3{1000, 40, 0}));
    seconds(0.5);
    // Half way through an ease-in-out curve: half way home.
    EXPECT_NEAR(panel.transform().localPosition().x, 500.f, 30.f);
    seconds(0.5 + 1.0 / 60);
    EXPECT_EQ(panel.transform().localPosition(), home);
    EXPECT_TRUE(child.activeSelf());

    // Shown again and hidden in mid-slide: home at once, children off, and it stays so.
    panel.setActive(false);
    EXPECT_FALSE(child.activeSelf());
    panel.setActive(true);
    seconds(0.3);
    // Makes sure the slide is still well under way after 0.3 s, or hiding the panel would not test
    // an interrupted one.
    EXPECT_GT(panel.transform().localPosition().x, 100.f);
    panel.setActive(false);
    // Hiding must put the panel home at once. Activation takes the current position as home, as
    // the first test shows, so a panel left in mid-slide would come home to the wrong place next
    // time.
    EXPECT_EQ(panel.transform().localPosition(), home);
    EXPECT_FALSE(child.activeSelf());
    // Two seconds outlast the rest of the slide, so a tween that survived the hiding would have
    // moved the panel or shown the child by now.
    seconds(2);
    EXPECT_EQ(panel.transform().localPosition(), home);
    EXPECT_FALSE(child.activeSelf());
}

TEST_F(TweenEffects, CompletionShowsTheChildrenAndMayHideThePanel) {
    struct Case {
        bool onchild, canDisable;
        bool childShown, panelShown;
    };
    const Case cases[] = {
        {true, false, true, true},
        {false, true, false, false},
        {true, true, false, false},  // shown on arrival, then hidden with their panel
        {false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("onchild_obj ") + (c.onchild ? "on" : "off") + ", canDisableOnComplete " +
                     (c.canDisable ? "on" : "off"));
        engine.replaceWithEmptyScene();
        Log::clear();
        SceneObject& panel = inactive("Panel");
        SceneObject& child = inactive("Child");
        panel.transform().setLocalPosition({1, 2, 3});
        tweens& t = panel.addComponent<tweens>();
        t.buttonTween = Tweenbuttons::bringToTop;
        t.onchild_obj = c.onchild;
        t.canDisableOnComplete = c.canDisable;
        // The empty second slot must not break the completion: with both flags on, the panel is
        // still hidden after the slot has been reported.
        t.ChildObjs = {Ref<SceneObject>(&child), Ref<SceneObject>()};
        panel.setActive(true);
        seconds(1.0 + 1.0 / 60);
        EXPECT_EQ(child.activeSelf(), c.childShown);
        EXPECT_EQ(panel.activeSelf(), c.panelShown);
        EXPECT_EQ(panel.transform().localPosition(), (Vec3{1, 2, 3}));
        // The slot is reported exactly when onchild_obj is on; with it off, the list is not gone
        // through with a message even though the panel may be hidden.
        EXPECT_EQ(Log::contains("ChildObjs[1] is empty"), c.onchild);
        EXPECT_FALSE(Log::contains("fault"));
    }
}

TEST_F(TweenEffects, APulsingButtonCompletesTheSlideOfItsPanel) {
    SceneObject& button = inactive("Play");
    SceneObject& glow = inactive("Glow");
    tweens& t = button.addComponent<tweens>();
    t.buttonTween = static_cast<Tweenbuttons>(7);  // no slide of its own
    t.onchild_obj = true;
    t.ChildObjs = {Ref<SceneObject>(&glow)};
    // In the first test side 7 alone never shows its child, so here the glow can only be switched
    // on by the end of the pulse. Both components must sit on the same object for that.
    button.addComponent<punchtween>();
    button.setActive(true);
    seconds(0.5);
    EXPECT_FALSE(glow.activeSelf());
    // Sampled half way through the one-second pulse, when the scale has left one; at the end it
    // must be back at exactly one.
    EXPECT_NE(button.transform().localScale(), Vec3::one());
    seconds(0.5 + 1.0 / 60);
    EXPECT_EQ(button.transform().localScale(), Vec3::one());
    EXPECT_TRUE(glow.activeSelf());
}

TEST_F(TweenEffects, IconsSwayToTheirValueAndBack) {
    struct Case {
        const char* name;
        std::function<void(SceneObject&)> add;
        std::function<float(const Transform&)> read;
        float start, value;
    };
    // A generic lambda, because the four components are set up through fields of the same names
    // and not through a common type.
    auto configure = [](auto& m, const char* axis, float value) {
        m.axis = axis;
        m.value = value;
        m.time = 0.5f;
        m.delay = 0.25f;
        m.easeType = EaseType::easeInOutSine;
    };
    // Each read function looks at what the component really changes: VerticalRotation is read from
    // the z position, and only HorizontalRotation from an angle. The start values are the parts of
    // the position {1, 2, 3} given below, and 0 for the angle.
    const Case cases[] = {
        {"HorizontalMovement",
         [&](SceneObject& o) { configure(o.addComponent<HorizontalMovement>(), "x", 8); },
         [](const Transform& t) { return t.localPosition().x; }, 1, 8},
        {"VerticalMovement", [&](SceneObject& o) { configure(o.addComponent<VerticalMovement>(), "y", -4); },
         [](const Transform& t) { return t.localPosition().y; }, 2, -4},
        {"VerticalRotation", [&](SceneObject& o) { configure(o.addComponent<VerticalRotation>(), "z", 6); },
         [](const Transform& t) { return t.localPosition().z; }, 3, 6},
        {"HorizontalRotation",
         [&](SceneObject& o) { configure(o.addComponent<HorizontalRotation>(), "z", 30); },
         [](const Transform& t) { return t.localEulerAngles().z; }, 0, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine.replaceWithEmptyScene();
        SceneObject& icon = inactive("Icon");
        icon.transform().setLocalPosition({1, 2, 3});
        c.add(icon);
        icon.setActive(true);
        frames(1);  // the request goes out before the first frame
        // From here the samples fall at 0.25, 0.75, 1.25 and 1.75 s: end of the delay, out, back,
        // out again. The return trips follow without a new delay, otherwise the last two samples
        // would miss their ends.
        seconds(0.25);
        EXPECT_NEAR(c.read(icon.transform()), c.start, 1e-3);
        seconds(0.5);
        EXPECT_NEAR(c.read(icon.transform()), c.value, 1e-3);
        seconds(0.5);
        EXPECT_NEAR(c.read(icon.transform()), c.start, 1e-3);
        seconds(0.5);
        EXPECT_NEAR(c.read(icon.transform()), c.value, 1e-3);
    }
    EXPECT_FALSE(Log::contains("fault"));
}

TEST_F(TweenEffects, ABarFillsFromEmptyToItsAmountEachTimeItIsShown) {
    SceneObject& helper = engine.createObject("FillHelper");
    // Placed away from the origin so that the check for zero after activation shows a real reset.
    helper.transform().setPosition({3, 4, 5});
    SceneObject& bar = inactive("HealthBar");
    Image& image = bar.addComponent<Image>();
    // This amount is the goal of the animation: the component takes it over into value when the
    // bar is shown, then empties the bar and fills it up again.
    image.setFillAmount(0.8f);
    auto& fill = bar.addComponent<TweeningForFillAmount>();
    fill.tweenobj = &helper;

    for (int shown = 0; shown < 2; ++shown) {
        SCOPED_TRACE("shown " + std::to_string(shown + 1) + " time(s)");
        bar.setActive(true);
        EXPECT_EQ(helper.transform().position(), Vec3::zero());
        EXPECT_FLOAT_EQ(fill.value, 0.8f);
        // The fill holds at zero for about 0.3 s and then takes half a second. The next sample, at
        // 0.55 s, is the middle of the sweep, where 0.4 is half of 0.8.
        seconds(0.3);
        EXPECT_FLOAT_EQ(image.fillAmount(), 0.f);
        seconds(0.25);
        EXPECT_NEAR(image.fillAmount(), 0.4f, 0.05f);  // half way on the sine curve
        seconds(0.25 + 1.0 / 60);
        EXPECT_FLOAT_EQ(image.fillAmount(), 0.8f);
        // Hidden after a full sweep, so the image is back at 0.8 and the second round can pick up
        // the same goal.
        bar.setActive(false);
        EXPECT_EQ(helper.transform().position(), Vec3::zero());
    }
    EXPECT_FALSE(Log::contains("fault"));
}

TEST_F(TweenEffects, LabelsFaceTheCameraAndRiseOnlyWhenAsked) {
    SceneObject& cam = engine.createObject("Main Camera");
    // The tag and the Camera component are in place before a label is activated, because the label
    // looks up its camera at that moment.
    cam.tag = "MainCamera";
    cam.addComponent<Camera>();
    cam.transform().setPosition({0, 5, -10});
    // The roll of 10 degrees tilts the camera's up away from the vertical, so a label that copied
    // only the viewing direction would fail the check on up.
    cam.transform().setEulerAngles({20, 35, 10});
    const Vec3 forward = cam.transform().forward(), up = cam.transform().up();

    for (bool tweening : {false, true}) {
        SCOPED_TRACE(tweening ? "Tweening" : "not Tweening");
        SceneObject& label = inactive("Damage");
        label.transform().setPosition({2, 1, 4});
        auto& billboard = label.addComponent<CameraFacingBillboard>();
        billboard.Tweening = tweening;
        label.setActive(true);
        EXPECT_EQ(billboard.m_Camera.get(), cam.getComponent<Camera>());
        frames(1);
        // The label takes the camera's own forward direction instead of turning towards its
        // position. It stands off the camera's axis, so the two would differ.
        expectNear(label.transform().forward(), forward);
        expectNear(label.transform().up(), up);
        // Even with Tweening on, the label has not risen yet; it then climbs two units, from y = 1
        // to 3, within the next two seconds and stays there.
        seconds(0.3);
        EXPECT_FLOAT_EQ(label.transform().position().y, 1.f);
        seconds(2 + 1.0 / 60);
        EXPECT_FLOAT_EQ(label.transform().position().y, tweening ? 3.f : 1.f);
        seconds(1);
        EXPECT_FLOAT_EQ(label.transform().position().y, tweening ? 3.f : 1.f);
        expectNear(label.transform().forward(), forward);
        // Removed, with a frame for it to take effect, so that the second round has a single label
        // in the scene.
        engine.destroy(label);
        frames(1);
    }
    EXPECT_FALSE(Log::contains("fault"));
}

}  // namespace
}  // namespace fo
