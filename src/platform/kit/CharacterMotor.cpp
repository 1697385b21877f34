/*
 * Turns the frame's input into one move of the character controller and publishes the resulting
 * state in public fields. onUpdate settles the stance first, since sprint, speed and jump depend
 * on it, then moves, and only then refreshes grounded, velocity, footsteps, lean and breath. The
 * grounded and holdingBreath values tested early in a frame are therefore those the previous frame
 * left.
 */
#include "platform/kit/CharacterMotor.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/kit/PositionalSound.h"
#include "platform/physics/Physics.h"

namespace fo {

FO_DEFINE(CharacterMotor, FO_FIELD(walkSpeed), FO_FIELD(sprintSpeed), FO_FIELD(crouchSpeed),
          FO_FIELD(proneSpeed), FO_FIELD(jumpSpeed), FO_FIELD(standingHeight), FO_FIELD(crouchHeight),
          FO_FIELD(proneHeight), FO_FIELD(eyeBelowTop), FO_FIELD(leanSpeed), FO_FIELD(leanDistance),
          FO_FIELD(allowSprint), FO_FIELD(allowJump), FO_FIELD(allowLean), FO_FIELD(waterLevel),
          FO_FIELD(holdBreathDuration), FO_FIELD(inputX), FO_FIELD(inputY), FO_FIELD(speedMult),
          FO_FIELD(cancelSprint), FO_FIELD(grounded), FO_FIELD(jumping), FO_FIELD(moving),
          FO_FIELD(sprinting), FO_FIELD(canRun), FO_FIELD(sprintStopTime), FO_FIELD(crouched),
          FO_FIELD(prone), FO_FIELD(proneMove), FO_FIELD(hideWeapon), FO_FIELD(holdingObject),
          FO_FIELD(holdingBreath), FO_FIELD(drowning), FO_FIELD(leanAmount), FO_FIELD(heightModifier),
          FO_FIELD(velocity), FO_FIELD(input), FO_FIELD(controller))

float CharacterMotor::eyeHeight() const {
    // Follows the eased height rather than the target, so the eye glides between stances: 1.8
    // standing and 0.4 prone with the default sizes. The floor keeps it above the feet.
    return std::max(currentHeight_ - eyeBelowTop, 0.1f);
}

float CharacterMotor::targetHeight() const {
    const ShooterInput& in = input ? *input : ShooterInput::idle();
    // Prone wins when both are held. heightModifier raises only the standing height.
    if (in.proneHold) return proneHeight;
    if (in.crouchHold) return crouchHeight;
    return standingHeight + heightModifier;
}

bool CharacterMotor::roomToStand(float height) const {
    CharacterController* cc = controller.get();
    if (!cc || height <= currentHeight_) return true;
    // A ball at the top of the taller capsule must be clear of anything solid but this character.
    float r = cc->radius * 0.9f;
    // The centre of the taller capsule's top cap, taking the position as the feet. With height 2
    // and radius 0.5 the ball sits at 1.5 and reaches 1.95; the slightly smaller radius keeps
    // walls the character merely touches from blocking it.
    Vec3 top = transform().position() + Vec3::up() * (height - cc->radius);
    for (Collider* c : Physics::get().overlapSphere(top, r, Physics::kAllLayers, QueryTriggers::Ignore))
        if (&c->object() != &object()) return false;
    return true;
}

void CharacterMotor::onStart() {
    if (!controller) controller = getComponent<CharacterController>();
    if (!input) input = findShooterInput(*this);
    if (!controller)
        Log::line("CharacterMotor on \"" + object().name + "\": no character controller; it stays put");
    currentHeight_ = standingHeight + heightModifier;
}

// One footstep each stride walked on the ground, a little quieter when crouched.
void CharacterMotor::footsteps(float dt) {
    if (!footstepSound || !grounded || !moving) return;
    // Only horizontal distance counts. At 4 units per second a stride of 1.6 gives a step every
    // 0.4 seconds.
    strideLeft_ -= Vec3{velocity.x, 0, velocity.z}.magnitude() * dt;
    if (strideLeft_ > 0) return;
    // The lower bound keeps a zero or negative stride length from playing a sound every frame.
    strideLeft_ = std::max(0.3f, strideLength);
    PositionalSound::playClipAt(footstepSound, transform().position(), crouched || prone ? 0.35f : 0.6f);
}

void CharacterMotor::onUpdate() {
    CharacterController* cc = controller.get();
    const Clock& clock = Engine::get().clock();
    const float dt = clock.deltaTime;
    // A frame without time or without a usable controller leaves all state as it was.
    if (!cc || !cc->isActiveAndEnabled() || dt <= 0) return;
    const ShooterInput& in = inputOf(input, *this);
    const double now = clock.time;

    // Tested before clamping because std::clamp would hand NaN through into the move.
    if (!std::isfinite(in.moveX) || !std::isfinite(in.moveY)) {
        if (!warnedInput_)
            Log::line("CharacterMotor on \"" + object().name +
                      "\": a move input that is not a number counts as none");
        warnedInput_ = true;
    }
    inputX = std::isfinite(in.moveX) ? std::clamp(in.moveX, -1.f, 1.f) : 0.f;
    inputY = std::isfinite(in.moveY) ? std::clamp(in.moveY, -1.f, 1.f) : 0.f;

    // Stance: lower at once, rise only where there is room overhead.
    float want = targetHeight();
    // Without headroom the wanted height becomes the present one, so a character who releases
    // crouch under a low ceiling still counts as crouched below and cannot sprint or jump.
    if (want > currentHeight_ && !roomToStand(want)) want = currentHeight_;
    const float before = currentHeight_;
    // Height changes by 4 units per second, so going from 2 to 1.2 takes 0.2 seconds, while the
    // stance flags follow the wanted height at once.
    currentHeight_ = moveTowards(currentHeight_, want, 4 * dt);
    if (currentHeight_ != before || cc->height != currentHeight_) {
        cc->height = currentHeight_;
        // The centre moves to half the height so that the capsule's bottom stays at the object's
        // position.
        cc->center = {0, currentHeight_ / 2, 0};
    }
    prone = want <= proneHeight + 1e-4f;
    crouched = !prone && want < standingHeight + heightModifier - 1e-4f;
    const bool standing = !prone && !crouched;

    // Sprint.
    if (!in.sprintHold) cancelSprint = false;
    const bool wasSprinting = sprinting;
    canRun = allowSprint && in.sprintHold && !cancelSprint && standing && grounded && !holdingBreath;
    sprinting = canRun && inputY > 0.1f;
    if (wasSprinting && !sprinting) sprintStopTime = static_cast<float>(now);

    const float speed = (prone       ? proneSpeed
                         : crouched  ? crouchSpeed
                         : sprinting ? sprintSpeed
                                     : walkSpeed) *
                        std::max(speedMult, 0.f);
    Vec3 fwd = transform().forward();
    // Flattened so that a tilted forward direction neither slows the walk nor lifts the character.
    fwd.y = 0;
    fwd = fwd.normalized();
    const Vec3 right = Vec3::up().cross(fwd);
    Vec3 dir = right * inputX + fwd * inputY;
    // Full diagonal input has length 1.41 and would be faster than walking straight. Shorter input
    // keeps its length, so a half-pushed stick walks slowly.
    if (dir.sqrMagnitude() > 1) dir = dir.normalized();

    // Jumping and falling.
    if (grounded) {
        jumping = false;
        verticalSpeed_ = -1;  // keeps the feet on the ground down slopes
        if (allowJump && (in.jumpPress || in.jumpHold) && standing) {
            verticalSpeed_ = jumpSpeed;
            jumping = true;
        }
    } else {
        verticalSpeed_ += Physics::get().gravity.y * dt;
    }

    // Horizontal and vertical motion go into a single move, whose outcome sets grounded for the
    // next frame.
    const int flags = cc->move((dir * speed + Vec3::up() * verticalSpeed_) * dt);
    grounded = cc->isGrounded();
    // Without this the character would hang under a ceiling until gravity had used up the upward
    // speed.
    if ((flags & CollidedAbove) && verticalSpeed_ > 0) verticalSpeed_ = 0;
    velocity = cc->velocity();
    moving = Vec3{velocity.x, 0, velocity.z}.magnitude() > 0.1f;
    proneMove = prone && moving;
    footsteps(dt);

    // Lean, not while sprinting.
    float lean = 0;
    // Holding both sides cancels out to upright.
    if (allowLean && !sprinting) lean = (in.leanRightHold ? 1.f : 0.f) - (in.leanLeftHold ? 1.f : 0.f);
    leanAmount = moveTowards(leanAmount, lean, leanSpeed * dt);

    // Under water the breath is held and the weapon put away; too long and the character drowns.
    holdingBreath = transform().position().y + eyeHeight() < waterLevel;
    if (holdingBreath) {
        // A negative time means the eye is above water. The first frame below stores the start,
        // and surfacing resets it, so each dive gets the full breath.
        if (underwaterSince_ < 0) underwaterSince_ = now;
        drowning = now - underwaterSince_ > holdBreathDuration;
    } else {
        underwaterSince_ = -1;
        drowning = false;
    }
    hideWeapon = holdingBreath;
}

}  // namespace fo
