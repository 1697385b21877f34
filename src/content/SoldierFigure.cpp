/*
 * Builds a soldier out of jointed pieces and poses it as the game runs. buildSoldierFigure makes
 * the joints and links the character's components; onUpdate then reads speed, hit points and the
 * shot count from those, and figureStateOf turns them into one state. poseFor maps that state and
 * the time spent in it to angles, which apply writes to the joints. Hit zones and the muzzle flash
 * are placed from the joints afterwards, so the joints have to be set first.
 */
#include "content/SoldierFigure.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Shape.h"
#include "platform/kit/CharacterMotor.h"
#include "platform/kit/DamageReceiver.h"
#include "platform/kit/NpcBrain.h"
#include "platform/nav/NavAgent.h"
#include "platform/render/Particles.h"
#include "platform/render/Render.h"

namespace fo::content {

FO_DEFINE(SoldierFigure, FO_FIELD(figure), FO_FIELD(muzzle), FO_FIELD(animator), FO_FIELD(brain),
          FO_FIELD(receiver), FO_FIELD(agent), FO_FIELD(motor), FO_FIELD(torsoZone), FO_FIELD(headZone))

namespace {

// Shared by the rest joint and applyBody, so the bob is measured from the built height. The soles
// reach 0.91 below the hips, which leaves them 0.01 above the ground.
constexpr float kHipHeight = 0.92f;
// The hit and fire times serve twice: onUpdate holds the state that long, and poseFor fades the
// jerk or recoil over the same span, so the motion has run out when the state is released.
constexpr float kHitTime = 0.3f, kFireTime = 0.12f, kFallTime = 0.7f;
constexpr float kRunSpeed = 3.6f;
constexpr float kZoneStep = 2;  // degrees of bend or fall that move the zones

// Starts at zero and peaks a quarter period in: the walk's legs (period 0.9, amplitude 28) reach
// 28 degrees at t = 0.225.
float swing(float t, float period, float amplitude) {
    return amplitude * std::sin(t * 2 * kPi / period);
}

// The left arm swings against the left leg, about a rest of 10 degrees. The bob takes the sine's
// absolute value, so the body rises twice a period, highest when the legs are furthest apart. For
// the walk at t = 0.225 that gives legs 28 and -28, left arm -10 and bob 0.04.
Pose stride(float t, float period, float legs, float arms, float bob, float lean) {
    Pose p;
    p.legL = swing(t, period, legs);
    p.legR = -p.legL;
    p.armL = -swing(t, period, arms) + 10;
    p.armR = 60;  // the rifle carried across the body
    p.bob = bob * std::fabs(std::sin(t * 2 * kPi / period));
    p.lean = lean;
    return p;
}

}  // namespace

// Depends on its arguments alone, so the same state and time give the same pose. Negative times
// count as zero, and angles a case doesn't set stay at zero, the upright rest.
Pose poseFor(FigureState state, float t) {
    t = std::max(0.f, t);
    Pose p;
    switch (state) {
        case FigureState::Idle:
            // Breathing, the rifle held low.
            p.lean = 2 + swing(t, 3.2f, 1.5f);
            p.head = swing(t, 5.f, 4);
            p.armL = p.armR = 35;
            break;
        case FigureState::Walk:
            p = stride(t, 0.9f, 28, 20, 0.04f, 4);
            break;
        case FigureState::Run:
            p = stride(t, 0.55f, 45, 40, 0.09f, 14);
            break;
        case FigureState::Charge:
            p = stride(t, 0.5f, 50, 20, 0.1f, 20);
            p.armL = p.armR = 150;  // arms up, running at the player
            break;
        case FigureState::Aim:
            p.lean = 4;
            p.legL = 12;
            p.legR = -8;
            p.armL = p.armR = 88;
            break;
        case FigureState::Fire:
            // Built on the aim so that legs and lean don't jump when a shot goes off. The recoil
            // fades in a straight line: 0.08 at the shot, 0.04 after 0.06 seconds, none from 0.12
            // on.
            p = poseFor(FigureState::Aim, 0);
            p.gunKick = 0.08f * std::max(0.f, 1 - t / kFireTime);
            p.armR = 92;
            break;
        case FigureState::Hit: {
            // Jerked back and up, then easing back.
            const float k = std::max(0.f, 1 - t / kHitTime);
            p.lean = -25 * k;
            p.head = -20 * k;
            p.armL = p.armR = 30 + 40 * k;
            break;
        }
        case FigureState::Dead: {
            // Held at 1 once the fall is over, so the body stays down at 90 degrees. Halfway
            // through, at 0.35 seconds, k is 0.5 and the body has tipped only 22.5 degrees.
            const float k = std::min(1.f, t / kFallTime);
            p.fall = 90 * k * k;  // falling faster as it goes
            p.lean = 10 * k;
            p.armL = p.armR = 150 * k;
            p.legL = 10 * k;
            p.legR = -5 * k;
            break;
        }
    }
    return p;
}

FigureState figureStateOf(const std::string& animatorState, float speed, bool aiming, bool firedNow,
                          bool hitNow, bool dead) {
    // The order of the tests is the priority, so moving one changes what shows when several hold.
    // Speed can raise the animator's state but not lower it: "Walk" at speed 4 shows the run,
    // while "Run" at speed 0 still runs.
    if (dead) return FigureState::Dead;
    if (hitNow) return FigureState::Hit;
    if (firedNow) return FigureState::Fire;
    if (aiming) return FigureState::Aim;
    if (animatorState == "Suicide") return FigureState::Charge;
    if (animatorState == "Run" || speed >= kRunSpeed) return FigureState::Run;
    if (animatorState == "Walk" || speed > 0.2f) return FigureState::Walk;
    return FigureState::Idle;
}

// Kept apart from the limbs so that an undrawn figure can still move its hit zones at less cost.
// Each joint keeps its own slot in turns_, because a memo only helps while the same joint's angles
// go through it.
void SoldierFigure::applyBody(const Pose& p) {
    Figure* f = figure.get();
    if (!f) return;
    // A joint held still (the aim, the body once fallen) costs a comparison.
    f->turnJoint(kBody, turns_[0]({-p.fall, 0, 0}));
    f->setJoint(kHips, {0, kHipHeight + p.bob, 0}, {});
    f->turnJoint(kTorso, turns_[1]({p.lean, 0, 0}));
    f->turnJoint(kHead, turns_[2]({p.head, 0, 0}));
}

void SoldierFigure::apply(const Pose& p) {
    Figure* f = figure.get();
    if (!f) return;
    applyBody(p);
    // Limbs rotate about x with the forward swing negative in the engine's turn.
    f->turnJoint(kLegL, turns_[3]({-p.legL, 0, 0}));
    f->turnJoint(kLegR, turns_[4]({-p.legR, 0, 0}));
    f->turnJoint(kArmL, turns_[5]({-p.armL, 0, 0}));
    f->turnJoint(kArmR, turns_[6]({-p.armR, 0, 0}));
    // The offset and turn repeat those the gun joint is built with and must change together with
    // them. The kick shortens the reach along the arm, which draws the rifle back towards the
    // shoulder.
    f->setJoint(kGun, {0, -0.55f + p.gunKick, 0.06f}, Quat::euler({90, 0, 0}));
}

// Measures where each zone sits on its joint, so call it while the zones stand where the upright
// figure holds them. The rest pose is set first because the joints are read in the next steps; a
// zone's world place is brought into the figure's space, then into the joint's. Afterwards poseNow
// brings back the current state's pose.
void SoldierFigure::carry(SceneObject* torso, SceneObject* head) {
    Figure* f = figure.get();
    if (!f) return;
    apply(Pose{});
    const Transform& t = transform();
    auto on = [&](SceneObject* o, int joint) {
        if (!o) return Figure::Place{};
        const Figure::Place& j = f->place(joint);
        const Quat back = j.rotation.inverse();
        const Vec3 at = t.inverseTransformPoint(o->transform().position());
        return Figure::Place{back * (at - j.position),
                             back * t.rotation().inverse() * o->transform().rotation()};
    };
    torsoZone = torso;
    headZone = head;
    torsoOn_ = on(torso, kTorso);
    headOn_ = on(head, kHead);
    // The offsets were taken at the rest pose, so zero fall, lean and head turn is the bend the
    // zones now match.
    zonesPose_ = {};
    poseNow();
}

// Reads the joints as they were last set, so it has to follow apply or applyBody.
void SoldierFigure::placeZones() {
    const Figure* f = figure.get();
    auto put = [f](SceneObject* o, int joint, const Figure::Place& on) {
        if (!o) return;
        const Figure::Place p = f->worldPlaceOn(joint, on);
        o->transform().setPosition(p.position);
        o->transform().setRotation(p.rotation);
    };
    put(torsoZone.get(), kTorso, torsoOn_);
    put(headZone.get(), kHead, headOn_);
}

void SoldierFigure::onUpdate() {
    const float dt = Engine::get().clock().deltaTime;
    const DamageReceiver* r = receiver.get();
    const NpcBrain* b = brain.get();
    const NavAgent* a = agent.get();
    Animator* anim = animator.get();
    const CharacterMotor* m = motor.get();
    // The agent's velocity comes first, then the motor's. The motor's vertical part is left out,
    // so falling on the spot doesn't read as running.
    const float speed = a   ? a->velocity().magnitude()
                        : m ? Vec3{m->velocity.x, 0, m->velocity.z}.magnitude()
                            : 0;
    if (anim) {
        // The parameter's index belongs to one animator, so it is looked up again when a different
        // one is linked.
        if (speedAnimator_.get() != anim) {
            speedAnimator_ = anim;
            speedParam_ = anim->parameterIndex("Speed");
        }
        anim->setFloatAt(speedParam_, speed);
    }
    if (r) {
        // The seen value starts at -1, so the first frame only records the hit points and no hit
        // shows at spawn. Healing is recorded without a reaction, and the small margin ignores
        // rounding.
        if (hitPointsSeen_ >= 0 && r->hitPoints < hitPointsSeen_ - 1e-3f) hitFor_ = kHitTime;
        hitPointsSeen_ = r->hitPoints;
    }
    // Compares counts, so several shots between two frames make one flash.
    const bool fired = b && b->shotsFired != shotsSeen_;
    if (fired) {
        shotsSeen_ = b->shotsFired;
        fireFor_ = kFireTime;
    }
    static const std::string noState;
    const FigureState next = figureStateOf(anim ? anim->currentStateName() : noState, speed,
                                           b && b->inAttackRange, fireFor_ > 0, hitFor_ > 0, r && r->dead);
    // Run down only after the state is chosen, so a shot or hit shows for at least one frame even
    // when the frame is longer than its hold.
    hitFor_ = std::max(0.f, hitFor_ - dt);
    fireFor_ = std::max(0.f, fireFor_ - dt);
    // The walking cycles keep their phase when the stride changes pace.
    const bool cycling = (next == FigureState::Walk || next == FigureState::Run) &&
                         (state == FigureState::Walk || state == FigureState::Run);
    if (next != state && !cycling) stateTime = 0;
    state = next;
    stateTime += dt;
    // The limbs' pose only shows on screen: worked out for a frame that is drawn, when the camera
    // may see the figure, and for a shot's flash. The zones follow the body's bend and fall in
    // every frame.
    const Pose p = poseFor(state, stateTime);
    const Vec3 bend{p.fall, p.lean, p.head};
    // Measured from the bend the zones were last placed at, not from the last frame, so slow drift
    // adds up: placed at a lean of 4, they stay at 5.5 and move at 6.5. The bob alone doesn't move
    // them.
    const bool zonesMove = (torsoZone || headZone) && (std::fabs(bend.x - zonesPose_.x) > kZoneStep ||
                                                       std::fabs(bend.y - zonesPose_.y) > kZoneStep ||
                                                       std::fabs(bend.z - zonesPose_.z) > kZoneStep);
    ParticleSystem* flash = fired ? muzzle.get() : nullptr;
    if (flash || (SceneView::drawn && SceneView::mayShow(transform().position() + Vec3{0, 1, 0}, kReach)))
        apply(p);
    else if (zonesMove)
        applyBody(p);
    if (zonesMove) {
        zonesPose_ = bend;
        placeZones();
    }
    if (flash) {
        // The flash leaves the muzzle where the pose holds it.
        const Figure::Place at = figure->localPlaceOn(kGun, {muzzleAt, {}});
        flash->transform().setLocalPosition(at.position);
        flash->transform().setLocalRotation(at.rotation);
        flash->Emit();
    }
}

// Doesn't advance the time, so it can be called between updates without disturbing the cycle.
void SoldierFigure::poseNow() {
    apply(poseFor(state, stateTime));
}

namespace {

Color darker(Color c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}
// A k of 0 gives a and 1 gives b; the alpha stays a's.
Color mix(Color a, Color b, float k) {
    return {a.r + (b.r - a.r) * k, a.g + (b.g - a.g) * k, a.b + (b.b - a.b) * k, a.a};
}

}  // namespace

// Add the animator, brain, receiver and agent to the character before calling this, as they are
// looked up once at the end. The motor is not looked up, so a figure that walks by one needs it
// linked by the caller.
SoldierFigure& buildSoldierFigure(Scene& s, SceneObject& character, const FigureLook& look) {
    SoldierFigure& f = character.addComponent<SoldierFigure>();
    Figure& fig = character.addComponent<Figure>();
    f.figure = &fig;
    using Kind = Shape::Kind;
    // Joints in the order of SoldierFigure::Joint.
    const int body = fig.addJoint(-1, {});
    const int hips = fig.addJoint(body, {0, kHipHeight, 0});
    // Cloth in the camouflage's blotches over the side's colour, face and hands in skin.
    constexpr auto kCamo = Shape::Surface::Camouflage, kSkin = Shape::Surface::Skin,
                   kPlain = Shape::Surface::Plain;
    const Color cloth = look.uniform, dull = mix(look.uniform, {0.55f, 0.5f, 0.38f, 1}, 0.35f);
    const Color vest = darker(mix(look.uniform, {0.3f, 0.3f, 0.22f, 1}, 0.5f), 0.85f),
                pouch = darker(vest, 0.75f);
    const Color boots{0.14f, 0.11f, 0.09f, 1}, belt = darker(look.uniform, 0.45f);
    const Color eyes{0.08f, 0.07f, 0.06f, 1};
    // Left before right gives the legs indices 2 and 3, as the Joint enum expects. The pose code
    // finds joints by those numbers, so a joint added in between would shift the ones after it.
    for (int side : {-1, 1}) {
        const int leg = fig.addJoint(hips, {0.12f * static_cast<float>(side), 0, 0});
        fig.addPiece(leg, Kind::Capsule, {0, -0.24f, 0}, {0.19f, 0.52f, 0.21f}, cloth, {}, kCamo);  // thigh
        fig.addPiece(leg, Kind::Capsule, {0, -0.62f, 0}, {0.16f, 0.46f, 0.18f}, dull, {}, kCamo);   // shin
        fig.addPiece(leg, Kind::Box, {0, -0.84f, 0.045f}, {0.17f, 0.13f, 0.29f}, boots, {}, kPlain);
        fig.addPiece(leg, Kind::Box, {0, -0.895f, 0.05f}, {0.18f, 0.03f, 0.31f}, darker(boots, 0.6f), {},
                     kPlain);  // sole
    }
    // Shares the hips' point but is a joint of its own, so a lean bends the upper body and leaves
    // the legs standing.
    const int torso = fig.addJoint(hips, {});
    fig.addPiece(torso, Kind::Box, {0, 0.04f, 0}, {0.42f, 0.1f, 0.25f}, belt, {}, kPlain);
    fig.addPiece(torso, Kind::Box, {0, 0.04f, 0.128f}, {0.06f, 0.05f, 0.01f}, {0.6f, 0.5f, 0.25f, 1}, {},
                 kPlain);  // buckle
    fig.addPiece(torso, Kind::Capsule, {0, 0.35f, 0}, {0.44f, 0.62f, 0.26f}, cloth, {}, kCamo);
    fig.addPiece(torso, Kind::Box, {0, 0.41f, 0.005f}, {0.47f, 0.36f, 0.31f}, vest, {}, kCamo);
    for (float x : {-0.13f, 0.f, 0.13f})  // the vest's magazine pouches
        fig.addPiece(torso, Kind::Box, {x, 0.3f, 0.17f}, {0.1f, 0.12f, 0.05f}, pouch, {}, kPlain);
    const int head = fig.addJoint(torso, {0, 0.68f, 0});
    fig.addPiece(head, Kind::Capsule, {0, 0.12f, 0.01f}, {0.21f, 0.27f, 0.23f}, look.skin, {}, kSkin);
    fig.addPiece(head, Kind::Box, {0, 0.11f, 0.125f}, {0.035f, 0.05f, 0.04f}, darker(look.skin, 0.9f), {},
                 kSkin);  // nose
    for (float x : {-0.05f, 0.05f})
        fig.addPiece(head, Kind::Box, {x, 0.155f, 0.113f}, {0.045f, 0.025f, 0.02f}, eyes, {}, kPlain);
    fig.addPiece(head, Kind::Sphere, {0, 0.235f, -0.005f}, {0.3f, 0.22f, 0.32f}, look.helmet, {}, kCamo);
    fig.addPiece(head, Kind::Cylinder, {0, 0.2f, -0.005f}, {0.34f, 0.03f, 0.36f}, darker(look.helmet, 0.8f),
                 {},
                 kPlain);  // rim
    // Arms hang on the torso, so their angles add to its lean: raised to 88 with a lean of 4, an
    // arm ends up 84 degrees from hanging straight down.
    for (int side : {-1, 1}) {
        const int arm = fig.addJoint(torso, {0.33f * static_cast<float>(side), 0.6f, 0});
        fig.addPiece(arm, Kind::Capsule, {0, -0.17f, 0}, {0.14f, 0.36f, 0.15f}, cloth, {}, kCamo);
        fig.addPiece(arm, Kind::Capsule, {0, -0.41f, 0}, {0.12f, 0.3f, 0.12f}, dull, {}, kCamo);
        fig.addPiece(arm, Kind::Box, {0, -0.57f, 0.01f}, {0.1f, 0.11f, 0.11f}, look.skin, {}, kSkin);  // hand
    }
    // The rifle in the right hand, pointing along the arm's reach.
    const int gun = fig.addJoint(SoldierFigure::kArmR, {0, -0.55f, 0.06f}, Quat::euler({90, 0, 0}));
    if (look.gunLength > 0) {
        const Color metal{0.12f, 0.12f, 0.13f, 1}, wood{0.35f, 0.22f, 0.12f, 1};
        fig.addPiece(gun, Kind::Box, {0, 0.02f, 0.1f}, {0.07f, 0.1f, 0.4f}, metal);
        fig.addPiece(gun, Kind::Box, {0, 0.04f, 0.3f + look.gunLength * 0.3f},
                     {0.035f, 0.035f, look.gunLength * 0.6f}, metal);
        fig.addPiece(gun, Kind::Box, {0, -0.01f, -0.18f}, {0.06f, 0.1f, 0.22f}, wood);
        fig.addPiece(gun, Kind::Box, {0, -0.08f, 0.12f}, {0.05f, 0.14f, 0.08f}, metal);
        // Just past the barrel's tip: with a length of 0.8 the barrel ends at 0.78 and the muzzle
        // point is at 0.816.
        f.muzzleAt = {0, 0.04f, 0.32f + look.gunLength * 0.62f};
        SceneObject& flash = s.createObject("MuzzleFlash", &character);
        ParticleSystem& p = flash.addComponent<ParticleSystem>();
        p.emissionRate = 4;
        p.maxParticles = 8;
        p.lifetime = 0.07f;
        p.lifetimeSpread = 0.2f;
        p.speed = 2;
        p.spread = 0.25f;
        p.acceleration = {};
        p.startSize = 0.22f;
        p.endSize = 0.08f;
        p.startColor = {1, 0.9f, 0.5f, 1};
        p.endColor = {1, 0.5f, 0.1f, 0.2f};
        p.glow = true;
        f.muzzle = &p;
    }
    // A component the character lacks is left null, and onUpdate then does without that input.
    f.animator = character.getComponent<Animator>();
    f.brain = character.getComponent<NpcBrain>();
    f.receiver = character.getComponent<DamageReceiver>();
    f.agent = character.getComponent<NavAgent>();
    f.poseNow();
    return f;
}

}  // namespace fo::content
