#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "platform/core/Log.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsInternal.h"
#include "platform/physics/Rigidbody.h"

namespace fo {

namespace {
constexpr int kSettleSyncs = 30;     // a moving collider still for this many syncs may rejoin the still tree
constexpr int kSettleBatch = 8;      // rebuild the still tree once this many have settled...
constexpr int kSettleWait = 60;      // ...or when some have waited this many syncs
constexpr size_t kSettleShare = 16;  // ...and they are at least a sixteenth of the still ones
constexpr float kStillNearMargin = 1.f;  // metres around a query whose still colliders are kept
constexpr size_t kRayLaneLimit = 128;    // still colliders at most that rays test all of
}  // namespace

// ---- syncing poses ------------------------------------------------------------------------------

void Physics::syncTransforms() {
    dirty_ = true;
    sync();
}

namespace {
constexpr size_t kAhead = 4;
}

void Physics::syncAll() {
    dirty_ = true;
    fullNext_ = true;
    sync();
}

Bounds Physics::syncedBounds(const Collider& c) const {
    if (c.slot_ < 0 || static_cast<size_t>(c.slot_) >= entries_.size()) return {};
    const Entry& e = entries_[static_cast<size_t>(c.slot_)];
    return e.ref.get() == &c && e.alive && e.valid ? boxes_[static_cast<size_t>(c.slot_)] : Bounds{};
}

void Physics::sync() {
    dirty_ = false;
    // Nothing physics reads changed since the last look: no pose up any collider's tree, no
    // collider setting, no layer, no collider or body came or went.
    const Mark now = clocks();
    if (!structureDirty_ && !bodiesDirty_ && !fullNext_ && now == seen_) return;
    // Only poses moved: the colliders filed under the transforms that changed are all to read.
    const bool posesOnly = !structureDirty_ && !bodiesDirty_ && !fullNext_ &&
                           now.settings == seen_.settings && now.layers == seen_.layers;
    fullNext_ = false;
    seen_ = now;
    takeChanged();
    if (!posesOnly) clearChanged();
    bool rebuildStill = structureDirty_;
    if (structureDirty_) {
        compact();
        watchAll();
    }
    structureDirty_ = false;
    bool findBodies = bodiesDirty_;
    bodiesDirty_ = false;
    settling_ = 0;
    bool moved = false;  // some collider of the moving tree has a new box
    newlyMoving_.clear();
    if (posesOnly) {
        std::sort(changed_.begin(), changed_.end());
        for (int i : changed_) syncEntry(static_cast<size_t>(i), false, moved);
        // The moving colliders not read again kept still for one more sync.
        for (int i : movingSet_) {
            Entry& e = entries_[static_cast<size_t>(i)];
            if (!e.queued && e.alive && e.moving && ++e.stillSyncs >= kSettleSyncs) ++settling_;
        }
        clearChanged();
    } else {
        const size_t n = entries_.size();
        for (size_t i = 0; i < n; ++i) {
            // Colliders, objects and pose chains lie all over the heap: ask for them a few entries ahead.
            if (i + kAhead < n) {
                const Entry& next = entries_[i + kAhead];
                __builtin_prefetch(next.ref.get());
                __builtin_prefetch(next.owner);
                __builtin_prefetch(next.chain.data());
            }
            syncEntry(i, findBodies, moved);
        }
    }
    ++syncsSinceStillBuild_;
    // Settled colliders rejoin the still tree in batches worth building it again for: a few among
    // thousands of still ones wait in the moving tree, which costs little.
    const size_t stillCount = entries_.size() - std::min(entries_.size(), movingSet_.size());
    const bool worthIt = static_cast<size_t>(settling_) * kSettleShare >= stillCount;
    if (worthIt && (settling_ >= kSettleBatch || (settling_ > 0 && syncsSinceStillBuild_ >= kSettleWait)))
        rebuildStill = true;
    if (!rebuildStill && !moved) return;  // both trees still fit
    std::vector<int>& still = stillScratch_;
    std::vector<int>& moving = movingScratch_;
    still.clear();
    moving.clear();
    if (posesOnly && !rebuildStill) {
        // The moving tree holds what it held and what started moving now, in slot order.
        moving = movingSet_;
        moving.insert(moving.end(), newlyMoving_.begin(), newlyMoving_.end());
        std::sort(moving.begin(), moving.end());
    } else {
        for (size_t i = 0; i < entries_.size(); ++i) {
            Entry& e = entries_[i];
            if (!e.alive) continue;
            if (rebuildStill && e.moving && e.stillSyncs >= kSettleSyncs) e.moving = false;
            (e.moving ? moving : still).push_back(static_cast<int>(i));
        }
    }
    if (rebuildStill) {
        still_.build(boxes_, still);
        if (still.size() <= kRayLaneLimit)
            stillRays_.build(still, boxes_, kRayBoxMargin, entries_.size());
        else
            stillRays_.clear();
        syncsSinceStillBuild_ = 0;
        settling_ = 0;
    }
    // The moving tree is refitted while the same colliders keep moving, and rebuilt when they
    // change or its boxes have grown loose.
    if (rebuildStill || moving != movingSet_ || !moving_.refit(boxes_)) {
        moving_.build(boxes_, moving);
        std::swap(movingSet_, moving);
    }
}

void Physics::syncEntry(size_t i, bool findBodies, bool& moved) {
    Entry& e = entries_[i];
    if (!findBodies && keptStill(e)) {
        if (e.moving && ++e.stillSyncs >= kSettleSyncs) ++settling_;
        e.movedInPlace = false;
        return;
    }
    const bool fresh = e.fresh;
    const bool newBox = refresh(i, findBodies);
    if (!e.alive) return;
    if (!fresh && (e.movedInPlace || newBox)) {
        if (!e.moving) newlyMoving_.push_back(static_cast<int>(i));
        e.moving = true;  // the still tree skips it from now on
        e.stillSyncs = 0;
        moved = true;
    } else if (e.moving && ++e.stillSyncs >= kSettleSyncs) {
        ++settling_;
    }
    e.movedInPlace = false;
}

void Physics::queue(int slot) {
    Entry& e = entries_[static_cast<size_t>(slot)];
    if (e.queued) return;
    e.queued = true;
    changed_.push_back(slot);
}

void Physics::clearChanged() {
    for (int i : changed_)
        if (static_cast<size_t>(i) < entries_.size()) entries_[static_cast<size_t>(i)].queued = false;
    changed_.clear();
}

void Physics::takeChanged() {
    std::vector<const Transform*>& changedTransforms = Transform::changedWatched();
    for (const Transform* t : changedTransforms) {
        if (!t) continue;
        t->unqueue();
        // A collider filed here that no longer reads this transform leaves the list.
        std::vector<uint32_t>& w = t->watchers();
        for (size_t k = 0; k < w.size();) {
            const uint32_t slot = w[k];
            const bool reads = slot < entries_.size() && entries_[slot].alive &&
                               std::find(entries_[slot].chain.begin(), entries_[slot].chain.end(), t) !=
                                   entries_[slot].chain.end();
            if (!reads) {
                w[k] = w.back();
                w.pop_back();
                continue;
            }
            queue(static_cast<int>(slot));
            ++k;
        }
    }
    changedTransforms.clear();
}

void Physics::watchAll() {
    auto ancestors = [](const Entry& e, auto&& f) {
        if (const Collider* c = e.ref.get())
            for (const Transform* t = &c->object().transform(); t; t = t->parent()) f(t);
    };
    for (const Entry& e : entries_)
        if (e.alive) ancestors(e, [](const Transform* t) { t->watchers().clear(); });
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].alive)
            ancestors(entries_[i], [&](const Transform* t) {
                std::vector<uint32_t>& w = t->watchers();
                if (w.empty() || w.back() != i) w.push_back(static_cast<uint32_t>(i));
            });
}

void Physics::watchChain(int slot, const std::vector<const Transform*>& before) {
    for (const Transform* t : entries_[static_cast<size_t>(slot)].chain) {
        if (std::find(before.begin(), before.end(), t) != before.end()) continue;
        std::vector<uint32_t>& w = t->watchers();
        if (std::find(w.begin(), w.end(), static_cast<uint32_t>(slot)) == w.end())
            w.push_back(static_cast<uint32_t>(slot));
    }
}

// The quick look that most colliders pass: nothing of theirs changed since they were last read.
bool Physics::keptStill(Entry& e) {
    if (e.fresh || !e.alive) return false;
    const Collider* c = e.ref.get();
    if (!c) return false;
    for (const Transform* t : e.chain)
        if (t->poseStamp() > e.readAt) return false;
    if (c->isTrigger != e.trigger || c->object().layer != e.layerSet) return false;
    if (c->keepShapeSettings(e.settings)) return true;
    e.settingsKnown = false;  // the new settings are kept already; the read must still place it
    return false;
}

void Physics::compact() {
    ++structureVersion_;
    stillRays_.clear();  // its lanes name slots; the still tree is built again after this
    size_t w = 0;
    for (size_t r = 0; r < entries_.size(); ++r) {
        if (!entries_[r].alive || !entries_[r].ref) continue;
        if (w != r) {
            entries_[w] = std::move(entries_[r]);
            boxes_[w] = boxes_[r];
        }
        entries_[w].ref->slot_ = static_cast<int>(w);
        ++w;
    }
    entries_.resize(w);
    boxes_.resize(w);
}

bool Physics::placementChanged(Entry& e, const Collider& c) {
    // A transform that changed parent was stamped too, so unchanged stamps mean the same chain.
    bool moved = e.chain.empty();
    for (const Transform* t : e.chain)
        if (t->poseStamp() > e.readAt) {
            moved = true;
            break;
        }
    e.readAt = Transform::poseClock();
    bool changed = !c.keepShapeSettings(e.settings) || !e.settingsKnown;
    e.settingsKnown = true;
    if (!moved) return changed;
    // Compared by address only: a transform the chain held may be gone by now.
    std::vector<const Transform*>& before = chainScratch_;
    before.assign(e.chain.begin(), e.chain.end());
    e.chain.clear();
    for (const Transform* t = &c.object().transform(); t; t = t->parent()) {
        t->watch();
        e.chain.push_back(t);
    }
    if (e.chain != before && c.slot_ >= 0) watchChain(c.slot_, before);
    return true;
}

// The collider's volume from its object tree's poses, worked out in the order the transforms work
// it out themselves, so it comes out the same to the bit.
WorldShape Physics::placed(const Entry& e, const Collider& c) {
    const std::vector<const Transform*>& chain = e.chain;
    Vec3 centre = c.center;
    for (const Transform* t : chain)
        centre = t->localRotation() * centre.scaled(t->localScale()) + t->localPosition();
    Quat rotation = chain.back()->localRotation();
    Vec3 scale = chain.back()->localScale();
    for (size_t k = chain.size() - 1; k-- > 0;) {
        rotation = rotation * chain[k]->localRotation();
        scale = scale.scaled(chain[k]->localScale());
    }
    return c.shapeAt(centre, rotation, scale);
}

bool Physics::refresh(size_t i, bool findBody) {
    Entry& e = entries_[i];
    Collider* c = e.ref.get();
    if (!e.alive || !c) {
        if (e.alive || e.valid) ++passFlags_;
        e.alive = e.valid = false;
        return false;
    }
    SceneObject& o = c->object();
    // Most colliders keep still: nothing of theirs changed since the last read.
    const bool placeChanged = placementChanged(e, *c);
    if (!placeChanged && !e.fresh && !findBody && e.trigger == c->isTrigger && e.layerSet == o.layer)
        return false;
    e.owner = &o;
    if (e.trigger != c->isTrigger) ++passFlags_;
    e.trigger = c->isTrigger;
    e.layerSet = o.layer;
    e.layer = usableLayer(o.layer);
    if (e.layer != o.layer)
        c->warnOnce("layer " + std::to_string(o.layer) + " is outside 0 to 31; it counts as layer 0");
    if (findBody || e.fresh) {
        const void* body = c->attachedRigidbody();
        if (body != e.body) ++passFlags_;
        e.body = body;
    }
    if (!placeChanged && !e.fresh) return false;  // its shape and box still hold
    e.shape = placed(e, *c);
    Bounds b = e.shape.bounds();
    const bool valid = geom::finite(b.min) && geom::finite(b.max);
    if (valid != e.valid) ++passFlags_;
    e.valid = valid;
    if (!e.valid) {
        c->warnOnce("its size or place is not a number; it takes no part in physics");
        b = {};
    }
    const bool newBox = !(boxes_[i] == b);
    boxes_[i] = b;
    if (newBox) stillRays_.update(static_cast<int>(i), b);
    if (newBox && !e.passTouched) {
        e.passTouched = true;
        passTouched_.push_back(static_cast<int>(i));
    }
    if (e.fresh) {
        e.stepBox = b;
        e.fresh = false;
    }
    return newBox;
}

WorldShape Physics::shapeNow(const Collider& c) const {
    if (c.slot_ >= 0) {
        const Entry& e = entries_[c.slot_];
        if (e.alive && e.valid && !e.fresh && e.settingsKnown && !e.chain.empty() &&
            e.chain.front() == &c.object().transform()) {
            bool kept = true;
            for (const Transform* t : e.chain)
                if (t->poseStamp() > e.readAt) {
                    kept = false;
                    break;
                }
            Collider::ShapeSettings settings = e.settings;
            if (kept && c.keepShapeSettings(settings)) return e.shape;
        }
    }
    return c.worldShape();
}

Physics::Mark Physics::clocks() const {
    const uint64_t settings = Collider::Setting<bool>::clock() + Collider::Setting<Vec3>::clock() +
                              Collider::Setting<float>::clock() + Collider::Setting<int>::clock();
    return {Transform::watchedClock(), settings, decltype(SceneObject::layer)::clock(), true};
}

Physics::Mark Physics::mark() const {
    Mark m = clocks();
    m.synced = !dirty_ && !structureDirty_ && !bodiesDirty_ && m == seen_;
    return m;
}

void Physics::syncObject(SceneObject& o, const Mark& before) {
    syncObject(o);
    if (before.synced && !dirty_ && !structureDirty_ && !bodiesDirty_ && before == seen_) seen_ = clocks();
}

void Physics::syncObject(SceneObject& o) {
    if (dirty_) return;  // the next query re-reads everything anyway
    // An object's slots are read again after a change of the trees or the colliders; the list keeps
    // its room. Objects long gone leave their entries until there are many.
    if (treeSlots_.size() > kMaxTreeSlots) treeSlots_.clear();
    TreeSlots& kept = treeSlots_[&o];
    std::vector<int>& slots = kept.slots;
    if (!kept.read || kept.generation != SceneObject::treeGeneration || kept.version != structureVersion_) {
        kept.read = true;
        kept.generation = SceneObject::treeGeneration;
        kept.version = structureVersion_;
        slots.clear();
        static const ClassInfo& colliderClass = Collider::staticClass();
        o.visitMutable([&](SceneObject& x) {
            for (auto& comp : x.components())
                if (comp->classInfo().isA(colliderClass))
                    if (int slot = static_cast<Collider*>(comp.get())->slot_; slot >= 0)
                        slots.push_back(slot);
        });
    }
    for (int slot : slots) {
        Entry& e = entries_[slot];
        refresh(slot, false);
        e.movedInPlace = true;
        queue(slot);
        (e.moving ? moving_ : still_).grow(slot, boxes_[slot]);
    }
}

const std::vector<int>& Physics::stillAround(const Bounds& q) {
    // Every still collider whose box meets q is among those the walk meets for a box around q, in
    // the same order.
    for (StillNear& k : stillNear_)
        if (k.version == still_.version() && k.box.contains(q.min) && k.box.contains(q.max)) return k.items;
    StillNear& k = stillNear_[stillNearNext_];
    stillNearNext_ = (stillNearNext_ + 1) % static_cast<int>(std::size(stillNear_));
    k.box = q.expanded(kStillNearMargin);
    k.items.clear();
    still_.overlap(k.box, [&](int i) { k.items.push_back(i); });
    k.version = still_.version();
    return k.items;
}

}  // namespace fo
