// The game's answers to the engine kits' hooks, given as the program starts: the mission's player,
// the jeep a shot or blast stops, the walking soldier, the dog controls' engagement signal, the
// enemies' health by level, the shop weapon's slot and the kept view.
#include "menus/ShopPrices.h"
#include "mission/GameControllerMap.h"
#include "mission/GameManager.h"
#include "mission/JeepController.h"
#include "platform/core/GameHooks.h"
#include "platform/core/SceneObject.h"
#include "player/playercontroller.h"
#include "state/Keys.h"

namespace fo {
namespace {

const bool kHooksSet = [] {
    GameHooks::missionPlayer = []() -> SceneObject* {
        GameManager* gm = GameManager::instance.get();
        return gm ? gm->Fpsplayer.get() : nullptr;
    };
    GameHooks::vehicleOf = [](SceneObject& o) -> Component* {
        return o.getComponentInParent<JeepController>();
    };
    GameHooks::walkerOf = [](SceneObject& o) -> Component* { return o.getComponent<playercontroller>(); };
    GameHooks::engagement = [](bool engaged) { keys::DogBtnValue.set(engaged ? 5 : 0); };
    GameHooks::enemyStartHealth = [] { return static_cast<float>(GameControllerMap::enemyStartHealth()); };
    GameHooks::shopWeaponSlot = [] { return catalogue::slotOf(keys::GunIndex.get()); };
    GameHooks::viewStoreKey = keys::ViewValue.name;
    return true;
}();

}  // namespace
}  // namespace fo
