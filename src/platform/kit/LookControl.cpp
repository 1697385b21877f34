/*
 * Keeps a yaw and pitch in degrees as the source of the view and rewrites the rotations from them
 * each running frame. Start-up takes both from the object's placed rotation, then each update adds
 * look input, passing it through the aim offset first during dead-zone aiming. The player's body
 * gets the yaw alone, so it stays upright.
 */
#include "platform/kit/LookControl.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Tags.h"

namespace fo {

FO_DEFINE(LookControl, FO_FIELD(sensitivity), FO_FIELD(minPitch), FO_FIELD(maxPitch), FO_FIELD(yaw),
          FO_FIELD(pitch), FO_FIELD(dzAiming), FO_FIELD(deadzoneAngle), FO_FIELD(aimYaw), FO_FIELD(aimPitch),
          FO_FIELD(playerObj), FO_FIELD(input), FO_OP(setView))

namespace {
// Brings an angle into -180..180, so a placed pitch read as 350 becomes -10 and is not clamped to
// maxPitch.
float signedAngle(float deg) {
    deg = std::fmod(deg, 360.f);
    if (deg > 180) deg -= 360;
    if (deg < -180) deg += 360;
    return deg;
}
}  // namespace

Quat LookControl::aimRotation() const {
    return aim_({pitch + aimPitch, yaw + aimYaw, 0});
}

void LookControl::setView(float yawDeg, float pitchDeg) {
    yaw = yawDeg;
    pitch = std::clamp(pitchDeg, minPitch, maxPitch);
    // Drops any dead-zone offset, so the aim points exactly along the new view.
    aimYaw = aimPitch = 0;
    transform().setRotation(Quat::euler({pitch, yaw, 0}));
    if (playerObj) playerObj->transform().setRotation(Quat::euler({0, yaw, 0}));
}

void LookControl::onStart() {
    if (!input) input = findShooterInput(*this);
    if (!playerObj) playerObj = Engine::get().findWithTag(tags::kPlayer);
    Vec3 e = transform().eulerAngles();
    yaw = e.y;
    pitch = std::clamp(signedAngle(e.x), minPitch, maxPitch);
}

void LookControl::onUpdate() {
    if (Engine::get().clock().timeScale <= 0) return;  // a paused game does not turn
    const ShooterInput& in = inputOf(input, *this);
    float dx = in.lookX * sensitivity;
    float dy = -in.lookY * sensitivity;  // looking up lowers the pitch
    if (dzAiming) {
        // The aim moves first; only what leaves the dead zone turns the view.
        float ay = aimYaw + dx, ap = aimPitch + dy;
        // With a half-width of 6, an offset of 5 and input of 3 make 8: the offset stops at 6 and
        // the remaining 2 turn the view.
        float cy = std::clamp(ay, -deadzoneAngle, deadzoneAngle);
        float cp = std::clamp(ap, -deadzoneAngle, deadzoneAngle);
        dx = ay - cy;
        dy = ap - cp;
        aimYaw = cy;
        aimPitch = cp;
    } else {
        aimYaw = aimPitch = 0;
    }
    // fmod keeps the sign, so yaw stays between -360 and 360.
    yaw = std::fmod(yaw + dx, 360.f);
    pitch = std::clamp(pitch + dy, minPitch, maxPitch);
    transform().setRotation(view_({pitch, yaw, 0}));
    if (playerObj) playerObj->transform().setRotation(body_({0, yaw, 0}));
}

}  // namespace fo
