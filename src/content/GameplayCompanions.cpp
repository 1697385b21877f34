#include <string>
#include <vector>

#include "companions/AggrasiveDogPet.h"
#include "companions/DogPet.h"
#include "companions/DogViewSwitch.h"
#include "companions/LeveLManager.h"
#include "content/Companions.h"
#include "content/GameplayParts.h"
#include "content/LobbyScene.h"
#include "content/SoldierFigure.h"
#include "content/Widgets.h"
#include "menus/LevelSelectionScript.h"
#include "mission/GameControllerMap.h"
#include "mission/GameManager.h"
#include "mission/ObjectivesHandler.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/kit/CharacterMotor.h"
#include "platform/kit/ViewCameraRig.h"
#include "platform/render/Render.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "state/LevelManegs.h"
#include "state/Tags.h"

namespace fo::content::gameplay {
namespace {

// Where the dog comes to heel, on the player's body (its heading is the player's facing).
SceneObject& heel(Scene& s, const std::string& name, SceneObject& player, Vec3 at) {
    SceneObject& o = s.createObject(name, &player);
    o.transform().setLocalPosition(at);
    return o;
}

SceneObject& dogControl(Scene& s, const std::string& name, SceneObject& parent, const std::string& caption,
                        Component& dog) {
    Button& b = roundControl(s, name, parent, caption, "paw_icon", {420, -30, 0}, {110, 80},
                             {0.75f, 0.5f, 0.2f, 0.85f});
    b.bind(dog, "FollowTarget");
    b.object().setActive(false);
    return b.object();
}

// The enemies each story mission places, in the order of its objectives, as that level's array.
void storyArrays(Scene& s, LeveLManager& dressing) {
    ObjectivesHandler* oh = nullptr;
    for (SceneObject* root : s.roots())
        root->visitMutable([&](SceneObject& o) {
            if (!oh) oh = o.getComponent<ObjectivesHandler>();
        });
    if (!oh) return;
    for (size_t m = 0; m < oh->AllMissions.size(); ++m) {
        std::vector<Ref<SceneObject>>* level = dressing.levelArray(static_cast<int>(m));
        if (!level) break;
        for (const Objective& objective : oh->AllMissions[m].Objectives)
            for (const AssociateObject& a : objective.AssociatedObjects)
                if (SceneObject* o = a.AssociatedObject.get())
                    o->visitMutable([&](SceneObject& e) {
                        if (e.tag == tags::kEnemy) level->emplace_back(&e);
                    });
    }
}

// A normal level's enemies are copied from its map's templates when the scene is built, enough of
// each kind for any draw of the spawner, so that the level's array (the dogs' prey) holds them
// from the start; the spawner switches on the ones it places, the others are never live.
void normalLevelArrays(Scene& s, LeveLManager& dressing) {
    if (LevelSelectionScript::StoryMode) return;
    GameControllerMap* spawner = nullptr;
    for (SceneObject* root : s.roots())
        root->visitMutable([&](SceneObject& o) {
            if (!spawner) spawner = o.getComponent<GameControllerMap>();
        });
    const size_t map = static_cast<size_t>(GameControllerMap::Get_EnvIndex());
    if (!spawner || map >= spawner->All_Environment.size()) return;
    SceneObject& folder = s.createObject("LevelEnemies");
    std::vector<Ref<SceneObject>>* level = dressing.levelArray(LevelManegs::Levelindex);
    for (const Ref<SceneObject>& t : spawner->All_Environment[map].Enemies) {
        const SceneObject& tmpl = require(t, "an enemy template");
        for (int i = 0; i < GameControllerMap::Get_totalEnemies(); ++i) {
            SceneObject& enemy = Engine::get().instantiate(tmpl, {}, Quat::identity(), &folder);
            enemy.setActive(false);
            spawner->LevelEnemies.emplace_back(&enemy);
            if (level) level->emplace_back(&enemy);
        }
    }
}

// The "View" control flips the camera between the soldier's eyes and a place behind him; his
// body, drawn and walking in step, shows in third person, and the dog follows the one played.
void buildViewSwitch(Gameplay& g, const Hud& hud, const DogRig& dog) {
    Scene& s = *g.scene;
    Button& view = roundControl(s, "ViewBtn", *hud.gamecontrol, "View", "view_icon", {-160, 180, 0}, {90, 80},
                                {kButtonColor.r, kButtonColor.g, kButtonColor.b, 0.7f});
    view.bind(*g.rig.rig, "toggleView");
    SceneObject& body = s.createObject("ThirdPersonBody", g.rig.player);
    SoldierFigure& figure = buildSoldierFigure(s, body, kPlayerLook);
    figure.motor = g.rig.motor;
    body.setActive(false);
    DogViewSwitch& sw = g.rig.player->addComponent<DogViewSwitch>();
    sw.rig = g.rig.rig;
    sw.body = &body;
    sw.dogs = {dog.tracker, dog.attacker};
}

// The attacker dog's camera: a small view of the dog in a corner of the screen while it runs at an
// enemy; the send control opens it, the dog's call-back after the kill (ChangeCamera) closes it.
void buildDogCamera(Scene& s, const DogRig& dog, SceneObject& sendControl) {
    SceneObject& cam = s.createObject("DogCamera", dog.dog);
    cam.transform().setLocalPosition({0, 2.4f, -4.5f});
    cam.transform().setLocalRotation(Quat::euler({20, 0, 0}));
    Camera& view = cam.addComponent<Camera>();
    view.fieldOfView = 55;
    view.farClipPlane = 250;
    view.rect = {0.02f, 0.41f, 0.25f, 0.25f};
    cam.setActive(false);
    dog.attacker->DogCamera = &cam;
    PanelSwitch& open = sendControl.addComponent<PanelSwitch>();
    open.show.emplace_back(&cam);
    sendControl.getComponent<Button>()->bind(open, "Apply");
}

}  // namespace

void buildCompanions(Gameplay& g, const Hud& hud) {
    Scene& s = *g.scene;
    // A few steps ahead on the left, where the soldier sees the dog keep up beside his rifle.
    SceneObject& tps = heel(s, "TPSObject", *g.rig.player, {-2.4f, 0, 6.5f});
    SceneObject& fps = heel(s, "FPSObject", *g.rig.player, {-2.4f, 0, 6.5f});
    DogRig dog = buildDog(s, kPlayerStarts[0] + Vec3{2, 0, -1}, tps, fps);

    LeveLManager& dressing = g.gm->object().addComponent<LeveLManager>();
    dressing.Dog = dog.dog;
    dressing.AgressiveDog = &dogControl(s, "AgressiveDog", *hud.gamecontrol, "Dog!", *dog.attacker);
    dressing.TrackerDog = &dogControl(s, "TrackerDog", *hud.gamecontrol, "Track", *dog.tracker);
    dog.attacker->FollowEnemy = dressing.AgressiveDog;
    dog.tracker->FollowEnemy = dressing.TrackerDog;
    SceneObject& flash = stretched(s, "DamageImage", hud.canvas);
    flash.addComponent<Image>("damage").color = {0.8f, 0.05f, 0.05f, 0.35f};
    flash.setActive(false);
    dressing.DamageImage = &flash;
    // Every level index the maps play; story missions share the first ones.
    for (int i = 0; i < levels::kCount; ++i)
        dressing.LevelWiseAnimals_.push_back({.SelectDog = levels::level(i).dog});
    storyArrays(s, dressing);
    normalLevelArrays(s, dressing);
    buildViewSwitch(g, hud, dog);
    buildDogCamera(s, dog, *dressing.AgressiveDog.get());
}

}  // namespace fo::content::gameplay
