#include "app/desktop/ViewModel.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Shape.h"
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
    if (const SceneObject* player = rig->playerObj.get())
        if (const FPSPlayer* p = player->getComponent<FPSPlayer>()) held.aimed = p->zoomed;
    return held;
}

std::vector<ViewPart> stockWeapon(const WeaponState& weapon, bool aimed) {
    const Color metal{0.16f, 0.17f, 0.18f, 1}, grip{0.3f, 0.22f, 0.14f, 1}, blade{0.7f, 0.72f, 0.74f, 1};
    const Vec3 at = aimed ? Vec3{0, -0.1f, 0.32f} : Vec3{0.2f, -0.19f, 0.4f};
    std::vector<ViewPart> parts;
    auto part = [&](Vec3 p, Vec3 s, Color c) { parts.push_back({at + p, s, c}); };
    if (weapon.meleeSwingDelay > 0) {
        part({0, -0.04f, -0.06f}, {0.035f, 0.05f, 0.12f}, grip);
        part({0, -0.02f, 0.12f}, {0.01f, 0.04f, 0.26f}, blade);
    } else if (weapon.bulletsPerClip <= 12 && weapon.fireRate >= 0.2f && weapon.bulletsPerClip > 1) {
        part({0, 0, 0.02f}, {0.04f, 0.05f, 0.2f}, metal);
        part({0, -0.08f, -0.04f}, {0.035f, 0.11f, 0.05f}, grip);
    } else {
        const float barrel = weapon.fireRate >= 0.5f ? 0.55f : 0.32f;
        part({0, 0, 0}, {0.06f, 0.08f, 0.34f}, metal);
        part({0, 0.01f, 0.17f + barrel * 0.5f}, {0.025f, 0.025f, barrel}, metal);
        part({0, -0.09f, 0.02f}, {0.04f, 0.1f, 0.06f}, metal);
        part({0, -0.07f, -0.07f}, {0.04f, 0.1f, 0.05f}, grip);
        part({0, -0.01f, -0.24f}, {0.05f, 0.09f, 0.16f}, grip);
    }
    return parts;
}

}  // namespace fo::desktop
