#pragma once
// The navigation service: a mesh per walker size, cut from the solid colliders that keep still in
// the running scenes and kept per level, the Detour crowds that move the navigation agents over
// them, cover points along the mesh's walls, and what the navigation view draws.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Ref.h"
#include "platform/nav/NavMesh.h"

class dtCrowd;

namespace fo {

class Collider;
class NavAgent;

// A place beside a wall or prop where a walker is shielded from one side.
struct CoverPoint {
    Vec3 position{};
    Vec3 toObstacle{};  // horizontal unit direction from the point to what shields it
    bool low = false;   // a crouching walker is hidden, a standing one sees over it
};

class NavWorld : public EngineSystem {
public:
    // Walker sizes: a soldier, and a smaller dog that fits through narrower gaps.
    enum Kind { kSoldier = 0, kDog = 1, kKinds = 2 };
    static const NavAgentSize& sizeOf(int kind);
    static constexpr int kMaxAgents = 128;
    // Levels whose meshes are kept after their scene is gone.
    static constexpr size_t kCachedLevels = 8;

    // The service of the running engine (it installs itself on first use).
    static NavWorld& get();

    // Meshes cut when the game was built, by the fingerprint of the scenery they were cut from: a
    // level found among them loads its meshes instead of building them. The table must outlive
    // every use (the game links it as constant data).
    struct BakedMesh {
        uint64_t signature;
        int kind;
        const unsigned char* data;
        size_t bytes;
    };
    static void addBaked(const BakedMesh* meshes, size_t count);
    // The still scenery of the running scenes as the meshes are cut from it, and its fingerprint.
    static uint64_t scenery(Engine& engine, NavGeometry& g);
    // The fingerprint of the scenery the current meshes were cut from.
    uint64_t signature() const { return signature_; }

    // The mesh for a walker kind, up to date with the scenes' still solid colliders; null where
    // they hold no walkable floor (an agent then walks straight at its destination).
    const NavMesh* mesh(int kind);
    // Whether a collider is scenery the mesh is cut from: solid, enabled, on no body, walker,
    // character, player or path follower.
    static bool isStillScenery(const Collider& c);

    // Figures for the last mesh made ready: its build time (0 when it came from the cache).
    struct Stats {
        double buildMilliseconds = 0;
        size_t bytes = 0;
        int polygons = 0;
        int builds = 0;     // meshes built since start-up
        int cacheHits = 0;  // levels found in the cache instead
        int baked = 0;      // levels loaded from the meshes cut when the game was built
    };
    const Stats& stats() const { return stats_; }

    // Cover points of a kind's mesh near a point; the list is made once per mesh.
    const std::vector<CoverPoint>& coverPoints(int kind);
    // The cover point nearest `from` that shields it from `threat`, between minRange and maxRange
    // of the threat. With needSight the threat can still be seen over it (low cover to shoot
    // from); without, it hides a standing walker (to break the line of sight).
    bool findCover(int kind, const Vec3& from, const Vec3& threat, float minRange, float maxRange,
                   bool needSight, Vec3& out);

    // The navigation view: the desktop window draws the meshes and the agents' paths while it is on.
    bool showView = false;

    // Agents' side (NavAgent).
    dtCrowd* crowd(int kind);
    uint64_t epoch() const { return epoch_; }
    // Moves every crowd once a frame, before the first agent's update reads where it is.
    void stepOnce();
    void registerSlot(int kind, int slot, NavAgent& agent);
    void releaseSlot(int kind, int slot);

    void sceneUnloading(Engine&, Scene&) override;

private:
    NavWorld() = default;
    struct Level {
        std::array<std::shared_ptr<NavMesh>, kKinds> meshes;
        std::array<std::vector<CoverPoint>, kKinds> cover;
        std::array<bool, kKinds> coverMade{};
        uint64_t lastUsed = 0;
    };
    void refresh();
    void useLevel(uint64_t signature, const NavGeometry& g);
    void resetCrowds();
    void makeCover(int kind);

    Engine* engine_ = nullptr;
    uint64_t seenStructure_ = ~0ull;
    uint64_t signature_ = 0;
    bool hasLevel_ = false;
    std::map<uint64_t, Level> levels_;
    Level* current_ = nullptr;
    uint64_t useClock_ = 0;
    std::array<std::unique_ptr<dtCrowd, void (*)(dtCrowd*)>, kKinds> crowds_{
        std::unique_ptr<dtCrowd, void (*)(dtCrowd*)>{nullptr, nullptr},
        std::unique_ptr<dtCrowd, void (*)(dtCrowd*)>{nullptr, nullptr}};
    std::array<std::vector<Ref<NavAgent>>, kKinds> slots_;
    uint64_t epoch_ = 1;
    uint64_t steppedFrame_ = ~0ull;
    Stats stats_;
};

}  // namespace fo
