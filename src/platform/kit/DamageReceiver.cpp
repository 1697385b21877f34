#include "platform/kit/DamageReceiver.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Rigidbody.h"

namespace fo {

FO_DEFINE(DamageReceiver, FO_FIELD(hitPoints), FO_FIELD(maxHitPoints), FO_FIELD(dead),
          FO_FIELD(killedByPlayer), FO_FIELD(removeBody), FO_FIELD(bodyRemoveDelay), FO_FIELD(lastAttacker),
          FO_FIELD(lastAttackDirection), FO_OP(applyDamage), FO_OP(heal), FO_OP(removeBodyNow),
          FO_STATIC(killsReported))

void DamageReceiver::applyDamage(float, Vec3, Vec3, SceneObject*, bool, bool, Rigidbody*, float) {}
void DamageReceiver::heal(float) {}
int DamageReceiver::addKillListener(KillListener) {
    return 0;
}
void DamageReceiver::removeKillListener(int) {}
void DamageReceiver::clearKillListeners() {}
void DamageReceiver::onStart() {}
void DamageReceiver::removeBodyNow() {}
void DamageReceiver::die() {}

int killTagged(Engine&, const std::string&, int) {
    return 0;
}

}  // namespace fo
