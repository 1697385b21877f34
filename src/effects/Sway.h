#pragma once
// What the swaying icons share: one local axis goes to a value and back, for ever.
#include <string>

#include "platform/core/Component.h"
#include "platform/tween/Easing.h"
#include "platform/tween/TweenArgs.h"

namespace fo {

class Sway : public Component {
    FO_COMPONENT(Sway, Component)
public:
    std::string axis;  // "x", "y" or "z"
    float value = 0;
    float time = 0;
    float delay = 0;
    EaseType easeType = EaseType::linear;

protected:
    // The request: `axis` = `value` locally, ping-pong, with this easing, time and delay.
    TweenArgs swayArgs() const;
};

}  // namespace fo
