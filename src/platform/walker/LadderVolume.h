#pragma once
// A ladder's trigger volume: while a walking character is inside, it may climb along the ladder's
// up axis and is drawn to the ladder's face.
#include "platform/core/Component.h"

namespace fo {

class Collider;

class LadderVolume : public Component {
    FO_COMPONENT(LadderVolume, Component)
public:
    float standOff = 0.6f;  // how far in front of the ladder's centre the climber hangs

    void onTriggerEnter(Collider& other) override;
    void onTriggerStay(Collider& other) override;
    void onTriggerExit(Collider& other) override;

private:
    void hold(Collider& other, bool on);
};

}  // namespace fo
