#include "app/desktop/SceneEffects.h"

#include <algorithm>
#include <cmath>

#include "app/desktop/GlMath.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/kit/ItemPickup.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/Physics.h"
#include "platform/render/Particles.h"

namespace fo::desktop {
namespace {

constexpr int kCharacterLayer = 13;

// Where the ground lies under a point: the first surface a short ray down meets, else the point's
// own height.
float groundBelow(const Vec3& at, bool& found) {
    RaycastHit hit;
    const int mask = Physics::kDefaultRaycastLayers & ~(1 << kCharacterLayer);
    found =
        Physics::get().raycast(at + Vec3{0, 0.6f, 0}, Vec3{0, -1, 0}, hit, 6, mask, QueryTriggers::Ignore);
    return found ? hit.point.y : at.y;
}

}  // namespace

void SceneEffects::particles(const ParticleSystem& system) {
    const SceneRenderer::Layer layer = system.glow ? SceneRenderer::kGlow : SceneRenderer::kHaze;
    int index = 0;
    for (const ParticleSystem::Particle& p : system.particles()) {
        ++index;
        const float size = system.sizeOf(p);
        Color c = system.colorOf(p);
        if (c.a <= 0.02f || size <= 0) continue;
        const float speed = p.velocity.magnitude();
        Quat turn = Quat::identity();
        Vec3 scale{size, size, size};
        if (system.stretch > 0 && speed > 1e-3f) {
            // A streak along its motion, trailing behind the point.
            turn = Quat::lookRotation(p.velocity / speed);
            scale.z = size + speed * system.stretch;
        } else {
            // Each point turned its own way, so a cloud of blocks reads as a puff.
            const float spin = static_cast<float>(index % 7) * 13.f + p.age * 90.f;
            turn = Quat::euler({spin, spin * 0.7f, 0});
        }
        const Vec3 centre = p.position - (scale.z > size ? p.velocity / speed * (scale.z * 0.5f) : Vec3{});
        out.add(kCube, trs(centre, turn, scale).m, c, layer);
    }
}

void SceneEffects::particles() {
    for (const ParticleSystem* s : engine.findObjectsOfType<ParticleSystem>()) particles(*s);
}

void SceneEffects::shadows(bool soft) {
    auto shadow = [&](const Vec3& at, float radius) {
        if (Vec3::distance(at, eye) > 90) return;
        bool found = false;
        const float y = groundBelow(at, found);
        if (!found) return;
        // A darker core inside a fainter rim for a soft edge.
        const Vec3 foot{at.x, y + 0.03f, at.z};
        out.add(kDisc, trs(foot, {}, {radius * 2, 1, radius * 2}).m, {0, 0, 0, soft ? 0.22f : 0.35f},
                SceneRenderer::kHaze);
        if (soft)
            out.add(kDisc, trs(foot + Vec3{0, 0.01f, 0}, {}, {radius * 1.3f, 1, radius * 1.3f}).m,
                    {0, 0, 0, 0.25f}, SceneRenderer::kHaze);
    };
    for (const NavAgent* a : engine.findObjectsOfType<NavAgent>()) shadow(a->transform().position(), 0.55f);
    for (const ItemPickup* p : engine.findObjectsOfType<ItemPickup>())
        shadow(p->transform().position(), 0.6f);
    for (const Component* c : engine.findComponentsByClass("JeepController"))
        shadow(c->transform().position(), 2.2f);
}

void SceneEffects::pickupGlows() {
    const float pulse = 0.5f + 0.5f * static_cast<float>(std::sin(time * 3.0));
    for (const ItemPickup* p : engine.findObjectsOfType<ItemPickup>()) {
        const Vec3 at = p->transform().position();
        if (Vec3::distance(at, eye) > 60) continue;
        // A ring of light on the ground and a faint halo around the item.
        const float s = 0.9f + 0.2f * pulse;
        out.add(kLowSphere, trs(at, {}, {s, s, s}).m, {1, 0.85f, 0.35f, 0.05f + 0.05f * pulse},
                SceneRenderer::kGlow);
        bool found = false;
        const float y = groundBelow(at, found);
        out.add(kDisc, trs({at.x, y + 0.05f, at.z}, {}, {1.6f * s, 1, 1.6f * s}).m,
                {1, 0.8f, 0.3f, 0.2f * pulse}, SceneRenderer::kGlow);
    }
}

}  // namespace fo::desktop
