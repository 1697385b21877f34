#pragma once
// Position, rotation and scale of a scene object, local to its parent, and the object tree.
#include <bit>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace fo {

class SceneObject;

class Transform : public Object {
public:
    explicit Transform(SceneObject* owner) : owner_(owner) {}
    Transform(const Transform&) = delete;

    SceneObject& object() const { return *owner_; }
    SceneObject& gameObject() const { return *owner_; }

    const Vec3& localPosition() const { return localPosition_; }
    void setLocalPosition(const Vec3& p) {
        if (!same(localPosition_, p)) localPosition_ = p, touch();
    }
    const Quat& localRotation() const { return localRotation_; }
    void setLocalRotation(const Quat& q) {
        if (!same(localRotation_, q)) localRotation_ = q, touch();
    }
    const Vec3& localScale() const { return localScale_; }
    void setLocalScale(const Vec3& s) {
        if (!same(localScale_, s)) localScale_ = s, touch();
    }

    // Every change of a transform's own pose or parent takes the next tick of one clock that all
    // transforms share; poseStamp() is this transform's latest. Whoever read a pose at tick T knows
    // it still holds while the stamps up its parent chain stay at or below T.
    uint64_t poseStamp() const { return stamp_; }
    static uint64_t poseClock() { return clock_; }
    // Marks this transform as one that physics reads; watchedClock() is the latest stamp of any
    // such transform, so physics can tell at a glance that none of its colliders moved.
    void watch() const { watched_ = true; }
    static uint64_t watchedClock() { return watchedClock_; }
    // What the reader of watched poses files under this transform (the colliders that read it),
    // and the watched transforms changed since it last took them, each once (null where one was
    // destroyed since).
    std::vector<uint32_t>& watchers() const { return watchers_; }
    static std::vector<const Transform*>& changedWatched() { return changed_; }
    // Takes the transform off the queue of changed ones (the reader took it).
    void unqueue() const { queued_ = false; }
    ~Transform() override;

    Vec3 position() const;
    void setPosition(const Vec3& world);
    Quat rotation() const;
    void setRotation(const Quat& world);
    Vec3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(const Vec3& deg) { setRotation(Quat::euler(deg)); }
    Vec3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void setLocalEulerAngles(const Vec3& deg) { setLocalRotation(Quat::euler(deg)); }
    Vec3 lossyScale() const;

    Vec3 forward() const { return rotation() * Vec3::forward(); }
    Vec3 right() const { return rotation() * Vec3::right(); }
    Vec3 up() const { return rotation() * Vec3::up(); }

    Vec3 transformPoint(const Vec3& local) const;
    Vec3 inverseTransformPoint(const Vec3& world) const;
    Vec3 transformDirection(const Vec3& local) const { return rotation() * local; }

    void translate(const Vec3& delta, bool world = false);
    void rotate(const Vec3& eulerDeg, bool world = false);
    void lookAt(const Vec3& target, const Vec3& up = Vec3::up());

    Transform* parent() const { return parent_; }
    // Moves this object under another (or to the scene root with nullptr).
    void setParent(Transform* parent, bool worldPositionStays = true);
    size_t childCount() const { return children_.size(); }
    Transform* child(size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
    const std::vector<Transform*>& children() const { return children_; }
    // A descendant by a name path "a/b/c" of direct children.
    Transform* find(std::string_view path) const;
    Transform* root();
    bool isChildOf(const Transform* other) const;
    int siblingIndex() const;

private:
    // Bitwise, so writing back a pose that is not a number counts as no change; float by float, as
    // the new pose is often a temporary just written.
    static bool same(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }
    static bool same(const Vec3& a, const Vec3& b) {
        return same(a.x, b.x) && same(a.y, b.y) && same(a.z, b.z);
    }
    static bool same(const Quat& a, const Quat& b) {
        return same(a.x, b.x) && same(a.y, b.y) && same(a.z, b.z) && same(a.w, b.w);
    }
    void touch() {
        stamp_ = ++clock_;
        if (watched_) {
            watchedClock_ = stamp_;
            if (!queued_) {
                queued_ = true;
                changed_.push_back(this);
            }
        }
    }

    friend class SceneObject;
    friend class Scene;
    friend class Engine;
    SceneObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_{};
    Quat localRotation_{};
    Vec3 localScale_{1, 1, 1};
    uint64_t stamp_ = ++clock_;
    // The world position as last worked out, and the tick it was read at: it holds while no stamp
    // up the parent chain is later.
    mutable Vec3 position_{};
    mutable uint64_t positionAt_ = 0;
    mutable bool watched_ = false;
    mutable bool queued_ = false;
    mutable std::vector<uint32_t> watchers_;
    static inline uint64_t clock_ = 0;
    static inline uint64_t watchedClock_ = 0;
    static inline std::vector<const Transform*> changed_;
};

}  // namespace fo
