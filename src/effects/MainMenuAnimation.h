#pragma once
// The lobby showcase: plays the robot-into-car clip forward, then backward, for ever.
#include "platform/anim/Animation.h"
#include "platform/core/Component.h"

namespace fo {

class MainMenuAnimation : public Component {
    FO_COMPONENT(MainMenuAnimation, Component)
public:
    Ref<Animation> Anim;

    void onStart() override;

private:
    Sequence showcase();
};

}  // namespace fo
