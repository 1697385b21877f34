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
#include "state/SceneNames.h"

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
        {scenes::kStartup, buildStartupScene},
        {scenes::kLobby, buildLobbyScene},
        {kMapScenes[0], [](Scene& s) { buildGameplayScene(s, 0); }},
        {kMapScenes[1], [](Scene& s) { buildGameplayScene(s, 1); }},
        {kMapScenes[2], [](Scene& s) { buildGameplayScene(s, 2); }},
        {scenes::kLevelList, buildLevelListScene},
        {kGunSelectionScene, buildGunSelectionScene},
        {scenes::kEngineTest, withLeave(buildEngineTestScene, scenes::kModeSelection)},
        {scenes::kPlayerRange, withLeave(buildPlayerTestScene, scenes::kModeSelection)},
        {scenes::kVsMode, withLeave(buildVsModeScene, scenes::kModeMenu)},
        {scenes::kAltTitle, buildAltTitleScene},
        {scenes::kModeSelection, buildModeSelectionScene},
        {scenes::kModeMenu, buildModeMenuScene},
        {scenes::kCourseMenu, buildCourseMenuScene},
        {scenes::kVehicles, buildVehicleScene},
        {scenes::kLevelMode, buildLevelModeScene},
        {scenes::kTrailer, withLeave(buildTrailerScene, scenes::kLobby)},
        // The scene the trailer leads into: the first map's gameplay scene.
        {scenes::kGameScene, [](Scene& s) { buildGameplayScene(s, 0); }},
    };
}

}  // namespace fo::content
