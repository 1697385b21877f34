#pragma once
// A navigation mesh for one size of walker, built by Recast from a level's solid geometry, and the
// Detour queries on it: the nearest walkable point, paths around obstacles, walkable lines.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Math.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace fo {

// The size of a walker the mesh is cut for: it keeps its radius clear of every wall, passes only
// under its height and steps up no more than its climb.
struct NavAgentSize {
    float radius = 0.4f;
    float height = 1.8f;
    float climb = 0.45f;
};

// The solid boxes a mesh is cut from: each fills its volume, and the top of an upright one is
// floor to walk on.
struct NavGeometry {
    struct Box {
        Vec3 centre;
        Vec3 axis[3];
        Vec3 half;
    };
    std::vector<Box> boxes;
    void addBox(const Vec3& centre, const Vec3 axis[3], const Vec3& half);
    bool empty() const { return boxes.empty(); }
};

// How a path query ended.
struct NavPath {
    std::vector<Vec3> corners;  // from the start point to the end point, both on the mesh
    bool found = false;         // start and end are on the mesh and a path joins them (perhaps partly)
    bool complete = false;      // it reaches the end; otherwise it ends as near as the mesh allows
    float length() const;
};

class NavMesh {
public:
    // Cell sizes of the build, in world units.
    static constexpr float kCellSize = 0.25f;
    static constexpr float kCellHeight = 0.1f;
    static constexpr float kMaxCells = 250000;  // beyond this the cells grow
    // How far around a point the nearest walkable place is looked for.
    static constexpr float kSearchAcross = 12.f;
    static constexpr float kSearchUp = 2.5f;

    // Builds the mesh; null when the geometry has no walkable floor or the build fails.
    static std::unique_ptr<NavMesh> build(const NavGeometry& g, const NavAgentSize& size);
    // A mesh from the Detour data another build made (tileData); null when the data is not one.
    static std::unique_ptr<NavMesh> load(const unsigned char* data, size_t bytes, const NavAgentSize& size);
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    const NavAgentSize& agentSize() const { return size_; }
    dtNavMesh* detourMesh() const { return mesh_; }
    dtNavMeshQuery* query() const { return query_; }
    const dtQueryFilter& filter() const { return *filter_; }
    double buildMilliseconds() const { return buildMs_; }
    size_t dataBytes() const { return dataBytes_; }
    const unsigned char* tileData() const;
    int polygonCount() const { return polys_; }

    // The walkable point nearest p within the search box, with its polygon; false when none.
    bool nearest(const Vec3& p, Vec3& onMesh, uint32_t* poly = nullptr) const;
    // A path over the mesh from the walkable point nearest from to the one nearest to.
    NavPath findPath(const Vec3& from, const Vec3& to) const;
    // Whether a walker can go straight from one point to the other without leaving the mesh.
    bool walkableLine(const Vec3& from, const Vec3& to) const;
    // Every edge of the mesh where walking ends (walls, props, drops), as pairs of points.
    std::vector<Vec3> boundaryEdges() const;
    // Every polygon's outline, for drawing: one vertex loop after another, sizes in loopSizes.
    void outlines(std::vector<Vec3>& verts, std::vector<int>& loopSizes) const;

private:
    NavMesh() = default;
    // Takes the Detour data (freed with it) and readies the queries; null on failure.
    static std::unique_ptr<NavMesh> adopt(unsigned char* data, int bytes, const NavAgentSize& size);
    NavAgentSize size_;
    dtNavMesh* mesh_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
    std::unique_ptr<dtQueryFilter> filter_;
    double buildMs_ = 0;
    size_t dataBytes_ = 0;
    int polys_ = 0;
};

}  // namespace fo
