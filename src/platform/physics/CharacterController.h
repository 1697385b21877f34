#pragma once
// A walking character's upright capsule: moved by move(delta), stopped and slid along by solid
// colliders, grounded when the last move ended on something underfoot.
#include <vector>

#include "platform/physics/Collider.h"

namespace fo {

// What the last move touched, as bits.
enum CollisionFlags : int { CollidedNone = 0, CollidedSides = 1, CollidedAbove = 2, CollidedBelow = 4 };

// The character's collision capsule, always upright whatever the object's rotation.
class CharacterController : public Collider {
    FO_COMPONENT(CharacterController, Collider)
public:
    bool movesItsObject() const override { return true; }
    CharacterController() = default;
    CharacterController(float height_, float radius_, const Vec3& center_ = {})
        : height(height_), radius(radius_) {
        center = center_;
    }
    Setting<float> height = 2.f;
    Setting<float> radius = 0.5f;
    float slopeLimit = 45;  // degrees: ground steeper than this counts as a wall

    // Moves by motion (world units), sliding along what it meets; returns CollisionFlags bits.
    int move(const Vec3& motion);
    bool isGrounded() const { return grounded_; }
    // The distance the last move covered, per second of the frame's time.
    Vec3 velocity() const { return velocity_; }
    int collisionFlags() const { return flags_; }

    WorldShape shapeAt(const Vec3& centre, const Quat& rotation, const Vec3& scale) const override;
    bool keepShapeSettings(ShapeSettings& last) const override {
        if (same(last.center, center) && same(last.radius, radius) && same(last.height, height)) return true;
        last.center = center;
        last.radius = radius;
        last.height = height;
        return false;
    }

private:
    bool grounded_ = false;
    Vec3 velocity_{};
    int flags_ = CollidedNone;
    std::vector<WorldShape> shapes_;
};

}  // namespace fo
