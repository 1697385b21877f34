#pragma once
// A buried mine: the first walking character to step on it takes its damage, then it is spent.
#include "platform/core/Component.h"

namespace fo {

class Collider;

class Landmine : public Component {
    FO_COMPONENT(Landmine, Component)
public:
    float damage = 400;
    bool spent = false;

    void onTriggerEnter(Collider& other) override;
};

}  // namespace fo
