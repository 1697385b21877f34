#pragma once
// The weapon in the player's hands as the first-person camera sees it: its own shapes, or a stock
// model where it has none, drawn in front of the world so walls never cut into it.
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Shape.h"

namespace fo {
class Camera;
class SceneObject;
class WeaponState;
}  // namespace fo

namespace fo::desktop {

struct HeldWeapon {
    const WeaponState* weapon = nullptr;  // none: nothing to draw in the hands
    const SceneObject* mount = nullptr;   // shapes under it belong to the hands, not the world
    std::vector<const Shape*> shapes;     // the weapon's own live shapes
    bool aimed = false;                   // down the sights
    float speed = 0;                      // how fast the player moves
};

// A box of a weapon's model, in the weapon's own space (x right, y up, z along the barrel); the
// glowing ones are the muzzle flash.
struct ViewPart {
    Vec3 position, size;
    Color color;
    Quat turn{};
    bool glow = false;
    Shape::Kind kind = Shape::Kind::Box;
    float shine = 0;  // bare metal and glass 1
};

// Where the weapon sits in camera space (x right, y up, z forward) this moment: at the hip or
// aimed, swaying with the stride and breath, kicked back by a shot, lowered and tilted while
// reloading.
struct HeldPlacement {
    Vec3 position;
    Quat turn{};
    bool flash = false;  // a shot this instant: the muzzle flash shows
};
HeldPlacement placeHeld(const WeaponState& weapon, bool aimed, double now, float stride, float speed);

// The live current weapon of the inventory the camera's rig holds; nothing in third person, while
// the weapon object is hidden, or without a rig.
HeldWeapon heldWeapon(const Camera* camera);
// Whether `o` hangs under `mount` (or is it).
bool underMount(const SceneObject& o, const SceneObject* mount);
// The model of a shop weapon as its catalogue row names it; others by their kind: a blade for
// melee, a pistol for a short magazine, a rifle. With `flash`, the muzzle flash at the barrel's end.
std::vector<ViewPart> stockWeapon(const WeaponState& weapon, bool flash);

}  // namespace fo::desktop
