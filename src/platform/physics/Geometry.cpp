/*
 * Builds world shapes and answers rays, overlaps, push-outs and closest points on them with direct
 * formulas. A shape is either an oriented box or a segment with a radius, and the public functions
 * pick a routine by that type. Where a ray or a round shape meets a box, the work is done along
 * the box's own axes, where the box is a plain range per axis, and the result is turned back to
 * world space. Nothing is kept between calls, and the out parameters should be read only after a
 * true answer.
 */
#include "platform/physics/Geometry.h"

#include <algorithm>

namespace fo {

WorldShape WorldShape::box(const Vec3& c, const Quat& rot, const Vec3& half) {
    WorldShape s;
    s.type = Type::Box;
    s.center = c;
    s.axis[0] = rot * Vec3::right();
    s.axis[1] = rot * Vec3::up();
    s.axis[2] = rot * Vec3::forward();
    // Half extents must not be negative: clampToBox passes -h and h to std::clamp, which needs its
    // low end no higher than its high end.
    s.half = {std::fabs(half.x), std::fabs(half.y), std::fabs(half.z)};
    return s;
}

WorldShape WorldShape::round(const Vec3& a, const Vec3& b, float r) {
    WorldShape s;
    s.type = Type::Round;
    s.p0 = a;
    s.p1 = b;
    s.center = (a + b) * 0.5f;
    s.radius = std::fabs(r);
    return s;
}

Bounds WorldShape::bounds() const {
    if (type == Type::Round) {
        Vec3 r{radius, radius, radius};
        Bounds b{p0 - r, p0 + r};
        b.encapsulate({p1 - r, p1 + r});
        return b;
    }
    Vec3 e;
    for (int i = 0; i < 3; ++i) {
        // Each turned axis adds its reach along x, y and z. A box of half extents (1, 1, 1) turned
        // 45 degrees about y reaches about 1.41 along x and z, and still 1 along y.
        Vec3 a = axis[i] * (i == 0 ? half.x : i == 1 ? half.y : half.z);
        e += Vec3{std::fabs(a.x), std::fabs(a.y), std::fabs(a.z)};
    }
    return Bounds::around(center, e);
}

void WorldShape::translate(const Vec3& d) {
    // Both kinds' points are moved without looking at the type; the ones a shape does not use do
    // no harm.
    center += d;
    p0 += d;
    p1 += d;
}

namespace geom {
namespace {

constexpr float kTiny = 1e-12f;

[[gnu::always_inline]] inline float comp(const Vec3& v, int i) {
    return i == 0 ? v.x : i == 1 ? v.y : v.z;
}

[[gnu::always_inline]] inline Vec3 toLocal(const WorldShape& b, const Vec3& p) {
    Vec3 d = p - b.center;
    return {d.dot(b.axis[0]), d.dot(b.axis[1]), d.dot(b.axis[2])};
}
[[gnu::always_inline]] inline Vec3 toLocalDir(const WorldShape& b, const Vec3& d) {
    return {d.dot(b.axis[0]), d.dot(b.axis[1]), d.dot(b.axis[2])};
}
[[gnu::always_inline]] inline Vec3 fromLocal(const WorldShape& b, const Vec3& l) {
    return b.center + b.axis[0] * l.x + b.axis[1] * l.y + b.axis[2] * l.z;
}
[[gnu::always_inline]] inline Vec3 clampToBox(const Vec3& l, const Vec3& h) {
    return {std::clamp(l.x, -h.x, h.x), std::clamp(l.y, -h.y, h.y), std::clamp(l.z, -h.z, h.z)};
}

Vec3 closestOnSegment(const Vec3& a, const Vec3& b, const Vec3& p) {
    Vec3 ab = b - a;
    float len2 = ab.sqrMagnitude();
    // A sphere has both ends in one place, so this also avoids dividing by zero.
    if (len2 < kTiny) return a;
    return a + ab * std::clamp((p - a).dot(ab) / len2, 0.f, 1.f);
}

// Closest points of segments p1-q1 and p2-q2.
void closestSegmentSegment(const Vec3& p1, const Vec3& q1, const Vec3& p2, const Vec3& q2, Vec3& c1,
                           Vec3& c2) {
    Vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    float a = d1.dot(d1), e = d2.dot(d2), f = d2.dot(r);
    float s = 0, t = 0;
    // Both segments are points, so s and t stay 0 and the starts are the answer.
    if (a <= kTiny && e <= kTiny) {
    } else if (a <= kTiny) {
        t = std::clamp(f / e, 0.f, 1.f);
    } else {
        float c = d1.dot(r);
        if (e <= kTiny) {
            s = std::clamp(-c / a, 0.f, 1.f);
        } else {
            float b = d1.dot(d2), denom = a * e - b * b;
            // Parallel segments have no single nearest pair, so s starts at 0 and t is worked out
            // to match. If t then leaves 0 to 1 it is clamped, and s is solved again for that end.
            s = denom > kTiny ? std::clamp((b * f - c * e) / denom, 0.f, 1.f) : 0.f;
            t = (b * s + f) / e;
            if (t < 0) {
                t = 0;
                s = std::clamp(-c / a, 0.f, 1.f);
            } else if (t > 1) {
                t = 1;
                s = std::clamp((b - c) / a, 0.f, 1.f);
            }
        }
    }
    c1 = p1 + d1 * s;
    c2 = p2 + d2 * t;
}

// The point of the local segment a + t d (t in [0, 1]) nearest the box of half extents h. The
// squared distance is piecewise quadratic in t, with pieces split where the segment crosses a face
// plane, so minimising each piece exactly gives the exact minimum.
Vec3 segmentNearestBox(const Vec3& a, const Vec3& d, const Vec3& h) {
    auto at = [&](float t) { return a + d * t; };
    auto dist2 = [&](float t) {
        Vec3 x = at(t);
        return (x - clampToBox(x, h)).sqrMagnitude();
    };
    // Two ends and at most two face crossings on each of three axes make eight values.
    float ts[8];
    int n = 0;
    ts[n++] = 0;
    ts[n++] = 1;
    for (int i = 0; i < 3; ++i) {
        float di = comp(d, i);
        if (std::fabs(di) < kTiny) continue;
        for (float side : {-1.f, 1.f}) {
            float t = (side * comp(h, i) - comp(a, i)) / di;
            if (t > 0 && t < 1) ts[n++] = t;
        }
    }
    for (int i = 1; i < n; ++i)  // at most eight values: insertion sort
        for (int j = i; j > 0 && ts[j] < ts[j - 1]; --j) std::swap(ts[j], ts[j - 1]);
    float bestT = 0, best = dist2(0);
    for (int k = 0; k + 1 < n; ++k) {
        float t0 = ts[k], t1 = ts[k + 1];
        if (t1 - t0 <= 0) continue;
        // No face plane is crossed inside a piece, so its midpoint tells which faces the whole
        // piece lies beyond.
        Vec3 mid = at((t0 + t1) * 0.5f);
        float num = 0, den = 0;
        for (int i = 0; i < 3; ++i) {
            float x = comp(mid, i), hi = comp(h, i);
            if (x <= hi && x >= -hi) continue;
            float target = x > hi ? hi : -hi;
            // Sums the terms of the squared distance's derivative, which is zero at t = -num /
            // den. With h = (1, 1, 1), a = (0, 3, 0) and d = (4, -4, 0), the piece from 0.25 to
            // 0.5 lies beyond x = 1 and y = 1; num is -12 and den 32, so t is 0.375, the point
            // (1.5, 1.5, 0).
            num += (comp(a, i) - target) * comp(d, i);
            den += comp(d, i) * comp(d, i);
        }
        // A piece inside the box has den 0 and distance 0 throughout, so its start will do.
        float t = den > kTiny ? std::clamp(-num / den, t0, t1) : t0;
        if (float v = dist2(t); v < best) best = v, bestT = t;
        if (float v = dist2(t1); v < best) best = v, bestT = t1;
    }
    return at(bestT);
}

bool raySphere(const Vec3& c, float r, const Vec3& o, const Vec3& d, float& t) {
    Vec3 m = o - c;
    float b = m.dot(d), cc = m.dot(m) - r * r;
    // No hit from inside or on the ball, nor when the ray heads away from its centre.
    if (cc <= 0 || b > 0) return false;
    float disc = b * b - cc;
    if (disc < 0) return false;
    t = std::max(0.f, -b - std::sqrt(disc));
    return true;
}

bool rayRound(const WorldShape& s, const Vec3& o, const Vec3& d, float maxDistance, float& dist,
              Vec3& normal) {
    float r = s.radius;
    // The whole capsule is checked here because raySphere knows just one cap: a start inside the
    // cylinder could otherwise hit a cap from within.
    if ((o - closestOnSegment(s.p0, s.p1, o)).sqrMagnitude() <= r * r) return false;
    float best = std::numeric_limits<float>::infinity();
    float t;
    if (raySphere(s.p0, r, o, d, t)) best = t;
    if (raySphere(s.p1, r, o, d, t) && t < best) best = t;
    Vec3 u = s.p1 - s.p0;
    float len = u.magnitude();
    if (len > 1e-6f) {
        Vec3 a = u / len, m = o - s.p0;
        // With the parts along the axis taken out, the cylinder becomes a circle and the ray a
        // line in its plane.
        Vec3 dp = d - a * d.dot(a), mp = m - a * m.dot(a);
        float A = dp.dot(dp), B = mp.dot(dp), C = mp.dot(mp) - r * r;
        float disc = B * B - A * C;
        if (A > kTiny && disc >= 0) {
            t = (-B - std::sqrt(disc)) / A;
            // The formula is for an endless cylinder, so a hit beyond either end of the segment is
            // dropped and left to the caps.
            float along = (m + d * t).dot(a);
            if (t >= 0 && along >= 0 && along <= len && t < best) best = t;
        }
    }
    if (!(best <= maxDistance)) return false;
    dist = best;
    Vec3 p = o + d * best;
    normal = (p - closestOnSegment(s.p0, s.p1, p)).normalized();
    return true;
}

bool rayOrientedBox(const WorldShape& b, const Vec3& o, const Vec3& d, float maxDistance, float& dist,
                    Vec3& normal) {
    Vec3 lo = toLocal(b, o), ld = toLocalDir(b, d);
    if (std::fabs(lo.x) < b.half.x && std::fabs(lo.y) < b.half.y && std::fabs(lo.z) < b.half.z) return false;
    float tmin = -std::numeric_limits<float>::infinity(), tmax = std::numeric_limits<float>::infinity();
    int axis = -1;
    float sign = 1;
    for (int i = 0; i < 3; ++i) {
        float oi = comp(lo, i), di = comp(ld, i), hi = comp(b.half, i);
        if (std::fabs(di) < kTiny) {
            // A ray parallel to these two faces cannot get between them if it starts outside.
            if (oi < -hi || oi > hi) return false;
            continue;
        }
        float t1 = (-hi - oi) / di, t2 = (hi - oi) / di;
        if (t1 > t2) std::swap(t1, t2);
        // The face entered last is where the ray meets the box, and its normal opposes the travel.
        // From local (-3, 0, 0) along +x with half extents 1, x is entered at 2 and left at 4,
        // giving distance 2 and normal -x.
        if (t1 > tmin) tmin = t1, axis = i, sign = di > 0 ? -1.f : 1.f;
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return false;
    }
    if (axis < 0 || tmax < 0 || tmin < 0 || tmin > maxDistance) return false;
    dist = tmin;
    normal = b.axis[axis] * sign;
    return true;
}

// Separating-axis test of two oriented boxes; on overlap the axis of least overlap, pointing from
// b toward a, and the overlap along it. Face axes are preferred over edge axes of nearly equal depth.
bool boxBox(const WorldShape& a, const WorldShape& b, Vec3& normal, float& depth) {
    Vec3 d = a.center - b.center;
    float best = std::numeric_limits<float>::infinity(), bestScore = best;
    auto test = [&](Vec3 axis, bool edge) {
        float len2 = axis.sqrMagnitude();
        // Nearly parallel edges give a cross product near zero, which has no usable direction.
        // True here means that this axis does not separate the boxes.
        if (len2 < 1e-10f) return true;
        axis = axis / std::sqrt(len2);
        float ra = 0, rb = 0;
        for (int i = 0; i < 3; ++i) {
            ra += comp(a.half, i) * std::fabs(a.axis[i].dot(axis));
            rb += comp(b.half, i) * std::fabs(b.axis[i].dot(axis));
        }
        float along = d.dot(axis), overlap = ra + rb - std::fabs(along);
        if (overlap <= 0) return false;
        // An edge axis must win clearly: an edge overlap of 0.1 scores 0.1051, so a face overlap
        // of 0.105 is taken instead. The depth handed back is still the real overlap, not the
        // score.
        float score = edge ? overlap * 1.05f + 1e-4f : overlap;
        if (score < bestScore) {
            bestScore = score;
            best = overlap;
            normal = along < 0 ? -axis : axis;
        }
        return true;
    };
    for (int i = 0; i < 3; ++i)
        if (!test(a.axis[i], false) || !test(b.axis[i], false)) return false;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (!test(a.axis[i].cross(b.axis[j]), true)) return false;
    depth = best;
    return true;
}

// Push-out of a round shape from a box.
bool roundBox(const WorldShape& r, const WorldShape& b, Vec3& normal, float& depth) {
    Vec3 a = toLocal(b, r.p0), d = toLocal(b, r.p1) - a;
    Vec3 p = segmentNearestBox(a, d, b.half);
    Vec3 q = clampToBox(p, b.half);
    Vec3 gap = p - q;
    float dist2 = gap.sqrMagnitude();
    if (dist2 >= r.radius * r.radius) return false;
    if (dist2 > 1e-12f) {
        float dist = std::sqrt(dist2);
        // Subtracting two world points cancels the box centre, so what remains is the local gap
        // turned to world axes.
        normal = fromLocal(b, p) - fromLocal(b, q);
        normal = normal / dist;
        depth = r.radius - dist;
        return true;
    }
    // The segment reaches into the box, so there is no gap to take a direction from. The nearest
    // face is used instead: with half extent 1, a point at 0.8 and radius 0.5, the depth is 0.2 +
    // 0.5 = 0.7.
    int k = 0;
    float least = std::numeric_limits<float>::infinity();
    for (int i = 0; i < 3; ++i)
        if (float room = comp(b.half, i) - std::fabs(comp(p, i)); room < least) least = room, k = i;
    normal = b.axis[k] * (comp(p, k) < 0 ? -1.f : 1.f);
    depth = least + r.radius;
    return true;
}

bool roundRound(const WorldShape& a, const WorldShape& b, Vec3& normal, float& depth) {
    Vec3 ca, cb;
    closestSegmentSegment(a.p0, a.p1, b.p0, b.p1, ca, cb);
    float reach = a.radius + b.radius, dist2 = (ca - cb).sqrMagnitude();
    if (dist2 >= reach * reach) return false;
    float dist = std::sqrt(dist2);
    // Segments that cross give no direction, so up is chosen rather than dividing by almost zero.
    normal = dist > 1e-6f ? (ca - cb) / dist : Vec3::up();
    depth = reach - dist;
    return true;
}

}  // namespace

bool raycast(const WorldShape& s, const Vec3& origin, const Vec3& dir, float maxDistance, float& distance,
             Vec3& normal) {
    return s.type == WorldShape::Type::Box ? rayOrientedBox(s, origin, dir, maxDistance, distance, normal)
                                           : rayRound(s, origin, dir, maxDistance, distance, normal);
}

bool penetration(const WorldShape& a, const WorldShape& b, Vec3& normal, float& depth) {
    using T = WorldShape::Type;
    if (a.type == T::Round && b.type == T::Round) return roundRound(a, b, normal, depth);
    if (a.type == T::Box && b.type == T::Box) return boxBox(a, b, normal, depth);
    if (a.type == T::Round) return roundBox(a, b, normal, depth);
    // roundBox pushes the round shape out of the box; here a is the box, so the direction is
    // turned round.
    if (!roundBox(b, a, normal, depth)) return false;
    normal = -normal;
    return true;
}

bool overlaps(const WorldShape& a, const WorldShape& b) {
    Vec3 n;
    float d;
    return penetration(a, b, n, d);
}

Vec3 closestPoint(const WorldShape& s, const Vec3& p) {
    if (s.type == WorldShape::Type::Box) return fromLocal(s, clampToBox(toLocal(s, p), s.half));
    Vec3 c = closestOnSegment(s.p0, s.p1, p);
    Vec3 off = p - c;
    float dist = off.magnitude();
    // The division is reached only with dist above the radius, which is not negative, so dist
    // cannot be zero there.
    return dist <= s.radius ? p : c + off * (s.radius / dist);
}

}  // namespace geom
}  // namespace fo
