#include "platform/kit/ItemPickup.h"

#include "platform/core/SceneObject.h"
#include "platform/kit/WeaponInventory.h"
#include "platform/kit/WeaponState.h"

namespace fo {

FO_DEFINE(ItemPickup, FO_FIELD(pickupType), FO_FIELD(weaponNumber), FO_FIELD(removeOnUse),
          FO_FIELD(pickupIcon), FO_FIELD(healthToAdd), FO_FIELD(ammoToAdd), FO_FIELD(pickupSound),
          FO_FIELD(used), FO_OP(PickUpItem))

void ItemPickup::PickUpItem(SceneObject*) {}
WeaponInventory* ItemPickup::playerInventory() {
    return nullptr;
}

}  // namespace fo
