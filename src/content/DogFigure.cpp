/*
 * Gives the dog a body of simple shapes on joints and moves it by formula instead of by recorded
 * animation. Each update takes the animator's state name and the agent's speed, advances a clock
 * and a stride from them, and has dogPoseFor turn these into angles, which apply writes to the
 * joints. dogPoseFor keeps nothing between calls, so the same input gives the same pose.
 * buildDogFigure must add the joints in the order by which apply addresses them.
 */
#include "content/DogFigure.h"

#include <cmath>

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/nav/NavAgent.h"
#include "platform/render/Render.h"

namespace fo::content {

FO_DEFINE(DogFigure, FO_FIELD(figure), FO_FIELD(animator), FO_FIELD(agent))

namespace {

constexpr float kTau = 6.2831853f;
constexpr float kBodyHeight = 0.5f;
constexpr float kStrideLength = 0.9f;  // metres a walking cycle carries the dog

Quat pitch(float degrees) {
    return Quat::euler({degrees, 0, 0});
}

}  // namespace

// t is the seconds spent in the state and stride the part of a walking cycle done, from 0 to 1.
// Fields a branch does not set keep their DogPose defaults, and an unknown state name gets the
// standing pose.
DogPose dogPoseFor(const std::string& state, float t, float stride) {
    DogPose p;
    const float phase = stride * kTau;
    if (state == "Walk" || state == "Run") {
        // Diagonal pairs swing together: front left with back right.
        const bool run = state == "Run";
        const float swing = run ? 38.f : 24.f, s = std::sin(phase);
        // At stride 0.25 the sine is 1, so in a run legs 0 and 3 are at 38 degrees and legs 1 and
        // 2 at -38; at 0.75 they have changed over.
        p.legs[0] = p.legs[3] = swing * s;
        p.legs[1] = p.legs[2] = -swing * s;
        // The body is highest when the legs pass under it, at stride 0 and 0.5, and lowest at full
        // swing, so it rises twice in a cycle.
        p.bob = (run ? 0.05f : 0.025f) * std::fabs(std::cos(phase));
        p.pitch = run ? 3 * std::sin(phase * 2) : 0;
        p.head = run ? -8 : 4 * std::sin(phase * 2);
        p.tailUp = run ? 10 : 30;
        p.tailWag = (run ? 8.f : 18.f) * std::sin(phase * 2);
        p.ears = run ? 35 : 10;
    } else if (state == "Sniff") {
        p.head = 38 + 4 * std::sin(t * 9);
        p.pitch = 6;
        p.legs[0] = p.legs[1] = -8;
        p.tailUp = 40;
        p.tailWag = 25 * std::sin(t * 7);
    } else if (state == "Bite") {
        // A lunge: the body tips in and the jaws open, then snap shut and it draws back.
        const float k = std::sin(std::min(t / 0.6f, 1.f) * 3.1415927f);
        // k climbs from 0 to 1 at 0.3 seconds and is back at 0 by 0.6. The cap on t holds it
        // there, so a bite that lasts longer does not lunge again.
        p.pitch = 14 * k;
        p.head = -12 * k;
        p.jaw = t < 0.3f ? 40 * k : 5;
        p.legs[0] = p.legs[1] = 30 * k;
        p.legs[2] = p.legs[3] = -20 * k;
        p.ears = 45 * k;
        p.tailUp = 15;
    } else {
        // Standing: breath, a slow wag, the head turning a little.
        p.bob = 0.008f * std::sin(t * 2.4f);
        p.head = 3 * std::sin(t * 0.7f);
        p.tailWag = 22 * std::sin(t * 4.5f);
        p.jaw = 6 + 4 * std::sin(t * 2.4f);  // panting
    }
    return p;
}

void DogFigure::apply(const DogPose& p) {
    Figure* f = figure.get();
    if (!f) return;
    // Only the body is given a position, for the bob; the other joints just turn and keep the
    // offsets they were built with.
    f->setJoint(kBody, {0, kBodyHeight + p.bob, 0}, pitch(p.pitch));
    f->turnJoint(kHead, pitch(p.head));
    f->turnJoint(kJaw, pitch(p.jaw));
    f->turnJoint(kEarL, Quat::euler({-p.ears, 0, -12}));
    f->turnJoint(kEarR, Quat::euler({-p.ears, 0, 12}));
    // Positive pitch tips the body forward, which would carry a hanging paw back. The minus makes
    // a positive leg angle swing the paw forward.
    for (int k = 0; k < 4; ++k) f->turnJoint(kLegFL + k, pitch(-p.legs[k]));
    f->turnJoint(kTail, Quat::euler({p.tailUp, p.tailWag, 0}));
}

void DogFigure::onUpdate() {
    const float dt = Engine::get().clock().deltaTime;
    const Animator* a = animator.get();
    const std::string& state = a ? a->currentStateName() : state_;
    if (state != state_) {
        state_ = state;
        // Without the restart a bite would begin with a time already past its lunge and show no
        // movement.
        stateTime = 0;
    }
    // The clock and the stride run on even when the dog is not drawn, so it comes back into view
    // at the right point of its motion.
    stateTime += dt;
    const NavAgent* n = agent.get();
    const float speed = n ? n->velocity().magnitude() : 0;
    // At speed 4.5 and a frame of 0.02 seconds the stride grows by 0.1, so ten frames make a
    // cycle. Wrapping 1.05 to 0.05 does not show, because the poses use only whole multiples of
    // the cycle.
    stride = std::fmod(stride + speed * dt / kStrideLength, 1.f);
    // Posed only for a frame that is drawn and may show it.
    if (SceneView::drawn && SceneView::mayShow(transform().position() + Vec3{0, kBodyHeight, 0}, kReach))
        apply(dogPoseFor(state_, stateTime, stride));
}

DogFigure& buildDogFigure(SceneObject& dog, Color coat, Color dark) {
    DogFigure& d = dog.addComponent<DogFigure>();
    Figure& f = dog.addComponent<Figure>();
    d.figure = &f;
    using Kind = Shape::Kind;
    const Quat along = Quat::euler({90, 0, 0});  // a capsule lying along the body
    const Color belly{coat.r * 1.25f, coat.g * 1.2f, coat.b * 1.1f, 1}, nose{0.05f, 0.04f, 0.04f, 1};
    // Joints in the order of DogFigure::Joint.
    const int body = f.addJoint(-1, {0, kBodyHeight, 0});
    f.addPiece(body, Kind::Capsule, {0, 0, -0.04f}, {0.3f, 0.78f, 0.3f}, coat, along);
    f.addPiece(body, Kind::Sphere, {0, 0.03f, 0.24f}, {0.34f, 0.36f, 0.34f}, coat);         // chest
    f.addPiece(body, Kind::Box, {0, 0.13f, -0.08f}, {0.22f, 0.06f, 0.5f}, dark);            // saddle
    f.addPiece(body, Kind::Capsule, {0, -0.1f, 0.02f}, {0.2f, 0.5f, 0.14f}, belly, along);  // belly
    f.addPiece(body, Kind::Capsule, {0, 0.14f, 0.36f}, {0.15f, 0.24f, 0.15f}, coat,
               Quat::euler({35, 0, 0}));  // neck
    const int head = f.addJoint(body, {0, 0.25f, 0.44f});
    f.addPiece(head, Kind::Sphere, {0, 0.04f, 0.04f}, {0.23f, 0.22f, 0.26f}, coat);
    f.addPiece(head, Kind::Capsule, {0, 0.0f, 0.2f}, {0.12f, 0.2f, 0.11f}, belly, along);  // snout
    f.addPiece(head, Kind::Sphere, {0, 0.03f, 0.3f}, {0.06f, 0.05f, 0.05f}, nose);
    for (float side : {-1.f, 1.f})
        f.addPiece(head, Kind::Sphere, {side * 0.065f, 0.08f, 0.14f}, {0.04f, 0.04f, 0.03f}, nose);  // eyes
    const int jaw = f.addJoint(head, {0, -0.04f, 0.12f});
    f.addPiece(jaw, Kind::Box, {0, -0.015f, 0.08f}, {0.09f, 0.035f, 0.16f}, dark);
    f.addPiece(jaw, Kind::Box, {0, 0.006f, 0.07f}, {0.06f, 0.01f, 0.1f}, {0.8f, 0.35f, 0.4f, 1});  // tongue
    for (float side : {-1.f, 1.f}) {
        const int ear = f.addJoint(head, {side * 0.08f, 0.13f, 0.0f});
        f.addPiece(ear, Kind::Box, {0, 0.06f, 0}, {0.06f, 0.13f, 0.035f}, dark);
    }
    // Front left, front right, back left, back right: the order of the legs array, which makes 0
    // and 3 a diagonal pair.
    for (const Vec3 hip : {Vec3{-0.1f, -0.08f, 0.26f}, Vec3{0.1f, -0.08f, 0.26f}, Vec3{-0.1f, -0.06f, -0.3f},
                           Vec3{0.1f, -0.06f, -0.3f}}) {
        const int leg = f.addJoint(body, hip);
        // A front hip gives 0.5 - 0.08 = 0.42. The upper piece ends at 0.63 of that length and the
        // lower starts at 0.47, so they overlap at the knee, and the paw's underside just meets
        // the ground.
        const float down = kBodyHeight + hip.y;  // to the ground
        f.addPiece(leg, Kind::Capsule, {0, -down * 0.32f, 0}, {0.11f, down * 0.62f, 0.12f}, coat);
        f.addPiece(leg, Kind::Capsule, {0, -down * 0.72f, hip.z > 0 ? 0.0f : -0.02f},
                   {0.075f, down * 0.5f, 0.075f}, coat);
        f.addPiece(leg, Kind::Sphere, {0, -down + 0.03f, 0.03f}, {0.09f, 0.06f, 0.12f}, dark);  // paw
    }
    const int tail = f.addJoint(body, {0, 0.1f, -0.42f});
    f.addPiece(tail, Kind::Capsule, {0, 0, -0.16f}, {0.06f, 0.34f, 0.06f}, dark, along);
    // Either may be missing: onUpdate then keeps its last state name, or takes the speed as 0.
    d.animator = dog.getComponent<Animator>();
    d.agent = dog.getComponent<NavAgent>();
    d.apply(dogPoseFor("Idle", 0, 0));
    return d;
}

}  // namespace fo::content
