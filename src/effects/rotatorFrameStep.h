#pragma once
// Spins its object about z by a fixed step every frame, whatever the frame time.
#include "platform/core/Component.h"

namespace fo {

class rotator : public Component {
    FO_COMPONENT(rotator, Component)
public:
    float speed = 0;

    void onUpdate() override;
};

}  // namespace fo
