/*
 * Ties a panel's visibility to this component's enabled state, and restarts by messaging the
 * player first and reloading the active scene later.
 */
#include "platform/kit/OverlayMenu.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Tags.h"

namespace fo {

FO_DEFINE(OverlayMenu, FO_FIELD(inUse), FO_FIELD(menuObj), FO_FIELD(playerObj), FO_FIELD(restartDelay),
          FO_OP(restartMap), FO_OP(reloadScene))

void OverlayMenu::onEnable() {
    if (SceneObject* m = menuObj.get()) m->setActive(true);
}

void OverlayMenu::onDisable() {
    if (SceneObject* m = menuObj.get()) m->setActive(false);
}

void OverlayMenu::restartMap() {
    if (!playerObj) playerObj = Engine::get().findWithTag(tags::kPlayer);
    if (SceneObject* p = playerObj.get()) p->sendMessage("RestartMap");
    // The wait leaves the player restartDelay seconds to act on the message before the scene is
    // replaced.
    invoke("reloadScene", restartDelay);
}

void OverlayMenu::reloadScene() {
    Engine& e = Engine::get();
    e.loadScene(e.activeBuildIndex());
}

}  // namespace fo
