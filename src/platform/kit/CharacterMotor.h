#pragma once
// Walks the player's character controller with the input: walk, sprint, crouch, prone, jump and
// lean, a speed multiplier, breath held under water and drowning.
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/kit/ShooterInput.h"
#include "platform/physics/CharacterController.h"

namespace fo {

class CharacterMotor : public Component {
    FO_COMPONENT(CharacterMotor, Component)
public:
    // Tuning.
    float walkSpeed = 4, sprintSpeed = 7, crouchSpeed = 2, proneSpeed = 1;  // units per second
    float jumpSpeed = 5;                                                    // upward speed of a jump
    float standingHeight = 2, crouchHeight = 1.2f, proneHeight = 0.6f;      // capsule heights
    float eyeBelowTop = 0.2f;   // the eye sits this far below the top of the capsule
    float leanSpeed = 4;        // lean amount per second
    float leanDistance = 0.4f;  // sideways eye offset at full lean
    bool allowSprint = true, allowJump = true, allowLean = true;
    float waterLevel = -1e6f;       // height of the water surface in this scene
    float holdBreathDuration = 15;  // seconds with the eye under water before drowning
    float drownDamageInterval = 1;  // not used by the motor itself; for the vitals owner

    // Input as the motor uses it this frame (copied from the input's moveX/moveY, clamped to -1..1).
    float inputX = 0, inputY = 0;
    float speedMult = 1;        // multiplies every speed (bullet time speeds the player up)
    bool cancelSprint = false;  // stops a sprint until the sprint input is released

    // State, read by the player.
    bool grounded = false, jumping = false, moving = false;
    AudioClip footstepSound;  // played at the feet every stride on the ground; none when empty
    float strideLength = 1.6f;
    bool sprinting = false;      // running at sprint speed now
    bool canRun = false;         // sprint asked for and allowed (standing, on the ground, not cancelled)
    float sprintStopTime = -10;  // when the last sprint ended
    bool crouched = false, prone = false;
    bool proneMove = false;      // prone and crawling
    bool hideWeapon = false;     // the weapon is put away (under water)
    bool holdingObject = false;  // carrying something in the hands
    bool holdingBreath = false;  // the eye is under water
    bool drowning = false;       // under water longer than the breath lasts
    float leanAmount = 0;        // -1 full left .. 1 full right
    float heightModifier = 0;    // extra standing height (and reach) of this character
    Vec3 velocity{};

    Ref<ShooterInput> input;
    Ref<CharacterController> controller;

    // The eye's height above the object's position for the stance now.
    float eyeHeight() const;
    float currentHeight() const { return currentHeight_; }

    void onStart() override;
    void onUpdate() override;

private:
    void footsteps(float dt);
    float strideLeft_ = 0;  // metres to the next footstep
    float targetHeight() const;
    bool roomToStand(float height) const;
    float currentHeight_ = 2;
    float verticalSpeed_ = 0;
    double underwaterSince_ = -1;
    bool warnedInput_ = false;
};

}  // namespace fo
