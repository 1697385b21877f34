#include "platform/kit/LookControl.h"

#include "platform/core/SceneObject.h"

namespace fo {

FO_DEFINE(LookControl, FO_FIELD(sensitivity), FO_FIELD(minPitch), FO_FIELD(maxPitch), FO_FIELD(yaw),
          FO_FIELD(pitch), FO_FIELD(dzAiming), FO_FIELD(deadzoneAngle), FO_FIELD(aimYaw), FO_FIELD(aimPitch),
          FO_FIELD(playerObj), FO_FIELD(input), FO_OP(setView))

Quat LookControl::aimRotation() const {
    return Quat::euler({pitch + aimPitch, yaw + aimYaw, 0});
}
void LookControl::setView(float yawDeg, float pitchDeg) {
    yaw = yawDeg;
    pitch = pitchDeg;
}
void LookControl::onStart() {}
void LookControl::onUpdate() {}

}  // namespace fo
