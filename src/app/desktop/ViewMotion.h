#pragma once
// How the first-person view moves on top of the camera: a bob with the stride while walking, and a
// shake after a blast close by, each as much as the player chose (0 none to 1 full).
#include "platform/core/Math.h"

namespace fo::desktop {

struct ViewMotion {
    Vec3 offset;  // metres, in the view's own axes (right, up, forward)
    Vec3 turn;    // degrees: pitch, yaw, roll
};

// stride: the walk's phase (one step per unit); speed: metres a second; shake: how strong the last
// blast still is (0..1); now: seconds, for the shake's wobble.
ViewMotion viewMotion(float stride, float speed, float shake, double now, float bobAmount, float shakeAmount);

}  // namespace fo::desktop
