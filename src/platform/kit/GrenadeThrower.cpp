/*
 * Throws grenades on a press of the input and flies them until they go off. GrenadeThrower builds
 * a new object carrying an ExplosiveObject with the blast values and a ThrownGrenade with the
 * flight values. After that the grenade runs on its own: ThrownGrenade moves it and calls Explode
 * on the explosive beside it when the fuse is out. It is given no damage receiver, so the fuse is
 * what sets it off.
 */
#include "platform/kit/GrenadeThrower.h"

#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Shape.h"
#include "platform/kit/ExplosiveObject.h"
#include "platform/kit/ViewCameraRig.h"
#include "platform/physics/Physics.h"
#include "platform/ui/Text.h"

namespace fo {

FO_DEFINE(GrenadeThrower, FO_FIELD(count), FO_FIELD(throwSpeed), FO_FIELD(throwLift), FO_FIELD(fuse),
          FO_FIELD(blastRadius), FO_FIELD(blastDamage), FO_FIELD(cooldown), FO_FIELD(thrown), FO_FIELD(hand),
          FO_FIELD(icon), FO_FIELD(countLabel), FO_FIELD(throwSound), FO_FIELD(input), FO_OP(throwGrenade))

FO_DEFINE(ThrownGrenade, FO_FIELD(velocity), FO_FIELD(fuseLeft), FO_FIELD(landed), FO_FIELD(ignoreLayer))

namespace {
constexpr float kGravity = 9.81f;
constexpr float kGrenadeSize = 0.18f;
}  // namespace

void GrenadeThrower::onStart() {
    showCount();
}

void GrenadeThrower::onUpdate() {
    const bool held = inputOf(input, *this).grenadeHold;
    // Only the change from released to held throws, so holding the input gives one grenade.
    // wasHeld_ follows the input even when the throw is refused, so a press during the cooldown is
    // not kept for later.
    if (held && !wasHeld_) throwGrenade();
    wasHeld_ = held;
}

bool GrenadeThrower::throwGrenade() {
    Engine& engine = Engine::get();
    const double now = engine.clock().time;
    // With a cooldown of 1, a throw at time 10 blocks the next until 11. A stopped clock blocks
    // throws too.
    if (count <= 0 || now < nextThrow_ || engine.clock().timeScale <= 0) return false;
    // From the view: the camera the weapons hang under, else this object.
    const ViewCameraRig* rig = object().getComponentInParent<ViewCameraRig>();
    const Transform& view = rig ? rig->transform() : transform();
    const Vec3 forward = view.forward();
    const Vec3 start = view.position() + forward * 0.7f - Vec3::up() * 0.2f;

    SceneObject& g = engine.createObject("Grenade");
    g.transform().setPosition(start);
    g.addComponent<Shape>(Shape::Kind::Sphere, Vec3{kGrenadeSize, kGrenadeSize, kGrenadeSize},
                          Color{0.25f, 0.3f, 0.2f, 1});
    ExplosiveObject& blast = g.addComponent<ExplosiveObject>();
    blast.blastRadius = blastRadius;
    blast.blastDamage = blastDamage;
    ThrownGrenade& flight = g.addComponent<ThrownGrenade>();
    // With the default values and a level view this is 16 forward and 5 up, so the arc peaks after
    // 5 / 9.81, about 0.51 seconds.
    flight.velocity = forward * throwSpeed + Vec3::up() * throwLift;
    flight.fuseLeft = fuse;
    if (rig && rig->playerObj) flight.ignoreLayer = rig->playerObj->layer;

    --count;
    ++thrown;
    nextThrow_ = now + cooldown;
    AudioSource* src = object().getComponent<AudioSource>();
    if (!src && rig && rig->playerObj) src = rig->playerObj->getComponent<AudioSource>();
    if (src && throwSound) src->playOneShot(throwSound);
    showCount();
    return true;
}

void GrenadeThrower::showCount() {
    if (Text* label = countLabel.get()) label->text = std::to_string(count);
    if (count > 0) return;
    if (SceneObject* h = hand.get()) h->setActive(false);
    if (SceneObject* i = icon.get()) i->setActive(false);
}

void ThrownGrenade::onUpdate() {
    const float dt = Engine::get().clock().deltaTime;
    // While time stands still, neither the flight nor the fuse moves on.
    if (dt <= 0) return;
    if (!landed) {
        velocity.y -= kGravity * dt;
        const Vec3 from = transform().position();
        const Vec3 step = velocity * dt;
        const float length = step.magnitude();
        // Takes the thrower's single layer bit out of the mask; -1 means no layer is left out and
        // must not reach the shift.
        const int mask = ignoreLayer >= 0 ? Physics::kDefaultRaycastLayers & ~(1 << ignoreLayer)
                                          : Physics::kDefaultRaycastLayers;
        RaycastHit hit;
        // The ray covers exactly this frame's path, so a fast grenade cannot skip over a thin wall
        // between two positions. The length test keeps the division from dividing by 0.
        if (length > 1e-6f &&
            Physics::get().raycast(from, step / length, hit, length, mask, QueryTriggers::Ignore)) {
            // Rests a little off the surface, so that its centre does not lie in it.
            transform().setPosition(hit.point + hit.normal * kGrenadeSize);
            velocity = {};
            landed = true;
        } else {
            transform().setPosition(from + step);
        }
    }
    // The fuse burns in flight and at rest alike, so a grenade can go off in the air. If more
    // updates follow the blast, the explosive's exploded flag turns the repeated calls away.
    fuseLeft -= dt;
    if (fuseLeft <= 0)
        if (auto* blast = getComponent<ExplosiveObject>()) blast->Explode();
}

}  // namespace fo
