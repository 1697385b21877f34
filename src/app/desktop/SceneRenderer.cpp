#include "app/desktop/SceneRenderer.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <vector>

#include "app/desktop/GlProgram.h"
#include "app/desktop/ViewModel.h"
#include "app/desktop/WidgetPlan.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Shape.h"
#include "platform/render/Render.h"

namespace fo::desktop {
namespace {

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
Mat4 trs(const Vec3& t, const Quat& q, const Vec3& s) {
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
Mat4 viewMatrix(const Vec3& eye, const Quat& q) {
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

Mat4 perspective(float fovYDegrees, float aspect, float nearZ, float farZ) {
    float f = 1.f / std::tan(fovYDegrees * kDeg2Rad * 0.5f);
    Mat4 p;
    p.at(0, 0) = f / aspect;
    p.at(1, 1) = f;
    p.at(2, 2) = (farZ + nearZ) / (farZ - nearZ);
    p.at(2, 3) = -2.f * farZ * nearZ / (farZ - nearZ);
    p.at(3, 2) = 1;
    return p;
}

struct Vertex {
    float px, py, pz, nx, ny, nz;
};

using Instance = SceneRenderer::Instance;
using SkyVertex = SceneRenderer::SkyVertex;

constexpr int kSkyColumns = 8, kSkyRows = 24;

void addTriangle(std::vector<Vertex>& v, Vec3 a, Vec3 b, Vec3 c, Vec3 n) {
    for (const Vec3& p : {a, b, c}) v.push_back({p.x, p.y, p.z, n.x, n.y, n.z});
}

void addCube(std::vector<Vertex>& v) {
    for (int axis = 0; axis < 3; ++axis)
        for (float sign : {-1.f, 1.f}) {
            Vec3 n, u, w;
            (axis == 0 ? n.x : axis == 1 ? n.y : n.z) = sign;
            (axis == 0 ? u.y : axis == 1 ? u.z : u.x) = 0.5f;
            (axis == 0 ? w.z : axis == 1 ? w.x : w.y) = 0.5f;
            Vec3 c = n * 0.5f;
            addTriangle(v, c - u - w, c + u - w, c + u + w, n);
            addTriangle(v, c - u - w, c + u + w, c - u + w, n);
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
            for (auto [p, q, t] : {std::array<Vec3, 3>{a, b, c}, std::array<Vec3, 3>{a, c, d}}) {
                for (const Vec3& x : {p, q, t})
                    v.push_back({x.x * 0.5f, x.y * 0.5f, x.z * 0.5f, x.x, x.y, x.z});
            }
        }
}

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

void addPlane(std::vector<Vertex>& v) {
    Vec3 n{0, 1, 0};
    addTriangle(v, {-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, n);
    addTriangle(v, {-0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f}, n);
}

// Shapes are lit per vertex and drawn one kind at a time, every instance of a kind in one call:
// each pixel costs only the interpolation of its colour.
const char* kShapeVertex = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec4 color;
layout(location = 3) in mat4 model;
layout(location = 7) in mat3 normalMatrix;
uniform mat4 viewProjection;
uniform vec3 lightDirection;
uniform vec3 lightColor;
uniform vec3 ambient;
uniform vec3 eye;
uniform vec3 fogColor;
uniform float fogDistance;
uniform vec3 colorScale;
uniform vec3 colorOffset;
out vec4 shade;
void main() {
    vec4 world = model * vec4(position, 1.0);
    vec3 n = normalize(normalMatrix * normal);
    // Planes and open shapes are seen from both sides.
    if (dot(n, eye - world.xyz) < 0.0) n = -n;
    float diffuse = max(dot(n, -lightDirection), 0.0);
    vec3 lit = color.rgb * (ambient + diffuse * lightColor);
    float fog = clamp(length(world.xyz - eye) / fogDistance, 0.0, 1.0);
    shade = vec4(mix(lit, fogColor, fog * fog * 0.6) * colorScale + colorOffset, color.a);
    gl_Position = viewProjection * world;
}
)";

// The sky is a grid over the screen whose corners carry the colour of the way they look.
const char* kSkyVertex = R"(#version 330 core
layout(location = 0) in vec2 ndc;
layout(location = 1) in vec3 color;
out vec4 shade;
void main() {
    shade = vec4(color, 1.0);
    gl_Position = vec4(ndc, 0.999999, 1.0);
}
)";

// The world's smaller picture over the whole window, the nearest texel for each pixel (the
// cheapest read a software driver has).
const char* kStretchVertex = R"(#version 330 core
out vec2 at;
void main() {
    // One triangle over the whole window (corners at -1 and 3): no seam along a diagonal whose
    // blocks would be shaded twice.
    vec2 corner = vec2(float((gl_VertexID & 1) * 4), float((gl_VertexID & 2) * 2)) - 1.0;
    at = corner * 0.5 + 0.5;
    gl_Position = vec4(corner, 0.0, 1.0);
}
)";

const char* kStretchFragment = R"(#version 330 core
in vec2 at;
uniform sampler2D picture;
out vec4 fragColor;
void main() {
    fragColor = texture(picture, at);
}
)";

Mat4 inverse(const Mat4& a) {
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

struct View {
    Vec3 eye{0, 6, -12};
    Quat rotation = Quat::lookRotation(Vec3{0, 0.5f, 0} - Vec3{0, 6, -12});
    float fov = 60, nearZ = 0.3f, farZ = 1000;
    Color sky{0.45f, 0.62f, 0.82f, 1};
};

View viewOf(const Camera* camera) {
    View v;
    if (!camera) return v;
    v.eye = camera->transform().position();
    v.rotation = camera->transform().rotation();
    v.fov = std::clamp(camera->fieldOfView, 1.f, 179.f);
    v.nearZ = std::max(camera->nearClipPlane, 0.01f);
    v.farZ = std::max(camera->farClipPlane, v.nearZ + 0.1f);
    v.sky = camera->backgroundColor;
    return v;
}

// The inverse transpose of the model's turn and stretch, which keeps normals upright on scaled
// shapes; a flattened shape keeps its normals as they are.
void normalMatrix(const Mat4& m, float out[9]) {
    float a[3][3];
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) a[r][c] = m.at(r, c);
    float cof[3][3];
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            int r1 = (r + 1) % 3, r2 = (r + 2) % 3, c1 = (c + 1) % 3, c2 = (c + 2) % 3;
            cof[r][c] = a[r1][c1] * a[r2][c2] - a[r1][c2] * a[r2][c1];
        }
    float det = a[0][0] * cof[0][0] + a[0][1] * cof[0][1] + a[0][2] * cof[0][2];
    // Column-major: column c holds row c of the cofactors over the determinant.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            out[c * 3 + r] = std::fabs(det) > 1e-20f ? cof[r][c] / det : (r == c ? 1.f : 0.f);
}

Instance instanceOf(const Mat4& model, const Color& c) {
    Instance in{};
    in.color[0] = c.r;
    in.color[1] = c.g;
    in.color[2] = c.b;
    in.color[3] = c.a;
    std::copy(model.m.begin(), model.m.end(), in.model);
    normalMatrix(model, in.normal);
    return in;
}

Color skyColor(const Vec3& dir, const Color& sky) {
    const float* g = SceneRenderer::kGround;
    auto mix = [](float a, float b, float t) { return a + (b - a) * t; };
    float horizon[3] = {(g[0] + sky.r) * 0.55f, (g[1] + sky.g) * 0.55f, (g[2] + sky.b) * 0.55f};
    float top[3] = {sky.r, sky.g, sky.b}, c[3];
    for (int i = 0; i < 3; ++i)
        c[i] = dir.y > 0 ? mix(horizon[i], top[i], std::pow(std::min(dir.y * 3.f, 1.f), 0.6f))
                         : mix(horizon[i], g[i], std::min(-dir.y * 8.f, 1.f));
    return {c[0], c[1], c[2], 1};
}

}  // namespace

SceneRenderer::~SceneRenderer() {
    unsigned buffers[] = {vbo_, indexVbo_, instanceVbo_, skyVbo_};
    for (unsigned b : buffers)
        if (b) glDeleteBuffers(1, &b);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (skyVao_) glDeleteVertexArrays(1, &skyVao_);
    if (shapeProgram_) glDeleteProgram(shapeProgram_);
    if (skyProgram_) glDeleteProgram(skyProgram_);
    if (stretchProgram_) glDeleteProgram(stretchProgram_);
    if (stretchVao_) glDeleteVertexArrays(1, &stretchVao_);
    if (target_) glDeleteFramebuffers(1, &target_);
    if (targetColor_) glDeleteTextures(1, &targetColor_);
    if (targetDepth_) glDeleteRenderbuffers(1, &targetDepth_);
}

float SceneRenderer::scaleFor(const char* glRenderer) {
    if (!glRenderer) return 1;
    for (const char* software : {"llvmpipe", "softpipe", "swrast"})
        if (std::strstr(glRenderer, software)) return 0.5f;
    return 1;
}

void SceneRenderer::setScale(float scale) {
    scale_ = std::isfinite(scale) ? std::clamp(scale, 0.25f, 1.f) : 1.f;
}

// The smaller picture the world is drawn into, made again when the window changes size.
bool SceneRenderer::bindTarget(int width, int height) {
    if (!target_) {
        glGenFramebuffers(1, &target_);
        glGenTextures(1, &targetColor_);
        glGenRenderbuffers(1, &targetDepth_);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, target_);
    if (width != targetWidth_ || height != targetHeight_) {
        glBindTexture(GL_TEXTURE_2D, targetColor_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindTexture(GL_TEXTURE_2D, 0);
        glBindRenderbuffer(GL_RENDERBUFFER, targetDepth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, targetColor_, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, targetDepth_);
        targetWidth_ = width;
        targetHeight_ = height;
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) return true;
    // Without it the world is drawn straight into the window, at full size.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    scale_ = 1;
    return false;
}

bool SceneRenderer::init(std::string& error) {
    shapeProgram_ = linkProgram(kShapeVertex, kShadeFragment, error);
    if (!shapeProgram_) return false;
    skyProgram_ = linkProgram(kSkyVertex, kShadeFragment, error);
    if (!skyProgram_) return false;
    stretchProgram_ = linkProgram(kStretchVertex, kStretchFragment, error);
    if (!stretchProgram_) return false;
    glGenVertexArrays(1, &stretchVao_);
    // Corners shared by several triangles are stored once, so each is shaded once per shape.
    std::vector<Vertex> v;
    std::vector<unsigned> indices;
    std::map<std::array<float, 6>, unsigned> seen;
    auto mesh = [&](Range& r, auto build) {
        std::vector<Vertex> triangles;
        build(triangles);
        r.first = static_cast<int>(indices.size());
        for (const Vertex& t : triangles) {
            auto [at, added] =
                seen.try_emplace({t.px, t.py, t.pz, t.nx, t.ny, t.nz}, static_cast<unsigned>(v.size()));
            if (added) v.push_back(t);
            indices.push_back(at->second);
        }
        r.count = static_cast<int>(indices.size()) - r.first;
    };
    mesh(meshes_[kCube], [](auto& out) { addCube(out); });
    mesh(meshes_[kSphere], [](auto& out) { addSphere(out); });
    mesh(meshes_[kCylinder], [](auto& out) { addCylinder(out); });
    mesh(meshes_[kPlane], [](auto& out) { addPlane(out); });

    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &indexVbo_);
    glGenBuffers(1, &instanceVbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexVbo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(unsigned)),
                 indices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(Vertex)), v.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(3 * sizeof(float)));
    for (unsigned a = 2; a < 10; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);

    glGenVertexArrays(1, &skyVao_);
    glGenBuffers(1, &skyVbo_);
    glBindVertexArray(skyVao_);
    glBindBuffer(GL_ARRAY_BUFFER, skyVbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(SkyVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(SkyVertex),
                          reinterpret_cast<void*>(2 * sizeof(float)));
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    return true;
}

void SceneRenderer::addShape(const Shape& shape, std::vector<Item>& out) {
    const Transform& t = shape.transform();
    Mat4 world = trs(t.position(), t.rotation(), t.lossyScale());
    addShape(shape.kind, world.m, shape.size, shape.color, out);
}

void SceneRenderer::addShape(Shape::Kind kind, const Mat4Data& worldData, Vec3 s, Color color,
                             std::vector<Item>& out) {
    Mat4 world;
    world.m = worldData;
    const size_t first = out.size();
    switch (kind) {
        case Shape::Kind::Box:
            out.push_back({kCube, instanceOf(world * trs({}, {}, s), color)});
            break;
        case Shape::Kind::Sphere:
            out.push_back({kSphere, instanceOf(world * trs({}, {}, s), color)});
            break;
        case Shape::Kind::Plane:
            out.push_back({kPlane, instanceOf(world * trs({}, {}, s), color)});
            break;
        case Shape::Kind::Capsule: {
            // A cylinder between two half-spheres, as tall as the size says.
            float radius = std::min(s.x, s.z) * 0.5f;
            float body = std::max(0.f, s.y - 2 * radius);
            out.push_back({kCylinder, instanceOf(world * trs({}, {}, {s.x, body, s.z}), color)});
            for (float end : {-0.5f, 0.5f})
                out.push_back(
                    {kSphere,
                     instanceOf(world * trs({0, end * body, 0}, {}, {s.x, 2 * radius, s.z}), color)});
            break;
        }
    }
    for (size_t k = first; k < out.size(); ++k) {
        const float* m = out[k].instance.model;
        Vec3 centre{m[12], m[13], m[14]};
        float radius = 0.5f * std::sqrt(m[0] * m[0] + m[1] * m[1] + m[2] * m[2] + m[4] * m[4] + m[5] * m[5] +
                                        m[6] * m[6] + m[8] * m[8] + m[9] * m[9] + m[10] * m[10]);
        out[k].reach = Vec3::distance(centre, eye_) + radius;
    }
}

// Uploads the items and draws each run of one mesh with a single call, keeping their order.
void SceneRenderer::drawItems(std::vector<Item>& items) {
    if (items.empty()) return;
    instances_.clear();
    for (const Item& it : items) instances_.push_back(it.instance);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    const auto bytes = static_cast<GLsizeiptr>(instances_.size() * sizeof(Instance));
    if (bytes > instanceCapacity_) {
        instanceCapacity_ = std::max<GLsizeiptr>(bytes, instanceCapacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER, instanceCapacity_, nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, instances_.data());
    for (size_t first = 0; first < items.size();) {
        size_t last = first;
        while (last < items.size() && items[last].mesh == items[first].mesh) ++last;
        auto at = [&](size_t floats) {
            return reinterpret_cast<void*>(first * sizeof(Instance) + floats * sizeof(float));
        };
        constexpr auto stride = static_cast<GLsizei>(sizeof(Instance));
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, at(0));
        for (unsigned c = 0; c < 4; ++c)
            glVertexAttribPointer(3 + c, 4, GL_FLOAT, GL_FALSE, stride, at(4 + c * 4));
        for (unsigned c = 0; c < 3; ++c)
            glVertexAttribPointer(7 + c, 3, GL_FLOAT, GL_FALSE, stride, at(20 + c * 3));
        const Range& r = meshes_[items[first].mesh];
        glDrawElementsInstanced(GL_TRIANGLES, r.count, GL_UNSIGNED_INT,
                                reinterpret_cast<void*>(static_cast<size_t>(r.first) * sizeof(unsigned)),
                                static_cast<GLsizei>(last - first));
        first = last;
    }
}

void SceneRenderer::drawSky(const Mat4Data& inverseViewProjection, const Color& sky, const ColorMap& map) {
    Mat4 inv;
    inv.m = inverseViewProjection;
    auto unproject = [&](float x, float y, float z) {
        float in[4] = {x, y, z, 1}, o[4] = {};
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c) o[r] += inv.at(r, c) * in[c];
        return Vec3{o[0] / o[3], o[1] / o[3], o[2] / o[3]};
    };
    SkyVertex grid[kSkyRows + 1][kSkyColumns + 1];
    for (int j = 0; j <= kSkyRows; ++j)
        for (int i = 0; i <= kSkyColumns; ++i) {
            float x = -1 + 2.f * static_cast<float>(i) / kSkyColumns,
                  y = -1 + 2.f * static_cast<float>(j) / kSkyRows;
            Vec3 dir = (unproject(x, y, 1) - unproject(x, y, -1)).normalized();
            Color c = map.apply(skyColor(dir, sky));
            grid[j][i] = {x, y, c.r, c.g, c.b};
        }
    sky_.clear();
    for (int j = 0; j < kSkyRows; ++j)
        for (int i = 0; i < kSkyColumns; ++i)
            for (auto [dj, di] : {std::pair{0, 0}, {0, 1}, {1, 1}, {0, 0}, {1, 1}, {1, 0}})
                sky_.push_back(grid[j + dj][i + di]);
    glUseProgram(skyProgram_);
    glBindVertexArray(skyVao_);
    glBindBuffer(GL_ARRAY_BUFFER, skyVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(sky_.size() * sizeof(SkyVertex)), sky_.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(sky_.size()));
}

float SceneRenderer::drawnScale(float scale, const ColorMap& map) {
    // Under a nearly opaque full-window layer the world shows only as a faint shadow: half the
    // detail is more than anyone can make out there.
    const float shown = std::max({map.scale[0], map.scale[1], map.scale[2]});
    return scale < 1 && shown < kFaintWorld ? scale * 0.5f : scale;
}

void SceneRenderer::draw(const Engine& engine, int width, int height, const ColorMap& map) {
    float aspect = static_cast<float>(width) / static_cast<float>(std::max(height, 1));
    const float scale = drawnScale(scale_, map);
    const int w = std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * scale)));
    if (scale_ >= 1 || (w == width && h == height) || !bindTarget(w, h)) {
        drawWorld(engine, width, height, aspect, map);
        return;
    }
    drawWorld(engine, w, h, aspect, map);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glUseProgram(stretchProgram_);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, targetColor_);
    glBindVertexArray(stretchVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glUseProgram(0);
}

void SceneRenderer::drawWorld(const Engine& engine, int width, int height, float aspect,
                              const ColorMap& map) {
    const Camera* camera = Camera::main();
    View view = viewOf(camera);
    Mat4 viewMatrixNow = viewMatrix(view.eye, view.rotation);
    Mat4 viewProjection = perspective(view.fov, aspect, view.nearZ, view.farZ) * viewMatrixNow;
    HeldWeapon held = heldWeapon(camera);
    eye_ = view.eye;

    glViewport(0, 0, width, height);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    // The sky fills every pixel, so only depth is cleared.
    glClear(GL_DEPTH_BUFFER_BIT);

    // The brightest directional light, or sunlight from above and behind the left shoulder.
    Vec3 lightDirection = Vec3{0.35f, -1.f, 0.45f}.normalized();
    Color lightColor{0.85f, 0.83f, 0.78f, 1};
    float best = -1;
    for (const Light* l : engine.findObjectsOfType<Light>()) {
        if (l->type != Light::Type::Directional || l->intensity <= best) continue;
        best = l->intensity;
        lightDirection = l->transform().forward().normalized();
        float k = std::clamp(l->intensity, 0.f, 2.f);
        lightColor = {l->color.r * k, l->color.g * k, l->color.b * k, 1};
    }
    Color ambient = RenderSettings::ambientLight;

    // The sky first, untested and leaving depth as cleared: every shape covers it. A software driver
    // shades a pixel it need not test against depth at about half the cost.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    drawSky(inverse(viewProjection).m, view.sky, map);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);

    glUseProgram(shapeProgram_);
    auto uniform = [&](const char* name) { return glGetUniformLocation(shapeProgram_, name); };
    glUniformMatrix4fv(uniform("viewProjection"), 1, GL_FALSE, viewProjection.m.data());
    glUniform3f(uniform("lightDirection"), lightDirection.x, lightDirection.y, lightDirection.z);
    glUniform3f(uniform("lightColor"), lightColor.r, lightColor.g, lightColor.b);
    glUniform3f(uniform("ambient"), ambient.r, ambient.g, ambient.b);
    glUniform3f(uniform("eye"), view.eye.x, view.eye.y, view.eye.z);
    glUniform3f(uniform("fogColor"), view.sky.r, view.sky.g, view.sky.b);
    glUniform1f(uniform("fogDistance"), std::min(view.farZ, 400.f));
    glUniform3fv(uniform("colorScale"), 1, map.scale);
    glUniform3fv(uniform("colorOffset"), 1, map.offset);
    glBindVertexArray(vao_);

    opaque_.clear();
    clear_.clear();
    std::vector<std::pair<float, size_t>> order;
    for (const Shape* shape : engine.findObjectsOfType<Shape>()) {
        if (held.mount && underMount(shape->object(), held.mount)) continue;
        if (shape->color.a >= 0.999f) {
            addShape(*shape, opaque_);
            continue;
        }
        if (shape->color.a < kClearAlpha) continue;
        size_t from = clear_.size();
        addShape(*shape, clear_);
        float d = Vec3::distance(shape->transform().position(), view.eye);
        for (size_t k = from; k < clear_.size(); ++k) order.push_back({d, k});
    }
    // Near shapes first within each kind, so that llvmpipe's early depth test skips what they hide;
    // the ground and other large shapes, reaching far, come last.
    std::stable_sort(opaque_.begin(), opaque_.end(), [](const Item& a, const Item& b) {
        return a.mesh != b.mesh ? a.mesh < b.mesh : a.reach < b.reach;
    });
    drawItems(opaque_);

    if (!clear_.empty()) {
        std::stable_sort(order.begin(), order.end(), [](auto& a, auto& b) { return a.first > b.first; });
        std::vector<Item> sorted;
        sorted.reserve(order.size());
        for (auto& [d, k] : order) sorted.push_back(clear_[k]);
        clear_ = std::move(sorted);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        drawItems(clear_);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }

    // The weapon in the hands: its own depth, a near plane close to the eye, the same view.
    if (held.weapon) {
        opaque_.clear();
        for (const Shape* shape : held.shapes) addShape(*shape, opaque_);
        if (held.shapes.empty()) {
            Mat4 eye = trs(view.eye, view.rotation, {1, 1, 1});
            for (const ViewPart& part : stockWeapon(*held.weapon, held.aimed))
                addShape(Shape::Kind::Box, (eye * trs(part.position, {}, {1, 1, 1})).m, part.size, part.color,
                         opaque_);
        }
        Mat4 near = perspective(view.fov, aspect, 0.01f, 10.f) * viewMatrixNow;
        glUseProgram(shapeProgram_);
        glUniformMatrix4fv(uniform("viewProjection"), 1, GL_FALSE, near.m.data());
        glBindVertexArray(vao_);
        glClear(GL_DEPTH_BUFFER_BIT);
        drawItems(opaque_);
    }
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glUseProgram(0);
}

}  // namespace fo::desktop
