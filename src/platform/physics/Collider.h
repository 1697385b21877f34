#pragma once
// Collision volumes on scene objects: boxes, spheres and capsules, each solid or a trigger.
#include <bit>
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Geometry.h"

namespace fo {

class Rigidbody;

// Base of every collision volume: trigger or solid, its centre, its body, its place in the world.
// A collider takes part in physics while it is enabled and its object is live.
class Collider : public Component {
public:
    using Super = Component;
    static const ClassInfo& staticClass();
    const ClassInfo& classInfo() const override { return staticClass(); }
    std::unique_ptr<Component> clone() const override = 0;

    Collider() = default;
    Collider(const Collider& o) : Component(o), isTrigger(o.isTrigger), center(o.center) {}

    // What a collider is made of; physics notices any change of these at once.
    struct ShapeSetting;
    template <class T>
    using Setting = Watched<T, ShapeSetting>;

    Setting<bool> isTrigger = false;  // a trigger reports contacts and stops nothing
    Setting<Vec3> center{};           // in the object's own space

    // The body on this object or the nearest parent that has one.
    Rigidbody* attachedRigidbody() const;
    // Still scenery: a solid collider with no body, character controller or walker on its object
    // or above it, which nothing but a script ever moves (ground, walls, crates). Known to physics
    // while it takes part; false otherwise.
    bool stillScenery() const;
    // The world box around the volume as it is placed now.
    Bounds bounds() const { return worldShape().bounds(); }
    Vec3 closestPoint(const Vec3& p) const { return geom::closestPoint(worldShape(), p); }
    // The volume placed in the world by the object's transform (scale included).
    WorldShape worldShape() const;
    // The volume with its centre at a world point, for an object of this world rotation and
    // lossy scale.
    virtual WorldShape shapeAt(const Vec3& centre, const Quat& rotation, const Vec3& scale) const = 0;

    // Its own settings the volume is made from besides the object's pose, so physics can tell a
    // collider that kept still without placing it again: true when `last` holds them already,
    // else they are written there. One that cannot say always answers false.
    struct ShapeSettings {
        Vec3 center{}, size{};
        float radius = 0, height = 0;
        int direction = 0;
    };
    virtual bool keepShapeSettings(ShapeSettings&) const { return false; }

    void onEnable() override;
    void onDisable() override;

protected:
    // Bitwise, so a setting that is not a number still counts as kept while it stays the same;
    // float by float, never as one block, so reading what was just written never stalls.
    static bool same(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }
    static bool same(int a, int b) { return a == b; }
    static bool same(const Vec3& a, const Vec3& b) {
        return same(a.x, b.x) && same(a.y, b.y) && same(a.z, b.z);
    }
    // One log line per collider for a setting it cannot use.
    void warnOnce(const std::string& what) const;

private:
    friend class Physics;
    int slot_ = -1;  // index in the physics registry while registered
    uint64_t id_ = 0;
    mutable bool warned_ = false;
};

// A box of a size, turned with its object.
class BoxCollider : public Collider {
    FO_COMPONENT(BoxCollider, Collider)
public:
    BoxCollider() = default;
    explicit BoxCollider(const Vec3& size_, const Vec3& center_ = {}, bool trigger = false) : size(size_) {
        center = center_;
        isTrigger = trigger;
    }
    Setting<Vec3> size = Vec3{1, 1, 1};
    WorldShape shapeAt(const Vec3& centre, const Quat& rotation, const Vec3& scale) const override;
    bool keepShapeSettings(ShapeSettings& last) const override {
        if (same(last.center, center) && same(last.size, size)) return true;
        last.center = center;
        last.size = size;
        return false;
    }
};

// A ball of a radius.
class SphereCollider : public Collider {
    FO_COMPONENT(SphereCollider, Collider)
public:
    SphereCollider() = default;
    explicit SphereCollider(float radius_, const Vec3& center_ = {}, bool trigger = false) : radius(radius_) {
        center = center_;
        isTrigger = trigger;
    }
    Setting<float> radius = 0.5f;
    WorldShape shapeAt(const Vec3& centre, const Quat& rotation, const Vec3& scale) const override;
    bool keepShapeSettings(ShapeSettings& last) const override {
        if (same(last.center, center) && same(last.radius, radius)) return true;
        last.center = center;
        last.radius = radius;
        return false;
    }
};

// A capsule: a cylinder with half-ball ends, its full height along one local axis.
class CapsuleCollider : public Collider {
    FO_COMPONENT(CapsuleCollider, Collider)
public:
    CapsuleCollider() = default;
    CapsuleCollider(float radius_, float height_, const Vec3& center_ = {}, bool trigger = false)
        : radius(radius_), height(height_) {
        center = center_;
        isTrigger = trigger;
    }
    Setting<float> radius = 0.5f;
    Setting<float> height = 2.f;
    Setting<int> direction = 1;  // 0 = x, 1 = y, 2 = z
    WorldShape shapeAt(const Vec3& centre, const Quat& rotation, const Vec3& scale) const override;
    bool keepShapeSettings(ShapeSettings& last) const override {
        if (same(last.center, center) && same(last.radius, radius) && same(last.height, height) &&
            same(last.direction, direction))
            return true;
        last.center = center;
        last.radius = radius;
        last.height = height;
        last.direction = direction;
        return false;
    }
};

// A capsule of a full height and a radius, centred on c along a unit axis.
WorldShape capsuleShape(const Vec3& c, const Vec3& axis, float height, float radius);

}  // namespace fo
