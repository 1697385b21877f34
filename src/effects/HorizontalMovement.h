#pragma once
// Sways an icon back and forth along one of its local axes, for ever.
#include <string>

#include "platform/core/Component.h"
#include "platform/tween/Easing.h"
#include "platform/tween/TweenArgs.h"

namespace fo {

class HorizontalMovement : public Component {
    FO_COMPONENT(HorizontalMovement, Component)
public:
    std::string axis;  // "x", "y" or "z"
    float value = 0;
    float time = 0;
    float delay = 0;
    EaseType easeType = EaseType::linear;

    void onStart() override;
};

// The endless back-and-forth the swaying icons ask for: `axis` goes to `value` locally and back.
TweenArgs swayArgs(const std::string& axis, float value, float time, float delay, EaseType easeType);

}  // namespace fo
