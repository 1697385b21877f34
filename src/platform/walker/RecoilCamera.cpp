/*
 * Adds kicks to a capped angle, drains it every late update and tilts the mount by what is left.
 */
#include "platform/walker/RecoilCamera.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace fo {

FO_DEFINE(RecoilCamera, FO_FIELD(degreesPerUnit), FO_FIELD(maxKick), FO_FIELD(settleSpeed), FO_FIELD(kick),
          FO_OP(dorecoil))

void RecoilCamera::dorecoil(float amount) {
    kick = std::min(maxKick, kick + std::max(0.f, amount) * degreesPerUnit);
}

void RecoilCamera::onLateUpdate() {
    // The rest pose is captured once, since later rotations already contain the kick.
    if (!hasRest_) {
        rest_ = transform().localRotation();
        hasRest_ = true;
    }
    kick = std::max(0.f, kick - settleSpeed * Engine::get().clock().deltaTime);
    transform().setLocalRotation(rest_ * Quat::axisAngle(Vec3::right(), -kick));
}

}  // namespace fo
