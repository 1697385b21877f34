#pragma once
// What the shops sell: the weapons, characters and vehicles with their names, looks, stats and
// prices, each once; the shop screens, the mission's weapon screen and loadout, the HUD, the view
// model, the mixer, the calendar and the course all read them here.
#include <array>
#include <string_view>

#include "platform/core/Math.h"
#include "state/Keys.h"

namespace fo::catalogue {

// The held model each weapon is drawn with (the desktop view model builds one per kind).
enum class WeaponModel { Pistol, MachineGun, AssaultRifle, SniperRifle, Shotgun, Mp5, Smg, ScRifle, Hmg };

struct ShopWeapon {
    const char* label;        // on the shops' tabs and pictures
    const char* object;       // the weapon's object in the player's inventory
    const keys::IntKey* key;  // ownership; none for the default weapon, always owned
    const char* priceField;   // the shop screens' price field, in the purchase log line
    int price;
    float damage;
    float fireInterval;  // seconds between shots
    int magazine, reserve;
    float zoomFov;  // field of view while aiming
    const char* shotSound;
    float shotPitch;  // how high the mixer plays the shot
    WeaponModel model;
};

// The weapons of the lobby shop and the mission's weapon screen, in shop order; shop weapon k sits
// in inventory slot slotOf(k).
inline constexpr std::array<ShopWeapon, 9> kShopWeapons{{
    {"M1911", "M1911", nullptr, nullptr, 0, 25, 0.15f, 12, 84, 50, "M1911 shot", 1.35f, WeaponModel::Pistol},
    {"Machine Gun", "MachineGun", &keys::Machinegun, "priceofmachinegun", 1099, 30, 0.09f, 60, 240, 45,
     "MachineGun shot", 0.88f, WeaponModel::MachineGun},
    {"AK-47", "AK47", &keys::Ak47, "priceofAk47", 1200, 35, 0.1f, 30, 120, 40, "AK47 shot", 0.95f,
     WeaponModel::AssaultRifle},
    {"Sniper", "Sniper", &keys::Sniper, "priceofSniper", 1500, 120, 1.2f, 5, 30, 15, "Sniper shot", 0.66f,
     WeaponModel::SniperRifle},
    {"Shotgun", "Shotgun", &keys::Shotgun, "priceofShotGun", 1800, 45, 0.7f, 8, 40, 50, "Shotgun shot", 0.7f,
     WeaponModel::Shotgun},
    {"MP5", "MP5", &keys::Mp5, "priceofMP5", 2100, 50, 0.08f, 30, 150, 45, "MP5 shot", 1.2f,
     WeaponModel::Mp5},
    {"SMG", "SMG", &keys::Smg, "priceofSmg", 1900, 55, 0.07f, 32, 160, 50, "SMG shot", 1.25f,
     WeaponModel::Smg},
    {"SC Rifle", "SCRifle", &keys::Scrifle, "priceofScRifle", 1099, 60, 0.12f, 20, 100, 35, "SCRifle shot",
     1.08f, WeaponModel::ScRifle},
    {"HMG", "HMG", &keys::Hmg, "priceofHmg", 2500, 65, 0.11f, 100, 300, 45, "HMG shot", 0.72f,
     WeaponModel::Hmg},
}};

inline constexpr int kFirstWeaponSlot = 2;

// The inventory slot of shop weapon k: k + kFirstWeaponSlot, except that the machine gun and the
// HMG trade places, the machine gun in slot 10 where the in-mission weapon cycle takes it from;
// -1 for an index the shop does not have.
inline constexpr int slotOf(int k) {
    constexpr int kMachineGun = 1, kHmg = 8;
    if (k < 0 || k >= static_cast<int>(kShopWeapons.size())) return -1;
    return k == kMachineGun ? kHmg + kFirstWeaponSlot
           : k == kHmg      ? kMachineGun + kFirstWeaponSlot
                            : k + kFirstWeaponSlot;
}
// The shop weapon in inventory slot `slot`; -1 for a slot that holds none.
inline constexpr int shopIndexOfSlot(int slot) {
    for (int k = 0; k < static_cast<int>(kShopWeapons.size()); ++k)
        if (slotOf(k) == slot) return k;
    return -1;
}

// The row of the weapon whose inventory object is named `object`; nullptr for any other weapon.
inline const ShopWeapon* shopWeaponNamed(std::string_view object) {
    for (const ShopWeapon& w : kShopWeapons)
        if (object == w.object) return &w;
    return nullptr;
}

// The row whose label is `label`; nullptr for any other text.
inline const ShopWeapon* shopWeaponLabelled(std::string_view label) {
    for (const ShopWeapon& w : kShopWeapons)
        if (label == w.label) return &w;
    return nullptr;
}

struct Character {
    const char* name;
    Color color;
    int price;
    float acceleration, topSpeed, nitro;  // stat bars, 0 to 1
};

inline constexpr std::array<Character, 15> kCharacters{{
    {"Recruit", {0.35f, 0.45f, 0.3f, 1}, 0, 0.3f, 0.3f, 0.2f},
    {"Scout", {0.55f, 0.5f, 0.35f, 1}, 500, 0.4f, 0.35f, 0.3f},
    {"Ranger", {0.25f, 0.35f, 0.2f, 1}, 800, 0.45f, 0.4f, 0.3f},
    {"Marksman", {0.4f, 0.4f, 0.45f, 1}, 1000, 0.5f, 0.45f, 0.35f},
    {"Medic", {0.85f, 0.85f, 0.85f, 1}, 1200, 0.5f, 0.5f, 0.4f},
    {"Engineer", {0.7f, 0.55f, 0.2f, 1}, 1500, 0.55f, 0.5f, 0.45f},
    {"Sapper", {0.5f, 0.3f, 0.2f, 1}, 1800, 0.6f, 0.55f, 0.45f},
    {"Gunner", {0.3f, 0.3f, 0.3f, 1}, 2000, 0.6f, 0.6f, 0.5f},
    {"Diver", {0.15f, 0.3f, 0.5f, 1}, 2200, 0.65f, 0.6f, 0.55f},
    {"Pathfinder", {0.45f, 0.6f, 0.35f, 1}, 2500, 0.7f, 0.65f, 0.55f},
    {"Raider", {0.6f, 0.2f, 0.2f, 1}, 2800, 0.7f, 0.7f, 0.6f},
    {"Sniper", {0.3f, 0.4f, 0.25f, 1}, 3000, 0.75f, 0.75f, 0.65f},
    {"Commando", {0.2f, 0.2f, 0.25f, 1}, 3500, 0.8f, 0.8f, 0.7f},
    {"Ghost", {0.6f, 0.65f, 0.7f, 1}, 4000, 0.9f, 0.85f, 0.8f},
    {"Captain", {0.75f, 0.6f, 0.25f, 1}, 5000, 1.0f, 0.95f, 0.9f},
}};

struct Vehicle {
    const char* name;
    Color color;
    Vec3 size;
    int price;                  // 0: always owned
    int accel, handling, grip;  // 0 to 100
};

inline constexpr std::array<Vehicle, 4> kVehicles{{
    {"Jeep", {0.4f, 0.45f, 0.3f, 1}, {1.8f, 1.2f, 3.6f}, 0, 55, 60, 50},
    {"Truck", {0.45f, 0.4f, 0.3f, 1}, {2.4f, 2.0f, 5.0f}, 1500, 40, 45, 70},
    {"Armoured Car", {0.3f, 0.35f, 0.3f, 1}, {2.2f, 1.6f, 4.4f}, 3000, 60, 55, 80},
    {"Quad", {0.6f, 0.25f, 0.2f, 1}, {1.2f, 1.0f, 2.0f}, 4500, 90, 85, 60},
}};

// A walker's run speed on the course for a character's top-speed stat.
inline float runSpeedOf(const Character& c) {
    return 6.f + 4.f * c.topSpeed;
}

}  // namespace fo::catalogue
