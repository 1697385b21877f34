#include "menus/WatchTrailer.h"

#include "menus/LevelSelectionScript.h"
#include "platform/core/Engine.h"
#include "state/LevelManegs.h"
#include "state/SceneNames.h"

namespace fo {

FO_DEFINE(WatchTrailer, FO_OP(Watch))

void WatchTrailer::Watch() {
    // The trailer ends in a normal level: the first one.
    LevelManegs::Levelindex = 0;
    LevelSelectionScript::StoryMode = false;
    LevelSelectionScript::SurvivalMode = false;
    Engine::get().loadScene(scenes::kTrailer);
}

}  // namespace fo
