#pragma once
// A fallen enemy's magazine: when the player kills the character it is on, a small ammunition
// pickup is left where it fell, for a while. Long levels are fought on what the enemies carry.
#include "platform/core/Component.h"

namespace fo::content {

class AmmoDrop : public Component {
    FO_COMPONENT(AmmoDrop, Component)
public:
    int rounds = 15;      // what the magazine holds
    float lifetime = 40;  // seconds it lies there
    bool dropped = false;

    void onUpdate() override;
};

}  // namespace fo::content
