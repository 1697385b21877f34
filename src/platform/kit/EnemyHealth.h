#pragma once
// The tactical enemy's health: on creation it sets its damage receiver's hit points from the level
// being played (the game's hook), so enemies get tougher level by level. Deaths are reported by
// the receiver to every kill listener, once each.
#include "platform/core/Component.h"

namespace fo {

class DamageReceiver;

class EnemyHealth : public Component {
    FO_COMPONENT(EnemyHealth, Component)
public:
    Ref<DamageReceiver> receiver;  // on this object (added when missing)
    float health = 0;              // the starting and maximum health given

    static constexpr float kDefaultHealth = 50;  // without the game's level rule

    void onCreate() override;
};

}  // namespace fo
