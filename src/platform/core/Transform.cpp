/*
 * Works out world poses by walking up the parent chain; the world setters turn their value into
 * the parent's space and pass it to the local setters, which stamp the change. Only the world
 * position is kept between reads, while rotation and scale are multiplied up the chain each time.
 * setParent keeps child lists, scene roots and the owner's scene in step, and refuses a parent
 * that would close a loop, since the walks rely on reaching a null parent.
 */
#include "platform/core/Transform.h"

#include <algorithm>

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

namespace fo {

Transform::~Transform() {
    // The queue holds bare pointers, so this entry is nulled rather than left dangling; the other
    // entries keep their places.
    if (queued_)
        std::replace(changed_.begin(), changed_.end(), static_cast<const Transform*>(this),
                     static_cast<const Transform*>(nullptr));
}

Vec3 Transform::position() const {
    if (!parent_) return localPosition_;
    // The kept position holds unless this transform or an ancestor was stamped after it. Kept at
    // tick 12, with stamps 5 here and 9 on the parent, it is reused; a parent moved at tick 13
    // forces a new one.
    bool kept = positionAt_ >= stamp_;
    for (const Transform* t = parent_; kept && t; t = t->parent_) kept = t->stamp_ <= positionAt_;
    if (kept) return position_;
    position_ = parent_->transformPoint(localPosition_);
    positionAt_ = clock_;
    return position_;
}

void Transform::setPosition(const Vec3& world) {
    setLocalPosition(parent_ ? parent_->inverseTransformPoint(world) : world);
}

Quat Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::setRotation(const Quat& world) {
    setLocalRotation(parent_ ? (parent_->rotation().inverse() * world).normalized() : world);
}

Vec3 Transform::lossyScale() const {
    return parent_ ? parent_->lossyScale().scaled(localScale_) : localScale_;
}

Vec3 Transform::transformPoint(const Vec3& local) const {
    Vec3 p = localRotation_ * local.scaled(localScale_) + localPosition_;
    return parent_ ? parent_->transformPoint(p) : p;
}

Vec3 Transform::inverseTransformPoint(const Vec3& world) const {
    Vec3 p = parent_ ? parent_->inverseTransformPoint(world) : world;
    p = localRotation_.inverse() * (p - localPosition_);
    // An axis scaled to 0 cannot be undone, so it gives 0 instead of a division by zero.
    auto safe = [](float v, float s) { return s != 0 ? v / s : 0.f; };
    return {safe(p.x, localScale_.x), safe(p.y, localScale_.y), safe(p.z, localScale_.z)};
}

void Transform::translate(const Vec3& delta, bool world) {
    setPosition(position() + (world ? delta : rotation() * delta));
}

void Transform::rotate(const Vec3& eulerDeg, bool world) {
    Quat q = Quat::euler(eulerDeg);
    if (world)
        setRotation((q * rotation()).normalized());
    else
        setLocalRotation((localRotation_ * q).normalized());
}

void Transform::lookAt(const Vec3& target, const Vec3& up) {
    Vec3 d = target - position();
    if (d.sqrMagnitude() > 1e-12f) setRotation(Quat::lookRotation(d, up));
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this || (parent && parent->isChildOf(this))) return;
    // Both are read before relinking, while the old chain still gives the world pose; scale is not
    // carried over.
    Vec3 wp = position();
    Quat wr = rotation();
    Scene& scene = owner_->scene();
    scene.markDirty(*owner_);  // the tree it leaves
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    } else {
        scene.removeRoot(owner_);
    }
    parent_ = parent;
    touch();
    if (parent) {
        if (&parent->object().scene() != &scene) scene.moveTree(*owner_, parent->object().scene());
        parent->children_.push_back(this);
    } else {
        scene.addRoot(owner_);
    }
    owner_->scene().markDirty(*owner_);  // the tree it joins
    if (worldPositionStays) {
        setPosition(wp);
        setRotation(wr);
    }
    owner_->parentChanged();
}

Transform* Transform::find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        // The first child of that name wins; a later twin is not tried if the rest of the path
        // fails.
        for (auto* c : cur->children_)
            if (c->owner_->name == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

bool Transform::isChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

int Transform::siblingIndex() const {
    if (!parent_) return 0;
    auto& sib = parent_->children_;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

}  // namespace fo
