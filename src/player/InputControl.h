#pragma once
// The player's input of one frame as plain flags and axes, read from the touch controls and the
// on-screen button handlers; the motor, weapons, camera parts and the player read only these.
// The flags the kit reads live in its ShooterInput base.
#include "platform/core/Math.h"
#include "platform/kit/ShooterInput.h"

namespace fo {

class FPSPlayer;

class InputControl : public ShooterInput {
    FO_COMPONENT(InputControl, ShooterInput)
public:
    Ref<FPSPlayer> FPSPlayerComponent;

    // Fire.
    bool fireHoldButton = false;

    // Movement.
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

    // Aim and use.
    bool useHold = false;
    bool usePress = false;
    bool usePressUp = false;

    // Weapons.
    bool throwHold = false;
    bool flashlightPress = false;
    bool selectGrenPress = false;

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
    bool runToggled = false;  // run chosen to toggle: running since the last press
    void sprintDown();
    void sprintUp();
    // The on-screen grenade button: holds "Throw Grenade" while pressed.
    void grenadeDown();
    void grenadeUp();
    void reLoad();
    Sequence reloadcncl(float t);

    // input × |input| × smoothed frame duration × 60: slow near the centre, full at the rim.
    float AccelerateInput(float input) const;

    // A stick value through a radial dead zone, rescaled so the rim still reads 1.
    static Vec2 radialDeadZone(Vec2 v, float deadzone);

private:
    bool runHeld(bool held, bool pressed);
};

}  // namespace fo
