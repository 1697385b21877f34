#pragma once
// The attacker dog: follows the player like the tracker, but when sent it charges the nearest
// enemy, bites it on a fixed cadence until it falls and comes back; it tells the level through
// "DogBtnValuetwo" whether it is at the player's side.
#include "companions/DogCompanion.h"

namespace fo {

class AggrasiveDogPet : public DogCompanion {
    FO_COMPONENT(AggrasiveDogPet, DogCompanion)
public:
    float YPrevAngle = 0;  // heading at the end of the previous frame
    float m_Yaw = 0;       // heading change since the previous frame, in (-180, 180]
    Ref<SceneObject> DogCamera;

    void onUpdate() override;

    // The on-screen send control.
    void FollowTarget();
    // A send at whatever target the caller has set.
    void FollowTargetForTrailerScene();
    // The call back after a kill.
    void ChangeCamera();
    void MoveToPlayer() override;
    void UpdateRotation();
    void ChangeAnimation();  // end of the sniffing
    void re_offcollider() override;

protected:
    bool logsDecisions() const override { return false; }

private:
    // Back to the player when the target is gone or its hit points are; false ends the frame.
    bool checkTarget();
    void arrive(bool atEnemy);
    void sniff(float agentSpeed);
};

}  // namespace fo
