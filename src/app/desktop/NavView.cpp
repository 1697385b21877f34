/*
 * Draws navigation data as flat lines over the finished picture, projecting world points on the
 * CPU instead of using the 3D renderer. drawNavigationView builds one Projector from the main
 * camera and sends the mesh, cover points and agents' paths through its line method. Nothing is
 * tested against scene depth, so the lines also show through walls.
 */
#include "app/desktop/NavView.h"

#include <imgui.h>

#include <algorithm>
#include <vector>

#include "app/desktop/GlMath.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavWorld.h"
#include "platform/render/Render.h"

namespace fo::desktop {

namespace {

constexpr float kNear = 0.1f;  // clip-space depth a line is cut at in front of the eye

// Turns world segments into window pixels. Cutting happens in clip space, before the division by
// w, because a point at or behind the eye has no usable screen position.
struct Projector {
    Mat4 viewProjection;
    float width, height;

    struct Clip {
        float x, y, w;
    };
    Clip clip(const Vec3& p) const {
        const auto& m = viewProjection;
        return {m.at(0, 0) * p.x + m.at(0, 1) * p.y + m.at(0, 2) * p.z + m.at(0, 3),
                m.at(1, 0) * p.x + m.at(1, 1) * p.y + m.at(1, 2) * p.z + m.at(1, 3),
                m.at(3, 0) * p.x + m.at(3, 1) * p.y + m.at(3, 2) * p.z + m.at(3, 3)};
    }
    ImVec2 screen(const Clip& c) const {
        // Maps -1..1 to pixels and flips y: in a 1280x720 window, 0.5 and 0.5 after the division
        // land at 960, 180.
        return {(c.x / c.w * 0.5f + 0.5f) * width, (0.5f - c.y / c.w * 0.5f) * height};
    }
    // The part of the segment in front of the eye, on screen; false when none is.
    bool segment(const Vec3& a, const Vec3& b, ImVec2& sa, ImVec2& sb) const {
        Clip ca = clip(a), cb = clip(b);
        if (ca.w < kNear && cb.w < kNear) return false;
        auto cut = [&](Clip& behind, const Clip& front) {
            // Finds where w reaches kNear: from -0.9 behind to 1.1 in front, t is 1.0 / 2.0 = 0.5.
            // The divisor is positive because only one end lies short of kNear, so at most one of
            // the two cuts below runs.
            const float t = (kNear - behind.w) / (front.w - behind.w);
            behind = {behind.x + (front.x - behind.x) * t, behind.y + (front.y - behind.y) * t, kNear};
        };
        if (ca.w < kNear) cut(ca, cb);
        if (cb.w < kNear) cut(cb, ca);
        sa = screen(ca);
        sb = screen(cb);
        return true;
    }
    void line(ImDrawList& list, const Vec3& a, const Vec3& b, ImU32 colour, float thickness) const {
        ImVec2 sa, sb;
        if (segment(a, b, sa, sb)) list.AddLine(sa, sb, colour, thickness);
    }
};

void drawMesh(const Projector& p, ImDrawList& list, const NavMesh& mesh, ImU32 fill, ImU32 edge) {
    std::vector<Vec3> verts;
    std::vector<int> sizes;
    mesh.outlines(verts, sizes);
    const Vec3 lift{0, 0.05f, 0};
    // The outlines lie end to end in verts: sizes 3 and 4 use vertices 0 to 2 and 3 to 6, and the
    // modulo closes each polygon back to its own first vertex.
    size_t at = 0;
    for (int n : sizes) {
        for (int i = 0; i < n; ++i)
            p.line(list, verts[at + i] + lift, verts[at + (i + 1) % n] + lift, fill, 1);
        at += static_cast<size_t>(n);
    }
    const std::vector<Vec3> walls = mesh.boundaryEdges();
    // Walls come as pairs of end points; adding to i rather than subtracting from size() keeps an
    // empty list from wrapping round.
    for (size_t i = 0; i + 1 < walls.size(); i += 2)
        p.line(list, walls[i] + lift, walls[i + 1] + lift, edge, 2.5f);
}

}  // namespace

void drawNavigationView(const Engine&, ImDrawList& list, float width, float height) {
    NavWorld& world = NavWorld::get();
    const Camera* camera = Camera::main();
    if (!world.showView || !camera || width < 1 || height < 1) return;
    const float fov = std::clamp(camera->fieldOfView, 1.f, 179.f);
    const float nearZ = std::max(camera->nearClipPlane, 0.01f);
    // Far is kept beyond near so the projection never sees an empty depth range.
    const float farZ = std::max(camera->farClipPlane, nearZ + 0.1f);
    const Projector p{perspective(fov, width / height, nearZ, farZ) *
                          viewMatrix(camera->transform().position(), camera->transform().rotation()),
                      width, height};
    if (const NavMesh* m = world.mesh(NavWorld::kSoldier))
        drawMesh(p, list, *m, IM_COL32(80, 220, 120, 70), IM_COL32(40, 255, 120, 200));
    for (const CoverPoint& c : world.coverPoints(NavWorld::kSoldier)) {
        const Vec3 at = c.position + Vec3{0, 0.1f, 0};
        p.line(list, at, at + c.toObstacle * 0.6f,
               c.low ? IM_COL32(90, 170, 255, 230) : IM_COL32(200, 120, 255, 230), 3);
    }
    for (const NavAgent* a : Engine::get().findObjectsOfType<NavAgent>()) {
        // A path of fewer than two corners draws nothing, as the loop joins each corner to the one
        // before it.
        const std::vector<Vec3> path = a->pathCorners();
        const ImU32 colour =
            a->agentTypeID == NavWorld::kDog ? IM_COL32(80, 230, 255, 255) : IM_COL32(255, 210, 60, 255);
        for (size_t i = 1; i < path.size(); ++i)
            p.line(list, path[i - 1] + Vec3{0, 0.15f, 0}, path[i] + Vec3{0, 0.15f, 0}, colour, 3);
    }
}

}  // namespace fo::desktop
