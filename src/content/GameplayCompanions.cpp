#include <string>
#include <vector>

#include "companions/AggrasiveDogPet.h"
#include "companions/DogPet.h"
#include "companions/LeveLManager.h"
#include "content/Companions.h"
#include "content/GameplayParts.h"
#include "content/Widgets.h"
#include "mission/GameManager.h"
#include "mission/ObjectivesHandler.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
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
    Button& b = button(s, name, parent, caption, {420, -30, 0}, {110, 80}, {0.75f, 0.5f, 0.2f, 0.85f});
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
}

}  // namespace fo::content::gameplay
