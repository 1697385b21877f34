#include "platform/kit/WeaponInventory.h"

#include "platform/kit/WeaponState.h"

namespace fo {

FO_DEFINE(WeaponInventory, FO_FIELD(weaponOrder), FO_FIELD(currentWeapon), FO_FIELD(currentWeaponState),
          FO_FIELD(switching), FO_FIELD(switchTime), FO_FIELD(totalWeapons), FO_FIELD(maxWeapons),
          FO_FIELD(selectShopWeaponOnStart), FO_FIELD(input), FO_OP(selectWeapon), FO_OP(selectShopWeapon),
          FO_OP(selectNext), FO_OP(selectPrev))

void WeaponInventory::selectWeapon(int) {}
void WeaponInventory::selectShopWeapon() {}
void WeaponInventory::selectNext() {}
void WeaponInventory::selectPrev() {}
WeaponState* WeaponInventory::weaponAt(int slot) const {
    if (slot < 0 || slot >= static_cast<int>(weaponOrder.size()) || !weaponOrder[slot]) return nullptr;
    return weaponOrder[slot]->getComponent<WeaponState>();
}
void WeaponInventory::recount() {}
void WeaponInventory::onStart() {}
void WeaponInventory::onUpdate() {}
void WeaponInventory::takeOut(int) {}

}  // namespace fo
