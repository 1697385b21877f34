/*
 * Keeps a tree of joints, each stored relative to its parent, and works out their places in the
 * object's space on demand. Changes to joints only clear placed_; the next read through places()
 * recomputes the whole cache, which the other place queries share.
 */
#include "platform/render/Figure.h"

#include "platform/core/SceneObject.h"

namespace fo {

FO_DEFINE(Figure)

namespace {

// The inner offset is turned by the outer rotation before the outer position is added: outer at
// (1,0,0) with a half turn about y, inner at (0,0,2), gives (1,0,-2).
Figure::Place compose(const Figure::Place& outer, const Figure::Place& inner) {
    return {outer.position + outer.rotation * inner.position, outer.rotation * inner.rotation};
}

}  // namespace

int Figure::addJoint(int parent, Vec3 at, Quat turn) {
    // Checked before the push, so a joint cannot be its own parent: with three joints, parent 3
    // becomes -1. The single pass in places() relies on this order.
    if (parent < -1 || parent >= static_cast<int>(joints_.size())) parent = -1;
    joints_.push_back({parent, {at, turn}});
    placed_ = false;
    return static_cast<int>(joints_.size()) - 1;
}

void Figure::addPiece(int joint, Shape::Kind kind, Vec3 at, Vec3 size, Color color, Quat turn,
                      Shape::Surface surface) {
    if (joint < -1 || joint >= static_cast<int>(joints_.size())) joint = -1;
    // placed_ stays as it is, since joint places do not depend on pieces.
    pieces_.push_back({joint, kind, {at, turn}, size, color, surface});
}

void Figure::setJoint(int joint, Vec3 position, Quat rotation) {
    if (joint < 0 || joint >= static_cast<int>(joints_.size())) return;
    joints_[static_cast<size_t>(joint)].local = {position, rotation};
    placed_ = false;
}

void Figure::turnJoint(int joint, Quat rotation) {
    if (joint < 0 || joint >= static_cast<int>(joints_.size())) return;
    joints_[static_cast<size_t>(joint)].local.rotation = rotation;
    placed_ = false;
}

const std::vector<Figure::Place>& Figure::places() const {
    if (!placed_) {
        // Parents come before their children, so one pass places them all.
        places_.resize(joints_.size());
        for (size_t i = 0; i < joints_.size(); ++i) {
            const Joint& j = joints_[i];
            places_[i] = j.parent < 0 ? j.local : compose(places_[static_cast<size_t>(j.parent)], j.local);
        }
        placed_ = true;
    }
    return places_;
}

const Figure::Place& Figure::place(int joint) const {
    static const Place kObject{};
    const std::vector<Place>& all = places();
    // The reference may dangle once joints are added and places() resizes the cache.
    return joint < 0 || joint >= static_cast<int>(all.size()) ? kObject : all[static_cast<size_t>(joint)];
}

Figure::Place Figure::localPlaceOn(int joint, const Place& on) const {
    return compose(place(joint), on);
}

Figure::Place Figure::worldPlaceOn(int joint, const Place& on) const {
    const Place local = localPlaceOn(joint, on);
    const Transform& t = transform();
    // The object's transform is read on each call, so moving the object leaves the cache valid.
    return {t.transformPoint(local.position), t.rotation() * local.rotation};
}

}  // namespace fo
