/*
 * Turns two transforms each frame: this mount follows the look control's aim, and the weapon root
 * below it gets a sway built up from the look input. The two rotations are kept on separate
 * objects so that they add up without disturbing each other. The mount also tells the look control
 * whether dead-zone aiming is on.
 */
#include "platform/kit/WeaponMount.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/kit/AimControl.h"
#include "platform/kit/LookControl.h"
#include "platform/kit/ViewCameraRig.h"

namespace fo {

FO_DEFINE(WeaponMount, FO_FIELD(childObj), FO_FIELD(deadzoneZooming), FO_FIELD(deadzoneLooking),
          FO_FIELD(swayLeadingMode), FO_FIELD(swayAmount), FO_FIELD(swaySmooth), FO_FIELD(look),
          FO_FIELD(input))

Vec3 WeaponMount::childForward() const {
    return childObj ? childObj->transform().forward() : transform().forward();
}

void WeaponMount::onStart() {
    if (!childObj && transform().childCount() > 0) childObj = &transform().child(0)->object();
    if (!look) look = object().getComponentInParent<LookControl>();
    if (!input) input = findShooterInput(*this);
    // The aim control sits on the player, not above this mount, so it is reached through the
    // camera rig's playerObj. Without a rig it stays empty, and deadzoneZooming then has no
    // effect.
    aim_.reset();
    if (auto rig = object().getComponentInParent<ViewCameraRig>(); rig && rig->playerObj)
        aim_ = rig->playerObj->getComponent<AimControl>();
}

void WeaponMount::onUpdate() {
    const ShooterInput& in = inputOf(input, *this);
    if (in.deadzonePress) deadzoneLooking = !deadzoneLooking;
    LookControl* lc = look.get();
    if (lc) {
        const bool aiming = aim_ && aim_->aiming;
        lc->dzAiming = deadzoneLooking || (deadzoneZooming && aiming);
        // The mount points where the aim points inside the dead zone.
        transform().setLocalRotation(mount_({lc->aimPitch, lc->aimYaw, 0}));
    }
    // Sway: the weapon trails the turn (or leads it), settling back over time.
    const float dt = Engine::get().clock().deltaTime;
    if (dt > 0) {
        const float sign = swayLeadingMode ? 1.f : -1.f;
        sway_.x += in.lookX * swayAmount * sign;
        sway_.y -= in.lookY * swayAmount * sign;
        // With swaySmooth 8 and a frame of 1/60 s about 88% of the sway is kept. A lookX of 10
        // from rest adds -1.5 degrees when trailing, and about -1.3 remain after this step.
        const float keep = std::exp(-swaySmooth * dt);
        // The limit of 5 degrees each way keeps a fast turn from swinging the weapon out of place.
        sway_ = {std::clamp(sway_.x * keep, -5.f, 5.f), std::clamp(sway_.y * keep, -5.f, 5.f)};
    }
    // The axes cross over: vertical sway becomes pitch and sideways sway becomes yaw.
    if (SceneObject* child = childObj.get())
        child->transform().setLocalRotation(child_({sway_.y, sway_.x, 0}));
}

}  // namespace fo
