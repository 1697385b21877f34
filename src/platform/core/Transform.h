#pragma once
// Position, rotation and scale of a scene object, local to its parent, and the object tree.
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

    Vec3 localPosition{};
    Quat localRotation{};
    Vec3 localScale{1, 1, 1};

    Vec3 position() const;
    void setPosition(const Vec3& world);
    Quat rotation() const;
    void setRotation(const Quat& world);
    Vec3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(const Vec3& deg) { setRotation(Quat::euler(deg)); }
    Vec3 localEulerAngles() const { return localRotation.eulerAngles(); }
    void setLocalEulerAngles(const Vec3& deg) { localRotation = Quat::euler(deg); }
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
    friend class SceneObject;
    friend class Scene;
    friend class Engine;
    SceneObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

}  // namespace fo
