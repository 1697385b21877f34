/*
 * Keeps one earlier pose for each shape and the main camera, and mixes it with the present one for
 * drawing. capture must run before the step, as shown blends from what it filed.
 */
#include "app/desktop/DrawnPoses.h"

#include "platform/core/Engine.h"
#include "platform/core/Shape.h"
#include "platform/render/Render.h"

namespace fo::desktop {

void DrawnPoses::keep(const void* thing, const Pose& pose, uint64_t frame) {
    before_[thing] = {pose, frame};
}

void DrawnPoses::capture(const Engine& engine) {
    // Filed under the count the coming step leads to. With frameCount 9, next is 10: entries of
    // frame 7 go, those of 8 stay.
    const uint64_t next = engine.clock().frameCount + 1;
    // What was kept for a step long gone is let go, so that the table holds what is drawn now.
    std::erase_if(before_, [next](const auto& e) { return e.second.frame + 2 < next; });
    for (const Shape* s : engine.findObjectsOfType<Shape>())
        keep(s, {s->transform().position(), s->transform().rotation()}, next);
    if (const Camera* c = Camera::main())
        keep(c, {c->transform().position(), c->transform().rotation()}, next);
}

DrawnPoses::Pose DrawnPoses::shown(const void* thing, uint64_t frame, const Pose& now) const {
    if (blend_ >= 1) return now;
    const auto it = before_.find(thing);
    // A thing first seen after the capture has nothing to blend from.
    if (it == before_.end() || it->second.frame != frame) return now;
    const Pose& was = it->second.pose;
    if ((now.position - was.position).sqrMagnitude() > kJump * kJump) return now;
    return {Vec3::lerp(was.position, now.position, blend_), Quat::slerp(was.rotation, now.rotation, blend_)};
}

}  // namespace fo::desktop
