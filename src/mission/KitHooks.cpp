// The game's answers to the engine kits' hooks, given as the program starts: the mission's player,
// the jeep a shot or blast stops, the walking soldier, the dog controls' engagement signal, the
// enemies' health by level, the shop weapon's slot and the kept view.
#include "menus/ShopPrices.h"
#include "mission/GameControllerMap.h"
#include "mission/GameManager.h"
#include "mission/JeepController.h"
#include "platform/core/GameHooks.h"
#include "platform/core/SceneObject.h"
#include "platform/store/SaveStore.h"
#include "player/playercontroller.h"
#include "state/Keys.h"

namespace fo {
namespace {

// Every engaging enemy gives the signal every frame; it is written only when the store would
// change: nothing changed in any store since the same value was written.
void signalDogs(int value) {
    static const SaveStore* store = nullptr;
    static uint64_t changes = ~uint64_t{0};
    static int written = 0;
    SaveStore& now = SaveStore::current();
    if (&now == store && SaveStore::changes() == changes && written == value) return;
    keys::DogBtnValue.set(value);
    store = &now;
    changes = SaveStore::changes();
    written = value;
}

const bool kHooksSet = [] {
    GameHooks::missionPlayer = []() -> SceneObject* {
        GameManager* gm = GameManager::instance.get();
        return gm ? gm->Fpsplayer.get() : nullptr;
    };
    GameHooks::vehicleOf = [](SceneObject& o) -> Component* {
        return o.getComponentInParent<JeepController>();
    };
    GameHooks::walkerOf = [](SceneObject& o) -> Component* { return o.getComponent<playercontroller>(); };
    GameHooks::engagement = [](bool engaged) { signalDogs(engaged ? 5 : 0); };
    GameHooks::enemyStartHealth = [] { return static_cast<float>(GameControllerMap::enemyStartHealth()); };
    GameHooks::shopWeaponSlot = [] { return catalogue::slotOf(keys::GunIndex.get()); };
    GameHooks::viewStoreKey = keys::ViewValue.name;
    return true;
}();

}  // namespace
}  // namespace fo
