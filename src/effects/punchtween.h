#pragma once
// Pulses a button's scale whenever it is activated.
#include "platform/core/Component.h"
#include "platform/tween/Easing.h"

namespace fo {

class punchtween : public Component {
    FO_COMPONENT(punchtween, Component)
public:
    LoopType loopType = LoopType::none;

    void onEnable() override;
};

}  // namespace fo
