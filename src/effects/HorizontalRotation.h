#pragma once
// Rocks an icon to an angle about one of its local axes and back, for ever.
#include <string>

#include "platform/core/Component.h"
#include "platform/tween/Easing.h"

namespace fo {

class HorizontalRotation : public Component {
    FO_COMPONENT(HorizontalRotation, Component)
public:
    std::string axis;  // "x", "y" or "z"
    float value = 0;
    float time = 0;
    float delay = 0;
    EaseType easeType = EaseType::linear;

    void onStart() override;
};

}  // namespace fo
