/*
 * Moves an upright capsule by a requested motion and records what it touched. move() takes the
 * current shape, lets the physics slide decide how far it gets, sorts each reported normal into
 * below, above or sides, then places the transform and syncs physics. The grounded state, velocity
 * and flags describe the last accepted move and stay unchanged until the next.
 */
#include "platform/physics/CharacterController.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/Physics.h"

namespace fo {

namespace {
Value readGrounded(void* o) {
    return static_cast<CharacterController*>(static_cast<Object*>(o))->isGrounded();
}
Value readVelocity(void* o) {
    return static_cast<CharacterController*>(static_cast<Object*>(o))->velocity();
}
Value readFlags(void* o) {
    return static_cast<CharacterController*>(static_cast<Object*>(o))->collisionFlags();
}
bool writeNothing(void*, const Value&) {
    return false;
}
}  // namespace

FO_DEFINE(CharacterController, FO_FIELD(height), FO_FIELD(radius), FO_FIELD(slopeLimit), FO_OP(move),
          ::fo::property("isGrounded", typeOf<bool>(), &readGrounded, &writeNothing),
          ::fo::property("velocity", typeOf<Vec3>(), &readVelocity, &writeNothing),
          ::fo::property("collisionFlags", typeOf<int>(), &readFlags, &writeNothing))

WorldShape CharacterController::shapeAt(const Vec3& centre, const Quat&, const Vec3& s) const {
    // The rotation is ignored, so the capsule stays upright. A scale of (1, 2, -3) doubles the
    // height and triples the radius.
    float across = std::max(std::fabs(s.x), std::fabs(s.z));
    return capsuleShape(centre, Vec3::up(), height * std::fabs(s.y), radius * across);
}

int CharacterController::move(const Vec3& motion) {
    if (!geom::finite(motion)) {
        Log::line("CharacterController on \"" + name() + "\": move ignored, the motion is not a number");
        return CollidedNone;
    }
    if (!isActiveAndEnabled()) {
        Log::line("CharacterController on \"" + name() + "\": move ignored, the controller is not active");
        return CollidedNone;
    }
    Vec3 start = transform().position();
    // A limit of 45 degrees gives about 0.707: a normal with y 0.8 counts as ground, one with 0.5
    // as a side.
    float groundCos = std::cos(std::clamp(slopeLimit, 0.f, 90.f) * kDeg2Rad);
    int flags = CollidedNone;
    Physics& physics = Physics::get();
    physics.ensureSynced();
    std::vector<WorldShape>& shapes = shapes_;  // kept from move to move, so moving allocates nothing
    shapes.assign(1, physics.shapeNow(*this));
    Vec3 moved = physics.slide(shapes, motion, object(), [&](const Vec3& n) {
        // The small tolerance keeps a slope exactly at the limit walkable. Flags add up, so one
        // move can report both ground and a wall.
        if (n.y >= groundCos - 1e-4f)
            flags |= CollidedBelow;
        else if (n.y <= -groundCos + 1e-4f)
            flags |= CollidedAbove;
        else
            flags |= CollidedSides;
    });
    // Taken before the transform changes, because syncObject is given it as the state before the
    // move.
    const Physics::Mark before = Physics::get().mark();
    transform().setPosition(start + moved);
    Physics::get().syncObject(object(), before);
    float dt = Engine::exists() ? Engine::get().clock().deltaTime : 0.f;
    // Uses the distance actually covered, so pushing against a wall does not count as speed; with
    // no time passed it is zero.
    velocity_ = dt > 0 ? moved / dt : Vec3{};
    flags_ = flags;
    grounded_ = (flags & CollidedBelow) != 0;
    return flags;
}

}  // namespace fo
