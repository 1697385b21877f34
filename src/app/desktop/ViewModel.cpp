/*
 * Works out what the first-person camera shows in the player's hands and how it is posed this
 * moment. heldWeapon goes from the camera's rig to the inventory's current weapon and gathers its
 * enabled shapes, along with the aim state and ground speed that placeHeld takes as arguments.
 * stockWeapon builds a box model from the catalogue or from the weapon's stats instead. placeHeld
 * keeps nothing between calls: the pose comes from its arguments and the weapon's own timers.
 */
#include "app/desktop/ViewModel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/WeaponModels.h"
#include "menus/ShopCatalogue.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Shape.h"
#include "platform/kit/CharacterMotor.h"
#include "platform/kit/ViewCameraRig.h"
#include "platform/kit/WeaponInventory.h"
#include "platform/kit/WeaponMount.h"
#include "platform/kit/WeaponState.h"
#include "platform/render/Render.h"
#include "player/FPSPlayer.h"

namespace fo::desktop {

bool underMount(const SceneObject& o, const SceneObject* mount) {
    if (!mount) return false;
    for (const SceneObject* p = &o; p; p = p->parentObject())
        if (p == mount) return true;
    return false;
}

HeldWeapon heldWeapon(const Camera* camera) {
    HeldWeapon held;
    const ViewCameraRig* rig = camera ? camera->getComponent<ViewCameraRig>() : nullptr;
    const SceneObject* weapons = rig ? rig->weaponObj.get() : nullptr;
    if (!weapons) return held;
    held.mount = weapons;
    // The nearest WeaponMount, counting the weapons object itself, becomes the mount. This comes
    // before the early return below, so a caller still gets a mount in third person or unarmed,
    // when `weapon` stays null.
    for (const SceneObject* p = weapons; p; p = p->parentObject())
        if (p->getComponent<WeaponMount>()) {
            held.mount = p;
            break;
        }
    const WeaponInventory* inventory = weapons->getComponent<WeaponInventory>();
    const WeaponState* w = inventory ? inventory->current() : nullptr;
    if (rig->thirdPerson || !weapons->isLive() || !w || !w->object().isLive() || w->unarmed) return held;
    held.weapon = w;
    for (const Shape* s : w->object().getComponentsInChildren<Shape>())
        if (s->enabled()) held.shapes.push_back(s);
    if (const SceneObject* player = rig->playerObj.get()) {
        if (const FPSPlayer* p = player->getComponent<FPSPlayer>()) held.aimed = p->zoomed;
        if (const CharacterMotor* m = player->getComponent<CharacterMotor>()) {
            Vec3 flat = m->velocity;
            // Only ground speed counts, so a fall or a jump does not sway the weapon like a walk.
            flat.y = 0;
            held.speed = flat.magnitude();
        }
    }
    return held;
}

namespace {

content::WeaponModel modelOf(const WeaponState& w) {
    if (const catalogue::ShopWeapon* row = catalogue::shopWeaponNamed(w.object().name))
        return content::weaponModel(row->model);
    if (w.meleeSwingDelay > 0) return content::bladeModel();
    // Melee has been ruled out by now. A 12-round weapon with a fireRate of 0.2 is a pistol; the
    // same clip at 0.1, or a clip of one round, falls through to the rifle.
    if (w.bulletsPerClip <= 12 && w.fireRate >= 0.2f && w.bulletsPerClip > 1)
        return content::weaponModel(catalogue::WeaponModel::Pistol);
    return content::plainRifleModel(w.fireRate >= 0.5f);
}

}  // namespace

std::vector<ViewPart> partsOf(const content::WeaponModel& model) {
    std::vector<ViewPart> parts;
    // The two spare places are for the flash parts stockWeapon appends, which then need no
    // reallocation.
    parts.reserve(model.parts.size() + 2);
    for (const content::ModelPart& p : model.parts)
        parts.push_back({p.position, p.size, p.color, p.turn, false, p.kind, p.shine});
    return parts;
}

std::vector<ViewPart> stockWeapon(const WeaponState& weapon, bool flash) {
    const content::WeaponModel m = modelOf(weapon);
    std::vector<ViewPart> parts = partsOf(m);
    if (flash && m.muzzle > 0) {
        // The turn cycles through 0, 22, 44 and 66 degrees, so consecutive shots do not show the
        // same flash.
        const float spin = static_cast<float>(weapon.shotsFired % 4) * 22.f;
        parts.push_back({{0, 0.012f, m.muzzle + 0.05f},
                         {0.09f, 0.09f, 0.1f},
                         {1, 0.85f, 0.4f, 0.9f},
                         Quat::euler({0, 0, spin}),
                         true});
        parts.push_back(
            {{0, 0.012f, m.muzzle + 0.06f}, {0.018f, 0.018f, 0.09f}, {1, 0.95f, 0.7f, 1}, {}, true});
    }
    return parts;
}

HeldPlacement placeHeld(const WeaponState& w, bool aimed, double now, float stride, float speed) {
    HeldPlacement p;
    p.position = aimed ? Vec3{0, -0.085f, 0.42f} : Vec3{0.17f, -0.17f, 0.5f};
    // Breath and the walk's figure-of-eight.
    const float pace = std::clamp(speed / 5.f, 0.f, 1.2f), still = aimed ? 0.25f : 1.f;
    const float t = static_cast<float>(now);
    // A speed of 5 gives a pace of 1, and from 6 on it stays at 1.2. Sideways sway changes sign
    // with each step while the drop below repeats every step, which traces the eight. Aiming cuts
    // both to a quarter.
    p.position.x += still * (0.002f * std::sin(t * 1.3f) + 0.012f * pace * std::sin(stride * kPi));
    p.position.y += still * (0.003f * std::sin(t * 2.1f) - 0.01f * pace * std::fabs(std::cos(stride * kPi)));
    float pitch = 0, roll = 0;
    // The kick of the last shot, easing back over a short moment.
    const float sinceShot = static_cast<float>(now) - w.shootStartTime;
    if (sinceShot >= 0 && sinceShot < 0.25f && w.shotsFired > 0 && !w.isMelee()) {
        // Squaring k makes the kick fade fast at first: halfway, at 0.125 s, k is 0.5 and a
        // quarter of the kick is left. Damage of 60 gives strength 1, held between 0.4 and 1.5.
        const float k = 1 - sinceShot / 0.25f;
        const float strength = std::clamp(w.damage / 60.f, 0.4f, 1.5f);
        p.position.z -= 0.035f * strength * k * k;
        pitch -= 6 * strength * k * k;
        p.flash = sinceShot < 0.05f;
    }
    // A reload lowers the weapon and tips it over, then brings it back.
    if (w.reloading && w.reloadTime > 0) {
        const float r = std::clamp((static_cast<float>(now) - w.reloadStartTime) / w.reloadTime, 0.f, 1.f);
        // Half a sine wave is zero at both ends, so the weapon leaves and regains its pose without
        // a jump. The clamp above keeps it raised if `reloading` outlasts reloadTime.
        const float dip = std::sin(r * kPi);
        p.position.y -= 0.12f * dip;
        pitch += 25 * dip;
        roll -= 35 * dip;
    }
    p.turn = Quat::euler({pitch, 0, roll});
    return p;
}

}  // namespace fo::desktop
