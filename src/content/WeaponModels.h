#pragma once
// The shop weapons' models, built once from parts: receiver, barrel, magazine, stock, grip and
// sights in metal, wood and polymer. The lobby's weapon stand, the mission's weapon screen and the
// weapon in the player's hands are all drawn from them.
#include <vector>

#include "menus/ShopCatalogue.h"
#include "platform/core/Math.h"
#include "platform/core/Shape.h"

namespace fo::content {

// One part in the weapon's own space, in metres: x right, y up, z along the barrel. Capsules lie
// along their y axis before `turn`.
struct ModelPart {
    Shape::Kind kind = Shape::Kind::Box;
    Vec3 position, size;
    Color color;
    Quat turn{};
    float shine = 0;  // 1 for bare metal and glass, lower for wood and polymer
};

struct WeaponModel {
    std::vector<ModelPart> parts;
    float muzzle = 0.4f;   // where the barrel ends along z; below zero for a blade
    float length() const;  // from the stock's end to the muzzle
};

// The model a shop weapon of this kind is drawn with.
WeaponModel weaponModel(catalogue::WeaponModel kind);
// A blade, for melee weapons the shop does not sell.
WeaponModel bladeModel();
// A plain rifle for any other weapon: a long barrel for a slow, hard-hitting one.
WeaponModel plainRifleModel(bool longBarrel);

}  // namespace fo::content
