#include "platform/kit/ImpactEffects.h"

#include "platform/core/SceneObject.h"
namespace fo {

FO_DEFINE(ImpactEffects, FO_FIELD(explosionTemplate), FO_FIELD(impactTemplate), FO_FIELD(effectLifetime),
          FO_FIELD(explosionSound), FO_FIELD(explosions), FO_FIELD(impacts), FO_OP(explosionAt),
          FO_OP(impactAt))

void ImpactEffects::explosionAt(Vec3) {
    ++explosions;
}
void ImpactEffects::impactAt(Vec3, Vec3) {
    ++impacts;
}

}  // namespace fo
