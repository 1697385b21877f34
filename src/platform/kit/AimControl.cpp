#include "platform/kit/AimControl.h"

#include "platform/kit/WeaponInventory.h"
#include "platform/kit/WeaponState.h"
#include "platform/render/Render.h"

namespace fo {

FO_DEFINE(AimControl, FO_FIELD(zoomMode), FO_FIELD(reloading), FO_FIELD(aiming), FO_FIELD(defaultFov),
          FO_FIELD(fovSpeed), FO_FIELD(camera), FO_FIELD(inventory))

void AimControl::onStart() {}
void AimControl::onUpdate() {}

}  // namespace fo
