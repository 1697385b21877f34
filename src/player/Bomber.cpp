/*
 * Runs a one-shot trap: the player's entry sets off a body's run-up animation and, after a delay,
 * a blast unless the body has died. onTriggerEnter latches the start, schedules removal of the
 * parent object and queues waitforseconds, which checks the hit points again before doing harm.
 * Apart from that sequence, checkZeroHealth polls the same hit points to hide the prop of a dead
 * bomber.
 */
#include "player/Bomber.h"

#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/kit/DamageReceiver.h"
#include "platform/kit/EnemyLinks.h"
#include "platform/kit/ImpactEffects.h"
#include "platform/kit/NpcBrain.h"
#include "platform/physics/Collider.h"
#include "state/Tags.h"

namespace fo {

// onTriggerEnter schedules waitforseconds by this registered name, so a rename has to reach both
// places.
FO_DEFINE(Bomber, FO_FIELD(mainObject), FO_FIELD(DestroyOnZeroHealth), FO_FIELD(DamageOnExplosion),
          FO_FIELD(DestroyTime), FO_FIELD(ExplosionWaitTime), FO_FIELD(triggered), FO_FIELD(explosions),
          FO_OP(waitforseconds))

DamageReceiver* Bomber::receiver() const {
    SceneObject* body = mainObject.get();
    if (!body) return nullptr;
    // The receiver linked on the brain wins, then one on the body itself, then one on a child. The
    // result is null without a body or a receiver, and both callers test for that.
    if (auto* brain = body->getComponent<NpcBrain>(); brain && brain->damageReceiver)
        return brain->damageReceiver.get();
    if (auto* r = body->getComponent<DamageReceiver>()) return r;
    return body->getComponentInChildren<DamageReceiver>();
}

bool Bomber::bodyAlive() const {
    // A bomber with no receiver counts as not alive here, so it never explodes, whereas
    // checkZeroHealth leaves its prop showing.
    const DamageReceiver* r = receiver();
    return r && r->hitPoints > 0;
}

void Bomber::checkZeroHealth() {
    const DamageReceiver* r = receiver();
    if (r && r->hitPoints <= 0)
        if (SceneObject* prop = DestroyOnZeroHealth.get(); prop && prop->activeSelf()) prop->setActive(false);
}

void Bomber::onTriggerEnter(Collider& other) {
    // The latch keeps a second entry from queuing another blast; other colliders only reach the
    // health check below.
    if (other.object().tag == tags::kPlayer && !triggered) {
        triggered = true;
        if (auto* audio = getComponent<AudioSource>()) audio->setEnabled(true);
        if (auto* box = getComponent<BoxCollider>()) box->setEnabled(false);
        if (SceneObject* body = mainObject.get()) {
            auto* brain = body->getComponent<NpcBrain>();
            if (Animator* anim = brain ? brain->animator.get() : nullptr) anim->setTrigger("SuicidePlay");
        } else {
            Log::line("Bomber on \"" + object().name + "\": no body to run the run-up on");
        }
        if (SceneObject* parent = object().parentObject()) Engine::get().destroy(*parent, DestroyTime);
        invoke("waitforseconds", ExplosionWaitTime);
    }
    checkZeroHealth();
}

void Bomber::onLateUpdate() {
    // Hit points can run out between trigger events, so they are polled after each frame's
    // updates.
    checkZeroHealth();
}

void Bomber::waitforseconds() {
    if (!bodyAlive()) return;  // shot dead during the run-up: no blast
    ++explosions;
    enemylinks::callFirst("ObjectivesHandler", "Progressed");
    if (ImpactEffects* fx = enemylinks::playerEffects()) fx->explosionAt(transform().position());
    if (SceneObject* player = enemylinks::player())
        enemylinks::applyDamage(*player, DamageOnExplosion, nullptr, true);
    enemylinks::callFirst("GameManager", "PlayExplosionSound");
}

}  // namespace fo
