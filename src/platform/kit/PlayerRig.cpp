/*
 * Assembles the player hierarchy from the root down, because each object needs its parent to
 * exist. References between components are filled in once both ends have been created, so some
 * links wait until the end. The result holds plain pointers, valid only while the scene's objects
 * live, and addWeapon relies on the weapons and inventory pointers set here.
 */
#include "platform/kit/PlayerRig.h"

#include "platform/core/Tags.h"
#include "platform/kit/AimControl.h"
#include "platform/kit/CharacterMotor.h"
#include "platform/kit/ImpactEffects.h"
#include "platform/kit/LookControl.h"
#include "platform/kit/OverlayMenu.h"
#include "platform/kit/ViewCameraRig.h"
#include "platform/kit/WeaponInventory.h"
#include "platform/kit/WeaponMount.h"
#include "platform/kit/WeaponState.h"
#include "platform/physics/CharacterController.h"
#include "platform/render/Render.h"

namespace fo {

WeaponState& PlayerRig::addWeapon(const std::string& name, int slot, bool owned) {
    SceneObject& o = weapons->scene().createObject(name, weapons);
    WeaponState& w = o.addComponent<WeaponState>();
    w.haveWeapon = owned;
    w.weaponNumber = slot;
    // Slot 4 on an empty list gives five entries, with 0 to 3 left empty. The slot must not be
    // negative, since it indexes the list directly.
    if (static_cast<int>(inventory->weaponOrder.size()) <= slot) inventory->weaponOrder.resize(slot + 1);
    inventory->weaponOrder[slot] = &o;
    return w;
}

PlayerRig buildPlayerRig(Scene& scene, const Vec3& position, const std::string& rootName) {
    PlayerRig r;
    r.root = &scene.createObject(rootName);
    r.root->transform().setPosition(position);

    r.player = &scene.createObject("Player", r.root);
    r.player->tag = tags::kPlayer;
    r.player->layer = 11;
    // Raising the centre by 1, half the height of 2, puts the capsule's base at the object's
    // origin, which is the feet.
    auto& cc = r.player->addComponent<CharacterController>(2.f, 0.4f, Vec3{0, 1, 0});
    r.motor = &r.player->addComponent<CharacterMotor>();
    r.motor->controller = &cc;
    r.aim = &r.player->addComponent<AimControl>();

    r.pivot = &scene.createObject("Look Pivot", r.root);
    // A starting height only: ViewCameraRig moves the pivot to the player's eye in its late
    // update.
    r.pivot->transform().setLocalPosition({0, r.motor->standingHeight - r.motor->eyeBelowTop, 0});
    r.look = &r.pivot->addComponent<LookControl>();
    r.look->playerObj = r.player;
    r.menu = &r.pivot->addComponent<OverlayMenu>();
    // The menu starts off; enabling it later is what shows its panel.
    r.menu->setEnabled(false);
    r.menu->playerObj = r.player;

    r.camera = &scene.createObject("Main Camera", r.pivot);
    r.camera->tag = tags::kMainCamera;
    auto& cam = r.camera->addComponent<Camera>();
    // The view is cut close to the eye, well inside the capsule: against a wall, whichever way he
    // looks, no part of the wall's inside shows.
    cam.nearClipPlane = 0.05f;
    r.rig = &r.camera->addComponent<ViewCameraRig>();
    r.rig->playerObj = r.player;

    r.mount = &scene.createObject("Weapon Mount", r.camera);
    r.weaponMount = &r.mount->addComponent<WeaponMount>();
    r.weaponMount->look = r.look;

    r.weapons = &scene.createObject("Weapons", r.mount);
    r.inventory = &r.weapons->addComponent<WeaponInventory>();
    r.effects = &r.weapons->addComponent<ImpactEffects>();
    r.weaponMount->childObj = r.weapons;
    r.rig->weaponObj = r.weapons;
    r.aim->camera = &cam;
    r.aim->inventory = r.inventory;
    return r;
}

}  // namespace fo
