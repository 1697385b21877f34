/*
 * Turns by yaw alone, once per late update: it measures the offset from last frame's position,
 * takes the ladder direction instead while climbing, and moves the body's heading toward the
 * result by a limited step. setClimbing just stores state for that update to read.
 */
#include "platform/walker/BodyTurner.h"

#include <cmath>

#include "platform/core/Engine.h"

namespace fo {

FO_DEFINE(BodyTurner, FO_FIELD(body), FO_FIELD(climbing), FO_FIELD(ladderForward), FO_FIELD(turnSpeed))

void BodyTurner::setClimbing(bool on, const Vec3& forward) {
    climbing = on;
    if (on) ladderForward = forward;
}

// Faces the ladder (the climber looks into it) or the flat direction moved since last frame.
void BodyTurner::onLateUpdate() {
    const Vec3 here = transform().position();
    Vec3 facing = climbing ? ladderForward : here - lastPosition_;
    const bool moved = climbing || (hasLast_ && facing.x * facing.x + facing.z * facing.z > 1e-6f);
    lastPosition_ = here;
    hasLast_ = true;
    if (!moved) return;
    SceneObject& turned = body ? *body : object();
    const float target = std::atan2(facing.x, facing.z) * kRad2Deg;
    const float current = turned.transform().eulerAngles().y;
    // Takes the short way round: target 170 from current -170 gives -20, not 340.
    float diff = std::remainder(target - current, 360.f);
    const float step = turnSpeed * Engine::get().clock().deltaTime;
    if (std::abs(diff) > step) diff = diff > 0 ? step : -step;
    turned.transform().setEulerAngles({0, current + diff, 0});
}

}  // namespace fo
