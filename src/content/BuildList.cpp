#include "content/BuildList.h"

#include "content/EngineTestScene.h"
#include "content/FrontEnd.h"
#include "content/GameplayScene.h"
#include "content/GunSelectionScene.h"
#include "content/LobbyScene.h"
#include "content/PlayerTestScene.h"
#include "content/SceneLink.h"
#include "content/StartupScene.h"
#include "content/TrailerStory.h"
#include "content/VsModeScene.h"

namespace fo::content {
namespace {

// A scene without a menu of its own, with a control that leads back to the screen before it.
SceneBuilder withLeave(void (*build)(Scene&), const char* back) {
    return [build, back](Scene& s) {
        build(s);
        leaveControl(s, back);
    };
}

}  // namespace

// The gameplay scenes of maps 0, 1 and 2 must stay at build indices 2, 3 and 4.
std::vector<BuildEntry> buildList() {
    return {
        {"Startup", buildStartupScene},
        {"LobbyScene", buildLobbyScene},
        {kMapScenes[0], [](Scene& s) { buildGameplayScene(s, 0); }},
        {kMapScenes[1], [](Scene& s) { buildGameplayScene(s, 1); }},
        {kMapScenes[2], [](Scene& s) { buildGameplayScene(s, 2); }},
        {"LevelSelection", buildLevelListScene},
        {kGunSelectionScene, buildGunSelectionScene},
        {"EngineTest", withLeave(buildEngineTestScene, "ModeSelection")},
        {"PlayerRange", withLeave(buildPlayerTestScene, "ModeSelection")},
        {"VsModeScene", withLeave(buildVsModeScene, "MainMenu")},
        {"Main Menu", buildAltTitleScene},
        {"ModeSelection", buildModeSelectionScene},
        {"MainMenu", buildModeMenuScene},
        {"Levelselection", buildCourseMenuScene},
        {"VahichleSelection", buildVehicleScene},
        {"LevelModeScene", buildLevelModeScene},
        {"TrailerScene", withLeave(buildTrailerScene, "LobbyScene")},
        // The scene the trailer leads into: the first map's gameplay scene.
        {"GameScene", [](Scene& s) { buildGameplayScene(s, 0); }},
    };
}

}  // namespace fo::content
