/*
 * Plain float value types that share one convention: x is right, y is up and z is forward, with
 * angles in degrees at the interface and radians inside. Quat builds on Vec3: euler multiplies
 * three axisAngle turns, and eulerAngles undoes that same order, so the two must change together.
 * Rotation, inverse and slerp expect unit quaternions. The interpolation helpers do not clamp t,
 * so values outside 0 to 1 extrapolate.
 */
#pragma once
// Small vector, rotation and colour types for transforms, physics and drawing.
#include <algorithm>
#include <cmath>
#include <cstring>

namespace fo {

constexpr float kPi = 3.14159265358979f;
constexpr float kDeg2Rad = kPi / 180.f;
constexpr float kRad2Deg = 180.f / kPi;

struct Vec2 {
    float x = 0, y = 0;
    friend bool operator==(const Vec2&, const Vec2&) = default;
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vec3 operator-() const { return {-x, -y, -z}; }
    Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(const Vec3& o) { return *this = *this + o; }
    Vec3& operator-=(const Vec3& o) { return *this = *this - o; }
    Vec3& operator*=(float s) { return *this = *this * s; }
    friend bool operator==(const Vec3&, const Vec3&) = default;
    float dot(const Vec3& o) const { return x * o.x + y * o.y + z * o.z; }
    Vec3 cross(const Vec3& o) const { return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x}; }
    float sqrMagnitude() const { return dot(*this); }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    // Lengths of 1e-6 or less give the zero vector instead of a division by almost nothing.
    // Quat::lookRotation relies on this to detect directions it cannot use.
    Vec3 normalized() const {
        float m = magnitude();
        return m > 1e-6f ? *this / m : Vec3{};
    }
    Vec3 scaled(const Vec3& o) const { return {x * o.x, y * o.y, z * o.z}; }
    static float distance(const Vec3& a, const Vec3& b) { return (a - b).magnitude(); }
    static Vec3 lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * t; }
    static constexpr Vec3 zero() { return {0, 0, 0}; }
    static constexpr Vec3 one() { return {1, 1, 1}; }
    static constexpr Vec3 up() { return {0, 1, 0}; }
    static constexpr Vec3 forward() { return {0, 0, 1}; }
    static constexpr Vec3 right() { return {1, 0, 0}; }
};

// Unit quaternion; Euler angles are in degrees, applied z, then x, then y.
struct Quat {
    float x = 0, y = 0, z = 0, w = 1;
    friend bool operator==(const Quat&, const Quat&) = default;
    static Quat identity() { return {}; }
    // The axis may have any usable length, as it is normalised first. The half angle goes into the
    // quaternion: 90 degrees about up gives y and w of about 0.7071.
    static Quat axisAngle(const Vec3& axis, float degrees) {
        Vec3 a = axis.normalized();
        float h = degrees * kDeg2Rad * 0.5f, s = std::sin(h);
        return {a.x * s, a.y * s, a.z * s, std::cos(h)};
    }
    static Quat euler(const Vec3& deg) {
        // The rightmost factor acts on a vector first, so z is written last.
        return axisAngle(Vec3::up(), deg.y) * axisAngle(Vec3::right(), deg.x) *
               axisAngle(Vec3::forward(), deg.z);
    }
    Quat operator*(const Quat& o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
                w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    // Rotates without building a matrix, and holds for unit quaternions. For 90 degrees about up
    // and v = (0, 0, 1), t is (1.414, 0, 0), t * w is (1, 0, 0) and u.cross(t) is (0, 0, -1), so
    // forward turns to right.
    Vec3 operator*(const Vec3& v) const {
        Vec3 u{x, y, z};
        Vec3 t = u.cross(v) * 2.f;
        return v + t * w + u.cross(t);
    }
    // The conjugate, which equals the inverse only at unit length.
    Quat inverse() const { return {-x, -y, -z, w}; }
    Quat normalized() const {
        float m = std::sqrt(x * x + y * y + z * z + w * w);
        return m > 1e-9f ? Quat{x / m, y / m, z / m, w / m} : Quat{};
    }
    // Euler angles in degrees, each in [0, 360).
    Vec3 eulerAngles() const {
        auto wrap = [](float d) {
            // fmod keeps the sign, so -90 stays -90 here and the next line makes it 270.
            d = std::fmod(d, 360.f);
            return d < 0 ? d + 360.f : d;
        };
        // Rounding can push the sine just past 1, where asin would return NaN.
        float sinX = std::clamp(2.f * (w * x - y * z), -1.f, 1.f);
        // asin covers -90 to 90, so a steeper x comes back as another triple for the same
        // rotation: euler of (100, 0, 0) reads about (80, 180, 180).
        float ex = std::asin(sinX);
        float ey = std::atan2(2.f * (w * y + x * z), 1.f - 2.f * (x * x + y * y));
        float ez = std::atan2(2.f * (w * z + x * y), 1.f - 2.f * (x * x + z * z));
        return {wrap(ex * kRad2Deg), wrap(ey * kRad2Deg), wrap(ez * kRad2Deg)};
    }
    static Quat slerp(Quat a, Quat b, float t) {
        float d = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
        // q and -q are the same rotation, so flipping one end makes the blend take the shorter way
        // round.
        if (d < 0) {
            b = {-b.x, -b.y, -b.z, -b.w};
            d = -d;
        }
        // For nearly equal ends sin(th) nears zero and the weights below would lose precision, so
        // a straight blend is normalised instead.
        if (d > 0.9995f)
            return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                        a.w + (b.w - a.w) * t}
                .normalized();
        float th = std::acos(d), s = std::sin(th);
        float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
        return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
    }
    // Rotation that looks along forward with the given up direction.
    static Quat lookRotation(const Vec3& forward, const Vec3& up = Vec3::up()) {
        Vec3 f = forward.normalized();
        if (f.sqrMagnitude() < 1e-12f) return {};
        Vec3 r = up.cross(f).normalized();
        // Looking straight along up leaves no sideways direction, so world right stands in.
        if (r.sqrMagnitude() < 1e-12f) r = Vec3::right();
        // Recomputed from f and r, so the up passed in need not be perpendicular to forward.
        Vec3 u = f.cross(r);
        // r, u and f are the columns of a rotation matrix. The branches pick a large quaternion
        // component to divide by, which keeps s away from zero. Looking along (0, 0, -1) gives r.x
        // = -1, u.y = 1, f.z = -1 and a trace of -1, so the u.y branch runs with s = 4 and yields
        // (0, 1, 0, 0), a half turn about up.
        float tr = r.x + u.y + f.z;
        Quat q;
        if (tr > 0) {
            float s = std::sqrt(tr + 1.f) * 2.f;
            q = {(u.z - f.y) / s, (f.x - r.z) / s, (r.y - u.x) / s, 0.25f * s};
        } else if (r.x > u.y && r.x > f.z) {
            float s = std::sqrt(1.f + r.x - u.y - f.z) * 2.f;
            q = {0.25f * s, (u.x + r.y) / s, (f.x + r.z) / s, (u.z - f.y) / s};
        } else if (u.y > f.z) {
            float s = std::sqrt(1.f + u.y - r.x - f.z) * 2.f;
            q = {(u.x + r.y) / s, 0.25f * s, (f.y + u.z) / s, (f.x - r.z) / s};
        } else {
            float s = std::sqrt(1.f + f.z - r.x - u.y) * 2.f;
            q = {(f.x + r.z) / s, (f.y + u.z) / s, 0.25f * s, (r.y - u.x) / s};
        }
        return q.normalized();
    }
};

// Quat::euler of the angles it was last asked for, worked out again only when they change (to the
// bit): a view or a mount that keeps still costs a comparison a frame.
class EulerMemo {
public:
    const Quat& operator()(const Vec3& deg) {
        // Comparing bytes makes 0 and -0 differ, which costs one recomputation, while an unchanged
        // NaN still matches. The reference returned is to the member, so a later call with other
        // angles changes what it reads.
        if (!known_ || std::memcmp(&deg, &deg_, sizeof deg) != 0) {
            deg_ = deg;
            q_ = Quat::euler(deg);
            known_ = true;
        }
        return q_;
    }

private:
    Vec3 deg_;
    Quat q_;
    bool known_ = false;
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(const Color&, const Color&) = default;
    static Color lerp(const Color& p, const Color& q, float t) {
        return {p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t, p.a + (q.a - p.a) * t};
    }
};

inline float clamp01(float v) {
    return std::clamp(v, 0.f, 1.f);
}
inline float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
inline float moveTowards(float cur, float target, float maxDelta) {
    // Landing exactly on the target prevents overshoot: from 9.5 towards 10 with a step of 1 gives
    // 10, not 10.5.
    if (std::fabs(target - cur) <= maxDelta) return target;
    return cur + (target > cur ? maxDelta : -maxDelta);
}

}  // namespace fo
