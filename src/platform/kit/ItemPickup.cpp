/*
 * Hands out a weapon, health or ammunition when PickUpItem is called. A case that cannot give
 * anything returns early and leaves the pickup usable; the others set lastGiven and go on to the
 * sound and, with removeOnUse, to Consume. Consume marks the pickup used, then either destroys the
 * object or hides it until Respawn clears the mark.
 */
#include "platform/kit/ItemPickup.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/kit/DamageReceiver.h"
#include "platform/kit/PositionalSound.h"
#include "platform/kit/ViewCameraRig.h"
#include "platform/kit/WeaponInventory.h"
#include "platform/kit/WeaponState.h"

namespace fo {

FO_DEFINE(ItemPickup, FO_FIELD(pickupType), FO_FIELD(weaponNumber), FO_FIELD(removeOnUse),
          FO_FIELD(pickupIcon), FO_FIELD(healthToAdd), FO_FIELD(ammoToAdd), FO_FIELD(pickupSound),
          FO_FIELD(used), FO_FIELD(respawnTime), FO_FIELD(lastGiven), FO_OP(PickUpItem), FO_OP(Consume),
          FO_OP(Respawn))

WeaponInventory* ItemPickup::playerInventory() {
    // The inventory on the rig's weapon object goes first, since the search after it takes
    // whichever one the engine finds.
    if (ViewCameraRig* rig = ViewCameraRig::ofMainCamera(); rig && rig->weaponObj)
        if (auto inv = rig->weaponObj->getComponent<WeaponInventory>()) return inv;
    return Engine::get().findObjectOfType<WeaponInventory>();
}

namespace {
// Heals through the user's "HealPlayer(float, bool)" operation, else its damage receiver.
bool healUser(SceneObject& user, float amount) {
    // Looks at the user's own components only, not its parents or children, and stops at the first
    // match, so a user with both the operation and a receiver is healed once.
    for (auto& c : user.components())
        if (const OpInfo* op = c->classInfo().op("HealPlayer"); op && op->arity == 2) {
            const Value args[2] = {amount, false};
            Engine::get().guard(c.get(), "HealPlayer",
                                [&] { op->call(static_cast<Object*>(c.get()), args); });
            return true;
        }
    if (auto r = user.getComponent<DamageReceiver>()) {
        r->heal(amount);
        return true;
    }
    return false;
}
}  // namespace

void ItemPickup::PickUpItem(SceneObject* user) {
    // Cleared before the checks, so a refused pickup reads as 0 rather than as the last success.
    lastGiven = 0;
    if (used) return;
    const std::string who = "ItemPickup on \"" + object().name + "\": ";
    switch (pickupType) {
        case PickupType::Weapon: {
            WeaponInventory* inv = playerInventory();
            if (!inv) return Log::line(who + "there is no weapon inventory to take the weapon");
            WeaponState* w = inv->weaponAt(weaponNumber);
            if (!w) return inv->selectWeapon(weaponNumber);  // says what is wrong with the slot
            if (w->haveWeapon) {
                if (!removeOnUse) return;  // a rack stays: nothing more to take
                const int before = w->ammo;
                if (before >= w->maxAmmo) return;  // the reserve is full: the weapon stays for later
                w->addAmmo(ammoToAdd);
                // Measured from the reserve instead of copied from ammoToAdd, so it tells what the
                // weapon really gained.
                lastGiven = w->ammo - before;
            } else {
                // A full inventory swaps the weapon in hand for this one.
                if (w->addsToTotalWeaps && inv->full())
                    if (WeaponState* cur = inv->current();
                        cur && cur != w && !cur->unarmed && cur->addsToTotalWeaps)
                        cur->haveWeapon = false;
                inv->selectWeapon(weaponNumber);
                lastGiven = 1;
            }
            break;
        }
        case PickupType::Health:
            if (!user || !healUser(*user, healthToAdd)) return Log::line(who + "nobody to heal");
            // This is the amount offered, cut to a whole number, so 12.5 reads as 12; how much the
            // user really gained is not measured.
            lastGiven = static_cast<int>(healthToAdd);
            break;
        case PickupType::Ammo: {
            WeaponInventory* inv = playerInventory();
            // A negative weaponNumber means the weapon in hand. A missing inventory gives null as
            // well and ends in the same log line.
            WeaponState* w = !inv                ? nullptr
                             : weaponNumber >= 0 ? inv->weaponAt(weaponNumber)
                                                 : inv->current();
            if (!w)
                return Log::line(who + "no weapon in slot " + std::to_string(weaponNumber) +
                                 " to take the ammunition");
            const int before = w->ammo;
            if (before >= w->maxAmmo) return;  // nothing to load: the box stays for later
            w->addAmmo(ammoToAdd);
            lastGiven = w->ammo - before;
            break;
        }
        default:
            return Log::line(who + "unknown pickup type " + std::to_string(static_cast<int>(pickupType)));
    }
    // Comes before Consume, which may destroy or hide this object.
    if (pickupSound) PositionalSound::playClipAt(pickupSound, transform().position());
    if (removeOnUse) Consume();
}

void ItemPickup::Consume() {
    if (used) return;
    // Set before the object goes, so another PickUpItem or Consume in the meantime gives nothing.
    used = true;
    if (respawnTime <= 0) return Engine::get().destroy(object());
    object().setActive(false);
    // The delay has to run out while the object is switched off, because Respawn is what switches
    // it on again.
    invoke("Respawn", respawnTime);
}

void ItemPickup::Respawn() {
    used = false;
    object().setActive(true);
}

}  // namespace fo
