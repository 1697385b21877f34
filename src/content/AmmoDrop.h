#pragma once
// A fallen enemy's magazine: when the player kills the character it is on, a small ammunition
// pickup is left where it fell, for a while. Long levels are fought on what the enemies carry.
#include "platform/core/Component.h"

namespace fo {
class DamageReceiver;
}

namespace fo::content {

class AmmoDrop : public Component {
    FO_COMPONENT(AmmoDrop, Component)
public:
    Ref<DamageReceiver> receiver;  // the character's; its own object's when empty
    int rounds = 15;               // what the magazine holds
    float lifetime = 40;           // seconds it lies there
    bool dropped = false;

    void onStart() override;
    void onDestroy() override;

private:
    void drop();
    int listener_ = -1;
};

}  // namespace fo::content
