#pragma once
// Opens a climbable edge: anything entering this volume switches on another box collider.
#include "platform/core/Component.h"

namespace fo {

class BoxCollider;

class EdgeClimbTriggerActivate : public Component {
    FO_COMPONENT(EdgeClimbTriggerActivate, Component)
public:
    Ref<BoxCollider> triggerToActivate;

    void onTriggerEnter(Collider& other) override;
};

}  // namespace fo
