#pragma once
// The gameplay scenes of the three maps. Every mode plays in them: normal levels (the spawner and
// the clock), story missions and survival (the objective sequencer); the map-0 scene also holds the
// fifteen story missions, which the lobby's story and survival screens load.
#include <vector>

#include "platform/core/Scene.h"
#include "platform/kit/PlayerRig.h"

namespace fo {
class GameManager;
class Text;
class WaypointPath;
}  // namespace fo

namespace fo::content {

// What a gameplay scene is made of, for the parts that add content to it.
struct Gameplay {
    Scene* scene = nullptr;
    int mapIndex = 0;
    GameManager* gm = nullptr;     // on the object "GameManager", tagged "GameManger"
    PlayerRig rig;                 // rig.player carries FPSPlayer and InputControl
    SceneObject* hud = nullptr;    // the heads-up canvas (GameManager.UiCanvas)
    SceneObject* world = nullptr;  // root of the map's geometry
    // This map's buildings and cover with its paths: switched on by the spawner in normal levels and
    // through StoryModeObj and SurvivalSceneObj in the other modes.
    SceneObject* layout = nullptr;
};

void buildGameplayScene(Scene& s, int mapIndex);

// The story and survival content of the map-0 scene: the objective sequencer with its fifteen
// missions, their enemies, markers, checkpoints, vehicles and parking zone, all switched on only in
// story or survival mode (GameManager.StoryModeObj and SurvivalSceneObj). Built only when the scene
// loads in story mode (survival included).
void addStoryMissions(Gameplay& g);

}  // namespace fo::content
