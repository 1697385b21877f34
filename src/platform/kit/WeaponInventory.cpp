/*
 * Keeps one weapon object active out of a list of slots and tracks which one is in hand. Selection
 * by key, wheel, holster or shop ends in takeOut, which puts the others away, activates the chosen
 * one and starts the switch timer. takeOut does not check ownership, so its callers do that first,
 * or grant it as selectWeapon does. The update ends the switch before reading input, so a new
 * switch keeps its full time.
 */
#include "platform/kit/WeaponInventory.h"

#include "platform/core/Engine.h"
#include "platform/core/GameHooks.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/kit/WeaponState.h"
#include "platform/store/SaveStore.h"

namespace fo {

FO_DEFINE(WeaponInventory, FO_FIELD(weaponOrder), FO_FIELD(currentWeapon), FO_FIELD(currentWeaponState),
          FO_FIELD(switching), FO_FIELD(switchTime), FO_FIELD(totalWeapons), FO_FIELD(maxWeapons),
          FO_FIELD(selectShopWeaponOnStart), FO_FIELD(input), FO_OP(selectWeapon), FO_OP(selectShopWeapon),
          FO_OP(selectNext), FO_OP(selectPrev), FO_OP(recount))

WeaponState* WeaponInventory::weaponAt(int slot) const {
    // A bad index, an empty slot and an object without a WeaponState all give null, so callers
    // need only one test.
    if (slot < 0 || slot >= static_cast<int>(weaponOrder.size()) || !weaponOrder[slot]) return nullptr;
    return weaponOrder[slot]->getComponent<WeaponState>();
}

void WeaponInventory::recount() {
    int n = 0;
    for (size_t i = 0; i < weaponOrder.size(); ++i)
        if (WeaponState* w = weaponAt(static_cast<int>(i)); w && w->haveWeapon && w->addsToTotalWeaps) ++n;
    totalWeapons = n;
}

void WeaponInventory::selectWeapon(int slot) {
    const int size = static_cast<int>(weaponOrder.size());
    if (slot < 0 || slot >= size) {
        Log::line("WeaponInventory on \"" + object().name + "\": slot " + std::to_string(slot) +
                  " is outside the weapon list of " + std::to_string(size));
        return;
    }
    WeaponState* w = weaponAt(slot);
    if (!w) {
        Log::line("WeaponInventory on \"" + object().name + "\": slot " + std::to_string(slot) +
                  " holds no weapon");
        return;
    }
    // Selecting a slot this way also grants the weapon, so the total is recounted before it is
    // taken out.
    w->haveWeapon = true;
    recount();
    takeOut(slot);
}

void WeaponInventory::selectShopWeapon() {
    const int slot = GameHooks::shopWeaponSlot ? GameHooks::shopWeaponSlot() : kDefaultShopSlot;
    // This check must come before selectWeapon, which would make the weapon owned. An empty or
    // invalid slot passes through and is logged there.
    if (WeaponState* w = weaponAt(slot); w && !w->haveWeapon) {
        Log::line("WeaponInventory on \"" + object().name + "\": the shop's weapon in slot " +
                  std::to_string(slot) + " is not owned; the weapon in hand stays");
        return;
    }
    selectWeapon(slot);
}

void WeaponInventory::takeOut(int slot) {
    WeaponState* next = weaponAt(slot);
    if (!next) return;
    WeaponState* now = currentWeaponState.get();
    for (size_t i = 0; i < weaponOrder.size(); ++i)
        if (SceneObject* o = weaponOrder[i].get(); o && static_cast<int>(i) != slot && o->activeSelf()) {
            // A reload is cancelled while its object is still active, so the weapon is not put
            // away in the middle of one.
            if (WeaponState* w = o->getComponent<WeaponState>(); w && w->reloading) w->cancelReload();
            o->setActive(false);
        }
    next->weaponNumber = slot;
    next->object().setActive(true);
    currentWeapon = slot;
    currentWeaponState = next;
    // Taking out the weapon already in hand starts no switch delay.
    if (now != next) {
        switching = true;
        switchEnds_ = Engine::get().clock().time + switchTime;
    }
}

void WeaponInventory::selectNext() {
    const int n = static_cast<int>(weaponOrder.size());
    // The last step comes back to the current slot, so a sole owned weapon is simply taken out
    // again. With four slots and slot 3 in hand, step 1 gives 4 % 4 = 0. An empty list never
    // enters the loop, so there is no division by zero.
    for (int step = 1; step <= n; ++step) {
        int slot = (currentWeapon + step) % n;
        if (WeaponState* w = weaponAt(slot); w && w->haveWeapon && !w->unarmed) return takeOut(slot);
    }
}

void WeaponInventory::selectPrev() {
    const int n = static_cast<int>(weaponOrder.size());
    for (int step = 1; step <= n; ++step) {
        // The remainder of a negative number is negative in C++, hence the added n: from slot 0 of
        // four, -1 % 4 is -1, and -1 + 4 gives slot 3.
        int slot = ((currentWeapon - step) % n + n) % n;
        if (WeaponState* w = weaponAt(slot); w && w->haveWeapon && !w->unarmed) return takeOut(slot);
    }
}

void WeaponInventory::onStart() {
    if (!input) input = findShooterInput(*this);
    for (size_t i = 0; i < weaponOrder.size(); ++i)
        if (SceneObject* o = weaponOrder[i].get()) {
            if (WeaponState* w = o->getComponent<WeaponState>()) w->weaponNumber = static_cast<int>(i);
            // Everything is switched off first, so that the takeOut below leaves a single weapon
            // active.
            o->setActive(false);
        }
    recount();
    if (selectShopWeaponOnStart) selectShopWeapon();
    if (!currentWeaponState) {
        // No shop weapon: the first owned one (the empty hands if nothing else).
        for (size_t i = 0; i < weaponOrder.size(); ++i)
            if (WeaponState* w = weaponAt(static_cast<int>(i)); w && w->haveWeapon) {
                takeOut(static_cast<int>(i));
                break;
            }
    }
    // takeOut has just started a switch; clearing it makes the first weapon ready without the
    // delay.
    switching = false;
}

void WeaponInventory::onUpdate() {
    if (switching && Engine::get().clock().time >= switchEnds_) switching = false;
    const ShooterInput& in = inputOf(input, *this);
    if (in.selectNextPress || in.mouseWheel > 0.01f) selectNext();
    if (in.selectPrevPress || in.mouseWheel < -0.01f) selectPrev();
    // Unlike next and previous, a number key can also pick an unarmed slot, provided it is owned
    // and not already in hand.
    if (int key = in.weaponKeyPressed(); key >= 0)
        if (WeaponState* w = weaponAt(key); w && w->haveWeapon && key != currentWeapon) takeOut(key);
    if (in.holsterPress)
        for (size_t i = 0; i < weaponOrder.size(); ++i)
            if (WeaponState* w = weaponAt(static_cast<int>(i)); w && w->unarmed && w->haveWeapon) {
                takeOut(static_cast<int>(i));
                break;
            }
}

}  // namespace fo
