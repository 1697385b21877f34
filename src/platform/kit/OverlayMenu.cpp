#include "platform/kit/OverlayMenu.h"

#include "platform/core/SceneObject.h"
namespace fo {

FO_DEFINE(OverlayMenu, FO_FIELD(inUse), FO_FIELD(menuObj), FO_FIELD(playerObj), FO_FIELD(restartDelay),
          FO_OP(restartMap), FO_OP(reloadScene))

void OverlayMenu::restartMap() {}
void OverlayMenu::reloadScene() {}
void OverlayMenu::onEnable() {}
void OverlayMenu::onDisable() {}

}  // namespace fo
