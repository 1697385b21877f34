#pragma once
// World-space collision shapes and the exact tests between them: rays, overlaps and push-outs.
#include <cstdint>
#include <limits>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/core/Math.h"

namespace fo {

// An axis-aligned box in world space.
struct Bounds {
    Vec3 min{}, max{};

    Vec3 center() const { return (min + max) * 0.5f; }
    Vec3 size() const { return max - min; }
    Vec3 extents() const { return size() * 0.5f; }
    bool contains(const Vec3& p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z && p.z <= max.z;
    }
    bool intersects(const Bounds& o) const {
        return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y &&
               min.z <= o.max.z && max.z >= o.min.z;
    }
    void encapsulate(const Bounds& o) {
        min = {std::min(min.x, o.min.x), std::min(min.y, o.min.y), std::min(min.z, o.min.z)};
        max = {std::max(max.x, o.max.x), std::max(max.y, o.max.y), std::max(max.z, o.max.z)};
    }
    Bounds expanded(float by) const { return {min - Vec3{by, by, by}, max + Vec3{by, by, by}}; }
    float surfaceArea() const {
        Vec3 s = size();
        return 2.f * (s.x * s.y + s.y * s.z + s.z * s.x);
    }
    friend bool operator==(const Bounds&, const Bounds&) = default;
    static Bounds around(const Vec3& c, const Vec3& half) { return {c - half, c + half}; }
    // An inverted box that any encapsulate replaces.
    static Bounds empty() {
        constexpr float big = std::numeric_limits<float>::max();
        return {{big, big, big}, {-big, -big, -big}};
    }
};

// A collider's shape placed in the world: an oriented box, or a segment swept by a radius
// (a sphere when both ends coincide, a capsule otherwise).
struct WorldShape {
    enum class Type : uint8_t { Box, Round };
    Type type = Type::Round;
    Vec3 center{};                                     // box centre
    Vec3 axis[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};  // box axes, unit length
    Vec3 half{};                                       // box half extents along the axes
    Vec3 p0{}, p1{};                                   // round: segment ends
    float radius = 0;                                  // round: radius

    static WorldShape box(const Vec3& c, const Quat& rot, const Vec3& half);
    static WorldShape round(const Vec3& p0, const Vec3& p1, float radius);
    Bounds bounds() const;
    void translate(const Vec3& d);
};

namespace geom {

// Entry distance of a ray (unit direction) into the shape within maxDistance, with the surface
// normal there. A ray that starts inside the shape does not hit it.
bool raycast(const WorldShape& s, const Vec3& origin, const Vec3& dir, float maxDistance, float& distance,
             Vec3& normal);

// True when the two shapes share volume (touching surfaces do not count).
bool overlaps(const WorldShape& a, const WorldShape& b);

// How to push a out of b: the unit direction and the depth. False when they do not overlap.
bool penetration(const WorldShape& a, const WorldShape& b, Vec3& normal, float& depth);

// Closest point of the shape to p (p itself when inside).
Vec3 closestPoint(const WorldShape& s, const Vec3& p);

// 1/dir per axis, with zero components replaced by a tiny value so no 0 * infinity arises.
inline Vec3 inverseDirection(const Vec3& d) {
    auto inv = [](float v) { return 1.f / (std::fabs(v) < 1e-30f ? std::copysign(1e-30f, v) : v); };
    return {inv(d.x), inv(d.y), inv(d.z)};
}

// Slab test of a ray against a box, invDir from inverseDirection. Gives the entry distance (0 when
// the origin is inside).
inline bool rayBox(const Vec3& origin, const Vec3& invDir, const Bounds& b, float maxDistance,
                   float& tEntry) {
    float t1 = (b.min.x - origin.x) * invDir.x, t2 = (b.max.x - origin.x) * invDir.x;
    float tmin = std::min(t1, t2), tmax = std::max(t1, t2);
    t1 = (b.min.y - origin.y) * invDir.y, t2 = (b.max.y - origin.y) * invDir.y;
    tmin = std::max(tmin, std::min(t1, t2)), tmax = std::min(tmax, std::max(t1, t2));
    t1 = (b.min.z - origin.z) * invDir.z, t2 = (b.max.z - origin.z) * invDir.z;
    tmin = std::max(tmin, std::min(t1, t2)), tmax = std::min(tmax, std::max(t1, t2));
    tmin = std::max(tmin, 0.f);
    tEntry = tmin;
    return tmin <= tmax && tmin <= maxDistance;
}

// A ray set up once for many slab tests against boxes: the origin and inverse direction in
// four lanes (the last unused).
struct alignas(16) RaySlabs {
    float origin[4], invDir[4];
    RaySlabs(const Vec3& o, const Vec3& inv) : origin{o.x, o.y, o.z, 0}, invDir{inv.x, inv.y, inv.z, 0} {}
};

// The same test as rayBox, worked out three axes at a time with the very same operations, so it
// gives the same answer to the bit. The second form tests the box grown by a margin, as
// b.expanded(by) would give it.
#if defined(__SSE2__)
[[gnu::always_inline]] inline bool raySlabs(const RaySlabs& r, __m128 lo, __m128 hi, float maxDistance,
                                            float& tEntry) {
    const __m128 o = _mm_load_ps(r.origin), inv = _mm_load_ps(r.invDir);
    const __m128 t1 = _mm_mul_ps(_mm_sub_ps(lo, o), inv), t2 = _mm_mul_ps(_mm_sub_ps(hi, o), inv);
    // std::min(a, b) is b < a ? b : a, which is minps(b, a); likewise for max.
    const __m128 near = _mm_min_ps(t2, t1), far = _mm_max_ps(t2, t1);
    __m128 tmin = near, tmax = far;
    tmin = _mm_max_ss(_mm_shuffle_ps(near, near, _MM_SHUFFLE(1, 1, 1, 1)), tmin);
    tmax = _mm_min_ss(_mm_shuffle_ps(far, far, _MM_SHUFFLE(1, 1, 1, 1)), tmax);
    tmin = _mm_max_ss(_mm_shuffle_ps(near, near, _MM_SHUFFLE(2, 2, 2, 2)), tmin);
    tmax = _mm_min_ss(_mm_shuffle_ps(far, far, _MM_SHUFFLE(2, 2, 2, 2)), tmax);
    tmin = _mm_max_ss(_mm_setzero_ps(), tmin);
    tEntry = _mm_cvtss_f32(tmin);
    return tEntry <= _mm_cvtss_f32(tmax) && tEntry <= maxDistance;
}
// The box's corners in lanes: min.x min.y min.z, and max.x max.y max.z.
[[gnu::always_inline]] inline __m128 lowCorner(const Bounds& b) {
    return _mm_loadu_ps(&b.min.x);
}
[[gnu::always_inline]] inline __m128 highCorner(const Bounds& b) {
    const __m128 v = _mm_loadu_ps(&b.min.z);  // min.z max.x max.y max.z
    return _mm_shuffle_ps(v, v, _MM_SHUFFLE(3, 3, 2, 1));
}
#endif

[[gnu::always_inline]] inline bool rayBox(const RaySlabs& r, const Bounds& b, float maxDistance,
                                          float& tEntry) {
    static_assert(sizeof(Bounds) == 6 * sizeof(float));
#if defined(__SSE2__)
    return raySlabs(r, lowCorner(b), highCorner(b), maxDistance, tEntry);
#else
    return rayBox({r.origin[0], r.origin[1], r.origin[2]}, {r.invDir[0], r.invDir[1], r.invDir[2]}, b,
                  maxDistance, tEntry);
#endif
}

[[gnu::always_inline]] inline bool rayBoxGrown(const RaySlabs& r, const Bounds& b, float by,
                                               float maxDistance, float& tEntry) {
#if defined(__SSE2__)
    const __m128 margin = _mm_set1_ps(by);
    return raySlabs(r, _mm_sub_ps(lowCorner(b), margin), _mm_add_ps(highCorner(b), margin), maxDistance,
                    tEntry);
#else
    return rayBox(r, b.expanded(by), maxDistance, tEntry);
#endif
}

inline bool finite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace geom
}  // namespace fo
