#pragma once
// Sways an icon along one of its local axes, for ever (a move, like the others).
#include <string>

#include "platform/core/Component.h"
#include "platform/tween/Easing.h"

namespace fo {

class VerticalRotation : public Component {
    FO_COMPONENT(VerticalRotation, Component)
public:
    std::string axis;  // "x", "y" or "z"
    float value = 0;
    float time = 0;
    float delay = 0;
    EaseType easeType = EaseType::linear;

    void onStart() override;
};

}  // namespace fo
