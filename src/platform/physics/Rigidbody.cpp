/*
 * Turns forces into motion. addForce() either changes the velocity at once or gathers an
 * acceleration in pending_; step() spends that sum with gravity, applies drag and hands the
 * displacement to Physics, where the body is registered while enabled.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace fo {

FO_DEFINE(Rigidbody, FO_FIELD(mass), FO_FIELD(drag), FO_FIELD(useGravity), FO_FIELD(isKinematic),
          FO_FIELD(velocity), FO_OP(addForce))

void Rigidbody::onEnable() {
    Physics::get().addBody(*this);
}
void Rigidbody::onDisable() {
    Physics::get().removeBody(*this);
}

void Rigidbody::addForce(const Vec3& force, ForceMode mode) {
    if (!geom::finite(force)) {
        Log::line("addForce on \"" + name() + "\" ignored: the force is not a number");
        return;
    }
    // Only these two modes divide by the mass, so a bad mass does not stop the others.
    bool scaled = mode == ForceMode::Force || mode == ForceMode::Impulse;
    if (scaled && !(mass > 0 && std::isfinite(mass))) {
        Log::line("addForce on \"" + name() + "\" ignored: mass " + std::to_string(mass) + " is not above 0");
        return;
    }
    if (isKinematic) return;
    switch (mode) {
        case ForceMode::Force:
            pending_ += force / mass;
            break;
        case ForceMode::Acceleration:
            pending_ += force;
            break;
        case ForceMode::Impulse:
            velocity += force / mass;
            break;
        case ForceMode::VelocityChange:
            velocity += force;
            break;
        default:
            Log::line("addForce on \"" + name() + "\" ignored: unknown force mode");
            break;
    }
}

void Rigidbody::step(float dt, const Vec3& gravity) {
    if (isKinematic) {
        // Drops what was gathered before the body became kinematic, so it is not released on
        // switching back.
        pending_ = {};
        return;
    }
    if (!geom::finite(velocity)) {
        Log::line("Rigidbody on \"" + name() + "\": velocity is not a number; set to zero");
        velocity = {};
    }
    velocity += (useGravity ? gravity : Vec3{}) * dt + pending_ * dt;
    pending_ = {};
    // The clamp keeps strong drag from reversing the motion: drag 60 at dt 0.02 gives 1 - 1.2,
    // taken as 0.
    if (drag > 0) velocity *= std::max(0.f, 1.f - drag * dt);
    Physics::get().moveBody(*this, velocity * dt);
}

}  // namespace fo
