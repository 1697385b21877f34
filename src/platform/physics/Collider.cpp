/*
 * Enters colliders in the physics service while they are enabled, and turns their local settings
 * into world shapes. worldShape carries the centre through the object's transform, then passes it
 * with rotation and lossy scale to the concrete type's shapeAt. Boxes become oriented boxes;
 * spheres and capsules become a segment swept by a radius.
 */
#include "platform/physics/Collider.h"

#include "platform/core/Log.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace fo {

namespace {
Value readBody(void* owner) {
    return Ref<Object>(static_cast<Collider*>(static_cast<Object*>(owner))->attachedRigidbody());
}
// Refuses the value, since the body is looked up through the hierarchy and not stored here.
bool writeNothing(void*, const Value&) {
    return false;
}

// Keeps a mirrored object's negative scale from giving negative extents.
Vec3 absScale(const Vec3& s) {
    return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
}
}  // namespace

FO_DEFINE(Collider, FO_FIELD(isTrigger), FO_FIELD(center),
          ::fo::property("attachedRigidbody", typeOf<Ref<Rigidbody>>(), &readBody, &writeNothing),
          FO_OP(closestPoint))
FO_DEFINE(BoxCollider, FO_FIELD(size))
FO_DEFINE(SphereCollider, FO_FIELD(radius))
FO_DEFINE(CapsuleCollider, FO_FIELD(radius), FO_FIELD(height), FO_FIELD(direction))

Rigidbody* Collider::attachedRigidbody() const {
    return object().getComponentInParent<Rigidbody>();
}

bool Collider::stillScenery() const {
    return Physics::get().isStillScenery(*this);
}

void Collider::onEnable() {
    Physics::get().add(*this);
}
void Collider::onDisable() {
    Physics::get().remove(*this);
}

void Collider::warnOnce(const std::string& what) const {
    if (warned_) return;
    warned_ = true;
    Log::line(classInfo().name + " on \"" + name() + "\": " + what);
}

WorldShape Collider::worldShape() const {
    const Transform& t = transform();
    return shapeAt(t.transformPoint(center), t.rotation(), t.lossyScale());
}

WorldShape BoxCollider::shapeAt(const Vec3& centre, const Quat& rotation, const Vec3& scale) const {
    return WorldShape::box(centre, rotation, size.get().scaled(absScale(scale)) * 0.5f);
}

WorldShape SphereCollider::shapeAt(const Vec3& centre, const Quat&, const Vec3& scale) const {
    Vec3 s = absScale(scale);
    // The shape has to stay round, so the largest axis decides: radius 0.5 at scale (1, 3, 2)
    // gives 1.5.
    return WorldShape::round(centre, centre, radius * std::max({s.x, s.y, s.z}));
}

WorldShape capsuleShape(const Vec3& c, const Vec3& axis, float height, float radius) {
    float r = std::fabs(radius);
    // Height includes both caps: height 2 with radius 0.5 leaves a reach of 0.5. A height below
    // the diameter clamps to 0, which makes a sphere.
    float reach = std::max(0.f, std::fabs(height) * 0.5f - r);
    return WorldShape::round(c - axis * reach, c + axis * reach, r);
}

WorldShape CapsuleCollider::shapeAt(const Vec3& centre, const Quat& rotation, const Vec3& scale) const {
    int dir = direction;
    if (dir < 0 || dir > 2) {
        warnOnce("direction " + std::to_string(direction) + " is not 0, 1 or 2; the capsule stands along y");
        dir = 1;
    }
    Vec3 s = absScale(scale);
    Vec3 local = dir == 0 ? Vec3::right() : dir == 1 ? Vec3::up() : Vec3::forward();
    float along = dir == 0 ? s.x : dir == 1 ? s.y : s.z;
    // The wider cross axis sets the radius: along y at scale (2, 3, 1), height 2 becomes 6 and
    // radius 0.5 becomes 1.
    float across = dir == 0 ? std::max(s.y, s.z) : dir == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y);
    return capsuleShape(centre, rotation * local, height * along, radius * across);
}

}  // namespace fo
