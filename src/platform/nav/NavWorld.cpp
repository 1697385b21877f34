/*
 * Keeps the navigation meshes in step with the solid scenery and runs one Detour crowd for each
 * walker size. A request for a mesh first calls refresh, which hashes the scenery when the physics
 * structure has changed and switches level if the hash differs. A level's meshes come from the
 * kept levels, from baked data or from a new build, in that order. Crowds are made on demand over
 * the current meshes and dropped at each switch, with the epoch raised to mark old slots as stale.
 */
#include "platform/nav/NavWorld.h"

#include <recastnavigation/DetourCrowd.h>

#include <bit>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/nav/NavAgent.h"
#include "platform/path/PathFollower.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace fo {

namespace {

// These sizes are not part of the scenery's signature, so baked meshes made for other sizes would
// still match after a change here.
const NavAgentSize kSizes[NavWorld::kKinds] = {
    {.radius = 0.4f, .height = 1.8f, .climb = 0.45f},  // a soldier
    {.radius = 0.25f, .height = 0.9f, .climb = 0.4f},  // a dog
};

// FNV-1a over the bits of the numbers that place the scenery.
struct Hash {
    uint64_t h = 1469598103934665603ull;
    void add(float f) {
        // Millimetres, so the same level placed again hashes the same.
        const auto q = static_cast<int64_t>(std::llround(static_cast<double>(f) * 1000.0));
        auto u = std::bit_cast<uint64_t>(q);
        // Goes byte by byte and depends on order: the same boxes visited in another sequence give
        // another signature.
        for (int i = 0; i < 8; ++i, u >>= 8) h = (h ^ (u & 0xff)) * 1099511628211ull;
    }
    void add(const Vec3& v) {
        add(v.x);
        add(v.y);
        add(v.z);
    }
};

// Rounding NaN or infinity to an integer has no defined result, and one such box would ruin the
// bounds of the whole field.
bool finite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

uint64_t NavWorld::scenery(Engine& engine, NavGeometry& g) {
    Hash hash;
    engine.forEachLive([&](SceneObject& o) {
        for (Collider* c : o.getComponents<Collider>()) {
            if (!NavWorld::isStillScenery(*c)) continue;
            const WorldShape s = c->worldShape();
            if (s.type == WorldShape::Type::Box) {
                // Skipped before both the geometry and the hash, so the signature describes just
                // the boxes that were collected.
                if (!finite(s.center) || !finite(s.half)) continue;
                g.addBox(s.center, s.axis, s.half);
                hash.add(s.center);
                for (const Vec3& a : s.axis) hash.add(a);
                hash.add(s.half);
            } else {
                // Balls and capsules stand in as the box around them.
                const Bounds b = s.bounds();
                if (!finite(b.min) || !finite(b.max)) continue;
                const Vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
                g.addBox(b.center(), axes, b.extents());
                hash.add(b.min);
                hash.add(b.max);
            }
        }
    });
    return hash.h;
}

namespace {

void freeCrowd(dtCrowd* c) {
    dtFreeCrowd(c);
}

// Created on first use, so meshes can be added even while other static objects are still being set
// up.
std::vector<NavWorld::BakedMesh>& bakedMeshes() {
    static std::vector<NavWorld::BakedMesh> table;
    return table;
}

const NavWorld::BakedMesh* bakedFor(uint64_t signature, int kind) {
    for (const NavWorld::BakedMesh& b : bakedMeshes())
        if (b.signature == signature && b.kind == kind) return &b;
    return nullptr;
}

}  // namespace

const NavAgentSize& NavWorld::sizeOf(int kind) {
    return kSizes[kind == kDog ? kDog : kSoldier];
}

NavWorld& NavWorld::get() {
    static NavWorld world;
    Engine& e = Engine::get();
    // The second test catches an engine at the same address that does not have this system
    // registered.
    if (world.engine_ != &e || !e.hasSystem(&world)) {
        // A new engine: its agents join afresh; the meshes of levels already cut stay kept.
        world.resetCrowds();
        world.seenStructure_ = ~0ull;
        // Without this, an unchanged signature would let refresh return early and leave current_
        // null.
        world.hasLevel_ = false;
        world.current_ = nullptr;
        world.showView = false;
        world.engine_ = &e;
        e.addSystem(&world);
    }
    return world;
}

void NavWorld::addBaked(const BakedMesh* meshes, size_t count) {
    bakedMeshes().insert(bakedMeshes().end(), meshes, meshes + count);
}

bool NavWorld::isStillScenery(const Collider& c) {
    if (!c.isActiveAndEnabled() || c.isTrigger || c.attachedRigidbody()) return false;
    // The parents count too: a collider on a child of a walker moves with it, and would otherwise
    // be cut into the mesh as a fixed block.
    for (const SceneObject* o = &c.object(); o; o = o->parentObject())
        if (o->tag == "Player" || o->getComponent<NavAgent>() || o->getComponent<CharacterController>() ||
            o->getComponent<PathFollower>())
            return false;
    return true;
}

void NavWorld::refresh() {
    const uint64_t version = Physics::get().structureVersion();
    if (version == seenStructure_) return;
    seenStructure_ = version;
    NavGeometry g;
    const uint64_t signature = scenery(*engine_, g);
    // A structure change that leaves the still scenery alone, such as a new trigger, ends here and
    // the crowds carry on.
    if (hasLevel_ && signature == signature_) return;
    useLevel(signature, g);
}

void NavWorld::useLevel(uint64_t signature, const NavGeometry& g) {
    signature_ = signature;
    hasLevel_ = true;
    // Must come before a level is erased below, because a crowd points into the mesh it was made
    // for.
    resetCrowds();
    auto it = levels_.find(signature);
    if (it != levels_.end()) {
        ++stats_.cacheHits;
        stats_.buildMilliseconds = 0;
    } else {
        // When full, the level with the lowest lastUsed makes room.
        if (levels_.size() >= kCachedLevels) {
            auto oldest = levels_.begin();
            for (auto i = levels_.begin(); i != levels_.end(); ++i)
                if (i->second.lastUsed < oldest->second.lastUsed) oldest = i;
            levels_.erase(oldest);
        }
        Level level;
        double ms = 0;
        bool built = false;
        for (int k = 0; k < kKinds; ++k) {
            auto& mesh = level.meshes[static_cast<size_t>(k)];
            if (const BakedMesh* b = bakedFor(signature, k))
                mesh = NavMesh::load(b->data, b->bytes, sizeOf(k));
            // Covers both a missing baked mesh and one that failed to load.
            if (!mesh) {
                mesh = NavMesh::build(g, sizeOf(k));
                built = true;
            }
            if (mesh) ms += mesh->buildMilliseconds();
        }
        // One size built here is enough to count the level as a build, even if the other was
        // baked. A size without a mesh is kept as null, so it is not tried again while the level
        // is kept.
        ++(built ? stats_.builds : stats_.baked);
        stats_.buildMilliseconds = ms;
        it = levels_.emplace(signature, std::move(level)).first;
    }
    current_ = &it->second;
    current_->lastUsed = ++useClock_;
    stats_.bytes = 0;
    stats_.polygons = 0;
    for (const auto& m : current_->meshes)
        if (m) {
            stats_.bytes += m->dataBytes();
            stats_.polygons += m->polygonCount();
        }
}

const NavMesh* NavWorld::mesh(int kind) {
    refresh();
    // The pointer can go stale once a later level change evicts its level, so ask again rather
    // than keep it.
    return current_ ? current_->meshes[static_cast<size_t>(kind == kDog ? kDog : kSoldier)].get() : nullptr;
}

void NavWorld::resetCrowds() {
    for (auto& c : crowds_) c.reset();
    for (auto& s : slots_) s.clear();
    // Agents remember the epoch they joined in, and a different number tells them their slot is
    // gone.
    ++epoch_;
}

dtCrowd* NavWorld::crowd(int kind) {
    const NavMesh* m = mesh(kind);
    if (!m) return nullptr;
    auto& c = crowds_[static_cast<size_t>(kind)];
    if (!c) {
        std::unique_ptr<dtCrowd, void (*)(dtCrowd*)> made(dtAllocCrowd(), &freeCrowd);
        if (!made || !made->init(kMaxAgents, sizeOf(kind).radius + 0.1f, m->detourMesh())) return nullptr;
        c = std::move(made);
        // Sized like the crowd, so the crowd's agent index serves directly as the index here.
        slots_[static_cast<size_t>(kind)].assign(kMaxAgents, Ref<NavAgent>());
    }
    return c.get();
}

void NavWorld::registerSlot(int kind, int slot, NavAgent& agent) {
    auto& s = slots_[static_cast<size_t>(kind)];
    if (slot >= 0 && static_cast<size_t>(slot) < s.size()) s[static_cast<size_t>(slot)] = &agent;
}

void NavWorld::releaseSlot(int kind, int slot) {
    auto& s = slots_[static_cast<size_t>(kind)];
    dtCrowd* c = crowds_[static_cast<size_t>(kind)].get();
    // After a reset this does nothing, but once a new crowd exists an old slot number may be
    // another agent's, so the caller must compare epochs first.
    if (!c || slot < 0 || static_cast<size_t>(slot) >= s.size()) return;
    c->removeAgent(slot);
    s[static_cast<size_t>(slot)].reset();
}

void NavWorld::stepOnce() {
    const Clock& clock = engine_->clock();
    // However many callers there are in a frame, only the first one moves the crowds.
    if (steppedFrame_ == clock.frameCount) return;
    steppedFrame_ = clock.frameCount;
    // May drop the crowds, so it has to run before they are read below.
    refresh();
    const float dt = clock.deltaTime;
    for (int k = 0; k < kKinds; ++k) {
        dtCrowd* c = crowds_[static_cast<size_t>(k)].get();
        if (!c) continue;
        bool moving = false;
        // The call stands before the || so that every agent is prepared; the other way round, the
        // first walking agent would make the rest be skipped.
        for (const Ref<NavAgent>& r : slots_[static_cast<size_t>(k)])
            if (NavAgent* a = r.get()) moving = a->prepareCrowdStep(dt) || moving;
        // Nobody walking and nobody pushed: the crowd stands as it is.
        if (dt > 0 && moving) c->update(dt, nullptr);
    }
}

void NavWorld::sceneUnloading(Engine&, Scene&) {
    resetCrowds();
    // Makes the next refresh collect the scenery again even if the structure version has not
    // moved.
    seenStructure_ = ~0ull;
}

}  // namespace fo
