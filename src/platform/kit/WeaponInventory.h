#pragma once
// The player's weapons by slot: which are owned, which one is out, switching between them, and the
// shop's weapon (slot "GunIndex" + 2) taken out at mission start and on request.
#include <vector>

#include "platform/core/Component.h"
#include "platform/kit/ShooterInput.h"
#include "platform/kit/WeaponState.h"

namespace fo {

class WeaponInventory : public Component {
    FO_COMPONENT(WeaponInventory, Component)
public:
    std::vector<Ref<SceneObject>> weaponOrder;  // weapon objects by slot; empty slots allowed
    int currentWeapon = 0;                      // the slot out now
    Ref<WeaponState> currentWeaponState;        // its weapon
    bool switching = false;                     // a switch is under way
    float switchTime = 0.4f;                    // seconds a switch takes
    int totalWeapons = 0;                       // owned weapons that count toward the total
    int maxWeapons = 10;
    bool selectShopWeaponOnStart = true;
    Ref<ShooterInput> input;

    // Marks the weapon in slot owned and takes it out. An empty slot or one outside the list: one
    // log line, nothing changes.
    void selectWeapon(int slot);
    // selectWeapon on the slot of the weapon chosen in the shop (the game's hook; else slot 2).
    void selectShopWeapon();
    static constexpr int kDefaultShopSlot = 2;
    // Takes out the next or previous owned weapon.
    void selectNext();
    void selectPrev();

    WeaponState* weaponAt(int slot) const;
    WeaponState* current() const { return currentWeaponState.get(); }
    bool full() const { return totalWeapons >= maxWeapons; }
    // Recounts totalWeapons.
    void recount();

    void onStart() override;
    void onUpdate() override;

private:
    void takeOut(int slot);
    double switchEnds_ = 0;
};

}  // namespace fo
