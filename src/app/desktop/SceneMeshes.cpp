/*
 * Generates the unit shapes as triangles and packs them into one vertex list and one index list.
 * The helpers append loose triangles, three corners at a time; buildMeshes runs them on a
 * temporary list, merges equal corners and records which stretch of the indices belongs to each
 * mesh. Shapes are centred on the origin and span one unit, so an instance's matrix alone gives
 * them size and place.
 */
#include "app/desktop/SceneMeshes.h"

#include <array>
#include <cmath>
#include <map>

#include "platform/core/Math.h"

namespace fo::desktop {
namespace {

void addTriangle(std::vector<Vertex>& v, Vec3 a, Vec3 b, Vec3 c, Vec3 n) {
    for (const Vec3& p : {a, b, c}) v.push_back({p.x, p.y, p.z, n.x, n.y, n.z});
}

// Each face of the unit cube cut into `cells` × `cells` squares: large boxes take their fog and
// light at many corners instead of eight.
void addCube(std::vector<Vertex>& v, int cells = 1) {
    const float step = 1.f / static_cast<float>(cells);
    for (int axis = 0; axis < 3; ++axis)
        for (float sign : {-1.f, 1.f}) {
            // n points out of the face while u and w run along its edges: axis 1 with sign -1
            // gives n = (0, -1, 0), u = z, w = x. Both signs share u and w, so opposite faces wind
            // opposite ways seen from outside; n tells where a face looks.
            Vec3 n, u, w;
            (axis == 0 ? n.x : axis == 1 ? n.y : n.z) = sign;
            (axis == 0 ? u.y : axis == 1 ? u.z : u.x) = 1;
            (axis == 0 ? w.z : axis == 1 ? w.x : w.y) = 1;
            Vec3 c = n * 0.5f;
            for (int i = 0; i < cells; ++i)
                for (int j = 0; j < cells; ++j) {
                    // With 8 cells the step is 0.125 and i + di runs from 0 to 8, so offsets go
                    // from -0.5 to 0.5. Neighbouring cells reach a shared corner through the same
                    // integer sum, which lets buildMeshes match it exactly.
                    auto at = [&](int di, int dj) {
                        return c + u * (-0.5f + step * static_cast<float>(i + di)) +
                               w * (-0.5f + step * static_cast<float>(j + dj));
                    };
                    addTriangle(v, at(0, 0), at(1, 0), at(1, 1), n);
                    addTriangle(v, at(0, 0), at(1, 1), at(0, 1), n);
                }
        }
}

Vec3 spherePoint(int ring, int seg, int rings, int segs) {
    float theta = kPi * static_cast<float>(ring) / static_cast<float>(rings);
    float phi = 2 * kPi * static_cast<float>(seg) / static_cast<float>(segs);
    return {std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
}

void addSphere(std::vector<Vertex>& v, int rings = 16, int segs = 24) {
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segs; ++s) {
            Vec3 a = spherePoint(r, s, rings, segs), b = spherePoint(r + 1, s, rings, segs);
            Vec3 c = spherePoint(r + 1, s + 1, rings, segs), d = spherePoint(r, s + 1, rings, segs);
            // The unit position doubles as the normal, so only the position is halved, for a
            // diameter of 1. Beside each pole one of the two triangles shrinks to practically no
            // area.
            for (auto [p, q, t] : {std::array<Vec3, 3>{a, b, c}, std::array<Vec3, 3>{a, c, d}}) {
                for (const Vec3& x : {p, q, t})
                    v.push_back({x.x * 0.5f, x.y * 0.5f, x.z * 0.5f, x.x, x.y, x.z});
            }
        }
}

// Normals stay horizontal and neighbouring segments share them, so the wall shades as a smooth
// curve.
void addCylinder(std::vector<Vertex>& v, int segs = 24) {
    for (int s = 0; s < segs; ++s) {
        float a0 = 2 * kPi * static_cast<float>(s) / static_cast<float>(segs);
        float a1 = 2 * kPi * static_cast<float>(s + 1) / static_cast<float>(segs);
        Vec3 n0{std::cos(a0), 0, std::sin(a0)}, n1{std::cos(a1), 0, std::sin(a1)};
        Vec3 b0 = n0 * 0.5f + Vec3{0, -0.5f, 0}, b1 = n1 * 0.5f + Vec3{0, -0.5f, 0};
        Vec3 t0 = n0 * 0.5f + Vec3{0, 0.5f, 0}, t1 = n1 * 0.5f + Vec3{0, 0.5f, 0};
        for (const auto& [p, n] : {std::pair{b0, n0}, std::pair{b1, n1}, std::pair{t1, n1}, std::pair{b0, n0},
                                   std::pair{t1, n1}, std::pair{t0, n0}})
            v.push_back({p.x, p.y, p.z, n.x, n.y, n.z});
    }
}

void addPlane(std::vector<Vertex>& v, int cells = 1) {
    const Vec3 n{0, 1, 0};
    const float step = 1.f / static_cast<float>(cells);
    for (int i = 0; i < cells; ++i)
        for (int j = 0; j < cells; ++j) {
            auto at = [&](int di, int dj) {
                return Vec3{-0.5f + step * static_cast<float>(i + di), 0,
                            -0.5f + step * static_cast<float>(j + dj)};
            };
            addTriangle(v, at(0, 0), at(1, 0), at(1, 1), n);
            addTriangle(v, at(0, 0), at(1, 1), at(0, 1), n);
        }
}

// A flat round patch of unit diameter facing up (shadows on the ground).
void addDisc(std::vector<Vertex>& v, int segs = 16) {
    const Vec3 n{0, 1, 0};
    for (int s = 0; s < segs; ++s) {
        float a0 = 2 * kPi * static_cast<float>(s) / static_cast<float>(segs);
        float a1 = 2 * kPi * static_cast<float>(s + 1) / static_cast<float>(segs);
        // Taking a1 before a0 winds the triangle counter-clockwise seen from above, in line with
        // n.
        addTriangle(v, {}, {0.5f * std::cos(a1), 0, 0.5f * std::sin(a1)},
                    {0.5f * std::cos(a0), 0, 0.5f * std::sin(a0)}, n);
    }
}

}  // namespace

void buildMeshes(std::vector<Vertex>& v, std::vector<unsigned>& indices, MeshRange (&ranges)[kMeshes]) {
    // Corners shared by several triangles are stored once, so each is shaded once per shape.
    std::map<std::array<float, 6>, unsigned> seen;
    auto mesh = [&](Mesh m, auto build) {
        std::vector<Vertex> triangles;
        build(triangles);
        MeshRange& r = ranges[m];
        r.first = static_cast<int>(indices.size());
        for (const Vertex& t : triangles) {
            // Corners merge only when position and normal both match: the plain cube's 36 corners
            // become 24 vertices, four a face, not 8. A new key's index is v.size(), so the
            // push_back must follow before v grows otherwise.
            auto [at, added] =
                seen.try_emplace({t.px, t.py, t.pz, t.nx, t.ny, t.nz}, static_cast<unsigned>(v.size()));
            if (added) v.push_back(t);
            indices.push_back(at->second);
        }
        r.count = static_cast<int>(indices.size()) - r.first;
    };
    // Each Mesh value before kMeshes needs a build here, or its range stays as the caller passed
    // it.
    mesh(kCube, [](auto& out) { addCube(out); });
    mesh(kSphere, [](auto& out) { addSphere(out); });
    mesh(kCylinder, [](auto& out) { addCylinder(out); });
    mesh(kPlane, [](auto& out) { addPlane(out); });
    mesh(kGridCube, [](auto& out) { addCube(out, 8); });
    mesh(kGridPlane, [](auto& out) { addPlane(out, 12); });
    mesh(kDisc, [](auto& out) { addDisc(out); });
    mesh(kLowSphere, [](auto& out) { addSphere(out, 6, 8); });
    mesh(kFarSphere, [](auto& out) { addSphere(out, 8, 14); });
}

}  // namespace fo::desktop
