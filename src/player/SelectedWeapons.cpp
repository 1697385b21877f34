/*
 * Both ways of choosing a weapon end in SelectthisWeapon(), which asks owns() before the inventory
 * changes anything. UnlockWeapons() only advances the counter and raises Switch_Gun, and the next
 * onUpdate() acts on that once. SelectinWeapons() goes there directly with the slot of the saved
 * gun index, while OffGunSelection() swaps the weapon screen for the mission view.
 */
#include "player/SelectedWeapons.h"

#include "menus/GunSelectionScript.h"
#include "menus/ShopCatalogue.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/kit/ViewCameraRig.h"
#include "platform/kit/WeaponInventory.h"
#include "platform/kit/WeaponState.h"
#include "player/MissionLink.h"
#include "state/Keys.h"

namespace fo {

FO_DEFINE(SelectedWeapons, FO_FIELD(Current_Gun), FO_FIELD(Switch_Gun), FO_OP(UnlockWeapons),
          FO_OP(SelectthisWeapon), FO_OP(SelectinWeapons), FO_OP(OffGunSelection))

void SelectedWeapons::onStart() {
    Current_Gun = 0;
}

void SelectedWeapons::UnlockWeapons() {
    Switch_Gun = true;
    ++Current_Gun;
}

void SelectedWeapons::onUpdate() {
    if (!Switch_Gun) return;
    // From 0, four presses handled one by one give machine gun, assault rifle, sniper, then the
    // default slot and 0 again. A step whose weapon is not bought changes nothing, but the counter
    // has moved, so the next press tries the one after it.
    if (Current_Gun > 3) {
        SelectthisWeapon(kDefaultSlot);
        Current_Gun = 0;
    } else if (Current_Gun == 1 && keys::Machinegun.get() == 1) {
        SelectthisWeapon(kMachineGunSlot);
    } else if (Current_Gun == 2 && keys::Ak47.get() == 1) {
        SelectthisWeapon(kAssaultRifleSlot);
    } else if (Current_Gun == 3 && keys::Sniper.get() == 1) {
        SelectthisWeapon(kSniperSlot);
    }
    Switch_Gun = false;
}

// The main camera's rig; while the weapon screen hides the first-person camera, that camera's.
WeaponInventory& SelectedWeapons::inventory() {
    ViewCameraRig* rig = ViewCameraRig::ofMainCamera();
    if (!rig)
        if (SceneObject* cam = MissionLink::objectField("FpsCamera"))
            rig = cam->getComponentInChildren<ViewCameraRig>(true);
    // A missing rig or inventory throws, so callers can use the returned reference unchecked.
    if (!rig) throw FaultError("the main camera has no view camera rig");
    SceneObject& weapons = require(rig->weaponObj, "the camera rig's weapon object");
    WeaponInventory* inv = weapons.getComponent<WeaponInventory>();
    if (!inv) throw FaultError("the weapon object has no weapon inventory");
    return *inv;
}

// A shop weapon is owned when bought; any other slot when the inventory already holds it.
bool SelectedWeapons::owns(WeaponInventory& inv, int slot) {
    const int shopIndex = catalogue::shopIndexOfSlot(slot);
    // Index 0 counts as owned without reading a key. For a slot with a shop key the key alone
    // decides, even if the inventory already holds the weapon.
    if (shopIndex == 0) return true;
    if (const keys::IntKey* key = shopWeaponKey(shopIndex)) return key->get() == 1;
    WeaponState* w = inv.weaponAt(slot);
    return w && w->haveWeapon;
}

void SelectedWeapons::SelectthisWeapon(int value) {
    WeaponInventory& inv = inventory();
    if (!owns(inv, value)) {
        Log::line("weapon in slot " + std::to_string(value) + " is not owned; the weapon in hand stays");
        return;
    }
    inv.selectWeapon(value);
}

void SelectedWeapons::SelectinWeapons() {
    SelectthisWeapon(catalogue::slotOf(keys::GunIndex.get()));
}

void SelectedWeapons::OffGunSelection() {
    // Each object is looked up on its own, so one that is absent doesn't keep the others from
    // switching or time from running at normal speed again.
    if (SceneObject* o = MissionLink::objectField("InputPaneL")) o->setActive(true);
    if (SceneObject* o = MissionLink::objectField("FpsCamera")) o->setActive(true);
    if (SceneObject* o = MissionLink::objectField("GunsCanvas")) o->setActive(false);
    Engine::get().clock().timeScale = 1;
}

}  // namespace fo
