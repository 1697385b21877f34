#pragma once
// The weapon in the player's hands as the first-person camera sees it: its own shapes, or a stock
// model where it has none, drawn in front of the world so walls never cut into it.
#include <vector>

#include "platform/core/Math.h"

namespace fo {
class Camera;
class SceneObject;
class Shape;
class WeaponState;
}  // namespace fo

namespace fo::desktop {

struct HeldWeapon {
    const WeaponState* weapon = nullptr;  // none: nothing to draw in the hands
    const SceneObject* mount = nullptr;   // shapes under it belong to the hands, not the world
    std::vector<const Shape*> shapes;     // the weapon's own live shapes
    bool aimed = false;                   // down the sights
};

// A box of the stock model, in camera space (x right, y up, z forward).
struct ViewPart {
    Vec3 position, size;
    Color color;
};

// The live current weapon of the inventory the camera's rig holds; nothing in third person, while
// the weapon object is hidden, or without a rig.
HeldWeapon heldWeapon(const Camera* camera);
// Whether `o` hangs under `mount` (or is it).
bool underMount(const SceneObject& o, const SceneObject* mount);
// The stock model: a pistol for a short magazine, a melee blade, a long barrel for a slow rifle,
// held at the hip or, aimed, in the middle.
std::vector<ViewPart> stockWeapon(const WeaponState& weapon, bool aimed);

}  // namespace fo::desktop
