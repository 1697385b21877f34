#pragma once
// Turns a menu weapon about its vertical axis.
#include "platform/core/Component.h"

namespace fo {

class GunRotator : public Component {
    FO_COMPONENT(GunRotator, Component)
public:
    float speed = 0;

    void onUpdate() override;
};

}  // namespace fo
