#pragma once
// A camera mount that kicks up when told "dorecoil" (an amount of damage or recoil) and settles
// back over a short time.
#include "platform/core/Component.h"

namespace fo {

class RecoilCamera : public Component {
    FO_COMPONENT(RecoilCamera, Component)
public:
    float degreesPerUnit = 0.2f;  // kick per unit of recoil
    float maxKick = 12;           // degrees
    float settleSpeed = 30;       // degrees per second back to rest
    float kick = 0;               // current kick, degrees

    void dorecoil(float amount);
    void onLateUpdate() override;

private:
    Quat rest_{};
    bool hasRest_ = false;
};

}  // namespace fo
