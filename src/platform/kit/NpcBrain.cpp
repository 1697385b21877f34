#include "platform/kit/NpcBrain.h"

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/kit/DamageReceiver.h"
#include "platform/kit/NpcRoster.h"
#include "platform/nav/NavAgent.h"

namespace fo {

FO_DEFINE(NpcBrain, FO_FIELD(factionNum), FO_FIELD(followOnUse), FO_FIELD(following),
          FO_FIELD(playerIsBehind), FO_FIELD(followDistance), FO_FIELD(behindReach), FO_FIELD(damageReceiver),
          FO_FIELD(animator), FO_FIELD(agent), FO_FIELD(playerObj), FO_FIELD(orderedPoint),
          FO_FIELD(hasOrder), FO_OP(commandNpc), FO_OP(goToPosition))

bool NpcBrain::alive() const {
    return !damageReceiver || (!damageReceiver->dead && damageReceiver->hitPoints > 0);
}

void NpcBrain::onStart() {
    if (!damageReceiver) damageReceiver = object().getComponentInParent<DamageReceiver>();
    if (!damageReceiver) damageReceiver = object().getComponentInChildren<DamageReceiver>();
    if (!animator) animator = object().getComponentInChildren<Animator>();
    if (!agent) agent = getComponent<NavAgent>();
    if (!playerObj) playerObj = Engine::get().findWithTag("Player");
    if (NpcRoster* roster = NpcRoster::instance.get()) roster->add(*this);
}

void NpcBrain::onEnable() {
    if (NpcRoster* roster = NpcRoster::instance.get()) roster->add(*this);
}

void NpcBrain::commandNpc() {
    // Holding an ordered point: back to following. Otherwise follow, or stop following.
    if (hasOrder)
        following = true;
    else
        following = !following;
    hasOrder = false;
    if (!following)
        if (NavAgent* a = agent.get(); a && a->isActiveAndEnabled()) a->resetPath();
}

void NpcBrain::goToPosition(Vec3 point) {
    NavAgent* a = agent.get();
    if (!a) {
        Log::line("NpcBrain on \"" + object().name + "\": no navigation agent to walk to a point");
        return;
    }
    if (!a->setDestination(point)) return;
    orderedPoint = point;
    hasOrder = true;
}

void NpcBrain::onUpdate() {
    if (!alive()) return;
    const SceneObject* player = playerObj.get();
    if (player) {
        Vec3 to = player->transform().position() - transform().position();
        to.y = 0;
        Vec3 fwd = transform().forward();
        fwd.y = 0;
        const float dist = to.magnitude();
        playerIsBehind = dist <= behindReach && dist > 1e-4f && fwd.normalized().dot(to / dist) < -0.5f;
    } else {
        playerIsBehind = false;
    }
    NavAgent* a = agent.get();
    if (!a || !a->isActiveAndEnabled()) return;
    if (hasOrder) return;  // walking to, or holding, the ordered point
    if (following && player) {
        Vec3 to = player->transform().position() - transform().position();
        to.y = 0;
        if (to.magnitude() > followDistance)
            a->setDestination(player->transform().position());
        else if (a->hasPath())
            a->resetPath();
    }
}

}  // namespace fo
