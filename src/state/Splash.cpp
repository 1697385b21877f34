/*
 * Schedules LoadMainMenu by name, so the text given to invoke must match the method.
 */
#include "state/Splash.h"

#include "platform/core/Engine.h"

namespace fo {

FO_DEFINE(Splash, FO_OP(LoadMainMenu))

void Splash::onStart() {
    invoke("LoadMainMenu", 2);
}

void Splash::LoadMainMenu() {
    Engine::get().loadScene("LobbyScene");
}

}  // namespace fo
