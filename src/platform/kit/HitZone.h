#pragma once
// A body part of a character (head, chest, limb): passes hits to the character's damage receiver,
// scaled by the part's damage multiplier, and names the character's brain.
#include "platform/core/Component.h"

namespace fo {

class DamageReceiver;
class NpcBrain;
class Rigidbody;

class HitZone : public Component {
    FO_COMPONENT(HitZone, Component)
public:
    Ref<NpcBrain> brain;           // the character's brain (found in the parents when empty)
    Ref<DamageReceiver> receiver;  // the character's hit points (found in the parents when empty)
    float damageMultiplier = 1;

    void applyDamage(float damage, Vec3 attackDir, Vec3 attackerPos, SceneObject* attacker, bool isPlayer,
                     bool isExplosion, Rigidbody* hitBody, float bodyForce);

    void onStart() override;

    // The hit zone on the object or a parent; with it the brain and receiver are filled in.
    static HitZone* of(SceneObject& o);
};

}  // namespace fo
