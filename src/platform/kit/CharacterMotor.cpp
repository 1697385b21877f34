#include "platform/kit/CharacterMotor.h"

namespace fo {

FO_DEFINE(CharacterMotor, FO_FIELD(walkSpeed), FO_FIELD(sprintSpeed), FO_FIELD(crouchSpeed),
          FO_FIELD(proneSpeed), FO_FIELD(jumpSpeed), FO_FIELD(standingHeight), FO_FIELD(crouchHeight),
          FO_FIELD(proneHeight), FO_FIELD(eyeBelowTop), FO_FIELD(leanSpeed), FO_FIELD(leanDistance),
          FO_FIELD(allowSprint), FO_FIELD(allowJump), FO_FIELD(allowLean), FO_FIELD(waterLevel),
          FO_FIELD(holdBreathDuration), FO_FIELD(drownDamageInterval), FO_FIELD(inputX), FO_FIELD(inputY),
          FO_FIELD(speedMult), FO_FIELD(cancelSprint), FO_FIELD(grounded), FO_FIELD(jumping),
          FO_FIELD(moving), FO_FIELD(sprinting), FO_FIELD(canRun), FO_FIELD(sprintStopTime),
          FO_FIELD(crouched), FO_FIELD(prone), FO_FIELD(proneMove), FO_FIELD(hideWeapon),
          FO_FIELD(holdingObject), FO_FIELD(holdingBreath), FO_FIELD(drowning), FO_FIELD(leanAmount),
          FO_FIELD(heightModifier), FO_FIELD(velocity), FO_FIELD(input), FO_FIELD(controller))

float CharacterMotor::eyeHeight() const {
    return currentHeight_ - eyeBelowTop;
}
float CharacterMotor::targetHeight() const {
    return standingHeight;
}
bool CharacterMotor::roomToStand(float) const {
    return true;
}
void CharacterMotor::onStart() {}
void CharacterMotor::onUpdate() {}

}  // namespace fo
