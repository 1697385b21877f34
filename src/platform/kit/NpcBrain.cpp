#include "platform/kit/NpcBrain.h"

#include "platform/anim/Animator.h"
#include "platform/core/SceneObject.h"
#include "platform/kit/DamageReceiver.h"
#include "platform/nav/NavAgent.h"

namespace fo {

FO_DEFINE(NpcBrain, FO_FIELD(factionNum), FO_FIELD(followOnUse), FO_FIELD(following),
          FO_FIELD(playerIsBehind), FO_FIELD(followDistance), FO_FIELD(behindReach), FO_FIELD(damageReceiver),
          FO_FIELD(animator), FO_FIELD(agent), FO_FIELD(playerObj), FO_FIELD(orderedPoint),
          FO_FIELD(hasOrder), FO_OP(commandNpc), FO_OP(goToPosition))

void NpcBrain::commandNpc() {}
void NpcBrain::goToPosition(Vec3) {}
bool NpcBrain::alive() const {
    return !damageReceiver || damageReceiver->hitPoints > 0;
}
void NpcBrain::onStart() {}
void NpcBrain::onEnable() {}
void NpcBrain::onUpdate() {}

}  // namespace fo
