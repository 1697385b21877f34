/*
 * Moves solid shapes through the world and steps the rigid bodies. integrateBodies calls each
 * active body's step; moveBody gathers a body's solid shapes, lets slide work out how far they
 * get, then writes the new position and brings physics up to date for that object tree. slide
 * works on copies of the shapes and leaves placing the object to its caller.
 */
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "platform/core/Log.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsInternal.h"
#include "platform/physics/Rigidbody.h"

namespace fo {

namespace {
constexpr int kMaxSubsteps = 64;
constexpr int kPushIterations = 4;
}  // namespace

// ---- moving things ------------------------------------------------------------------------------

Vec3 Physics::slide(std::vector<WorldShape>& shapes, const Vec3& delta, const SceneObject& self,
                    const std::function<void(const Vec3&)>& onContact) {
    ensureSynced();
    Bounds sweep = Bounds::empty();
    float reach = kInfinity;
    for (const WorldShape& s : shapes) {
        Bounds b = s.bounds();
        sweep.encapsulate(b);
        sweep.encapsulate({b.min + delta, b.max + delta});
        // The thinnest half-extent of the shapes sets the substep length, so a substep doesn't
        // carry a thin shape far past a surface.
        reach = std::min(
            reach, s.type == WorldShape::Type::Round ? s.radius : std::min({s.half.x, s.half.y, s.half.z}));
    }
    sweep = sweep.expanded(0.01f);
    int layer = usableLayer(self.layer);
    const Transform& selfTransform = self.transform();
    // The list is borrowed for the call, so a slide started from onContact gets one of its own.
    std::vector<int> near = std::move(nearScratch_);
    near.clear();
    auto consider = [&](int i) {
        const Entry& e = entries_[i];
        // The kept lists may name colliders outside the sweep, so the box is tested again here
        // along with state and layer.
        if (!e.alive || !e.valid || e.trigger || !layersTouch(layer, e.layer) || !sweep.intersects(boxes_[i]))
            return;
        if (e.ref->transform().isChildOf(&selfTransform)) return;
        near.push_back(i);
    };
    overlappingKept(sweep, consider);
    reach = std::max(reach, 0.01f);
    // Each substep covers at most half the reach until the cap of 64 applies. A sphere of radius
    // 0.5 moved by 2 takes 2 / 0.25 = 8 substeps. A zero delta still gets one, so shapes that
    // already overlap are pushed out.
    int n = std::clamp(static_cast<int>(std::ceil(delta.magnitude() / (0.5f * reach))), 1, kMaxSubsteps);
    Vec3 step = delta / static_cast<float>(n);
    Vec3 total;
    for (int k = 0; k < n; ++k) {
        for (WorldShape& s : shapes) s.translate(step);
        total += step;
        // Leaving one collider can push a shape into another, so the pushes repeat until a round
        // finds no overlap or four rounds are done.
        for (int iter = 0; iter < kPushIterations && !near.empty(); ++iter) {
            bool pushed = false;
            for (WorldShape& s : shapes)
                for (int i : near) {
                    Vec3 normal;
                    float depth;
                    if (!geom::penetration(s, entries_[i].shape, normal, depth)) continue;
                    Vec3 push = normal * depth;
                    // All shapes shift together, which keeps their arrangement rigid.
                    for (WorldShape& t : shapes) t.translate(push);
                    total += push;
                    pushed = true;
                    onContact(normal);
                    // The part of the step that runs into the surface is dropped for the remaining
                    // substeps. With step (0.2, -0.1, 0) on a floor of normal (0, 1, 0), into is
                    // -0.1 and the step becomes (0.2, 0, 0).
                    if (float into = step.dot(normal); into < 0) step -= normal * into;
                }
            if (!pushed) break;
        }
    }
    nearScratch_ = std::move(near);
    return total;
}

void Physics::moveBody(Rigidbody& b, const Vec3& delta) {
    std::vector<WorldShape> shapes;
    b.object().visitMutable([&](SceneObject& x) {
        if (!x.isLive()) return;
        for (auto& comp : x.components())
            if (auto* c = dynamic_cast<Collider*>(comp.get()); c && c->slot_ >= 0 && !c->isTrigger &&
                                                               entries_[c->slot_].valid &&
                                                               c->attachedRigidbody() == &b)
                shapes.push_back(entries_[c->slot_].shape);
    });
    Vec3 moved = delta;
    if (!shapes.empty())
        moved = slide(shapes, delta, b.object(), [&](const Vec3& n) {
            if (float into = b.velocity.dot(n); into < 0) b.velocity -= n * into;
        });
    Transform& t = b.transform();
    // The mark must come before setPosition. Taken afterwards, its clocks would already differ
    // from seen_, and the next sync could not be skipped.
    const Mark before = mark();
    t.setPosition(t.position() + moved);
    syncObject(b.object(), before);
}

void Physics::integrateBodies(float dt) {
    if (dt <= 0) return;
    std::erase_if(bodies_, [](const Ref<Rigidbody>& b) { return !b; });
    // Stepping works on a copy, since a step may add or remove bodies and so change bodies_. A
    // body destroyed meanwhile reads as null and is passed over.
    std::vector<Ref<Rigidbody>> bodies = bodies_;
    for (auto& r : bodies)
        if (Rigidbody* b = r.get(); b && b->isActiveAndEnabled()) b->step(dt, gravity);
}

}  // namespace fo
