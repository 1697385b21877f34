/*
 * Forwards a hit on one body part to the character's damage receiver, with the damage scaled for
 * that part.
 */
#include "platform/kit/HitZone.h"

#include "platform/core/SceneObject.h"
#include "platform/kit/DamageReceiver.h"
#include "platform/kit/NpcBrain.h"
#include "platform/physics/Rigidbody.h"

namespace fo {

FO_DEFINE(HitZone, FO_FIELD(brain), FO_FIELD(receiver), FO_FIELD(damageMultiplier), FO_OP(applyDamage))

void HitZone::onStart() {
    if (!brain) brain = object().getComponentInParent<NpcBrain>();
    if (!receiver) receiver = object().getComponentInParent<DamageReceiver>();
}

HitZone* HitZone::of(SceneObject& o) {
    HitZone* zone = o.getComponentInParent<HitZone>();
    // A zone may be asked for before its own start has run; onStart fills only empty references,
    // so running it again keeps those already set.
    if (zone && (!zone->brain || !zone->receiver)) zone->onStart();
    return zone;
}

void HitZone::applyDamage(float damage, Vec3 attackDir, Vec3 attackerPos, SceneObject* attacker,
                          bool isPlayer, bool isExplosion, Rigidbody* hitBody, float bodyForce) {
    if (!receiver) onStart();
    // Without a receiver the hit is dropped. Only the damage is scaled: 40 with a multiplier of 2
    // arrives as 80, while bodyForce stays as it was.
    if (DamageReceiver* r = receiver.get())
        r->applyDamage(damage * damageMultiplier, attackDir, attackerPos, attacker, isPlayer, isExplosion,
                       hitBody, bodyForce);
}

}  // namespace fo
