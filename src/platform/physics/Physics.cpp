/*
 * Keeps a registry of enabled colliders, caches where each one stands in the world, and answers
 * rays, sphere queries, sliding moves and trigger contacts from that cache. A collider has an
 * entry and a box under one slot number; one tree serves those at rest and another those in
 * motion, and sync brings all of it up to date before a search. The fixed step syncs, moves the
 * bodies, then looks for trigger pairs. Compacting changes slots, while an id holds as long as its
 * collider stays registered, so contacts are keyed by id.
 */
#include "platform/physics/Physics.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "platform/core/Log.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Rigidbody.h"

namespace fo {

FO_DEFINE_RECORD(RaycastHit, FO_FIELD(collider), FO_FIELD(point), FO_FIELD(normal), FO_FIELD(distance))

namespace {
constexpr int kMaxSubsteps = 64;
constexpr int kSettleSyncs = 30;  // a moving collider still for this many syncs may rejoin the still tree
constexpr int kSettleBatch = 8;   // rebuild the still tree once this many have settled...
constexpr int kSettleWait = 60;   // ...or when some have waited this many syncs
constexpr int kPushIterations = 4;
constexpr float kRayBoxMargin = 1e-3f;   // metres
constexpr float kStillNearMargin = 1.f;  // metres around a query whose still colliders are kept
constexpr size_t kRayLaneLimit = 128;    // still colliders at most that rays test all of

// Keeps the shift in layerBit within 32 bits; a layer of 40 or -1 becomes 0.
int usableLayer(int layer) {
    return layer >= 0 && layer < 32 ? layer : 0;
}
uint32_t layerBit(int layer) {
    return 1u << layer;
}

std::string vecText(const Vec3& v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}
}  // namespace

void Physics::install(Engine& engine) {
    // Taking itself off first keeps a repeated install from adding the system twice.
    engine.removeSystem(this);
    engine.addSystem(this);
    gravity = {0, -9.81f, 0};
    queriesHitTriggers = true;
    std::fill(std::begin(ignore_), std::end(ignore_), 0u);
    contacts_.clear();
    // Colliders that still exist stay registered. Those that are gone are only marked here, and
    // compact drops them at the next sync.
    for (auto& e : entries_)
        if (!e.ref) e.alive = false;
    std::erase_if(bodies_, [](const Ref<Rigidbody>& b) { return !b; });
    dirty_ = structureDirty_ = bodiesDirty_ = true;
    ++structureVersion_;
}

// ---- registry -----------------------------------------------------------------------------------

void Physics::add(Collider& c) {
    // A slot of 0 or more means it is registered already, so a second add changes nothing.
    if (c.slot_ >= 0) return;
    Entry e;
    e.ref = Ref<Collider>(&c);
    // Ids only grow, so comparing two of them tells which collider was enabled first. One that is
    // disabled and enabled again gets a new id.
    e.id = c.id_ = ++nextId_;
    e.controller = dynamic_cast<CharacterController*>(&c) != nullptr;
    c.slot_ = static_cast<int>(entries_.size());
    entries_.push_back(std::move(e));
    // boxes_ runs parallel to entries_, so the two must grow, shrink and be reordered together.
    boxes_.push_back({});
    dirty_ = structureDirty_ = true;
    ++structureVersion_;
}

void Physics::remove(Collider& c) {
    if (c.slot_ < 0) return;
    Entry& e = entries_[c.slot_];
    // The entry is emptied but left in place, because the trees and lists name colliders by slot.
    // Erasing it now would shift the slots after it; compact does that when the trees are due to
    // be rebuilt.
    e.alive = false;
    e.ref.reset();
    c.slot_ = -1;
    dirty_ = structureDirty_ = true;
    ++structureVersion_;
    std::vector<Contact> ended;
    for (auto it = contacts_.begin(); it != contacts_.end();) {
        if (it->first.first == c.id_ || it->first.second == c.id_) {
            // Ended contacts leave the table before any hook runs, since a hook may remove another
            // collider and change contacts_ in the middle of this loop.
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

// ---- syncing poses ------------------------------------------------------------------------------

void Physics::syncTransforms() {
    // Setting dirty_ makes sync run, but unchanged clocks still let it return early.
    dirty_ = true;
    sync();
}

namespace {
constexpr size_t kAhead = 4;
}

void Physics::sync() {
    dirty_ = false;
    // Nothing physics reads changed since the last look: no pose up any collider's tree, no
    // collider setting, no layer, no collider or body came or went.
    const Mark now = clocks();
    if (!structureDirty_ && !bodiesDirty_ && now == seen_) return;
    // The clocks were read before the pass, so a change made while it runs is still noticed next
    // time.
    seen_ = now;
    bool rebuildStill = structureDirty_;
    if (structureDirty_) compact();
    structureDirty_ = false;
    bool findBodies = bodiesDirty_;
    bodiesDirty_ = false;
    settling_ = 0;
    bool moved = false;  // some collider of the moving tree has a new box
    const size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
        // Colliders, objects and pose chains lie all over the heap: ask for them a few entries ahead.
        if (i + kAhead < n) {
            const Entry& next = entries_[i + kAhead];
            __builtin_prefetch(next.ref.get());
            __builtin_prefetch(next.owner);
            __builtin_prefetch(next.chain.data());
        }
        Entry& e = entries_[i];
        // When bodies came or went, even a still collider must go through refresh to look for its
        // body again.
        if (!findBodies && keptStill(e)) {
            if (e.moving && ++e.stillSyncs >= kSettleSyncs) ++settling_;
            e.movedInPlace = false;
            continue;
        }
        // refresh clears the flag, so it is saved first. A new collider is not counted as moving;
        // the rebuild its arrival causes puts it in the still tree.
        bool fresh = e.fresh;
        bool newBox = refresh(i, findBodies);
        if (!e.alive) continue;
        // movedInPlace covers colliders that syncObject has already refreshed: their boxes compare
        // equal by now although they moved since the last sync.
        if (!fresh && (e.movedInPlace || newBox)) {
            e.moving = true;  // the still tree skips it from now on
            e.stillSyncs = 0;
            moved = true;
        } else if (e.moving && ++e.stillSyncs >= kSettleSyncs) {
            ++settling_;
        }
        e.movedInPlace = false;
    }
    ++syncsSinceStillBuild_;
    // Rebuilding for each collider that comes to rest would be costly, so they are gathered: eight
    // at once, or fewer after 60 syncs without a build.
    if (settling_ >= kSettleBatch || (settling_ > 0 && syncsSinceStillBuild_ >= kSettleWait))
        rebuildStill = true;
    if (!rebuildStill && !moved) return;  // both trees still fit
    std::vector<int>& still = stillScratch_;
    std::vector<int>& moving = movingScratch_;
    still.clear();
    moving.clear();
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (!e.alive) continue;
        // A collider changes back only together with a still rebuild. Otherwise it would leave the
        // moving tree while the still tree held an outdated box for it.
        if (rebuildStill && e.moving && e.stillSyncs >= kSettleSyncs) e.moving = false;
        (e.moving ? moving : still).push_back(static_cast<int>(i));
    }
    if (rebuildStill) {
        still_.build(boxes_, still);
        // Up to 128 still colliders are also laid out in lanes for rays; above that the lanes are
        // cleared and raycast walks the still tree.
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
        // Swapping keeps both buffers' memory for the next sync.
        std::swap(movingSet_, moving);
    }
}

// The quick look that most colliders pass: nothing of theirs changed since they were last read.
bool Physics::keptStill(Entry& e) {
    if (e.fresh || !e.alive) return false;
    const Collider* c = e.ref.get();
    if (!c) return false;
    // A pose stamped after the last read, on the object or on a parent above it, moves the
    // collider too.
    for (const Transform* t : e.chain)
        if (t->poseStamp() > e.readAt) return false;
    if (c->isTrigger != e.trigger || c->object().layer != e.layerSet) return false;
    if (c->keepShapeSettings(e.settings)) return true;
    e.settingsKnown = false;  // the new settings are kept already; the read must still place it
    return false;
}

// Closes the gaps left by removed colliders and gives the rest new slots in their old order. With
// slots 0, 1, 2 and slot 1 removed, the collider in slot 2 moves to 1. The version goes up because
// lists of slots saved elsewhere no longer fit.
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
        // The collider's own slot must follow its entry, or a later remove would empty another
        // collider's entry.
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
    // keepShapeSettings stands first so that it runs whatever settingsKnown says, as it also
    // stores the new values. settingsKnown is false when keptStill has stored them already, which
    // still has to count as a change.
    bool changed = !c.keepShapeSettings(e.settings) || !e.settingsKnown;
    e.settingsKnown = true;
    if (!moved) return changed;
    // The chain is gathered again from the object up to its root, since a stamp may mean a new
    // parent.
    e.chain.clear();
    for (const Transform* t = &c.object().transform(); t; t = t->parent()) {
        t->watch();
        e.chain.push_back(t);
    }
    return true;
}

// The collider's volume from its object tree's poses, worked out in the order the transforms work
// it out themselves, so it comes out the same to the bit.
WorldShape Physics::placed(const Entry& e, const Collider& c) {
    const std::vector<const Transform*>& chain = e.chain;
    Vec3 centre = c.center;
    // The centre climbs from the object to the root. A centre of 0 on a child at x = 1, under a
    // parent at x = 10 with scale 2, becomes 1 and then 1 * 2 + 10 = 12.
    for (const Transform* t : chain)
        centre = t->localRotation() * centre.scaled(t->localScale()) + t->localPosition();
    Quat rotation = chain.back()->localRotation();
    Vec3 scale = chain.back()->localScale();
    // Rotation and scale go the other way, from the root down. The test lowers k before use, so a
    // chain of one transform skips the loop and the unsigned index does not wrap.
    for (size_t k = chain.size() - 1; k-- > 0;) {
        rotation = rotation * chain[k]->localRotation();
        scale = scale.scaled(chain[k]->localScale());
    }
    return c.shapeAt(centre, rotation, scale);
}

// Reads one collider again and stores its shape and box, doing as little as the changes call for.
// The answer is true only when the box differs from the stored one, not for a new layer or trigger
// setting.
bool Physics::refresh(size_t i, bool findBody) {
    Entry& e = entries_[i];
    Collider* c = e.ref.get();
    if (!e.alive || !c) {
        // passFlags_ goes up when something that triggerPass keeps lists of has changed: validity,
        // being a trigger, or the body. The pass then makes those lists again.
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
        // Finding the body means a search up the parents, so it is done only for new colliders or
        // when bodies came or went.
        const void* body = c->attachedRigidbody();
        if (body != e.body) ++passFlags_;
        e.body = body;
    }
    if (!placeChanged && !e.fresh) return false;  // its shape and box still hold
    e.shape = placed(e, *c);
    Bounds b = e.shape.bounds();
    // One infinite or NaN corner would spoil the trees and every comparison of boxes, so such a
    // collider gets a zero box and is skipped through its valid flag.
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
    // The flag keeps a slot from being listed twice, however often its box changes between two
    // trigger passes.
    if (newBox && !e.passTouched) {
        e.passTouched = true;
        passTouched_.push_back(static_cast<int>(i));
    }
    if (e.fresh) {
        // The first box is also taken as the one of the previous pass, so appearing does not count
        // as moving.
        e.stepBox = b;
        e.fresh = false;
    }
    return newBox;
}

// Gives the stored shape when no pose in the chain and no setting changed since it was read, and
// works the shape out anew otherwise. A caller therefore gets the current shape without a full
// sync.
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
            // keepShapeSettings overwrites what it is given, so a copy is compared; writing to the
            // entry would hide the change from the next sync.
            Collider::ShapeSettings settings = e.settings;
            if (kept && c.keepShapeSettings(settings)) return e.shape;
        }
    }
    return c.worldShape();
}

Physics::Mark Physics::clocks() const {
    return {Transform::watchedClock(), Collider::Setting<bool>::clock(),
            decltype(SceneObject::layer)::clock(), true};
}

Physics::Mark Physics::mark() const {
    Mark m = clocks();
    // True only if nothing is waiting to be synced, so that syncObject can tell its own change
    // from others.
    m.synced = !dirty_ && !structureDirty_ && !bodiesDirty_ && m == seen_;
    return m;
}

void Physics::syncObject(SceneObject& o, const Mark& before) {
    syncObject(o);
    // If all was in step before the move, only this object's change lies between the two clock
    // readings, and it has just been read. Moving seen_ forward spares the next query a full pass;
    // with other changes pending, that would lose them.
    if (before.synced && !dirty_ && !structureDirty_ && !bodiesDirty_ && before == seen_) seen_ = clocks();
}

void Physics::syncObject(SceneObject& o) {
    if (dirty_) return;  // the next query re-reads everything anyway
    // The slots found for each object tree are kept until any tree or the registry changes, as
    // either can make them wrong.
    if (treeSlotsGeneration_ != SceneObject::treeGeneration || treeSlotsVersion_ != structureVersion_) {
        treeSlots_.clear();
        treeSlotsGeneration_ = SceneObject::treeGeneration;
        treeSlotsVersion_ = structureVersion_;
    }
    auto [it, fresh] = treeSlots_.try_emplace(&o);
    std::vector<int>& slots = it->second;
    if (fresh) {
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
        // The box is stored now, so the next sync would see no difference. This flag tells it that
        // the collider moved.
        e.movedInPlace = true;
        (e.moving ? moving_ : still_).grow(slot, boxes_[slot]);
    }
}

const std::vector<int>& Physics::stillAround(const Bounds& q) {
    // Every still collider whose box meets q is among those the walk meets for a box around q, in
    // the same order.
    for (StillNear& k : stillNear_)
        if (k.version == still_.version() && k.box.contains(q.min) && k.box.contains(q.max)) return k.items;
    // The kept lists are replaced in turn. The new one covers a box 1 metre wider on each side, so
    // a query that shifts a little can use it again.
    StillNear& k = stillNear_[stillNearNext_];
    stillNearNext_ = (stillNearNext_ + 1) % static_cast<int>(std::size(stillNear_));
    k.box = q.expanded(kStillNearMargin);
    k.items.clear();
    still_.overlap(k.box, [&](int i) { k.items.push_back(i); });
    k.version = still_.version();
    return k.items;
}

// ---- queries ------------------------------------------------------------------------------------

bool Physics::raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggers triggers) {
    // Cleared first, so a miss does not leave an earlier hit behind.
    hit = RaycastHit{};
    if (!geom::finite(origin) || !geom::finite(direction) || std::isnan(maxDistance) || maxDistance < 0) {
        Log::line("ray cast ignored: origin " + vecText(origin) + ", direction " + vecText(direction) +
                  ", distance " + std::to_string(maxDistance) + " is not a usable ray");
        return false;
    }
    float len = direction.magnitude();
    if (len < 1e-6f) {
        Log::line("ray cast ignored: the direction has zero length");
        return false;
    }
    ensureSynced();
    // With a unit direction, distances come out in world units: (0, 0, 5) and (0, 0, 1) give the
    // same hit.
    Vec3 dir = direction / len;
    bool withTriggers = wantsTriggers(triggers);
    int best = -1;
    float bestT = maxDistance;
    Vec3 bestNormal;
    const geom::RaySlabs slabs(origin, geom::inverseDirection(dir));
    // Lowering maxT on a hit shortens the ray for the colliders tested afterwards, so farther ones
    // drop out early.
    auto test = [&](int i, float& maxT) {
        const Entry& e = entries_[i];
        if (!e.alive || !e.valid || !(layerBit(e.layer) & static_cast<uint32_t>(layerMask))) return;
        if (e.trigger && !withTriggers) return;
        float t;
        // Its own box first, a little larger so rounding never turns a grazing hit away.
        if (!geom::rayBoxGrown(slabs, boxes_[i], kRayBoxMargin, maxT, t)) return;
        Vec3 n;
        if (!geom::raycast(e.shape, origin, dir, maxT, t, n)) return;
        // At equal distance the collider enabled first wins, so the result does not depend on the
        // order in which the trees are walked.
        if (best >= 0 && t == bestT && e.id > entries_[best].id) return;
        best = i;
        bestT = maxT = t;
        bestNormal = n;
    };
    auto stillTest = [&](int i, float& maxT) {
        // A collider that began to move stays in the still tree until that is rebuilt. It is
        // skipped here because the moving tree holds it as well.
        if (!entries_[i].moving) test(i, maxT);
    };
    // Every still box the lanes pass, the test passes again on its own: the result is the
    // nearest hit of all still colliders, whichever way they are looked through.
    if (stillRays_.on())
        stillRays_.ray(slabs, bestT, stillTest);
    else
        still_.ray(slabs, bestT, stillTest);
    moving_.ray(slabs, bestT, test);
    if (best < 0) return false;
    hit.collider = entries_[best].ref;
    hit.distance = bestT;
    hit.point = origin + dir * bestT;
    hit.normal = bestNormal;
    return true;
}

bool Physics::raycast(const Vec3& origin, const Vec3& direction, float maxDistance, int layerMask,
                      QueryTriggers triggers) {
    RaycastHit hit;
    return raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

std::vector<Collider*> Physics::overlapSphere(const Vec3& center, float radius, int layerMask,
                                              QueryTriggers triggers) {
    std::vector<Collider*> out;
    // Written as a negated comparison so that a NaN radius is refused along with negative ones.
    if (!geom::finite(center) || !(radius >= 0) || !std::isfinite(radius)) {
        Log::line("overlapSphere ignored: centre " + vecText(center) + ", radius " + std::to_string(radius) +
                  " is not a usable sphere");
        return out;
    }
    ensureSynced();
    bool withTriggers = wantsTriggers(triggers);
    std::vector<int> found;
    overlapping(Bounds::around(center, {radius, radius, radius}), [&](int i) {
        const Entry& e = entries_[i];
        if (!e.alive || !e.valid || !(layerBit(e.layer) & static_cast<uint32_t>(layerMask))) return;
        if (e.trigger && !withTriggers) return;
        // A centre inside the shape is its own closest point, at distance 0, so even a radius of 0
        // finds that collider.
        if ((geom::closestPoint(e.shape, center) - center).sqrMagnitude() <= radius * radius)
            found.push_back(i);
    });
    // Tree order can change from sync to sync, so the results are put in the order the colliders
    // were enabled.
    std::sort(found.begin(), found.end(), [&](int a, int b) { return entries_[a].id < entries_[b].id; });
    for (int i : found) out.push_back(entries_[i].ref.get());
    return out;
}

// ---- layers -------------------------------------------------------------------------------------

void Physics::ignoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        Log::line("ignoreLayerCollision(" + std::to_string(a) + ", " + std::to_string(b) +
                  ") ignored: layers are 0 to 31");
        return;
    }
    if (ignore) {
        // Both rows are written, so the answer is the same whichever layer is asked about first.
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

// ---- moving things ------------------------------------------------------------------------------

Vec3 Physics::slide(std::vector<WorldShape>& shapes, const Vec3& delta, const SceneObject& self,
                    const std::function<void(const Vec3&)>& onContact) {
    // Moves the shapes together in small steps and pushes them out of solid colliders after each
    // one. The caller's shapes end at their final place, and the returned total is delta as
    // changed by pushes and sliding.
    ensureSynced();
    Bounds sweep = Bounds::empty();
    float reach = kInfinity;
    for (const WorldShape& s : shapes) {
        Bounds b = s.bounds();
        sweep.encapsulate(b);
        // The box covers start and end, so colliders along the straight path are gathered once
        // rather than at each step.
        sweep.encapsulate({b.min + delta, b.max + delta});
        reach = std::min(
            reach, s.type == WorldShape::Type::Round ? s.radius : std::min({s.half.x, s.half.y, s.half.z}));
    }
    sweep = sweep.expanded(0.01f);
    int layer = usableLayer(self.layer);
    const Transform& selfTransform = self.transform();
    // The list is borrowed for the call, so a slide started from onContact gets one of its own.
    std::vector<int> near = std::move(nearScratch_);
    near.clear();
    auto consider = [&](int i) {
        const Entry& e = entries_[i];
        if (!e.alive || !e.valid || e.trigger || !layersTouch(layer, e.layer) || !sweep.intersects(boxes_[i]))
            return;
        // Skips the mover's own colliders and those of its children, which would otherwise block
        // it.
        if (e.ref->transform().isChildOf(&selfTransform)) return;
        near.push_back(i);
    };
    overlappingKept(sweep, consider);
    // A shape with no thickness would make the step length zero and the division below fail.
    reach = std::max(reach, 0.01f);
    // A step is at most half the thinnest reach, so the shapes do not jump over a wall. A move of
    // 2 with radius 0.5 takes 2 / 0.25 = 8 steps; the cap of 64 lets very long moves take longer
    // steps.
    int n = std::clamp(static_cast<int>(std::ceil(delta.magnitude() / (0.5f * reach))), 1, kMaxSubsteps);
    Vec3 step = delta / static_cast<float>(n);
    Vec3 total;
    for (int k = 0; k < n; ++k) {
        for (WorldShape& s : shapes) s.translate(step);
        total += step;
        // A push out of one collider may lead into another, so it is tried up to four times,
        // stopping once nothing overlaps.
        for (int iter = 0; iter < kPushIterations && !near.empty(); ++iter) {
            bool pushed = false;
            for (WorldShape& s : shapes)
                for (int i : near) {
                    Vec3 normal;
                    float depth;
                    if (!geom::penetration(s, entries_[i].shape, normal, depth)) continue;
                    Vec3 push = normal * depth;
                    // One shape's push moves them all, which keeps the shapes of a compound body
                    // in place relative to each other.
                    for (WorldShape& t : shapes) t.translate(push);
                    total += push;
                    pushed = true;
                    onContact(normal);
                    // Takes the part that runs into the surface out of the steps to come. A step
                    // of (1, -1, 0) on ground with normal (0, 1, 0) becomes (1, 0, 0), which
                    // slides along it.
                    if (float into = step.dot(normal); into < 0) step -= normal * into;
                }
            if (!pushed) break;
        }
    }
    nearScratch_ = std::move(near);
    return total;
}

void Physics::moveBody(Rigidbody& b, const Vec3& delta) {
    std::vector<WorldShape> shapes;
    // Gathers the body's solid colliders, those on child objects included. The check of
    // attachedRigidbody leaves out colliders that belong to a body further down.
    b.object().visitMutable([&](SceneObject& x) {
        if (!x.isLive()) return;
        for (auto& comp : x.components())
            if (auto* c = dynamic_cast<Collider*>(comp.get()); c && c->slot_ >= 0 && !c->isTrigger &&
                                                               entries_[c->slot_].valid &&
                                                               c->attachedRigidbody() == &b)
                shapes.push_back(entries_[c->slot_].shape);
    });
    Vec3 moved = delta;
    // A body without solid colliders takes the whole delta and is stopped by nothing.
    if (!shapes.empty())
        moved = slide(shapes, delta, b.object(), [&](const Vec3& n) {
            if (float into = b.velocity.dot(n); into < 0) b.velocity -= n * into;
        });
    Transform& t = b.transform();
    // The mark must be taken before setPosition, which moves the pose clock; syncObject needs to
    // know whether all was in step beforehand.
    const Mark before = mark();
    t.setPosition(t.position() + moved);
    syncObject(b.object(), before);
}

void Physics::integrateBodies(float dt) {
    if (dt <= 0) return;
    std::erase_if(bodies_, [](const Ref<Rigidbody>& b) { return !b; });
    // Works on a copy, because a step may add or remove bodies and so change bodies_ during the
    // loop. Each reference is checked again, as its body may be gone by its turn.
    std::vector<Ref<Rigidbody>> bodies = bodies_;
    for (auto& r : bodies)
        if (Rigidbody* b = r.get(); b && b->isActiveAndEnabled()) b->step(dt, gravity);
}

// ---- the physics step and trigger contacts ------------------------------------------------------

void Physics::fixedStep(Engine& engine) {
    // Bodies move against poses read afresh, and the trigger pass comes last so that it sees where
    // they ended up.
    dirty_ = true;
    ensureSynced();
    integrateBodies(engine.clock().deltaTime);
    triggerPass();
}

bool Physics::mayTouch(const Entry& a, const Entry& b) const {
    if (!a.alive || !b.alive || !a.valid || !b.valid || (!a.trigger && !b.trigger)) return false;
    // Two colliders without a body both hold null, so the body must be set before it can count as
    // shared.
    if (a.owner == b.owner || (a.body && a.body == b.body) || !layersTouch(a.layer, b.layer)) return false;
    const Transform& ta = a.ref->transform();
    const Transform& tb = b.ref->transform();
    // Colliders on an object and on one of its parents do not trigger each other.
    return !ta.isChildOf(&tb) && !tb.isChildOf(&ta);
}

// Finds the trigger pairs that began, lasted or ended since the previous pass, then tells the
// components. mover marks, by slot, the colliders that may have moved, so pairs with none in them
// need no search.
void Physics::triggerPass() {
    const size_t n = entries_.size();
    std::vector<char>& mover = moverScratch_;
    std::vector<int>& movers = passMovers_;
    movers.clear();
    // Each pass compares each collider's box with where it was at the pass before.
    if (passStructure_ != structureVersion_) {
        // Slots may have been renumbered, so marks and lists from the last pass are dropped and
        // all entries are read.
        mover.assign(n, 0);
        passSteady_.clear();
        passTriggers_ = 0;
        for (size_t i = 0; i < n; ++i) {
            Entry& e = entries_[i];
            e.passTouched = false;
            if (!e.alive || !e.valid) {
                e.stepBox = boxes_[i];
                continue;
            }
            if (e.controller || e.body) passSteady_.push_back(static_cast<int>(i));
            if (e.controller || e.body || !(boxes_[i] == e.stepBox)) {
                mover[i] = 1;
                movers.push_back(static_cast<int>(i));
                e.stepBox = boxes_[i];
            }
            if (e.trigger) ++passTriggers_;
        }
        passTouched_.clear();
        passStructure_ = structureVersion_;
        passFlagsSeen_ = passFlags_;
    } else {
        // The same colliders as at the last pass: only those whose box changed since can have
        // moved, besides controllers and bodies, which always count as moving.
        if (passFlagsSeen_ != passFlags_) {
            passSteady_.clear();
            passTriggers_ = 0;
            for (size_t i = 0; i < n; ++i) {
                const Entry& e = entries_[i];
                if (!e.alive || !e.valid) continue;
                if (e.controller || e.body) passSteady_.push_back(static_cast<int>(i));
                if (e.trigger) ++passTriggers_;
            }
            passFlagsSeen_ = passFlags_;
        }
        for (int i : passSteady_) {
            // The marks are all zero at this point, because each pass clears the ones it set.
            mover[i] = 1;
            movers.push_back(i);
        }
        bool extra = false;
        for (int i : passTouched_) {
            Entry& e = entries_[i];
            e.passTouched = false;
            if (e.alive && e.valid && !mover[i] && !(boxes_[i] == e.stepBox)) {
                mover[i] = 1;
                movers.push_back(i);
                extra = true;
            }
            e.stepBox = boxes_[i];
        }
        passTouched_.clear();
        // The added slots come after the steady ones, so sorting brings the movers back to slot
        // order, as in the full pass above.
        if (extra) std::sort(movers.begin(), movers.end());
    }
    const size_t triggers = passTriggers_;
    std::vector<Key> stays, enters;
    // Contacts that had been entered are noted before new ones are added, so a pair hears its
    // enter in one pass and its first stay in the next.
    for (auto& [key, c] : contacts_) {
        c.seen = false;
        if (c.entered()) stays.push_back(key);
    }
    auto meet = [&](int i, int j) {
        const Entry& a = entries_[i];
        const Entry& b = entries_[j];
        if (!boxes_[i].intersects(boxes_[j]) || !mayTouch(a, b) || !geom::overlaps(a.shape, b.shape)) return;
        bool aFirst = a.id < b.id;
        // With the smaller id first, a pair has one key whichever side finds it: ids 7 and 3 give
        // (3, 7) both ways.
        auto [it, fresh] = contacts_.try_emplace(aFirst ? Key{a.id, b.id} : Key{b.id, a.id});
        if (fresh) {
            it->second.a = aFirst ? a.ref : b.ref;
            it->second.b = aFirst ? b.ref : a.ref;
            enters.push_back(it->first);
        }
        it->second.seen = true;
    };
    // Every pair that may start or keep a contact has a mover and a trigger in it: the pairs are
    // looked for around whichever of the two kinds is fewer, each pair once.
    if (triggers < movers.size()) {
        for (size_t t = 0; t < n; ++t) {
            const Entry& e = entries_[t];
            if (!e.alive || !e.valid || !e.trigger) continue;
            const int ti = static_cast<int>(t);
            overlapping(boxes_[t], [&](int j) {
                // Leaves out the trigger itself and pairs in which neither moved. Two triggers
                // find each other from both sides, so only the one with the lower slot takes the
                // pair.
                if (j == ti || (!mover[t] && !mover[j]) || (entries_[j].trigger && j < ti)) return;
                meet(ti, j);
            });
        }
    } else {
        for (int mi : movers) {
            overlappingKept(boxes_[mi], [&](int j) {
                // Two movers would meet twice, so the pair is taken from the lower slot.
                if (j == mi || (mover[j] && j < mi)) return;
                meet(mi, j);
            });
        }
    }
    // New contacts start in the order their colliders were enabled, however the pairs were found.
    std::sort(enters.begin(), enters.end());
    // Contacts between two colliders that stayed put still hold unless a setting changed.
    std::vector<Contact> exits;
    for (auto it = contacts_.begin(); it != contacts_.end();) {
        Contact& c = it->second;
        Collider* a = c.a.get();
        Collider* b = c.b.get();
        // The search looked only at pairs with a mover, so an unseen contact between two resting
        // colliders is tested here. Without this it would end although nothing moved.
        if (!c.seen && a && b && a->slot_ >= 0 && b->slot_ >= 0 && !mover[a->slot_] && !mover[b->slot_]) {
            const Entry& ea = entries_[a->slot_];
            const Entry& eb = entries_[b->slot_];
            c.seen = mayTouch(ea, eb) && geom::overlaps(ea.shape, eb.shape);
        }
        if (c.seen) {
            ++it;
        } else {
            exits.push_back(std::move(c));
            it = contacts_.erase(it);
        }
    }
    // Clears only the marks that were set, which leaves the array zeroed for the next pass.
    for (int i : movers) mover[i] = 0;

    // Hooks run after the table is complete, since they may change it. Exits come first, then
    // enters, then stays.
    for (auto& c : exits) deliverExit(c);
    for (const Key& key : enters) deliverEnter(key);
    for (const Key& key : stays) deliverStay(key);
}

void Physics::deliver(void (Component::*hook)(Collider&), const char* hookName, const Ref<Collider>& self,
                      const Ref<Collider>& other) {
    Collider* s = self.get();
    if (!s || !other || !Engine::exists()) return;
    SceneObject& o = s->object();
    Engine& engine = Engine::get();
    // Goes by index and reads the size each time, because a hook may add components and make an
    // iterator invalid.
    for (size_t i = 0; i < o.components().size(); ++i) {
        Component* comp = o.components()[i].get();
        // Checked before each component, since the previous hook may have switched the object off
        // or destroyed the other collider.
        if (!o.isLive() || !other) return;
        if (!comp->enabled()) continue;
        engine.guard(comp, hookName, [&] { (comp->*hook)(*other); });
    }
}

// Hooks may switch colliders off as they run, which ends their contacts at once; so each side is
// served only while its contact still stands, and hears an exit only if it heard the enter.
void Physics::deliverExit(const Contact& c) {
    if (c.enteredA) deliver(&Component::onTriggerExit, "onTriggerExit", c.a, c.b);
    if (c.enteredB) deliver(&Component::onTriggerExit, "onTriggerExit", c.b, c.a);
}

void Physics::deliverEnter(const Key& key) {
    auto live = [](const Ref<Collider>& c) { return c && c->isActiveAndEnabled(); };
    auto it = contacts_.find(key);
    if (it == contacts_.end() || !live(it->second.a) || !live(it->second.b)) return;
    // Set before the hook runs: if the hook disables a collider, remove ends the contact at once,
    // and this side must then hear the exit.
    it->second.enteredA = true;
    // The references are copied because the hook may erase the contact that holds them.
    Ref<Collider> a = it->second.a, b = it->second.b;
    deliver(&Component::onTriggerEnter, "onTriggerEnter", a, b);
    // Searched again, as the first hook may have ended the contact; then the second side hears
    // neither enter nor exit.
    it = contacts_.find(key);
    if (it == contacts_.end()) return;
    it->second.enteredB = true;
    deliver(&Component::onTriggerEnter, "onTriggerEnter", b, a);
}

void Physics::deliverStay(const Key& key) {
    auto it = contacts_.find(key);
    if (it == contacts_.end()) return;
    Ref<Collider> a = it->second.a, b = it->second.b;
    if (it->second.enteredA) deliver(&Component::onTriggerStay, "onTriggerStay", a, b);
    // The first side's hook may have ended the contact, so the second side is served only if it is
    // still in the table.
    it = contacts_.find(key);
    if (it != contacts_.end() && it->second.enteredB)
        deliver(&Component::onTriggerStay, "onTriggerStay", b, a);
}

void Physics::sceneUnloading(Engine&, Scene& scene) {
    // A scene going away ends its contacts silently.
    std::erase_if(contacts_, [&](const auto& kv) {
        const Contact& c = kv.second;
        // Contacts with a collider that no longer exists are dropped too, and that test comes
        // first so the scene is not asked of a null reference.
        return !c.a || !c.b || &c.a->object().scene() == &scene || &c.b->object().scene() == &scene;
    });
}

}  // namespace fo
