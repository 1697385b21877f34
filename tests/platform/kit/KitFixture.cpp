/*
 * Defines the component tables for the fixture's player probe in one place.
 */
#include "KitFixture.h"

namespace fo::test {
FO_DEFINE(PlayerProbe, FO_FIELD(hitPoints), FO_FIELD(hitTimes), FO_OP(UpdateHitTime), FO_OP(HealPlayer),
          FO_OP(ApplyDamage))
}
