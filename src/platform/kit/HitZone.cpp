#include "platform/kit/HitZone.h"

#include "platform/core/SceneObject.h"
#include "platform/kit/DamageReceiver.h"
#include "platform/kit/NpcBrain.h"
#include "platform/physics/Rigidbody.h"

namespace fo {

FO_DEFINE(HitZone, FO_FIELD(brain), FO_FIELD(receiver), FO_FIELD(damageMultiplier), FO_OP(applyDamage))

void HitZone::applyDamage(float, Vec3, Vec3, SceneObject*, bool, bool, Rigidbody*, float) {}
void HitZone::onStart() {}
HitZone* HitZone::of(SceneObject& o) {
    return o.getComponentInParent<HitZone>();
}

}  // namespace fo
