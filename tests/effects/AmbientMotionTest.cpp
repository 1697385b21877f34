// Spinning props, flickering lights, the turning sky, self-removing objects and the lobby camera.
#include <gtest/gtest.h>

#include "effects/DestroyItt.h"
#include "effects/Lightflicker.h"
#include "effects/OnEnableDisable.h"
#include "effects/RotateScript.h"
#include "effects/Rotator.h"
#include "effects/SkyBoxRotation.h"
#include "effects/SmoothFollowMainMenu.h"
#include "effects/rotatorFrameStep.h"
#include "effects/showcube.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace fo {
namespace {

// Steps a small engine through fixed frames and checks what the ambient components do to
// transforms, lights, active flags and object lifetimes. Each test starts from the empty scene
// made in SetUp, adds its components to fresh objects and reads the results back after a set
// number of frames. The log and the skybox are shared outside the fixture, so the log is cleared
// up front and the skybox test gives its material back.
class AmbientMotion : public ::testing::Test {
protected:
    void SetUp() override {
        engine.replaceWithEmptyScene();
        Log::clear();
    }
    // Rounds to the nearest frame, since seconds / dt may land just under a whole number and
    // truncation would then drop a frame: 3.9 s at 60 frames a second is 234 steps.
    void run(double seconds, double dt = 1.0 / 60) {
        for (int i = 0, n = static_cast<int>(seconds / dt + 0.5); i < n; ++i) engine.step(dt);
    }
    SceneObject& make(const char* name) { return engine.createObject(name); }
    Engine engine;
};

// The angle the object's forward has turned through about z after some frames of rotator.
float zTurn(Engine& engine, double dt, int frames) {
    SceneObject& o = engine.createObject("Spinner");
    o.addComponent<rotator>().speed = 0.01f;  // 0.3 degrees a frame
    for (int i = 0; i < frames; ++i) engine.step(dt);
    float z = o.transform().localEulerAngles().z;
    // The angle is read before this, and the extra step lets the removal happen before the next
    // measurement.
    engine.destroy(o);
    engine.step(dt);
    return z;
}

TEST_F(AmbientMotion, SpinsPerFrameOrPerSecond) {
    // rotator steps per frame: one second at 60 frames turns twice as far as at 30.
    EXPECT_NEAR(zTurn(engine, 1.0 / 60, 60), 18.f, 1e-2);
    EXPECT_NEAR(zTurn(engine, 1.0 / 30, 30), 9.f, 1e-2);

    // These two scale by elapsed time instead: 45 degrees a second for one second gives 45.
    // Rotator's target is left unset here and must come out as its own transform.
    SceneObject& o = make("Props");
    Rotator& r = o.addComponent<Rotator>();
    r.dir = {0, 1, 0};
    r.speed = 45;
    SceneObject& p = make("Sign");
    p.addComponent<RotateScript>().rotations = {0, 0, 30};
    run(1);
    EXPECT_EQ(r.target.get(), &o.transform());
    EXPECT_NEAR(o.transform().localEulerAngles().y, 45.f, 0.1);
    EXPECT_NEAR(p.transform().localEulerAngles().z, 30.f, 0.1);
}

TEST_F(AmbientMotion, FlickerStaysBetweenItsIntensitiesAndTheSkyTurnsWithTime) {
    SceneObject& lamp = make("Lamp");
    Light& light = lamp.addComponent<Light>();
    Lightflicker& f = lamp.addComponent<Lightflicker>();
    RenderSettings::skybox = std::make_shared<Material>("Sky");
    make("Sky").addComponent<SkyBoxRotation>().Speed = 2;
    // Both start outside the allowed range on the wrong side, so the first frame replaces them.
    // The final lo < hi check then proves that the light really changed.
    float lo = 10, hi = -10;
    for (int i = 0; i < 300; ++i) {
        engine.step(1.0 / 60);
        lo = std::min(lo, light.intensity);
        hi = std::max(hi, light.intensity);
    }
    EXPECT_GE(f.randomintensity, 0.f);
    EXPECT_LE(f.randomintensity, 6.f);
    EXPECT_GE(lo, 0.5f);
    EXPECT_LE(hi, 2.5f);
    EXPECT_LT(lo, hi);
    // The angle follows the absolute clock, not a sum of steps: at time 5 with Speed 2 it is 10.
    EXPECT_NEAR(RenderSettings::skybox->getFloat("_Rotation"), engine.clock().time * 2, 1e-3);
    RenderSettings::skybox.reset();
}

TEST_F(AmbientMotion, SwitchesAndRemovals) {
    SceneObject& a = make("A");
    SceneObject& b = make("B");
    a.setActive(false);
    b.setActive(false);
    SceneObject& holder = make("Holder");
    // Inactive before the component is added, so that its enable step runs only once TempObj is
    // set.
    holder.setActive(false);
    auto& toggle = holder.addComponent<OnEnableDisable>();
    toggle.TempObj = &a;  // TempObj2 left empty
    holder.setActive(true);
    EXPECT_TRUE(a.activeSelf());
    holder.setActive(false);
    EXPECT_FALSE(a.activeSelf());
    EXPECT_FALSE(b.activeSelf());

    SceneObject& showcase = make("Showcase");
    showcube& show = showcase.addComponent<showcube>();
    show.cube = &b;
    show.call("sShowcube");
    EXPECT_TRUE(b.activeSelf());
    // An emptied reference must end in a log line, not a fault.
    show.cube = Ref<SceneObject>();
    show.call("sShowcube");
    EXPECT_TRUE(Log::contains("cube is missing"));

    SceneObject& shell = make("Shell");
    shell.addComponent<DestroyItt>();
    Ref<SceneObject> r(&shell);
    // The pair of runs brackets the lifetime: still there after 3.9 s, gone by 4.1 s. The Ref
    // turns false once its object is destroyed.
    run(3.9);
    EXPECT_TRUE(r);
    run(0.2);
    EXPECT_FALSE(r);
}

TEST_F(AmbientMotion, LobbyCameraVisitsTargetsInTurnAndWaitsOnAnEmptySlot) {
    SceneObject& cam = make("Camera");
    auto& follow = cam.addComponent<SmoothFollowMainMenu>();
    SceneObject& t0 = make("T0");
    SceneObject& t2 = make("T2");
    t0.transform().setPosition({0, 0, 0});
    t2.transform().setPosition({50, 0, 0});
    follow.target = {Ref<Transform>(&t0.transform()), Ref<Transform>(), Ref<Transform>(&t2.transform())};
    std::vector<int> visited{follow.targetIndex};
    // Sixteen seconds must hold exactly three switches, so a different time per target changes the
    // list. The empty slot 1 still gets its turn.
    for (int i = 0; i < 60 * 16; ++i) {
        engine.step(1.0 / 60);
        if (follow.targetIndex != visited.back()) visited.push_back(follow.targetIndex);
    }
    EXPECT_EQ(visited, (std::vector<int>{0, 1, 2, 0}));

    // Behind target 0 at the set distance and height, looking at it.
    run(4);
    Vec3 p = cam.transform().position();
    EXPECT_NEAR(p.y, 12.f, 0.5);
    // T0 sits at the origin, so the camera's own x and z give the distance directly.
    EXPECT_NEAR(std::sqrt(p.x * p.x + p.z * p.z), 20.f, 0.5);

    // On the empty slot the camera stays put.
    for (int i = 0; i < 600 && follow.targetIndex != 1; ++i) engine.step(1.0 / 60);
    ASSERT_EQ(follow.targetIndex, 1);
    Vec3 before = cam.transform().position();
    // Has to end within slot 1's turn, as slot 2 would pull the camera towards T2.
    run(2);
    Vec3 after = cam.transform().position();
    EXPECT_FLOAT_EQ(before.x, after.x);
    EXPECT_FLOAT_EQ(before.z, after.z);

    follow.extraTarget = &t2.transform();
    // Puts extraTarget into slot 0, replacing T0.
    follow.switchTarget();
    EXPECT_EQ(follow.target[0].get(), &t2.transform());
    follow.target.clear();
    run(6);  // no targets: nothing to follow, no fault
    EXPECT_EQ(follow.targetIndex, 0);
    EXPECT_FALSE(Log::contains("fault"));
}

}  // namespace
}  // namespace fo
