/*
 * Collects touch buttons, sticks and pad axes into one set of fields that the player code reads,
 * such as moveX, lookX, fireHold and useHold. onUpdate takes one frame of input and rewrites these
 * fields, using the file's helpers for dead zones, pad presses and look sensitivity. The on-screen
 * button methods mostly press named actions in TouchInput, which reach the fields through the same
 * update. Firing is different: it is also set directly through two flags, and the player's
 * automatic fire writes to one of them later in the frame.
 */
#include "player/InputControl.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/touch/TouchInput.h"
#include "player/FPSPlayer.h"
#include "state/Keys.h"
#include "state/PlayerOptions.h"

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
          FO_FIELD(xbdpDstate), FO_FIELD(runToggled), FO_OP(ForwardPointerDown), FO_OP(ForwardPointerUp),
          FO_OP(BackWardPointerDown), FO_OP(BackWardPointerUp), FO_OP(RightPointerDown),
          FO_OP(RightPointerUp), FO_OP(LeftPointerDown), FO_OP(LeftPointerUp), FO_OP(FirepressDown),
          FO_OP(FirepressUp), FO_OP(fireDown), FO_OP(fireUp), FO_OP(jumppressdown), FO_OP(sprintDown),
          FO_OP(sprintUp), FO_OP(reLoad), FO_OP(AccelerateInput), FO_OP(grenadeDown), FO_OP(grenadeUp))

namespace {

// The saved "slidervalue" as a factor on the look: 1 at the look pad's default, 0 to 10 times it.
float lookSensitivity() {
    float saved = keys::SliderValue.get(keys::kSliderValueTouchDefault);
    // Clamping does not repair a saved value that is not a number, so that case falls back to the
    // neutral factor. Otherwise twice the default gives 2, and twenty times the default is held at
    // 10.
    if (!std::isfinite(saved)) return 1;
    return std::clamp(saved, 0.f, 10 * keys::kSliderValueTouchDefault) / keys::kSliderValueTouchDefault;
}

// One axis of the direction pad: holds follow the sign, a press fires once per push.
void dpadAxis(float v, bool& posHold, bool& negHold, bool& posPress, bool& negPress, bool& posMem,
              bool& negMem) {
    if (v > 0) {
        posHold = true;
        negHold = false;
        negMem = false;
        // The memory flag still holds the state of the previous call here, so it must be updated
        // after the press is worked out. With the axis held at 1 for three frames, posPress reads
        // true, false, false.
        posPress = !posMem;
        posMem = true;
    } else if (v < 0) {
        negHold = true;
        posHold = false;
        posMem = false;
        negPress = !negMem;
        negMem = true;
    } else {
        // Back at the centre everything is cleared, memory included, so that the next push counts
        // as a new press.
        posHold = negHold = posPress = negPress = posMem = negMem = false;
    }
}

// The touch buttons and axes read every frame, looked up by name once.
struct Controls {
    TouchInput::Handle left = TouchInput::action("Left");
    TouchInput::Handle right = TouchInput::action("Right");
    TouchInput::Handle forward = TouchInput::action("Forward");
    TouchInput::Handle back = TouchInput::action("Back");
    TouchInput::Handle fire = TouchInput::action("Fire");
    TouchInput::Handle zoom = TouchInput::action("Zoom");
    TouchInput::Handle reload = TouchInput::action("Reload");
    TouchInput::Handle fireMode = TouchInput::action("Fire Mode");
    TouchInput::Handle jump = TouchInput::action("Jump");
    TouchInput::Handle crouch = TouchInput::action("Crouch");
    TouchInput::Handle prone = TouchInput::action("Prone");
    TouchInput::Handle sprint = TouchInput::action("Sprint");
    TouchInput::Handle leanLeft = TouchInput::action("Lean Left");
    TouchInput::Handle leanRight = TouchInput::action("Lean Right");
    TouchInput::Handle use = TouchInput::action("Use");
    TouchInput::Handle throwGrenade = TouchInput::action("Throw Grenade");
    TouchInput::Handle meleeAttack = TouchInput::action("Melee Attack");
    TouchInput::Handle toggleFlashlight = TouchInput::action("Toggle Flashlight");
    TouchInput::Handle holsterWeapon = TouchInput::action("Holster Weapon");
    TouchInput::Handle dropWeapon = TouchInput::action("Drop Weapon");
    TouchInput::Handle bulletTime = TouchInput::action("Bullet Time");
    TouchInput::Handle toggleDeadzoneAiming = TouchInput::action("Toggle Deadzone Aiming");
    TouchInput::Handle help = TouchInput::action("Help");
    TouchInput::Handle mainMenu = TouchInput::action("Main Menu");
    TouchInput::Handle pause = TouchInput::action("Pause");
    TouchInput::Handle selectNextWeapon = TouchInput::action("Select Next Weapon");
    TouchInput::Handle selectPreviousWeapon = TouchInput::action("Select Previous Weapon");
    TouchInput::Handle selectNextGrenade = TouchInput::action("Select Next Grenade");
    TouchInput::Handle selectWeapon1 = TouchInput::action("Select Weapon 1");
    TouchInput::Handle selectWeapon2 = TouchInput::action("Select Weapon 2");
    TouchInput::Handle selectWeapon3 = TouchInput::action("Select Weapon 3");
    TouchInput::Handle selectWeapon4 = TouchInput::action("Select Weapon 4");
    TouchInput::Handle selectWeapon5 = TouchInput::action("Select Weapon 5");
    TouchInput::Handle selectWeapon6 = TouchInput::action("Select Weapon 6");
    TouchInput::Handle selectWeapon7 = TouchInput::action("Select Weapon 7");
    TouchInput::Handle selectWeapon8 = TouchInput::action("Select Weapon 8");
    TouchInput::Handle selectWeapon9 = TouchInput::action("Select Weapon 9");
    TouchInput::Handle selectWeapon0 = TouchInput::action("Select Weapon 0");
    TouchInput::AxisHandle joystickMoveX = TouchInput::axis("Joystick Move X");
    TouchInput::AxisHandle joystickMoveY = TouchInput::axis("Joystick Move Y");
    TouchInput::AxisHandle joystickLookX = TouchInput::axis("Joystick Look X");
    TouchInput::AxisHandle joystickLookY = TouchInput::axis("Joystick Look Y");
    TouchInput::AxisHandle mouseX = TouchInput::axis("Mouse X");
    TouchInput::AxisHandle mouseY = TouchInput::axis("Mouse Y");
    TouchInput::AxisHandle xboxRTrigger = TouchInput::axis("Xbox R Trigger");
    TouchInput::AxisHandle xboxLTrigger = TouchInput::axis("Xbox L Trigger");
    TouchInput::AxisHandle xboxDpadX = TouchInput::axis("Xbox Dpad X");
    TouchInput::AxisHandle xboxDpadY = TouchInput::axis("Xbox Dpad Y");
    TouchInput::AxisHandle mouseScrollWheel = TouchInput::axis("Mouse Scroll Wheel");
};

// The table is built on the first call and not at program start, and the same one is returned from
// then on. The name lookups therefore happen once, while the per-frame reads go by handle.
const Controls& controls() {
    static const Controls c;
    return c;
}

float buttonAxis(bool negative, bool positive) {
    // Opposite buttons held together cancel out, the same as neither being held.
    if (negative == positive) return 0;
    return positive ? 1.f : -1.f;
}

}  // namespace

void InputControl::onStart() {
    FPSPlayerComponent = getComponent<FPSPlayer>();
}

// Removes small stick movements and stretches the rest so that movement starts from 0 at the edge
// of the zone. With a zone of 0.2, a push of 0.6 becomes (0.6 - 0.2) / 0.8 = 0.5, and a full push
// stays 1. Both axes get the same factor, which keeps the direction. The zone has to be below 1,
// because 1 - deadzone is a divisor.
Vec2 InputControl::radialDeadZone(Vec2 v, float deadzone) {
    float m = std::sqrt(v.x * v.x + v.y * v.y);
    if (deadzone > m) return {};
    // With a dead zone of 0 a centred stick gets past the first test, and this keeps it from
    // dividing by zero.
    if (m <= 1e-5f) return {};
    float k = (m - deadzone) / (1 - deadzone) / m;
    return {v.x * k, v.y * k};
}

float InputControl::AccelerateInput(float input) const {
    // The 0.25 and the 4 cancel, leaving the input times its own size, scaled to 60 frames a
    // second. At that rate 0.5 gives 0.25 and -0.5 gives -0.25, so gentle pushes are finer and the
    // sign is kept.
    return input * 0.25f * (std::fabs(input) * 4) * Engine::get().clock().smoothDeltaTime * 60;
}

void InputControl::onUpdate() {
    FPSPlayer* player = FPSPlayerComponent.get();
    if (!player || player->restarting) {
        // The hold must be dropped here because a raised fireHold would otherwise persist through
        // a restart. The other fields keep their last values until updates resume.
        fireHold = false;
        return;
    }
    const Controls& c = controls();  // first: the first call adds the controls
    const TouchInput::Frame in = TouchInput::get().frame();
    const float smooth = Engine::get().clock().smoothDeltaTime;

    leftHold = in.getButton(c.left);
    rightHold = in.getButton(c.right);
    forwardHold = in.getButton(c.forward);
    backHold = in.getButton(c.back);
    moveXButton = buttonAxis(leftHold, rightHold);
    moveYButton = buttonAxis(backHold, forwardHold);

    // This update raises fireHold but does not lower it while the player is active. Lowering is
    // left to FirepressUp, which the player's autoFire calls late in the frame, so a fire button
    // that is still down has to raise it again each time.
    if (fireHoldButton) fireHold = true;

    moveInput = radialDeadZone({in.getAxis(c.joystickMoveX), in.getAxis(c.joystickMoveY)}, deadzone);
    lookInput = radialDeadZone({in.getAxis(c.joystickLookX), in.getAxis(c.joystickLookY)}, deadzone);

    moveX = moveXButton + moveInput.x;
    moveY = moveYButton + moveInput.y;
    // The aim sensitivity of the pause panel, relative to the look pad's own 1.2; the sticks (and
    // the look keys) also at the pad look speed; each turned upside down when the player asks.
    const float sensitivity = lookSensitivity();
    // The option is a percentage, so 100 leaves the stick speed unchanged and 50 halves it.
    const float pad = static_cast<float>(options::value(options::Id::PadLookSpeed)) / 100.f;
    const float mouseFlip = options::on(options::Id::InvertMouseY) ? -1.f : 1.f;
    const float padFlip = options::on(options::Id::InvertPadY) ? -1.f : 1.f;
    // The stick gives a speed, so it is multiplied by the frame time, while the mouse axis is
    // taken as it comes. Half a push squares to 0.25 at 60 frames a second and 0.5 at 30, which
    // turns the view equally far over one second. The sensitivity then applies to both sources,
    // the pad speed to the stick alone.
    lookX =
        (in.getAxisRaw(c.mouseX) + lookInput.x * std::fabs(lookInput.x) * smooth * 60 * pad) * sensitivity;
    lookY = (in.getAxisRaw(c.mouseY) * mouseFlip +
             lookInput.y * std::fabs(lookInput.y) * smooth * 60 * pad * padFlip) *
            sensitivity;

    // The triggers are axes, so they count as held from just above 0.1. Unlike fireHold, zoomHold
    // is assigned outright and falls as soon as both of its sources are released.
    if (in.getAxisRaw(c.xboxRTrigger) > 0.1f || in.getButton(c.fire)) fireHold = true;
    zoomHold = in.getAxisRaw(c.xboxLTrigger) > 0.1f || in.getButton(c.zoom);

    dpadAxis(in.getAxis(c.xboxDpadX), xboxDpadRightHold, xboxDpadLeftHold, xboxDpadRightPress,
             xboxDpadLeftPress, xbdpRstate, xbdpLstate);
    dpadAxis(in.getAxis(c.xboxDpadY), xboxDpadUpHold, xboxDpadDownHold, xboxDpadUpPress, xboxDpadDownPress,
             xbdpUstate, xbdpDstate);

    mouseWheel = in.getAxis(c.mouseScrollWheel);

    firePress = in.getButtonDown(c.fire);
    zoomPress = in.getButtonDown(c.zoom);
    reloadPress = in.getButtonDown(c.reload);
    fireModePress = in.getButtonDown(c.fireMode);
    jumpPress = in.getButtonDown(c.jump);
    crouchHold = in.getButton(c.crouch);
    proneHold = in.getButton(c.prone);
    // runHeld reads moveY, so this has to stay below the lines that compute the movement for this
    // frame.
    sprintHold = runHeld(in.getButton(c.sprint), in.getButtonDown(c.sprint));
    leanLeftHold = in.getButton(c.leanLeft);
    leanRightHold = in.getButton(c.leanRight);
    useHold = in.getButton(c.use);
    usePress = in.getButtonDown(c.use);
    usePressUp = in.getButtonUp(c.use);
    grenadeHold = in.getButton(c.throwGrenade);
    meleePress = in.getButtonDown(c.meleeAttack);
    flashlightPress = in.getButtonDown(c.toggleFlashlight);
    holsterPress = in.getButtonDown(c.holsterWeapon);
    dropPress = in.getButtonDown(c.dropWeapon);
    bulletTimePress = in.getButtonDown(c.bulletTime);
    deadzonePress = in.getButtonDown(c.toggleDeadzoneAiming);
    helpPress = in.getButtonDown(c.help);
    menuPress = in.getButtonDown(c.mainMenu);
    pausePress = in.getButtonDown(c.pause);
    selectNextPress = in.getButtonDown(c.selectNextWeapon);
    selectPrevPress = in.getButtonDown(c.selectPreviousWeapon);
    selectGrenPress = in.getButtonDown(c.selectNextGrenade);
    selectWeap1Press = in.getButtonDown(c.selectWeapon1);
    selectWeap2Press = in.getButtonDown(c.selectWeapon2);
    selectWeap3Press = in.getButtonDown(c.selectWeapon3);
    selectWeap4Press = in.getButtonDown(c.selectWeapon4);
    selectWeap5Press = in.getButtonDown(c.selectWeapon5);
    selectWeap6Press = in.getButtonDown(c.selectWeapon6);
    selectWeap7Press = in.getButtonDown(c.selectWeapon7);
    selectWeap8Press = in.getButtonDown(c.selectWeapon8);
    selectWeap9Press = in.getButtonDown(c.selectWeapon9);
    selectWeap0Press = in.getButtonDown(c.selectWeapon0);
}

// Run while held, or (as the player chooses) from one press to the next, ending when the
// soldier no longer moves forward.
bool InputControl::runHeld(bool held, bool pressed) {
    // Clearing the toggle in hold mode means that a change of the option in the middle of a run
    // does not leave an old toggle waiting.
    if (options::value(options::Id::RunMode) == 0) {
        runToggled = false;
        return held;
    }
    if (pressed) runToggled = !runToggled;
    // This comes after the toggle, so a press while standing still or moving backwards has no
    // lasting effect. A press while moving forward starts the run, and it lasts until a second
    // press or until moveY drops to 0.
    if (moveY <= 0) runToggled = false;
    return runToggled;
}

// The on-screen arrows, jump, run and reload press the same named actions the per-frame step reads,
// so what they press lasts as long as they are held.
void InputControl::ForwardPointerDown() {
    Log::line("here");
    TouchInput::get().press(controls().forward);
}
void InputControl::ForwardPointerUp() {
    TouchInput::get().release(controls().forward);
}
void InputControl::BackWardPointerDown() {
    TouchInput::get().press(controls().back);
}
void InputControl::BackWardPointerUp() {
    TouchInput::get().release(controls().back);
}
void InputControl::RightPointerDown() {
    Log::line("here");
    TouchInput::get().press(controls().right);
}
void InputControl::RightPointerUp() {
    TouchInput::get().release(controls().right);
}
void InputControl::LeftPointerDown() {
    TouchInput::get().press(controls().left);
}
void InputControl::LeftPointerUp() {
    TouchInput::get().release(controls().left);
}
void InputControl::grenadeDown() {
    TouchInput::get().press(controls().throwGrenade);
}
void InputControl::grenadeUp() {
    TouchInput::get().release(controls().throwGrenade);
}
// Sets the hold directly, without a named action. The player's autoFire uses this pair, and since
// onUpdate does not lower the flag, the hold lasts until FirepressUp is called or the player is
// missing or restarting.
void InputControl::FirepressDown() {
    fireHold = true;
}
void InputControl::FirepressUp() {
    fireHold = false;
}
// Uses a flag of its own so that the finger on the button is remembered when autoFire lowers
// fireHold. onUpdate turns it back into a hold on the next frame, until fireUp clears it.
void InputControl::fireDown() {
    fireHoldButton = true;
}
void InputControl::fireUp() {
    fireHoldButton = false;
}

void InputControl::jumppressdown() {
    // One call makes a whole press: the action goes down now and the sequence lets it go a second
    // later, so the button needs no matching release method.
    TouchInput::get().press(controls().jump);
    startSequence("jumppressup", jumppressup(1));
}

Sequence InputControl::jumppressup(float t) {
    // Counts real time, so slowed or stopped game time does not keep the jump action down for
    // longer.
    co_await waitRealSeconds(t);
    TouchInput::get().release(controls().jump);
}

void InputControl::sprintDown() {
    TouchInput::get().press(controls().sprint);
}
void InputControl::sprintUp() {
    TouchInput::get().release(controls().sprint);
}

void InputControl::reLoad() {
    TouchInput::get().press(controls().reload);
    // Works like the jump, with the release after 0.9 seconds. Until then the action stays down,
    // while reloadPress in onUpdate looks for the moment it goes down and not for the hold.
    startSequence("reloadcncl", reloadcncl(0.9f));
}

Sequence InputControl::reloadcncl(float t) {
    co_await waitRealSeconds(t);
    // Without this release the reload action would stay down, and a later call could not start a
    // new press.
    TouchInput::get().release(controls().reload);
}

}  // namespace fo
