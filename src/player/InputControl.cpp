#include "player/InputControl.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/touch/TouchInput.h"
#include "player/FPSPlayer.h"

namespace fo {

FO_DEFINE(InputControl, FO_FIELD(FPSPlayerComponent), FO_FIELD(fireHoldButton), FO_FIELD(moveHold),
          FO_FIELD(movePress), FO_FIELD(leftHold), FO_FIELD(rightHold), FO_FIELD(forwardHold),
          FO_FIELD(backHold), FO_FIELD(moveXButton), FO_FIELD(moveYButton), FO_FIELD(deadzone),
          FO_FIELD(useHold), FO_FIELD(usePress), FO_FIELD(usePressUp), FO_FIELD(throwHold),
          FO_FIELD(flashlightPress), FO_FIELD(selectGrenPress), FO_FIELD(bulletTimePress),
          FO_FIELD(helpPress), FO_FIELD(menuPress), FO_FIELD(pausePress), FO_FIELD(xboxDpadLeftHold),
          FO_FIELD(xboxDpadRightHold), FO_FIELD(xboxDpadUpHold), FO_FIELD(xboxDpadDownHold),
          FO_FIELD(xboxDpadLeftPress), FO_FIELD(xboxDpadRightPress), FO_FIELD(xboxDpadUpPress),
          FO_FIELD(xboxDpadDownPress), FO_FIELD(xbdpLstate), FO_FIELD(xbdpRstate), FO_FIELD(xbdpUstate),
          FO_FIELD(xbdpDstate), FO_OP(ForwardPointerDown), FO_OP(ForwardPointerUp),
          FO_OP(BackWardPointerDown), FO_OP(BackWardPointerUp), FO_OP(RightPointerDown),
          FO_OP(RightPointerUp), FO_OP(LeftPointerDown), FO_OP(LeftPointerUp), FO_OP(FirepressDown),
          FO_OP(FirepressUp), FO_OP(fireDown), FO_OP(fireUp), FO_OP(jumppressdown), FO_OP(sprintDown),
          FO_OP(sprintUp), FO_OP(reLoad), FO_OP(AccelerateInput))

namespace {

// One axis of the direction pad: holds follow the sign, a press fires once per push.
void dpadAxis(float v, bool& posHold, bool& negHold, bool& posPress, bool& negPress, bool& posMem,
              bool& negMem) {
    if (v > 0) {
        posHold = true;
        negHold = false;
        negMem = false;
        posPress = !posMem;
        posMem = true;
    } else if (v < 0) {
        negHold = true;
        posHold = false;
        posMem = false;
        negPress = !negMem;
        negMem = true;
    } else {
        posHold = negHold = posPress = negPress = posMem = negMem = false;
    }
}

float buttonAxis(bool negative, bool positive) {
    if (negative == positive) return 0;
    return positive ? 1.f : -1.f;
}

}  // namespace

void InputControl::onStart() {
    FPSPlayerComponent = getComponent<FPSPlayer>();
}

Vec2 InputControl::radialDeadZone(Vec2 v, float deadzone) {
    float m = std::sqrt(v.x * v.x + v.y * v.y);
    if (deadzone > m) return {};
    if (m <= 1e-5f) return {};
    float k = (m - deadzone) / (1 - deadzone) / m;
    return {v.x * k, v.y * k};
}

float InputControl::AccelerateInput(float input) const {
    return input * 0.25f * (std::fabs(input) * 4) * Engine::get().clock().smoothDeltaTime * 60;
}

void InputControl::onUpdate() {
    FPSPlayer* player = FPSPlayerComponent.get();
    if (!player || player->restarting) {
        fireHold = false;
        return;
    }
    const TouchInput& in = TouchInput::get();
    const float smooth = Engine::get().clock().smoothDeltaTime;

    leftHold = in.getButton("Left");
    rightHold = in.getButton("Right");
    forwardHold = in.getButton("Forward");
    backHold = in.getButton("Back");
    moveXButton = buttonAxis(leftHold, rightHold);
    moveYButton = buttonAxis(backHold, forwardHold);

    if (fireHoldButton) fireHold = true;

    moveInput = radialDeadZone({in.getAxis("Joystick Move X"), in.getAxis("Joystick Move Y")}, deadzone);
    lookInput = radialDeadZone({in.getAxis("Joystick Look X"), in.getAxis("Joystick Look Y")}, deadzone);

    moveX = moveXButton + moveInput.x;
    moveY = moveYButton + moveInput.y;
    lookX = in.getAxisRaw("Mouse X") + lookInput.x * std::fabs(lookInput.x) * smooth * 60;
    lookY = in.getAxisRaw("Mouse Y") + lookInput.y * std::fabs(lookInput.y) * smooth * 60;

    if (in.getAxisRaw("Xbox R Trigger") > 0.1f || in.getButton("Fire")) fireHold = true;
    zoomHold = in.getAxisRaw("Xbox L Trigger") > 0.1f || in.getButton("Zoom");

    dpadAxis(in.getAxis("Xbox Dpad X"), xboxDpadRightHold, xboxDpadLeftHold, xboxDpadRightPress,
             xboxDpadLeftPress, xbdpRstate, xbdpLstate);
    dpadAxis(in.getAxis("Xbox Dpad Y"), xboxDpadUpHold, xboxDpadDownHold, xboxDpadUpPress, xboxDpadDownPress,
             xbdpUstate, xbdpDstate);

    mouseWheel = in.getAxis("Mouse Scroll Wheel");

    firePress = in.getButtonDown("Fire");
    zoomPress = in.getButtonDown("Zoom");
    reloadPress = in.getButtonDown("Reload");
    fireModePress = in.getButtonDown("Fire Mode");
    jumpPress = in.getButtonDown("Jump");
    crouchHold = in.getButton("Crouch");
    proneHold = in.getButton("Prone");
    sprintHold = in.getButton("Sprint");
    leanLeftHold = in.getButton("Lean Left");
    leanRightHold = in.getButton("Lean Right");
    useHold = in.getButton("Use");
    usePress = in.getButtonDown("Use");
    usePressUp = in.getButtonUp("Use");
    grenadeHold = in.getButton("Throw Grenade");
    meleePress = in.getButtonDown("Melee Attack");
    flashlightPress = in.getButtonDown("Toggle Flashlight");
    holsterPress = in.getButtonDown("Holster Weapon");
    dropPress = in.getButtonDown("Drop Weapon");
    bulletTimePress = in.getButtonDown("Bullet Time");
    deadzonePress = in.getButtonDown("Toggle Deadzone Aiming");
    helpPress = in.getButtonDown("Help");
    menuPress = in.getButtonDown("Main Menu");
    pausePress = in.getButtonDown("Pause");
    selectNextPress = in.getButtonDown("Select Next Weapon");
    selectPrevPress = in.getButtonDown("Select Previous Weapon");
    selectGrenPress = in.getButtonDown("Select Next Grenade");
    selectWeap1Press = in.getButtonDown("Select Weapon 1");
    selectWeap2Press = in.getButtonDown("Select Weapon 2");
    selectWeap3Press = in.getButtonDown("Select Weapon 3");
    selectWeap4Press = in.getButtonDown("Select Weapon 4");
    selectWeap5Press = in.getButtonDown("Select Weapon 5");
    selectWeap6Press = in.getButtonDown("Select Weapon 6");
    selectWeap7Press = in.getButtonDown("Select Weapon 7");
    selectWeap8Press = in.getButtonDown("Select Weapon 8");
    selectWeap9Press = in.getButtonDown("Select Weapon 9");
    selectWeap0Press = in.getButtonDown("Select Weapon 0");
}

void InputControl::ForwardPointerDown() {
    Log::line("here");
    moveY = 1;
}
void InputControl::ForwardPointerUp() {
    moveY = 0;
}
void InputControl::BackWardPointerDown() {
    moveY = -1;
}
void InputControl::BackWardPointerUp() {
    moveY = 0;
}
void InputControl::RightPointerDown() {
    Log::line("here");
    moveX = 1;
}
void InputControl::RightPointerUp() {
    moveX = 0;
}
void InputControl::LeftPointerDown() {
    moveX = -1;
}
void InputControl::LeftPointerUp() {
    moveX = 0;
}
void InputControl::FirepressDown() {
    fireHold = true;
}
void InputControl::FirepressUp() {
    fireHold = false;
}
void InputControl::fireDown() {
    fireHoldButton = true;
}
void InputControl::fireUp() {
    fireHoldButton = false;
}

void InputControl::jumppressdown() {
    jumpPress = true;
    startSequence("jumppressup", jumppressup(1));
}

Sequence InputControl::jumppressup(float t) {
    co_await waitRealSeconds(t);
    jumpPress = false;
}

void InputControl::sprintDown() {
    sprintHold = true;
}
void InputControl::sprintUp() {
    sprintHold = false;
}

void InputControl::reLoad() {
    reloadPress = true;
    startSequence("reloadcncl", reloadcncl(0.9f));
}

Sequence InputControl::reloadcncl(float t) {
    co_await waitRealSeconds(t);
    reloadPress = false;
}

}  // namespace fo
