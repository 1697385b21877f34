#pragma once
// The in-mission weapon panel's loadout: takes out the shop's choice, or steps the equipped weapon
// through the owned shop weapons (default, machine gun, assault rifle, sniper); never an unowned one.
#include "platform/core/Component.h"

namespace fo {

class WeaponInventory;

class SelectedWeapons : public Component {
    FO_COMPONENT(SelectedWeapons, Component)
public:
    // Inventory slots of the weapons the cycle visits.
    static constexpr int kDefaultSlot = 2;
    static constexpr int kMachineGunSlot = 10;
    static constexpr int kAssaultRifleSlot = 4;
    static constexpr int kSniperSlot = 5;

    int Current_Gun = 0;  // position in the cycle, not a weapon
    bool Switch_Gun = false;

    void onStart() override;
    void onUpdate() override;

    void UnlockWeapons();
    void SelectthisWeapon(int value);
    void SelectinWeapons();
    void OffGunSelection();

private:
    static WeaponInventory& inventory();
    static bool owns(WeaponInventory& inv, int slot);
};

}  // namespace fo
