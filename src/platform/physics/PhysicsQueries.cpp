/*
 * Answers ray casts, sphere overlaps and whether a collider is still scenery. The first two reject
 * unusable input with a log line, sync if poses may have changed, then look through both the still
 * and the moving colliders, filtering by layer and trigger setting before the exact shape test.
 * Equal distances and result order are settled by collider id, so answers don't depend on how the
 * trees are laid out. isStillScenery reads the registry without syncing and caches its answer in
 * the entry.
 */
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

std::string vecText(const Vec3& v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

}  // namespace

// ---- queries ------------------------------------------------------------------------------------

bool Physics::raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggers triggers) {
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
    // With unit length, t is a distance in world units, so direction (0, 0, 10) reaches no further
    // than (0, 0, 1).
    Vec3 dir = direction / len;
    bool withTriggers = wantsTriggers(triggers);
    int best = -1;
    float bestT = maxDistance;
    Vec3 bestNormal;
    const geom::RaySlabs slabs(origin, geom::inverseDirection(dir));
    auto test = [&](int i, float& maxT) {
        const Entry& e = entries_[i];
        // The mask is read as unsigned bits: kAllLayers (-1) has every bit set, and the default
        // mask lacks only bit 2.
        if (!e.alive || !e.valid || !(layerBit(e.layer) & static_cast<uint32_t>(layerMask))) return;
        if (e.trigger && !withTriggers) return;
        float t;
        // Its own box first, a little larger so rounding never turns a grazing hit away.
        if (!geom::rayBoxGrown(slabs, boxes_[i], kRayBoxMargin, maxT, t)) return;
        Vec3 n;
        if (!geom::raycast(e.shape, origin, dir, maxT, t, n)) return;
        // On equal distance the lower id wins, whichever is met first. With ids 4 and 9 both at
        // 2.5, 9 is skipped if 4 is held, and 4 replaces 9 otherwise.
        if (best >= 0 && t == bestT && e.id > entries_[best].id) return;
        best = i;
        // Shrinking maxT with bestT lets later candidates beyond this hit fail their box test.
        bestT = maxT = t;
        bestNormal = n;
    };
    auto stillTest = [&](int i, float& maxT) {
        // A collider that began to move stays in the still tree until its next build, so it is
        // skipped here and tested through the moving tree instead.
        if (!entries_[i].moving) test(i, maxT);
    };
    // Every still box the lanes pass, the test passes again on its own: the result is the
    // nearest hit of all still colliders, whichever way they are looked through.
    if (stillRays_.on())
        stillRays_.ray(slabs, bestT, stillTest);
    else
        still_.ray(slabs, bestT, stillTest);
    // bestT carries over, so a moving collider must be at least as near as the best still one.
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
    overlapSphere(center, radius, out, layerMask, triggers);
    return out;
}

size_t Physics::overlapSphere(const Vec3& center, float radius, std::vector<Collider*>& out, int layerMask,
                              QueryTriggers triggers) {
    out.clear();
    // Writing !(radius >= 0) also turns away a radius that is not a number, which radius < 0 would
    // let through.
    if (!geom::finite(center) || !(radius >= 0) || !std::isfinite(radius)) {
        Log::line("overlapSphere ignored: centre " + vecText(center) + ", radius " + std::to_string(radius) +
                  " is not a usable sphere");
        return 0;
    }
    ensureSynced();
    bool withTriggers = wantsTriggers(triggers);
    // Borrowed for the call, so a query made while it runs gets a list of its own.
    std::vector<int> found = std::move(foundScratch_);
    found.clear();
    overlapping(Bounds::around(center, {radius, radius, radius}), [&](int i) {
        const Entry& e = entries_[i];
        if (!e.alive || !e.valid || !(layerBit(e.layer) & static_cast<uint32_t>(layerMask))) return;
        if (e.trigger && !withTriggers) return;
        // The box walk also yields colliders near the corners of the sphere's box. For radius 1, a
        // closest point at offset (0.9, 0.9, 0) gives 1.62 > 1 and is dropped; one at exactly 1
        // counts.
        if ((geom::closestPoint(e.shape, center) - center).sqrMagnitude() <= radius * radius)
            found.push_back(i);
    });
    // The walk order changes as the trees are rebuilt, so sorting by id restores the order in
    // which colliders were enabled.
    std::sort(found.begin(), found.end(), [&](int a, int b) { return entries_[a].id < entries_[b].id; });
    for (int i : found) out.push_back(entries_[i].ref.get());
    foundScratch_ = std::move(found);
    return out.size();
}

bool Physics::isStillScenery(const Collider& c) {
    if (c.slot_ < 0 || static_cast<size_t>(c.slot_) >= entries_.size()) return false;
    Entry& e = entries_[static_cast<size_t>(c.slot_)];
    if (e.ref.get() != &c || !e.alive) return false;
    // Bodies, controllers and walkers come and go with components and parents, which move the
    // tree generation on.
    if (e.sceneryAt != SceneObject::treeGeneration) {
        e.sceneryAt = SceneObject::treeGeneration;
        e.scenery = true;
        // The climb goes to the root because a moving parent carries the collider with it. The
        // break leaves only the component loop; the e.scenery condition ends the climb.
        for (const SceneObject* o = &c.object(); o && e.scenery; o = o->parentObject())
            for (const auto& comp : o->components())
                if (comp->movesItsObject()) {
                    e.scenery = false;
                    break;
                }
    }
    // isTrigger is read fresh each time, outside the cached answer, because it is a collider
    // setting rather than part of the object tree.
    return e.scenery && !c.isTrigger;
}

}  // namespace fo
