// A soldier figure's pose for each state, the state its components put it in, and an enemy that
// turns, shoots and falls in the gameplay scene as a player meets it.
#include <gtest/gtest.h>

#include <cmath>

#include "content/SoldierFigure.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/kit/DamageReceiver.h"
#include "platform/kit/NpcBrain.h"
#include "platform/render/Particles.h"
#include "platform/render/Render.h"

namespace fo::content {
namespace {

TEST(SoldierFigure, EachStateHasItsOwnPose) {
    // Strides swing the legs against each other, wider when running; the aim raises both arms
    // level; a shot kicks the rifle back; a hit throws the body back; death lays it down.
    const Pose walk = poseFor(FigureState::Walk, 0.225f), run = poseFor(FigureState::Run, 0.1375f);
    EXPECT_GT(walk.legL, 20);
    EXPECT_FLOAT_EQ(walk.legR, -walk.legL);
    EXPECT_GT(run.legL, walk.legL);
    EXPECT_GT(run.lean, walk.lean);
    EXPECT_GT(poseFor(FigureState::Walk, 0.675f).legR, 20) << "the other leg half a stride later";

    const Pose aim = poseFor(FigureState::Aim, 1);
    EXPECT_NEAR(aim.armL, 90, 5);
    EXPECT_NEAR(aim.armR, 90, 5);
    EXPECT_GT(poseFor(FigureState::Fire, 0).gunKick, 0.05f);
    EXPECT_FLOAT_EQ(poseFor(FigureState::Fire, 1).gunKick, 0);

    EXPECT_LT(poseFor(FigureState::Hit, 0).lean, -20);
    EXPECT_FLOAT_EQ(poseFor(FigureState::Hit, 1).lean, 0) << "recovered";
    EXPECT_FLOAT_EQ(poseFor(FigureState::Dead, 0).fall, 0);
    EXPECT_GT(poseFor(FigureState::Dead, 0.35f).fall, 10);
    EXPECT_FLOAT_EQ(poseFor(FigureState::Dead, 5).fall, 90);
    EXPECT_GT(poseFor(FigureState::Charge, 0).armL, 120) << "a bomber runs with its arms up";
    EXPECT_LT(std::fabs(poseFor(FigureState::Idle, 2).legL), 1e-4f);
}

TEST(SoldierFigure, DeathOutranksAHitAShotTheAimAndTheStride) {
    struct Case {
        const char* animator;
        float speed;
        bool aiming, fired, hit, dead;
        FigureState shown;
    } cases[] = {
        {"Idle", 0, false, false, false, false, FigureState::Idle},
        {"Idle", 1.5f, false, false, false, false, FigureState::Walk},
        {"Walk", 0, false, false, false, false, FigureState::Walk},
        {"Walk", 5, false, false, false, false, FigureState::Run},
        {"Suicide", 5, false, false, false, false, FigureState::Charge},
        {"Walk", 2, true, false, false, false, FigureState::Aim},
        {"Idle", 0, true, true, false, false, FigureState::Fire},
        {"Idle", 0, true, true, true, false, FigureState::Hit},
        {"Walk", 5, true, true, true, true, FigureState::Dead},
    };
    for (const Case& c : cases)
        EXPECT_EQ(figureStateOf(c.animator, c.speed, c.aiming, c.fired, c.hit, c.dead), c.shown)
            << c.animator << " at " << c.speed;
}

TEST(SoldierFigure, ShotsFlashTheMuzzleHitsJerkTheBodyAndDeathLaysItDown) {
    Engine engine;
    engine.runScene(engine.replaceWithEmptyScene());
    SceneObject& soldier = engine.createObject("Soldier");
    DamageReceiver& receiver = soldier.addComponent<DamageReceiver>();
    receiver.removeBody = false;
    NpcBrain& brain = soldier.addComponent<NpcBrain>();
    Animator& animator = soldier.addComponent<Animator>();
    animator.addState("Idle", 1, true);
    SoldierFigure& figure =
        buildSoldierFigure(engine.activeScene(), soldier, {{0.5f, 0.2f, 0.1f, 1}, {}, {}, 0.8f});
    SceneObject& headZone = engine.createObject("Head", &soldier);
    headZone.transform().setLocalPosition({0, 1.7f, 0});
    figure.carry(nullptr, &headZone);
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) engine.step(1.0 / 60);
    };
    frames(2);
    EXPECT_EQ(figure.state, FigureState::Idle);
    ++brain.shotsFired;
    frames(1);
    EXPECT_EQ(figure.state, FigureState::Fire);
    EXPECT_GT(figure.muzzle->alive(), 0);
    // The flash leaves the rifle held level in front of the chest, pointing ahead.
    const Transform& flash = figure.muzzle->transform();
    EXPECT_GT(flash.position().z, 0.6f);
    EXPECT_NEAR(flash.position().y, 1.45f, 0.15f);
    EXPECT_GT(flash.forward().z, 0.95f);
    EXPECT_NEAR(headZone.transform().position().y, 1.7f, 0.02f) << "the head zone stays on the head";
    frames(30);
    receiver.applyDamage(10, {0, 0, 1}, {}, nullptr, true, false, nullptr, 0);
    frames(1);
    EXPECT_EQ(figure.state, FigureState::Hit);
    receiver.applyDamage(1000, {0, 0, 1}, {}, nullptr, true, false, nullptr, 0);
    frames(60);
    EXPECT_EQ(figure.state, FigureState::Dead);
    // The head zone went down with the body, drawn or not: shots at the empty air above miss.
    EXPECT_LT(headZone.transform().position().y, 0.5f);
    EXPECT_LT(headZone.transform().position().z, -1.2f);
    // Nothing drew those frames, so nothing posed the limbs: the arms still reach ahead, level, as
    // they did for the shot.
    auto armReach = [&] {
        return figure.figure->joints()[SoldierFigure::kArmL].local.rotation * Vec3{0, -1, 0};
    };
    EXPECT_LT(armReach().y, 0.3f);

    // The first frame drawn with the figure in view shows where its state has got to: lying on its
    // back, its up pointing backwards, the arms flung up past its head. A camera that looks away
    // leaves it as it was.
    SceneObject& eye = engine.createObject("Eye");
    eye.tag = "MainCamera";
    eye.addComponent<Camera>();
    eye.transform().setPosition({0, 1.5f, -6});
    eye.transform().setRotation(Quat::lookRotation({0, 0, -1}));
    SceneView::drawn = true;
    frames(1);
    EXPECT_LT(armReach().y, 0.3f) << "posed out of view";
    eye.transform().setRotation(Quat::lookRotation({0, 0, 1}));
    frames(1);
    SceneView::drawn = false;
    EXPECT_GT(armReach().y, 0.7f);
    const Vec3 up = figure.figure->place(SoldierFigure::kBody).rotation * Vec3::up();
    EXPECT_NEAR(up.y, 0, 0.05f);
    EXPECT_LT(up.dot(soldier.transform().forward()), -0.9f);
}

}  // namespace
}  // namespace fo::content
