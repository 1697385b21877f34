#pragma once
// The small matrix arithmetic the world's drawing needs: placements, the camera's view and
// projection, and their inverse.
#include <array>
#include <cmath>
#include <utility>

#include "platform/core/Math.h"

namespace fo::desktop {

// Column-major 4×4 matrix.
struct Mat4 {
    std::array<float, 16> m{};
    static Mat4 identity() {
        Mat4 r;
        r.m[0] = r.m[5] = r.m[10] = r.m[15] = 1;
        return r;
    }
    float& at(int row, int col) { return m[col * 4 + row]; }
    float at(int row, int col) const { return m[col * 4 + row]; }
    Mat4 operator*(const Mat4& o) const {
        Mat4 r;
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j) {
                float s = 0;
                for (int k = 0; k < 4; ++k) s += at(i, k) * o.at(k, j);
                r.at(i, j) = s;
            }
        return r;
    }
};

// Translation, rotation and scale in one matrix.
inline Mat4 trs(const Vec3& t, const Quat& q, const Vec3& s) {
    Vec3 axes[3] = {q * Vec3{s.x, 0, 0}, q * Vec3{0, s.y, 0}, q * Vec3{0, 0, s.z}};
    Mat4 r = Mat4::identity();
    for (int c = 0; c < 3; ++c) {
        r.at(0, c) = axes[c].x;
        r.at(1, c) = axes[c].y;
        r.at(2, c) = axes[c].z;
    }
    r.at(0, 3) = t.x;
    r.at(1, 3) = t.y;
    r.at(2, 3) = t.z;
    return r;
}

// The world seen from a camera at `eye` turned by `q`: x right, y up, z forward.
inline Mat4 viewMatrix(const Vec3& eye, const Quat& q) {
    Vec3 r = q * Vec3::right(), u = q * Vec3::up(), f = q * Vec3::forward();
    Mat4 v = Mat4::identity();
    Vec3 rows[3] = {r, u, f};
    for (int i = 0; i < 3; ++i) {
        v.at(i, 0) = rows[i].x;
        v.at(i, 1) = rows[i].y;
        v.at(i, 2) = rows[i].z;
        v.at(i, 3) = -rows[i].dot(eye);
    }
    return v;
}

inline Mat4 perspective(float fovYDegrees, float aspect, float nearZ, float farZ) {
    float f = 1.f / std::tan(fovYDegrees * kDeg2Rad * 0.5f);
    Mat4 p;
    p.at(0, 0) = f / aspect;
    p.at(1, 1) = f;
    p.at(2, 2) = (farZ + nearZ) / (farZ - nearZ);
    p.at(2, 3) = -2.f * farZ * nearZ / (farZ - nearZ);
    p.at(3, 2) = 1;
    return p;
}

// A box `halfWidth` to each side and from `nearZ` to `farZ` ahead, seen without perspective.
inline Mat4 orthographic(float halfWidth, float nearZ, float farZ) {
    Mat4 p = Mat4::identity();
    p.at(0, 0) = 1.f / halfWidth;
    p.at(1, 1) = 1.f / halfWidth;
    p.at(2, 2) = 2.f / (farZ - nearZ);
    p.at(2, 3) = -(farZ + nearZ) / (farZ - nearZ);
    return p;
}

inline Mat4 inverse(const Mat4& a) {
    // Gauss-Jordan on a copy; the matrices here are well conditioned.
    Mat4 m = a, r = Mat4::identity();
    for (int c = 0; c < 4; ++c) {
        int pivot = c;
        for (int i = c + 1; i < 4; ++i)
            if (std::fabs(m.at(i, c)) > std::fabs(m.at(pivot, c))) pivot = i;
        for (int j = 0; j < 4; ++j) {
            std::swap(m.at(c, j), m.at(pivot, j));
            std::swap(r.at(c, j), r.at(pivot, j));
        }
        float d = m.at(c, c);
        if (std::fabs(d) < 1e-12f) return Mat4::identity();
        for (int j = 0; j < 4; ++j) {
            m.at(c, j) /= d;
            r.at(c, j) /= d;
        }
        for (int i = 0; i < 4; ++i) {
            if (i == c) continue;
            float k = m.at(i, c);
            for (int j = 0; j < 4; ++j) {
                m.at(i, j) -= k * m.at(c, j);
                r.at(i, j) -= k * r.at(c, j);
            }
        }
    }
    return r;
}

}  // namespace fo::desktop
