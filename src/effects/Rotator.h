#pragma once
// Spins a transform about a direction at a speed in degrees per second.
#include "platform/core/Component.h"
#include "platform/core/Transform.h"

namespace fo {

class Rotator : public Component {
    FO_COMPONENT(Rotator, Component)
public:
    Ref<Transform> target;
    Vec3 dir{0, 1, 0};
    float speed = 100;

    void onStart() override;
    void onUpdate() override;
};

}  // namespace fo
