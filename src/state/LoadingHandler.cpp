/*
 * Holds the lobby back until consent is stored: onStart either stops at the consent panel or
 * starts Load_Scene at once, and OnClickAccept takes the same loading path and stores the consent,
 * so the next start skips the panel.
 */
#include "state/LoadingHandler.h"

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "state/Keys.h"
#include "state/SceneNames.h"

namespace fo {

FO_DEFINE(LoadingHandler, FO_FIELD(Privacy_Panel), FO_FIELD(Loading_Panel), FO_FIELD(Wait_Time),
          FO_OP(OnClickAccept), FO_OP(Visit))

void LoadingHandler::onStart() {
    if (keys::Privacy.get() == 0) {
        require(Privacy_Panel, "Privacy_Panel").setActive(true);
        // Nothing is loading yet; OnClickAccept starts Load_Scene from this state.
        return;
    }
    require(Privacy_Panel, "Privacy_Panel").setActive(false);
    require(Loading_Panel, "Loading_Panel").setActive(true);
    startSequence("Load_Scene", Load_Scene());
}

void LoadingHandler::OnClickAccept() {
    require(Loading_Panel, "Loading_Panel").setActive(true);
    require(Privacy_Panel, "Privacy_Panel").setActive(false);
    startSequence("Load_Scene", Load_Scene());
    keys::Privacy.set(1);
}

void LoadingHandler::Visit(std::string privacy) {
    Application::openUrl(privacy);
}

Sequence LoadingHandler::Load_Scene() {
    co_await waitSeconds(4);
    Engine::get().loadSceneAsync(scenes::kLobby);
}

}  // namespace fo
