#pragma once
// A body that falls, is pushed and comes to rest: gravity, drag and forces each physics step,
// stopped by solid colliders. Bodies do not turn: their rotation stays what the game sets.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace fo {

enum class ForceMode {
    Force,          // mass-scaled, per second: applied over the next physics step
    Acceleration,   // per second, ignoring mass
    Impulse,        // mass-scaled, at once
    VelocityChange  // at once, ignoring mass
};

// The moving body of an object; its colliders (on the object and on children without a body of
// their own) are what it collides with.
class Rigidbody : public Component {
    FO_COMPONENT(Rigidbody, Component)
public:
    bool movesItsObject() const override { return true; }
    float mass = 1;
    float drag = 0;  // share of the velocity lost per second
    bool useGravity = true;
    bool isKinematic = false;  // moved only by the game; forces do nothing
    Vec3 velocity{};

    void addForce(const Vec3& force, ForceMode mode = ForceMode::Force);

    void onEnable() override;
    void onDisable() override;

private:
    friend class Physics;
    void step(float dt, const Vec3& gravity);
    Vec3 pending_{};  // acceleration to apply over the next step
};

}  // namespace fo
