#pragma once
// Something lying in the world the player can pick up: a weapon (by inventory slot), health, or
// ammunition. Answers the "PickUpItem" message, whose argument is the player object.
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace fo {

class WeaponInventory;

enum class PickupType { Weapon = 0, Health = 1, Ammo = 2 };

class ItemPickup : public Component {
    FO_COMPONENT(ItemPickup, Component)
public:
    PickupType pickupType = PickupType::Weapon;
    int weaponNumber = 0;     // weapon: its inventory slot; ammunition: the slot it fills (-1: current)
    bool removeOnUse = true;  // the pickup goes once used
    std::string pickupIcon;   // its own pickup icon (a sprite); empty: none
    float healthToAdd = 25;
    int ammoToAdd = 30;
    AudioClip pickupSound;
    bool used = false;
    float respawnTime = 0;  // above 0: a used pickup comes back after this many seconds
    int lastGiven = 0;      // what the last use gave: rounds, health, or 1 for a weapon; 0: nothing

    // Gives the item to the user (the player object). The message name is fixed by the scenes.
    void PickUpItem(SceneObject* user);
    // Takes the pickup away after a use: for good, or until it comes back by itself.
    void Consume();
    void Respawn();
    bool hasIcon() const { return !pickupIcon.empty(); }

    // The player's inventory: the one on the main camera rig's weapon object, else any.
    static WeaponInventory* playerInventory();
};

}  // namespace fo
