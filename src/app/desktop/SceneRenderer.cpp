#include "app/desktop/SceneRenderer.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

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

const char* kShapeVertex = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
uniform mat4 model;
uniform mat4 viewProjection;
out vec3 worldNormal;
out vec3 worldPosition;
void main() {
    vec4 world = model * vec4(position, 1.0);
    worldPosition = world.xyz;
    worldNormal = transpose(inverse(mat3(model))) * normal;
    gl_Position = viewProjection * world;
}
)";

const char* kShapeFragment = R"(#version 330 core
in vec3 worldNormal;
in vec3 worldPosition;
uniform vec4 color;
uniform vec3 lightDirection;
uniform vec3 lightColor;
uniform vec3 ambient;
uniform vec3 eye;
uniform vec3 fogColor;
uniform float fogDistance;
out vec4 fragColor;
void main() {
    vec3 n = normalize(worldNormal);
    // Planes and open shapes are seen from both sides.
    if (dot(n, eye - worldPosition) < 0.0) n = -n;
    float diffuse = max(dot(n, -lightDirection), 0.0);
    vec3 lit = color.rgb * (ambient + diffuse * lightColor);
    float fog = clamp(length(worldPosition - eye) / fogDistance, 0.0, 1.0);
    fragColor = vec4(mix(lit, fogColor, fog * fog * 0.6), color.a);
}
)";

const char* kSkyVertex = R"(#version 330 core
out vec2 ndc;
void main() {
    vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
    ndc = p;
    gl_Position = vec4(p, 0.999999, 1.0);
}
)";

const char* kSkyFragment = R"(#version 330 core
in vec2 ndc;
uniform mat4 inverseViewProjection;
uniform vec3 sky;
uniform vec3 ground;
out vec4 fragColor;
void main() {
    vec4 a = inverseViewProjection * vec4(ndc, -1.0, 1.0);
    vec4 b = inverseViewProjection * vec4(ndc, 1.0, 1.0);
    vec3 dir = normalize(b.xyz / b.w - a.xyz / a.w);
    vec3 horizon = mix(ground, sky, 0.5) * 1.1;
    vec3 c = dir.y > 0.0 ? mix(horizon, sky, pow(min(dir.y * 3.0, 1.0), 0.6))
                         : mix(horizon, ground, min(-dir.y * 8.0, 1.0));
    fragColor = vec4(c, 1.0);
}
)";

unsigned compile(GLenum kind, const char* source, std::string& error) {
    unsigned s = glCreateShader(kind);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    int ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        error = std::string("shader: ") + log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

unsigned link(const char* vertex, const char* fragment, std::string& error) {
    unsigned v = compile(GL_VERTEX_SHADER, vertex, error);
    if (!v) return 0;
    unsigned f = compile(GL_FRAGMENT_SHADER, fragment, error);
    if (!f) {
        glDeleteShader(v);
        return 0;
    }
    unsigned p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    glDeleteShader(v);
    glDeleteShader(f);
    int ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        error = std::string("shader program: ") + log;
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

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

}  // namespace

SceneRenderer::~SceneRenderer() {
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (skyVao_) glDeleteVertexArrays(1, &skyVao_);
    if (shapeProgram_) glDeleteProgram(shapeProgram_);
    if (skyProgram_) glDeleteProgram(skyProgram_);
}

bool SceneRenderer::init(std::string& error) {
    shapeProgram_ = link(kShapeVertex, kShapeFragment, error);
    if (!shapeProgram_) return false;
    skyProgram_ = link(kSkyVertex, kSkyFragment, error);
    if (!skyProgram_) return false;
    std::vector<Vertex> v;
    auto mesh = [&](Range& r, auto build) {
        r.first = static_cast<int>(v.size());
        build(v);
        r.count = static_cast<int>(v.size()) - r.first;
    };
    mesh(cube_, [](auto& out) { addCube(out); });
    mesh(sphere_, [](auto& out) { addSphere(out); });
    mesh(cylinder_, [](auto& out) { addCylinder(out); });
    mesh(plane_, [](auto& out) { addPlane(out); });
    glGenVertexArrays(1, &vao_);
    glGenVertexArrays(1, &skyVao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(Vertex)), v.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(3 * sizeof(float)));
    glBindVertexArray(0);
    return true;
}

void SceneRenderer::draw(const Engine& engine, int width, int height) {
    View view = viewOf(Camera::main());
    float aspect = static_cast<float>(width) / static_cast<float>(std::max(height, 1));
    Mat4 viewProjection =
        perspective(view.fov, aspect, view.nearZ, view.farZ) * viewMatrix(view.eye, view.rotation);

    glViewport(0, 0, width, height);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(view.sky.r, view.sky.g, view.sky.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    glUseProgram(skyProgram_);
    glUniformMatrix4fv(glGetUniformLocation(skyProgram_, "inverseViewProjection"), 1, GL_FALSE,
                       inverse(viewProjection).m.data());
    glUniform3f(glGetUniformLocation(skyProgram_, "sky"), view.sky.r, view.sky.g, view.sky.b);
    glUniform3fv(glGetUniformLocation(skyProgram_, "ground"), 1, kGround);
    glDepthMask(GL_FALSE);
    glBindVertexArray(skyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);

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

    glUseProgram(shapeProgram_);
    int modelAt = glGetUniformLocation(shapeProgram_, "model");
    int colorAt = glGetUniformLocation(shapeProgram_, "color");
    glUniformMatrix4fv(glGetUniformLocation(shapeProgram_, "viewProjection"), 1, GL_FALSE,
                       viewProjection.m.data());
    glUniform3f(glGetUniformLocation(shapeProgram_, "lightDirection"), lightDirection.x, lightDirection.y,
                lightDirection.z);
    glUniform3f(glGetUniformLocation(shapeProgram_, "lightColor"), lightColor.r, lightColor.g, lightColor.b);
    glUniform3f(glGetUniformLocation(shapeProgram_, "ambient"), ambient.r, ambient.g, ambient.b);
    glUniform3f(glGetUniformLocation(shapeProgram_, "eye"), view.eye.x, view.eye.y, view.eye.z);
    glUniform3f(glGetUniformLocation(shapeProgram_, "fogColor"), view.sky.r, view.sky.g, view.sky.b);
    glUniform1f(glGetUniformLocation(shapeProgram_, "fogDistance"), std::min(view.farZ, 400.f));
    glBindVertexArray(vao_);

    auto drawRange = [&](const Range& r, const Mat4& model) {
        glUniformMatrix4fv(modelAt, 1, GL_FALSE, model.m.data());
        glDrawArrays(GL_TRIANGLES, r.first, r.count);
    };
    auto drawShape = [&](const Shape& shape) {
        const Transform& t = shape.transform();
        Mat4 world = trs(t.position(), t.rotation(), t.lossyScale());
        Vec3 s = shape.size;
        glUniform4f(colorAt, shape.color.r, shape.color.g, shape.color.b, shape.color.a);
        switch (shape.kind) {
            case Shape::Kind::Box:
                drawRange(cube_, world * trs({}, {}, s));
                break;
            case Shape::Kind::Sphere:
                drawRange(sphere_, world * trs({}, {}, s));
                break;
            case Shape::Kind::Plane:
                drawRange(plane_, world * trs({}, {}, s));
                break;
            case Shape::Kind::Capsule: {
                // A cylinder between two half-spheres, as tall as the size says.
                float radius = std::min(s.x, s.z) * 0.5f;
                float body = std::max(0.f, s.y - 2 * radius);
                drawRange(cylinder_, world * trs({}, {}, {s.x, body, s.z}));
                for (float end : {-0.5f, 0.5f})
                    drawRange(sphere_, world * trs({0, end * body, 0}, {}, {s.x, 2 * radius, s.z}));
                break;
            }
        }
    };
    std::vector<const Shape*> clear;
    for (const Shape* shape : engine.findObjectsOfType<Shape>()) {
        if (shape->color.a < 0.999f)
            clear.push_back(shape);
        else
            drawShape(*shape);
    }
    if (!clear.empty()) {
        std::sort(clear.begin(), clear.end(), [&](const Shape* a, const Shape* b) {
            return Vec3::distance(a->transform().position(), view.eye) >
                   Vec3::distance(b->transform().position(), view.eye);
        });
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        for (const Shape* shape : clear) drawShape(*shape);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    glBindVertexArray(0);
    glUseProgram(0);
}

}  // namespace fo::desktop
