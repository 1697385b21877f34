#include "content/BuildList.h"

#include <string>

#include "content/EngineTestScene.h"
#include "content/GameplayScene.h"
#include "content/GunSelectionScene.h"
#include "content/LobbyScene.h"
#include "content/PlayerTestScene.h"
#include "content/StartupScene.h"
#include "content/TrailerStory.h"
#include "content/VsModeScene.h"
#include "platform/core/Shape.h"

namespace fo::content {
namespace {

// A scene whose content is still to come: ground and a sign, so loads by name and index succeed.
SceneBuilder placeholder(std::string sign) {
    return [sign = std::move(sign)](Scene& s) {
        SceneObject& ground = s.createObject("Ground");
        ground.addComponent<Shape>(Shape::Kind::Plane, Vec3{20, 1, 20}, Color{0.3f, 0.35f, 0.25f, 1});
        SceneObject& board = s.createObject(sign);
        board.transform().setLocalPosition({0, 1, 4});
        board.addComponent<Shape>(Shape::Kind::Box, Vec3{3, 1.5f, 0.1f}, Color{0.6f, 0.5f, 0.3f, 1});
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
        {"LevelSelection", placeholder("LevelSelectionSign")},
        {kGunSelectionScene, buildGunSelectionScene},
        {"EngineTest", buildEngineTestScene},
        {"PlayerRange", buildPlayerTestScene},
        {"VsModeScene", buildVsModeScene},
        {"TrailerScene", buildTrailerScene},
        // The scene the trailer leads into: the first map's gameplay scene.
        {"GameScene", [](Scene& s) { buildGameplayScene(s, 0); }},
    };
}

}  // namespace fo::content
