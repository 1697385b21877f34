#pragma once
// Turns the sky with the time since the game started.
#include "platform/core/Component.h"

namespace fo {

class SkyBoxRotation : public Component {
    FO_COMPONENT(SkyBoxRotation, Component)
public:
    float Speed = 0;

    void onUpdate() override;
};

}  // namespace fo
