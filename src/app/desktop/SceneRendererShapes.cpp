#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#include "app/desktop/GlMath.h"
#include "app/desktop/GlProgram.h"
#include "app/desktop/HudDraw.h"
#include "app/desktop/SceneEffects.h"
#include "app/desktop/SceneRenderer.h"
#include "app/desktop/SurfaceTextures.h"
#include "app/desktop/ViewModel.h"
#include "app/desktop/WidgetPlan.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Shape.h"
#include "platform/render/Figure.h"
#include "platform/render/Render.h"

namespace fo::desktop {
namespace {

using Instance = SceneRenderer::Instance;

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

Instance instanceOf(const Mat4& model, const Color& c, Shape::Surface surface) {
    Instance in{};
    const SurfaceLook& look = surfaceLook(surface);
    in.surface[0] = static_cast<float>(surface);
    in.surface[1] = 1.f / look.tileMetres;
    in.surface[2] = look.shine;
    in.color[0] = c.r;
    in.color[1] = c.g;
    in.color[2] = c.b;
    in.color[3] = c.a;
    std::copy(model.m.begin(), model.m.end(), in.model);
    normalMatrix(model, in.normal);
    return in;
}

}  // namespace

bool SceneRenderer::visible(const Vec3& c, float radius) const {
    // Casters near enough to throw a shadow into the map; the ground and the far land throw none.
    if (casting_)
        return radius < 40 &&
               std::hypot(c.x - shadowCentre_.x, c.z - shadowCentre_.z) < kShadowReach * 1.5f + radius;
    if (!cull_) return true;
    for (const auto& p : planes_)
        if (p[0] * c.x + p[1] * c.y + p[2] * c.z + p[3] < -radius) return false;
    return true;
}

void SceneRenderer::add(Mesh mesh, const Mat4Data& worldData, Color color, Layer layer,
                        Shape::Surface surface) {
    const float* m = worldData.data();
    const Vec3 centre{m[12], m[13], m[14]};
    const float radius =
        0.5f * std::sqrt(m[0] * m[0] + m[1] * m[1] + m[2] * m[2] + m[4] * m[4] + m[5] * m[5] + m[6] * m[6] +
                         m[8] * m[8] + m[9] * m[9] + m[10] * m[10]);
    if (!visible(centre, radius)) return;
    Mat4 world;
    world.m = worldData;
    // Large boxes and planes take their light and fog at many corners.
    if (radius > 12 && mesh == kCube) mesh = kGridCube;
    if (radius > 12 && mesh == kPlane) mesh = kGridPlane;
    // Spheres small in the view take a coarse mesh: their corners cost more than their pixels. A
    // shadow keeps a sphere's outline as well with it.
    const float distance = Vec3::distance(centre, eye_);
    if (mesh == kSphere && (casting_ || radius < distance * 0.05f)) mesh = kLowSphere;
    // Far beyond the field, hills and peaks keep their outline through the haze with fewer corners.
    if (mesh == kSphere && distance > 90) mesh = kFarSphere;
    layers_[layer].push_back({mesh, instanceOf(world, color, surface), distance + radius});
}

// Each named surface keeps a tint of its own, a few percent warmer or cooler, lighter or darker,
// so that two walls of one colour are still told apart.
Color SceneRenderer::tinted(const std::string& name, Color c) {
    uint32_t h = 2166136261u;
    for (unsigned char ch : name) h = (h ^ ch) * 16777619u;
    const float light = 0.93f + 0.14f * static_cast<float>(h & 0xff) / 255.f;
    const float warm = 0.03f * (static_cast<float>((h >> 8) & 0xff) / 255.f - 0.5f);
    return {std::clamp(c.r * light + warm, 0.f, 1.f), std::clamp(c.g * light, 0.f, 1.f),
            std::clamp(c.b * light - warm, 0.f, 1.f), c.a};
}

void SceneRenderer::addShape(const Shape& shape, Layer layer) {
    const Transform& t = shape.transform();
    const DrawnPoses::Pose at = poses_.shown(&shape, frame_, {t.position(), t.rotation()});
    Mat4 world = trs(at.position, at.rotation, t.lossyScale());
    addShape(shape.kind, world.m, shape.size, tinted(shape.object().name, shape.color), layer,
             surfaceOf(shape));
}

// A figure's pieces are drawn in their own colours, and cast the sun's shadow like shapes.
void SceneRenderer::addFigure(const Figure& figure, bool casting) {
    const Transform& t = figure.transform();
    const Mat4 world = trs(t.position(), t.rotation(), t.lossyScale());
    const std::vector<Figure::Place>& joints = figure.places();
    for (const Figure::Piece& p : figure.pieces()) {
        if (p.color.a < kClearAlpha) continue;
        const Figure::Place& j = p.joint < 0 ? Figure::Place{} : joints[static_cast<size_t>(p.joint)];
        const Mat4 at = world * trs(j.position, j.rotation, {1, 1, 1}) *
                        trs(p.local.position, p.local.rotation, {1, 1, 1});
        const bool solid = p.color.a >= 0.999f;
        const Shape::Surface surface = p.surface == Shape::Surface::Auto ? Shape::Surface::Plain : p.surface;
        if (casting && solid) {
            cull_ = false;
            casting_ = true;
            addShape(p.kind, at.m, p.size, p.color, kCaster, Shape::Surface::Plain);
            casting_ = false;
        }
        cull_ = true;
        addShape(p.kind, at.m, p.size, p.color, solid ? kSolid : kClear, surface);
    }
}

Shape::Surface SceneRenderer::surfaceOf(const Shape& shape) {
    if (shape.surface != Shape::Surface::Auto) return shape.surface;
    const std::string& name = shape.object().name;
    auto found = surfaceByName_.find(name);
    if (found == surfaceByName_.end()) found = surfaceByName_.emplace(name, surfaceFor(name)).first;
    return found->second;
}

void SceneRenderer::addShape(Shape::Kind kind, const Mat4Data& worldData, Vec3 s, Color color, Layer layer,
                             Shape::Surface surface) {
    Mat4 world;
    world.m = worldData;
    switch (kind) {
        case Shape::Kind::Box:
            add(kCube, (world * trs({}, {}, s)).m, color, layer, surface);
            break;
        case Shape::Kind::Sphere:
            add(kSphere, (world * trs({}, {}, s)).m, color, layer, surface);
            break;
        case Shape::Kind::Plane:
            add(kPlane, (world * trs({}, {}, s)).m, color, layer, surface);
            break;
        case Shape::Kind::Cylinder:
            // The open tube and a disc over each end.
            add(kCylinder, (world * trs({}, {}, s)).m, color, layer, surface);
            for (float end : {-0.5f, 0.5f})
                add(kDisc, (world * trs({0, end * s.y, 0}, {}, {s.x, 1, s.z})).m, color, layer, surface);
            break;
        case Shape::Kind::Capsule: {
            // A cylinder between two half-spheres, as tall as the size says.
            float radius = std::min(s.x, s.z) * 0.5f;
            float body = std::max(0.f, s.y - 2 * radius);
            add(kCylinder, (world * trs({}, {}, {s.x, body, s.z})).m, color, layer, surface);
            for (float end : {-0.5f, 0.5f})
                add(kSphere, (world * trs({0, end * body, 0}, {}, {s.x, 2 * radius, s.z})).m, color, layer,
                    surface);
            break;
        }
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
        glVertexAttribPointer(10, 4, GL_FLOAT, GL_FALSE, stride, at(29));
        const MeshRange& r = meshes_[items[first].mesh];
        glDrawElementsInstanced(GL_TRIANGLES, r.count, GL_UNSIGNED_INT,
                                reinterpret_cast<void*>(static_cast<size_t>(r.first) * sizeof(unsigned)),
                                static_cast<GLsizei>(last - first));
        first = last;
    }
}

}  // namespace fo::desktop
