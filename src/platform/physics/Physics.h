#pragma once
// The physics service: every live collider of the running scenes, ray casts and overlap queries,
// the layer collision matrix, rigid bodies and trigger events, stepped by the engine's physics
// steps once installed on the engine.
#include <functional>
#include <limits>
#include <map>
#include <unordered_map>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/physics/Bvh.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RayLanes.h"

namespace fo {

class Rigidbody;

// What a ray cast met first.
struct RaycastHit {
    FO_RECORD(RaycastHit)
public:
    Ref<Collider> collider;
    Vec3 point{};
    Vec3 normal{};
    float distance = 0;

    SceneObject* object() const { return collider ? &collider->object() : nullptr; }
    Transform* transform() const { return collider ? &collider->transform() : nullptr; }
    Rigidbody* rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
};

// Whether a query meets trigger volumes: as Physics::queriesHitTriggers says, never, or always.
enum class QueryTriggers { UseGlobal, Ignore, Collide };

// Colliders, queries, bodies and trigger contacts of the running engine.
//
// Queries see colliders where they were at the latest sync: before each physics step, before the
// frame's updates, before its late updates, after any collider comes or goes, and at once for
// objects moved by a character controller, a body or a navigation agent. After moving colliders by
// hand, call syncTransforms() (or syncObject) for a query in the same step to see it.
//
// Trigger contacts: a pair of colliders, at least one a trigger, on layers that collide, touches
// when their volumes share space. A new contact starts only when one side moved during the step or
// is a body or a character controller, so level pieces that never move do not trigger each other;
// once started it lasts while they touch. Colliders of one object tree or one body never touch.
// Each physics step delivers onTriggerEnter on the first step of a contact, onTriggerStay on each
// later step, and onTriggerExit when it ends, to every enabled component of both objects. A contact
// also ends at once, with onTriggerExit, when either collider is disabled, deactivated or destroyed.
class Physics : public EngineSystem {
public:
    static constexpr int kIgnoreRaycastLayer = 2;
    static constexpr int kAllLayers = -1;
    static constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    static Physics& get() {
        static Physics p;
        return p;
    }
    // Makes the engine drive bodies and trigger events each physics step; resets gravity, the
    // layer matrix and the trigger setting to their defaults.
    void install(Engine& engine);

    Vec3 gravity{0, -9.81f, 0};
    bool queriesHitTriggers = true;

    // The nearest collider along the ray within maxDistance on the layers of the mask. A ray does
    // not meet a collider it starts inside. On a miss, hit is cleared.
    bool raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance = kInfinity,
                 int layerMask = kDefaultRaycastLayers, QueryTriggers triggers = QueryTriggers::UseGlobal);
    bool raycast(const Vec3& origin, const Vec3& direction, float maxDistance = kInfinity,
                 int layerMask = kDefaultRaycastLayers, QueryTriggers triggers = QueryTriggers::UseGlobal);
    // Colliders within radius of center (touching counts), in the order they were enabled. The
    // pointers are good for this call only; keep Refs to hold on to them.
    std::vector<Collider*> overlapSphere(const Vec3& center, float radius, int layerMask = kAllLayers,
                                         QueryTriggers triggers = QueryTriggers::UseGlobal);
    // The same into the caller's list, which it clears first, allocating nothing once the list has
    // grown to what the queries find; the number found.
    size_t overlapSphere(const Vec3& center, float radius, std::vector<Collider*>& out,
                         int layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::UseGlobal);
    // Whether a collider that takes part is still scenery (see Collider::stillScenery).
    bool isStillScenery(const Collider& c);

    // Switches contacts between two layers off (ignore) or back on; layers are 0 to 31.
    void ignoreLayerCollision(int a, int b, bool ignore = true);
    bool getIgnoreLayerCollision(int a, int b) const;

    // Re-reads where every collider is now (each sync reads only the colliders whose transforms,
    // or a parent's, changed since the last one; this one as well).
    void syncTransforms();
    // Reads every collider again, changed or not: what a sync of the changed ones must equal.
    void syncAll();
    // Where queries see a collider now: its world box at the latest sync (empty when it takes no
    // part).
    Bounds syncedBounds(const Collider& c) const;
    // Re-reads the colliders of one object tree that was just moved.
    void syncObject(SceneObject& o);
    // What physics had read when a mover took it, for the form below.
    struct Mark {
        uint64_t poses = 0, settings = 0, layers = 0;
        bool synced = false;
        bool operator==(const Mark&) const = default;
    };
    Mark mark() const;
    // The same, for a mover that changed nothing but that object tree's poses since taking the
    // mark: when physics was up to date at the mark, it still is after this.
    void syncObject(SceneObject& o, const Mark& before);

    size_t colliderCount() const;
    // Rises whenever colliders come or go, so a user of the scenery can tell when to look again.
    uint64_t structureVersion() const { return structureVersion_; }
    size_t contactCount() const { return contacts_.size(); }

    void fixedStep(Engine& engine) override;
    void latchInput(Engine&) override { dirty_ = true; }
    void advance(Engine&) override { dirty_ = true; }
    void sceneUnloading(Engine&, Scene& scene) override;

private:
    friend class Collider;
    friend class Rigidbody;
    friend class CharacterController;

    struct Entry {
        Ref<Collider> ref;
        std::vector<const Transform*> chain;  // its object's transform, then each parent's
        uint64_t readAt = 0;                  // the pose clock when the chain was last read
        Collider::ShapeSettings settings;
        bool settingsKnown = false;
        WorldShape shape;
        Bounds stepBox;               // where it was at the last trigger pass
        const void* owner = nullptr;  // its object, for identity only
        const void* body = nullptr;   // its attached body, for identity only
        uint64_t id = 0;
        int layer = 0;
        int layerSet = 0;            // its object's layer as set, which may be out of range
        int stillSyncs = 0;          // syncs in a row it has not moved
        uint64_t sceneryAt = ~0ull;  // the tree generation when scenery was worked out
        bool scenery = false;
        bool alive = true, valid = true, trigger = false, controller = false, fresh = true;
        bool moving = false;  // kept in the tree of moving colliders, not the still one
        bool movedInPlace = false;
        bool passTouched = false;  // its box changed since the last trigger pass, and it is listed
        bool queued = false;       // listed among the colliders the next sync reads again
    };
    struct Contact {
        Ref<Collider> a, b;                       // a has the lower id
        bool enteredA = false, enteredB = false;  // each side heard onTriggerEnter
        bool seen = false;
        bool entered() const { return enteredA || enteredB; }
    };
    using Key = std::pair<uint64_t, uint64_t>;

    void add(Collider& c);
    void remove(Collider& c);
    void addBody(Rigidbody& b);
    void removeBody(Rigidbody& b);
    void moveBody(Rigidbody& b, const Vec3& delta);
    // Moves shapes belonging to one object tree by delta, pushing them out of the solid colliders
    // they meet; onContact gets each push direction. Returns the distance actually moved.
    Vec3 slide(std::vector<WorldShape>& shapes, const Vec3& delta, const SceneObject& self,
               const std::function<void(const Vec3&)>& onContact);

    // The collider's volume as placed now: the one read at the last sync when nothing it is made
    // from changed since, else worked out afresh.
    WorldShape shapeNow(const Collider& c) const;

    void ensureSynced() {
        if (dirty_) sync();
    }
    void sync();
    // One collider's part in a sync: read again unless nothing of its own changed. `moved`: it has
    // a new box in the moving tree.
    void syncEntry(size_t i, bool findBodies, bool& moved);
    // The colliders whose transforms, or a parent's, changed since the last sync, from the queue
    // of changed watched transforms; listed in changed_.
    void takeChanged();
    void queue(int slot);
    void clearChanged();
    // Files each collider under the transforms it reads, after the slots were renumbered.
    void watchAll();
    void watchChain(int slot, const std::vector<const Transform*>& before);
    // f(entry) for every entry whose box may meet q, from both trees.
    template <class F>
    void overlapping(const Bounds& q, F&& f) const {
        still_.overlap(q, [&](int i) {
            if (!entries_[i].moving) f(i);
        });
        moving_.overlap(q, f);
    }
    // The still tree's items a walk meets for a box around q: among them, in the same order, every
    // one whose box meets q.
    const std::vector<int>& stillAround(const Bounds& q);
    // As overlapping, through the kept lists: f may also hear of entries whose box misses q.
    template <class F>
    void overlappingKept(const Bounds& q, F&& f) {
        for (int i : stillAround(q))
            if (!entries_[i].moving) f(i);
        moving_.overlap(q, f);
    }
    // Re-reads one collider; its shape is placed again only when it or its object tree changed.
    // True when that gave it a new box.
    bool refresh(size_t i, bool findBody);
    // Whether the collider's settings, or any pose or parent up its object tree, changed since the
    // last call.
    bool placementChanged(Entry& e, const Collider& c);
    static bool keptStill(Entry& e);
    static WorldShape placed(const Entry& e, const Collider& c);
    void compact();
    bool layersTouch(int a, int b) const { return !(ignore_[a] & (1u << b)); }
    bool mayTouch(const Entry& a, const Entry& b) const;
    bool wantsTriggers(QueryTriggers q) const {
        return q == QueryTriggers::Collide || (q == QueryTriggers::UseGlobal && queriesHitTriggers);
    }
    void integrateBodies(float dt);
    void triggerPass();
    void deliver(void (Component::*hook)(Collider&), const char* hookName, const Ref<Collider>& self,
                 const Ref<Collider>& other);
    void deliverExit(const Contact& c);
    void deliverEnter(const Key& key);
    void deliverStay(const Key& key);

    std::vector<Entry> entries_;
    std::vector<Bounds> boxes_;  // world box of each entry, what the trees are built over
    // Colliders that keep still live in one tree, rebuilt only when colliders come, go or settle;
    // those that moved lately live in a small tree, refitted when they move and rebuilt when the
    // set changes or the refitted tree has grown loose.
    Bvh still_, moving_;
    // Rays over a still tree of a few dozen colliders test all their boxes, four at a time.
    RayLanes stillRays_;
    int settling_ = 0;  // moving colliders that have kept still long enough to settle
    int syncsSinceStillBuild_ = 0;
    std::vector<int> movingSet_;  // the entries the moving tree was built over, in entry order
    std::vector<int> stillScratch_, movingScratch_;
    std::vector<char> moverScratch_;
    std::vector<int> nearScratch_;
    std::vector<int> foundScratch_;
    std::vector<int> changed_;      // colliders to read at the next sync, each once
    std::vector<int> newlyMoving_;  // colliders that joined the moving tree in this sync
    std::vector<int> passTriggerList_;
    std::vector<Key> staysScratch_, entersScratch_;
    // Still colliders around the last few places looked at, kept while the still tree stays as it
    // is: a query inside one of those boxes looks through them in place of walking the tree.
    struct StillNear {
        Bounds box;
        uint64_t version = ~0ull;
        std::vector<int> items;  // in the order the tree walk meets them
    };
    StillNear stillNear_[4];
    int stillNearNext_ = 0;
    // What the trigger pass keeps between passes while no collider comes or goes: the colliders
    // whose box changed since, the ones that always count as moving (controllers and bodies), and
    // how many triggers take part.
    std::vector<int> passTouched_, passSteady_, passMovers_;
    uint64_t passStructure_ = ~0ull;                  // structureVersion_ when the kept lists were made
    uint64_t passFlags_ = 0, passFlagsSeen_ = ~0ull;  // rises when a collider's part in passes changes
    std::vector<Ref<Rigidbody>> bodies_;
    std::map<Key, Contact> contacts_;
    uint32_t ignore_[32] = {};
    uint64_t nextId_ = 0;
    // The clocks of watched poses, collider settings and layers at the last sync.
    Mark clocks() const;
    Mark seen_{~0ull, 0, 0, true};
    // The registered colliders of each object tree moved by hand, while the tree and the set of
    // colliders stay the same.
    struct TreeSlots {
        bool read = false;
        uint64_t generation = 0, version = 0;
        std::vector<int> slots;
    };
    static constexpr size_t kMaxTreeSlots = 4096;
    std::unordered_map<const SceneObject*, TreeSlots> treeSlots_;
    uint64_t structureVersion_ = 0;  // rises whenever colliders come, go or move in the registry
    bool dirty_ = true;              // poses may have changed since the last sync
    bool structureDirty_ = true;     // colliders came or went since the tree was built
    bool bodiesDirty_ = true;        // bodies came or went: attachments may have changed
    bool fullNext_ = false;          // the next sync reads every collider
    std::vector<const Transform*> chainScratch_;
};

}  // namespace fo
