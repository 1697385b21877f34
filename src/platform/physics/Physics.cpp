/*
 * Registers colliders and rigid bodies, holds the layer matrix and ends contacts when a side
 * leaves. A collider's slot_ indexes both entries_ and boxes_, so the two grow together. Adding or
 * removing one only sets dirty flags and raises structureVersion_; the next sync drops dead
 * entries, renumbers the slots and rebuilds the trees.
 */
#include "platform/physics/Physics.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "platform/core/Log.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsInternal.h"
#include "platform/physics/Rigidbody.h"

namespace fo {

FO_DEFINE_RECORD(RaycastHit, FO_FIELD(collider), FO_FIELD(point), FO_FIELD(normal), FO_FIELD(distance))

void Physics::install(Engine& engine) {
    engine.removeSystem(this);
    engine.addSystem(this);
    gravity = {0, -9.81f, 0};
    queriesHitTriggers = true;
    std::fill(std::begin(ignore_), std::end(ignore_), 0u);
    contacts_.clear();
    // Live colliders stay registered through an install; only entries whose collider is gone are
    // marked dead, for the next sync to drop.
    for (auto& e : entries_)
        if (!e.ref) e.alive = false;
    std::erase_if(bodies_, [](const Ref<Rigidbody>& b) { return !b; });
    dirty_ = structureDirty_ = bodiesDirty_ = true;
    ++structureVersion_;
}

// ---- registry -----------------------------------------------------------------------------------

void Physics::add(Collider& c) {
    if (c.slot_ >= 0) return;
    Entry e;
    e.ref = Ref<Collider>(&c);
    // Ids only rise, so the lower of two belongs to the collider added earlier, while slots are
    // renumbered. That is why contacts are keyed by id.
    e.id = c.id_ = ++nextId_;
    e.controller = dynamic_cast<CharacterController*>(&c) != nullptr;
    c.slot_ = static_cast<int>(entries_.size());
    entries_.push_back(std::move(e));
    boxes_.push_back({});
    dirty_ = structureDirty_ = true;
    ++structureVersion_;
}

void Physics::remove(Collider& c) {
    if (c.slot_ < 0) return;
    Entry& e = entries_[c.slot_];
    // The entry stays as a dead placeholder, because erasing it here would shift the slots of all
    // later colliders.
    e.alive = false;
    e.ref.reset();
    c.slot_ = -1;
    dirty_ = structureDirty_ = true;
    ++structureVersion_;
    // Ended contacts leave the map before any handler runs: a handler may disable another
    // collider, which comes back into this method and erases from contacts_.
    std::vector<Contact> ended;
    for (auto it = contacts_.begin(); it != contacts_.end();) {
        if (it->first.first == c.id_ || it->first.second == c.id_) {
            ended.push_back(std::move(it->second));
            it = contacts_.erase(it);
        } else {
            ++it;
        }
    }
    // The other side hears of it now, while this collider still exists.
    for (auto& k : ended) deliverExit(k);
}

void Physics::addBody(Rigidbody& b) {
    bodies_.push_back(Ref<Rigidbody>(&b));
    bodiesDirty_ = dirty_ = true;
}

void Physics::removeBody(Rigidbody& b) {
    std::erase_if(bodies_, [&](const Ref<Rigidbody>& r) { return !r || r.get() == &b; });
    bodiesDirty_ = dirty_ = true;
}

size_t Physics::colliderCount() const {
    return static_cast<size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.alive; }));
}

// ---- layers -------------------------------------------------------------------------------------

void Physics::ignoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        Log::line("ignoreLayerCollision(" + std::to_string(a) + ", " + std::to_string(b) +
                  ") ignored: layers are 0 to 31");
        return;
    }
    if (ignore) {
        // Both rows are written because layersTouch reads only one. Ignoring 3 and 5 sets bit 5 in
        // ignore_[3] and bit 3 in ignore_[5].
        ignore_[a] |= layerBit(b);
        ignore_[b] |= layerBit(a);
    } else {
        ignore_[a] &= ~layerBit(b);
        ignore_[b] &= ~layerBit(a);
    }
}

bool Physics::getIgnoreLayerCollision(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        Log::line("getIgnoreLayerCollision(" + std::to_string(a) + ", " + std::to_string(b) +
                  "): layers are 0 to 31");
        return false;
    }
    return !layersTouch(a, b);
}

void Physics::sceneUnloading(Engine&, Scene& scene) {
    // A scene going away ends its contacts silently.
    std::erase_if(contacts_, [&](const auto& kv) {
        const Contact& c = kv.second;
        return !c.a || !c.b || &c.a->object().scene() == &scene || &c.b->object().scene() == &scene;
    });
}

}  // namespace fo
