#pragma once
// Bobs an icon up and down along one of its local axes, for ever.
#include <string>

#include "platform/core/Component.h"
#include "platform/tween/Easing.h"

namespace fo {

class VerticalMovement : public Component {
    FO_COMPONENT(VerticalMovement, Component)
public:
    std::string axis;  // "x", "y" or "z"
    float value = 0;
    float time = 0;
    float delay = 0;
    EaseType easeType = EaseType::linear;

    void onStart() override;
};

}  // namespace fo
