#pragma once
// Turns the view with the look input: yaw and pitch on this object (the camera's parent), the
// player's body turned to the same yaw; in dead-zone aiming the aim moves inside a small cone
// before the view follows.
#include "platform/core/Component.h"
#include "platform/kit/ShooterInput.h"

namespace fo {

class LookControl : public Component {
    FO_COMPONENT(LookControl, Component)
public:
    float sensitivity = 2;  // degrees per unit of look input
    float minPitch = -85, maxPitch = 85;
    float yaw = 0, pitch = 0;        // the view, degrees (pitch positive looks down)
    bool dzAiming = false;           // dead-zone aiming: the aim leads inside the dead zone
    float deadzoneAngle = 6;         // half-width of the dead zone, degrees
    float aimYaw = 0, aimPitch = 0;  // the aim's offset from the view inside the dead zone
    Ref<SceneObject> playerObj;      // turned to the view's yaw
    Ref<ShooterInput> input;

    // The aim: the view turned by the dead-zone offset.
    Quat aimRotation() const;
    void setView(float yawDeg, float pitchDeg);

    void onStart() override;
    void onUpdate() override;

private:
    EulerMemo view_, body_;
    mutable EulerMemo aim_;
};

}  // namespace fo
