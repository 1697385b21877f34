/*
 * Queues LoadMainMenu by its string name at start, so renaming the method means changing that
 * string too.
 */
#include "state/Splash.h"

#include "platform/core/Engine.h"
#include "state/SceneNames.h"

namespace fo {

FO_DEFINE(Splash, FO_OP(LoadMainMenu))

void Splash::onStart() {
    invoke("LoadMainMenu", 2);
}

void Splash::LoadMainMenu() {
    Engine::get().loadScene(scenes::kLobby);
}

}  // namespace fo
