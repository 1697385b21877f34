/*
 * Cuts a walkable mesh out of solid boxes with Recast and answers path questions on it with
 * Detour. A build voxelises the boxes, filters and shrinks the walkable surface, turns it into
 * polygons and packs them as one Detour tile; loading starts from such a packed tile instead. Both
 * ways end in adopt, which takes ownership of the tile and readies the query object and its
 * filter. Path queries snap their start to the mesh and cross only polygons that carry the flag
 * set during the build.
 */
#include "platform/nav/NavMesh.h"

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/Recast.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/physics/Geometry.h"

namespace fo {

namespace {

// Set on polygons by build and demanded by the filter in adopt. It is stored in the tile data, so
// after a change of value, tiles packed earlier would have no polygon the filter accepts.
constexpr unsigned short kWalkFlag = 1;
// Sizes a stack array in findPath; a route through more polygons is cut short there and reported
// as incomplete.
constexpr int kMaxPathPolys = 512;
constexpr int kMaxCorners = 256;
constexpr int kQueryNodes = 4096;

// Recast objects come from its own allocators and must go back through the matching free function,
// so each unique_ptr below needs its own deleter instead of plain delete.
struct FreeHeightfield {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct FreeCompact {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct FreeContours {
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct FreePolyMesh {
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct FreeDetail {
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

Vec3 vec(const float* p) {
    return {p[0], p[1], p[2]};
}

// Relies on Vec3 holding x, y and z as three floats in a row; the pointer is good only as long as
// v lives.
const float* raw(const Vec3& v) {
    return &v.x;
}

// The Recast settings for a walker of this size.
rcConfig configFor(const NavAgentSize& size, const float* bmin, const float* bmax) {
    rcConfig c{};
    // Fine cells for a level's field; a vast one gets coarser cells so it builds in good time.
    const float area = (bmax[0] - bmin[0]) * (bmax[2] - bmin[2]);
    // A field of 250 by 250 units gives sqrt(62500 / 250000) = 0.5 per cell; up to 125 by 125
    // units the cell stays at 0.25.
    c.cs = std::max(NavMesh::kCellSize, std::sqrt(std::max(area, 0.f) / NavMesh::kMaxCells));
    c.ch = NavMesh::kCellHeight;
    c.walkableSlopeAngle = 45;
    // Height and radius round up and climb rounds down, so the mesh never promises more than the
    // walker can do. With 0.25 cells a radius of 0.4 becomes 2 cells, and a climb of 0.45 becomes
    // 4 steps of 0.1.
    c.walkableHeight = static_cast<int>(std::ceil(size.height / c.ch));
    c.walkableClimb = static_cast<int>(std::floor(size.climb / c.ch));
    c.walkableRadius = static_cast<int>(std::ceil(size.radius / c.cs));
    c.maxEdgeLen = static_cast<int>(12 / c.cs);
    c.maxSimplificationError = 1.3f;
    // Counted in cells: with 0.25 cells, isolated patches under 4 square units are dropped, and
    // regions under 25 are merged into a neighbour where possible.
    c.minRegionArea = 8 * 8;
    c.mergeRegionArea = 20 * 20;
    // Detour's limit as well; dtCreateNavMeshData refuses polygons with more vertices.
    c.maxVertsPerPoly = 6;
    c.detailSampleDist = c.cs * 6;
    c.detailSampleMaxError = c.ch;
    rcVcopy(c.bmin, bmin);
    rcVcopy(c.bmax, bmax);
    rcCalcGridSize(c.bmin, c.bmax, c.cs, &c.width, &c.height);
    return c;
}

struct Built {
    std::unique_ptr<rcPolyMesh, FreePolyMesh> poly;
    std::unique_ptr<rcPolyMeshDetail, FreeDetail> detail;
};

// Each axis adds the absolute value of its share to the extent. A box with half sizes of 1, turned
// 45 degrees about y, reaches 0.707 + 0.707 = 1.414 along x.
Bounds boundsOf(const NavGeometry::Box& b) {
    Vec3 e{};
    for (int i = 0; i < 3; ++i) {
        const Vec3 a = b.axis[i] * (i == 0 ? b.half.x : i == 1 ? b.half.y : b.half.z);
        e = e + Vec3{std::fabs(a.x), std::fabs(a.y), std::fabs(a.z)};
    }
    return {b.centre - e, b.centre + e};
}

// Fills the heightfield columns a box stands in, from its bottom to its top. A column counts
// when its cell overlaps the box's footprint at all, so thin walls still block.
void fillBox(rcContext& ctx, rcHeightfield& hf, const NavGeometry::Box& b, int mergeThr) {
    const Bounds box = boundsOf(b);
    // Allows about 2.5 degrees of tilt, and an upside-down box passes too. A box tilted further
    // fills its whole bounding box and is marked unwalkable, so it only blocks.
    const bool upright = std::fabs(b.axis[1].y) > 0.999f;
    const float cs = hf.cs, ch = hf.ch, reach = cs * 0.5f;
    const int x0 = std::max(0, static_cast<int>(std::floor((box.min.x - hf.bmin[0]) / cs)));
    const int x1 = std::min(hf.width - 1, static_cast<int>(std::floor((box.max.x - hf.bmin[0]) / cs)));
    const int z0 = std::max(0, static_cast<int>(std::floor((box.min.z - hf.bmin[2]) / cs)));
    const int z1 = std::min(hf.height - 1, static_cast<int>(std::floor((box.max.z - hf.bmin[2]) / cs)));
    // Clamped while still a float, because a height below the field or above Recast's limit would
    // not fit the span's number.
    const auto level = [&](float y) {
        return static_cast<unsigned short>(
            std::clamp(std::floor((y - hf.bmin[1]) / ch), 0.f, static_cast<float>(RC_SPAN_MAX_HEIGHT)));
    };
    const unsigned short lo = level(box.min.y);
    // The top rounds to the nearest step, and even a flat box gets one step of thickness. With the
    // field starting at 0, a top at 0.26 gives floor(0.31 / 0.1) = 3.
    const unsigned short hi = std::max<unsigned short>(level(box.max.y + ch * 0.5f), lo + 1);
    for (int z = z0; z <= z1; ++z)
        for (int x = x0; x <= x1; ++x) {
            if (upright) {
                // The cell's centre within the turned footprint grown by half a cell.
                const Vec3 d = Vec3{hf.bmin[0] + (x + 0.5f) * cs, 0, hf.bmin[2] + (z + 0.5f) * cs} - b.centre;
                // The factor 1.42 is just over the square root of 2, so the margin reaches from a
                // cell's centre to its corner at any turn. With 0.25 cells, a wall 0.1 thick
                // claims centres up to 0.05 + 0.1775 away, wide enough to leave no gap between
                // columns.
                const Vec3 a0{b.axis[0].x, 0, b.axis[0].z}, a2{b.axis[2].x, 0, b.axis[2].z};
                if (std::fabs(d.x * a0.x + d.z * a0.z) > b.half.x + reach * 1.42f ||
                    std::fabs(d.x * a2.x + d.z * a2.z) > b.half.z + reach * 1.42f)
                    continue;
            }
            rcAddSpan(&ctx, hf, x, z, lo, hi, upright ? RC_WALKABLE_AREA : RC_NULL_AREA, mergeThr);
        }
}

// Voxelises the boxes and cuts the walkable polygons out of them.
bool recastBuild(const NavGeometry& g, const rcConfig& cfg, Built& out) {
    rcContext ctx(false);
    std::unique_ptr<rcHeightfield, FreeHeightfield> solid(rcAllocHeightfield());
    if (!solid ||
        !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return false;
    for (const NavGeometry::Box& b : g.boxes) fillBox(ctx, *solid, b, cfg.walkableClimb);
    // The order matters: this filter can make spans walkable again, so run after the ledge filter
    // it would undo part of that one's work.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    std::unique_ptr<rcCompactHeightfield, FreeCompact> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
        return false;
    // The compact field holds all that the later steps need, so the voxels are freed early to keep
    // the memory peak down.
    solid.reset();
    // Shrinking the floor by the radius before regions are formed lets the queries treat the
    // walker as a point. The regions are grown from the distance field, so that has to be built
    // first.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) || !rcBuildDistanceField(&ctx, *chf) ||
        !rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea))
        return false;
    std::unique_ptr<rcContourSet, FreeContours> contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
        return false;
    out.poly.reset(rcAllocPolyMesh());
    if (!out.poly || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *out.poly)) return false;
    out.detail.reset(rcAllocPolyMeshDetail());
    return out.detail && rcBuildPolyMeshDetail(&ctx, *out.poly, *chf, cfg.detailSampleDist,
                                               cfg.detailSampleMaxError, *out.detail);
}

}  // namespace

void NavGeometry::addBox(const Vec3& c, const Vec3 axis[3], const Vec3& half) {
    boxes.push_back({c, {axis[0], axis[1], axis[2]}, half});
}

// Zero for an empty path as well as for a single corner, so check found before taking 0 as having
// arrived.
float NavPath::length() const {
    float sum = 0;
    for (size_t i = 1; i < corners.size(); ++i) sum += Vec3::distance(corners[i - 1], corners[i]);
    return sum;
}

std::unique_ptr<NavMesh> NavMesh::build(const NavGeometry& g, const NavAgentSize& size) {
    if (g.empty()) return nullptr;
    const auto start = std::chrono::steady_clock::now();
    Bounds all = boundsOf(g.boxes[0]);
    for (const NavGeometry::Box& b : g.boxes) all.encapsulate(boundsOf(b));
    const float bmin[3] = {all.min.x, all.min.y, all.min.z}, bmax[3] = {all.max.x, all.max.y, all.max.z};
    const rcConfig cfg = configFor(size, bmin, bmax);
    // The cell size limits the area, not each side: a strip 2000 units long and 1 wide keeps 0.25
    // cells, needs 8000 of them in a row and is refused here.
    if (cfg.width <= 0 || cfg.height <= 0 || cfg.width > 4096 || cfg.height > 4096) return nullptr;
    Built b;
    if (!recastBuild(g, cfg, b) || b.poly->npolys == 0) return nullptr;
    std::vector<unsigned short> flags(static_cast<size_t>(b.poly->npolys));
    for (int i = 0; i < b.poly->npolys; ++i)
        if (b.poly->areas[i] == RC_WALKABLE_AREA) flags[static_cast<size_t>(i)] = kWalkFlag;

    // Detour reads these arrays through borrowed pointers, so b and flags must stay alive until
    // dtCreateNavMeshData has packed them.
    dtNavMeshCreateParams p{};
    p.verts = b.poly->verts;
    p.vertCount = b.poly->nverts;
    p.polys = b.poly->polys;
    p.polyAreas = b.poly->areas;
    p.polyFlags = flags.data();
    p.polyCount = b.poly->npolys;
    p.nvp = b.poly->nvp;
    p.detailMeshes = b.detail->meshes;
    p.detailVerts = b.detail->verts;
    p.detailVertsCount = b.detail->nverts;
    p.detailTris = b.detail->tris;
    p.detailTriCount = b.detail->ntris;
    // World units here, unlike the cell counts in cfg.
    p.walkableHeight = size.height;
    p.walkableRadius = size.radius;
    p.walkableClimb = size.climb;
    rcVcopy(p.bmin, b.poly->bmin);
    rcVcopy(p.bmax, b.poly->bmax);
    p.cs = cfg.cs;
    p.ch = cfg.ch;
    p.buildBvTree = true;
    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&p, &data, &dataSize)) return nullptr;
    // From here the data belongs to adopt, which releases it on failure too.
    std::unique_ptr<NavMesh> m = adopt(data, dataSize, size);
    if (m)
        m->buildMs_ =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    return m;
}

std::unique_ptr<NavMesh> NavMesh::load(const unsigned char* data, size_t bytes, const NavAgentSize& size) {
    // Detour reads a header first, so the data must at least hold one; the upper limit keeps the
    // size within an int.
    if (!data || bytes < sizeof(dtMeshHeader) || bytes > (1u << 30)) return nullptr;
    const auto start = std::chrono::steady_clock::now();
    // The mesh frees its tile with Detour's allocator and writes links into it, so it needs its
    // own copy and the caller's bytes stay untouched.
    auto* copy = static_cast<unsigned char*>(dtAlloc(static_cast<int>(bytes), DT_ALLOC_PERM));
    if (!copy) return nullptr;
    std::copy(data, data + bytes, copy);
    std::unique_ptr<NavMesh> m = adopt(copy, static_cast<int>(bytes), size);
    if (m)
        m->buildMs_ =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    return m;
}

std::unique_ptr<NavMesh> NavMesh::adopt(unsigned char* data, int bytes, const NavAgentSize& size) {
    std::unique_ptr<NavMesh> m(new NavMesh());
    m->size_ = size;
    m->mesh_ = dtAllocNavMesh();
    // Until init succeeds the data has no other owner and is freed here. Afterwards the flag hands
    // it to the mesh, so the later failure return must not free it again.
    if (!m->mesh_ || dtStatusFailed(m->mesh_->init(data, bytes, DT_TILE_FREE_DATA))) {
        dtFree(data);
        return nullptr;
    }
    m->query_ = dtAllocNavMeshQuery();
    if (!m->query_ || dtStatusFailed(m->query_->init(m->mesh_, kQueryNodes))) return nullptr;
    m->filter_ = std::make_unique<dtQueryFilter>();
    m->filter_->setIncludeFlags(kWalkFlag);
    m->filter_->setExcludeFlags(0);
    m->dataBytes_ = static_cast<size_t>(bytes);
    // A mesh set up from one block of data has just tile 0. The cast picks the const getTile,
    // since Detour keeps the other overload private.
    const dtMeshTile* tile = static_cast<const dtNavMesh*>(m->mesh_)->getTile(0);
    m->polys_ = tile && tile->header ? tile->header->polyCount : 0;
    return m;
}

// Points into memory the mesh owns, dataBytes long, and is valid only while this object lives.
const unsigned char* NavMesh::tileData() const {
    const dtMeshTile* tile = mesh_ ? static_cast<const dtNavMesh*>(mesh_)->getTile(0) : nullptr;
    return tile ? tile->data : nullptr;
}

NavMesh::~NavMesh() {
    // A mesh that adopt gave up on comes through here with null pointers, which both functions
    // accept.
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(mesh_);
}

bool NavMesh::nearest(const Vec3& p, Vec3& onMesh, uint32_t* poly) const {
    const float ext[3] = {kSearchAcross, kSearchUp, kSearchAcross};
    dtPolyRef ref = 0;
    float pt[3];
    // Detour reports success with a zero reference when the box holds no polygon, so both are
    // tested. On false, onMesh and poly are left as they were.
    if (dtStatusFailed(query_->findNearestPoly(raw(p), ext, filter_.get(), &ref, pt)) || !ref) return false;
    onMesh = {pt[0], pt[1], pt[2]};
    if (poly) *poly = ref;
    return true;
}

NavPath NavMesh::findPath(const Vec3& from, const Vec3& to) const {
    NavPath out;
    Vec3 a, b;
    dtPolyRef ra = 0, rb = 0;
    if (!nearest(from, a, &ra) || !nearest(to, b, &rb)) return out;
    dtPolyRef polys[kMaxPathPolys];
    int n = 0;
    const dtStatus s = query_->findPath(ra, rb, raw(a), raw(b), filter_.get(), polys, &n, kMaxPathPolys);
    if (dtStatusFailed(s) || n == 0) return out;
    // A partial path ends in the reachable polygon nearest the goal: aim at the closest point there.
    Vec3 end = b;
    if (polys[n - 1] != rb) {
        float c[3];
        query_->closestPointOnPoly(polys[n - 1], raw(b), c, nullptr);
        end = {c[0], c[1], c[2]};
    }
    float pts[kMaxCorners * 3];
    int count = 0;
    query_->findStraightPath(raw(a), raw(end), polys, n, pts, nullptr, nullptr, &count, kMaxCorners);
    for (int i = 0; i < count; ++i) out.corners.push_back({pts[i * 3], pts[i * 3 + 1], pts[i * 3 + 2]});
    out.found = count > 0;
    // Reaching the goal's polygon is not enough by itself; Detour must not have flagged the search
    // as partial either.
    out.complete = out.found && polys[n - 1] == rb && !dtStatusDetail(s, DT_PARTIAL_RESULT);
    return out;
}

bool NavMesh::walkableLine(const Vec3& from, const Vec3& to) const {
    Vec3 a;
    dtPolyRef ra = 0;
    // Only the start is snapped; the target is used as given, so a target off the mesh counts as
    // blocked.
    if (!nearest(from, a, &ra)) return false;
    float t = 0, normal[3];
    int n = 0;
    dtPolyRef visited[64];
    if (dtStatusFailed(query_->raycast(ra, raw(a), raw(to), filter_.get(), &t, normal, visited, &n, 64)))
        return false;
    return t >= 1.f;  // FLT_MAX: nothing in the way
}

namespace {
// f(polygon, vertex j) for every vertex of every ground polygon of the mesh.
template <class F>
void forEachGroundVertex(const dtNavMesh& m, F&& f) {
    for (int t = 0; t < m.getMaxTiles(); ++t) {
        const dtMeshTile* tile = m.getTile(t);
        // Unused tile slots have no header.
        if (!tile || !tile->header) continue;
        for (int i = 0; i < tile->header->polyCount; ++i) {
            const dtPoly& p = tile->polys[i];
            if (p.getType() != DT_POLYTYPE_GROUND) continue;
            for (int j = 0; j < p.vertCount; ++j) {
                const float* v = &tile->verts[p.verts[j] * 3];
                // The remainder closes the loop: in a polygon of 4, vertex 3 is followed by vertex
                // 0.
                const float* next = &tile->verts[p.verts[(j + 1) % p.vertCount] * 3];
                f(p, j, vec(v), vec(next));
            }
        }
    }
}
}  // namespace

std::vector<Vec3> NavMesh::boundaryEdges() const {
    std::vector<Vec3> out;
    forEachGroundVertex(*mesh_, [&](const dtPoly& p, int j, const Vec3& a, const Vec3& b) {
        // An edge without a neighbour belongs to one polygon, so each comes out once, as two
        // points in a row.
        if (p.neis[j] != 0) return;  // a shared edge, or a portal to another tile
        out.push_back(a);
        out.push_back(b);
    });
    return out;
}

void NavMesh::outlines(std::vector<Vec3>& verts, std::vector<int>& loopSizes) const {
    forEachGroundVertex(*mesh_, [&](const dtPoly& p, int j, const Vec3& a, const Vec3&) {
        verts.push_back(a);
        // The size is added at a loop's last vertex: a triangle and then a square append 7
        // vertices and the sizes 3 and 4. Neither list is cleared first.
        if (j == p.vertCount - 1) loopSizes.push_back(p.vertCount);
    });
}

}  // namespace fo
