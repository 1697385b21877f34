#pragma once
// Builds the standard first-person player out of the kit's parts, for scene builders and tests:
//
//   <root>                      the prefab root
//     Player                    tag "Player": CharacterController, CharacterMotor, AimControl
//     Look Pivot                LookControl, OverlayMenu (off)
//       Main Camera             tag "MainCamera": Camera, ViewCameraRig
//         Weapon Mount          WeaponMount
//           Weapons             WeaponInventory, ImpactEffects; the weapon objects under it
//
// The game adds its own input and player components to the Player object.
#include <string>

#include "platform/core/Scene.h"

namespace fo {

class AimControl;
class Camera;
class CharacterMotor;
class ImpactEffects;
class LookControl;
class OverlayMenu;
class ViewCameraRig;
class WeaponInventory;
class WeaponMount;
class WeaponState;

struct PlayerRig {
    SceneObject* root = nullptr;
    SceneObject* player = nullptr;
    SceneObject* pivot = nullptr;
    SceneObject* camera = nullptr;
    SceneObject* mount = nullptr;
    SceneObject* weapons = nullptr;
    CharacterMotor* motor = nullptr;
    AimControl* aim = nullptr;
    LookControl* look = nullptr;
    OverlayMenu* menu = nullptr;
    ViewCameraRig* rig = nullptr;
    WeaponMount* weaponMount = nullptr;
    WeaponInventory* inventory = nullptr;
    ImpactEffects* effects = nullptr;

    // A weapon object under Weapons in slot (the list grows to reach it); owned when owned is set.
    WeaponState& addWeapon(const std::string& name, int slot, bool owned = true);
};

// The player at position (the feet), facing +z, in the scene.
PlayerRig buildPlayerRig(Scene& scene, const Vec3& position, const std::string& rootName = "Player Prefab");

}  // namespace fo
