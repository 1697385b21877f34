/*
 * Builds a small firing range in code: a ground slab, a HUD, the player's rig with its weapons,
 * three targets, a shotgun to pick up, a medkit and a pit. RangeMission stands in the game
 * manager's place and holds references to the HUD parts, weapons and camera, with small operations
 * that record a failure or switch those objects. The HUD is built first because both the soldier
 * and the mission are given parts of it. Distances and the shotgun's slot come from RangeLayout,
 * so the scene and its users share one set of numbers.
 */
#include "content/PlayerTestScene.h"

#include <string>

#include "content/Soldier.h"
#include "content/Widgets.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Shape.h"
#include "platform/kit/DamageReceiver.h"
#include "platform/kit/HitZone.h"
#include "platform/kit/ItemPickup.h"
#include "platform/kit/NpcRoster.h"
#include "platform/kit/PlayerRig.h"
#include "platform/kit/WeaponInventory.h"
#include "platform/kit/WeaponState.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "player/AutoShooting.h"
#include "player/SelectedWeapons.h"
#include "state/Tags.h"

namespace fo::content {

FO_DEFINE(RangeMission, FO_FIELD(HealthBtn), FO_FIELD(UiCanvas), FO_FIELD(Revive_Panel), FO_FIELD(Fpsweapon),
          FO_FIELD(InputPaneL), FO_FIELD(FpsCamera), FO_FIELD(GunsCanvas), FO_FIELD(PickupHealth),
          FO_FIELD(Pickupbeep), FO_FIELD(isrevivepanel), FO_FIELD(failed), FO_FIELD(healthSprites),
          FO_FIELD(gunSprites), FO_OP(OnFailedAfter), FO_OP(fpsweapon_disable), FO_OP(PlayHealthSprite),
          FO_OP(PlayGunSprite), FO_OP(ShowGamePlayUI))

void RangeMission::OnFailedAfter(float) {
    // The argument is ignored: failure is recorded at once, however long a delay the caller
    // passes.
    failed = true;
    Log::line("range: mission failed");
}

void RangeMission::fpsweapon_disable() {
    // An unset reference makes this a no-op, so the mission can be used before its fields are
    // filled.
    if (Fpsweapon) Fpsweapon->setActive(false);
}

void RangeMission::ShowGamePlayUI() {
    if (InputPaneL) InputPaneL->setActive(true);
}

namespace {

SceneObject& block(Scene& s, const std::string& name, Vec3 at, Vec3 size, Color color,
                   SceneObject* parent = nullptr, bool trigger = false) {
    SceneObject& o = s.createObject(name, parent);
    // With a parent the position is relative to it, without one it is in world space: a chest at
    // height 1.1 under a target at z = d ends up at z = d as well.
    if (parent)
        o.transform().setLocalPosition(at);
    else
        o.transform().setPosition(at);
    // Collider and visible box share one size and centre, so what is seen is what gets hit. A
    // trigger reports contact without blocking movement.
    o.addComponent<BoxCollider>(size, Vec3{}, trigger);
    o.addComponent<Shape>(Shape::Kind::Box, size, color);
    return o;
}

// A standing target: a damage receiver with a chest ("Flesh") and a head ("HitBox").
SceneObject& target(Scene& s, const std::string& name, Vec3 at, Color color) {
    SceneObject& root = s.createObject(name);
    // Every target begins as an enemy; a caller that wants something else changes the tag on the
    // returned root.
    root.tag = tags::kEnemy;
    root.transform().setPosition(at);
    DamageReceiver& r = root.addComponent<DamageReceiver>();
    // Sets both from one number, so the target starts at full health.
    r.hitPoints = r.maxHitPoints = 100;
    r.bodyRemoveDelay = 3;
    // Chest and head are children of the root that carries the DamageReceiver, each with its own
    // collider and HitZone, so a hit on either can be told apart by tag and multiplier.
    SceneObject& chest = block(s, "Chest", {0, 1.1f, 0}, {0.6f, 0.9f, 0.3f}, color, &root);
    chest.tag = tags::kFlesh;
    chest.addComponent<HitZone>();
    SceneObject& head = block(s, "Head", {0, 1.75f, 0}, {0.35f, 0.4f, 0.3f}, color, &root);
    head.tag = tags::kHitBox;
    head.addComponent<HitZone>().damageMultiplier = 2;
    return root;
}

}  // namespace

void buildPlayerTestScene(Scene& s) {
    // One unit thick and centred at -0.5, which puts its top at y = 0, where the player and the
    // targets stand.
    block(s, "Ground", {0, -0.5f, 0}, {60, 1, 60}, {0.35f, 0.45f, 0.3f, 1});

    // The interface: readouts, bar, overlays, crosshair, and the mission's buttons and panels.
    SceneObject& hud = s.createObject("HUD");
    hud.addComponent<Canvas>();
    const SoldierHud soldierHud = buildSoldierHud(s, hud);
    // The health button and the auto-fire switch are children of this object, which the mission
    // gets as InputPaneL; ShowGamePlayUI thus brings them back together.
    SceneObject& controls = stretched(s, "Controls", &hud);
    SceneObject& healthBtn = button(s, "HealthBtn", controls, "+", {-560, -40, 0}, {90, 90}).object();
    SceneObject& revivePanel = s.createObject("Revive_Panel", &hud);
    revivePanel.setActive(false);
    SceneObject& guns = s.createObject("GunsCanvas", &hud);
    guns.setActive(false);
    guns.addComponent<SelectedWeapons>();
    SceneObject& autoSwitch = s.createObject("AutoSwitch", &controls);
    auto& sw = autoSwitch.addComponent<AutoShooting>();
    sw.GreenButton = &s.createObject("AutoOn", &autoSwitch);
    sw.RedButton = &s.createObject("AutoOff", &autoSwitch);

    // The player, with the shop's weapons in their slots and a shotgun still to be found.
    PlayerRig rig = buildPlayerRig(s, {0, 0, 0});
    rig.addWeapon("Rifle", 2);
    rig.addWeapon("AK47", 4, false);
    rig.addWeapon("Sniper", 5, false).damage = 100;
    rig.addWeapon("MachineGun", 10, false);
    // Uses the same slot constant as the pickup on the rack, so the two must change together for
    // the pickup to name this weapon.
    rig.addWeapon("Shotgun", RangeLayout::kShotgunSlot, false).damage = 60;
    addSoldier(rig, soldierHud);

    SceneObject& gm = s.createObject("GameManager");
    gm.tag = tags::kGameManger;
    RangeMission& mission = gm.addComponent<RangeMission>();
    mission.HealthBtn = &healthBtn;
    mission.UiCanvas = &hud;
    mission.Revive_Panel = &revivePanel;
    // This is the object fpsweapon_disable switches off.
    mission.Fpsweapon = rig.weapons;
    mission.InputPaneL = &controls;
    mission.FpsCamera = rig.camera;
    mission.GunsCanvas = &guns;
    s.createObject("NPC Manager").addComponent<NpcRoster>();

    // Targets on a line ahead: straight on, to the left, and a squad mate to the right.
    const float d = RangeLayout::kTargetDistance;
    target(s, "TargetA", {0, 0, d}, {0.8f, 0.3f, 0.2f, 1});
    target(s, "TargetB", {-8, 0, d}, {0.8f, 0.5f, 0.2f, 1});
    SceneObject& mate = target(s, "SquadMate", {8, 0, d}, {0.2f, 0.4f, 0.8f, 1});
    // Replaces the enemy tag that target() gave it; the body, hit points and hit zones stay the
    // same as the other two.
    mate.tag = tags::kFriendly;
    s.createObject("companion", &mate);

    // A shotgun on a rack within reach to the right, a first-aid kit and the pit behind.
    SceneObject& rack = block(s, "ShotgunRack", {1.5f, 1.8f, 0}, {0.5f, 0.5f, 0.5f}, {0.4f, 0.3f, 0.2f, 1});
    rack.tag = tags::kUsable;
    ItemPickup& gun = rack.addComponent<ItemPickup>();
    gun.pickupType = PickupType::Weapon;
    gun.weaponNumber = RangeLayout::kShotgunSlot;
    gun.pickupIcon = "shotgun-icon";
    // A trigger box 2 high centred at y = 1 reaches from the floor to 2, so the player can walk
    // into it instead of being stopped.
    SceneObject& kit =
        block(s, "Medkit", {0, 1, RangeLayout::kMedkitZ}, {2, 2, 0.4f}, {1, 1, 1, 1}, nullptr, true);
    kit.tag = tags::kUsable;
    kit.addComponent<ItemPickup>().pickupType = PickupType::Health;
    SceneObject& pit =
        block(s, "Pit", {0, 1, RangeLayout::kPitZ}, {6, 2, 1}, {0.1f, 0.1f, 0.1f, 1}, nullptr, true);
    // The pit is no hole in the ground but an upright trigger box, marked out by its tag.
    pit.tag = tags::kDeath;
}

}  // namespace fo::content
