/*
 * Settles an enemy's hit points as it is created: it finds or adds the receiver, then writes one
 * figure into both current and maximum, so the enemy starts at full health.
 */
#include "platform/kit/EnemyHealth.h"

#include "platform/core/GameHooks.h"
#include "platform/core/SceneObject.h"
#include "platform/kit/DamageReceiver.h"

namespace fo {

FO_DEFINE(EnemyHealth, FO_FIELD(receiver), FO_FIELD(health))

void EnemyHealth::onCreate() {
    if (!receiver) receiver = getComponent<DamageReceiver>();
    if (!receiver) receiver = &object().addComponent<DamageReceiver>();
    health = GameHooks::enemyStartHealth ? GameHooks::enemyStartHealth() : kDefaultHealth;
    receiver->hitPoints = receiver->maxHitPoints = health;
}

}  // namespace fo
