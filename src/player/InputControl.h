#pragma once
// The player's input of one frame as plain flags and axes, read from the touch controls and the
// on-screen button handlers; the motor, weapons, camera parts and the player read only these.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace fo {

class FPSPlayer;

class InputControl : public Component {
    FO_COMPONENT(InputControl, Component)
public:
    Ref<FPSPlayer> FPSPlayerComponent;

    // Fire.
    bool fireHold = false;
    bool firePress = false;
    bool fireHoldButton = false;
    bool fireModePress = false;
    bool reloadPress = false;

    // Movement.
    bool jumpHold = false;
    bool jumpPress = false;
    bool crouchHold = false;
    bool proneHold = false;
    bool sprintHold = false;
    bool leanLeftHold = false;
    bool leanRightHold = false;
    bool moveHold = false;
    bool movePress = false;

    // Direction buttons.
    bool leftHold = false;
    bool rightHold = false;
    bool forwardHold = false;
    bool backHold = false;
    float moveXButton = 0;
    float moveYButton = 0;

    // Sticks.
    float deadzone = 0.25f;
    Vec2 moveInput{};
    Vec2 lookInput{};
    float moveX = 0;
    float moveY = 0;
    float lookX = 0;
    float lookY = 0;

    // Aim and use.
    bool zoomHold = false;
    bool zoomPress = false;
    bool useHold = false;
    bool usePress = false;
    bool usePressUp = false;
    bool deadzonePress = false;

    // Weapons.
    bool grenadeHold = false;
    bool throwHold = false;
    bool meleePress = false;
    bool flashlightPress = false;
    bool holsterPress = false;
    bool dropPress = false;
    bool selectNextPress = false;
    bool selectPrevPress = false;
    bool selectGrenPress = false;
    bool selectWeap1Press = false;
    bool selectWeap2Press = false;
    bool selectWeap3Press = false;
    bool selectWeap4Press = false;
    bool selectWeap5Press = false;
    bool selectWeap6Press = false;
    bool selectWeap7Press = false;
    bool selectWeap8Press = false;
    bool selectWeap9Press = false;
    bool selectWeap0Press = false;
    float mouseWheel = 0;

    // View.
    bool toggleCameraHold = false;
    bool toggleCameraDown = false;

    // Game.
    bool bulletTimePress = false;
    bool helpPress = false;
    bool menuPress = false;
    bool pausePress = false;

    // Direction pad, with the memories that turn holds into one-frame presses.
    bool xboxDpadLeftHold = false;
    bool xboxDpadRightHold = false;
    bool xboxDpadUpHold = false;
    bool xboxDpadDownHold = false;
    bool xboxDpadLeftPress = false;
    bool xboxDpadRightPress = false;
    bool xboxDpadUpPress = false;
    bool xboxDpadDownPress = false;
    bool xbdpLstate = false;
    bool xbdpRstate = false;
    bool xbdpUstate = false;
    bool xbdpDstate = false;

    void onStart() override;
    void onUpdate() override;

    // On-screen button handlers.
    void ForwardPointerDown();
    void ForwardPointerUp();
    void BackWardPointerDown();
    void BackWardPointerUp();
    void RightPointerDown();
    void RightPointerUp();
    void LeftPointerDown();
    void LeftPointerUp();
    void FirepressDown();
    void FirepressUp();
    void fireDown();
    void fireUp();
    void jumppressdown();
    Sequence jumppressup(float t);
    void sprintDown();
    void sprintUp();
    void reLoad();
    Sequence reloadcncl(float t);

    // input × |input| × smoothed frame duration × 60: slow near the centre, full at the rim.
    float AccelerateInput(float input) const;

    // A stick value through a radial dead zone, rescaled so the rim still reads 1.
    static Vec2 radialDeadZone(Vec2 v, float deadzone);
};

}  // namespace fo
