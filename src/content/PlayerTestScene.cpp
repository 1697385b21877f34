#include "content/PlayerTestScene.h"

#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Shape.h"
#include "platform/kit/DamageReceiver.h"
#include "platform/kit/HitZone.h"
#include "platform/kit/ItemPickup.h"
#include "platform/kit/NpcRoster.h"
#include "platform/kit/PlayerRig.h"
#include "platform/kit/ScreenFade.h"
#include "platform/kit/VitalReadout.h"
#include "platform/kit/WeaponInventory.h"
#include "platform/kit/WeaponState.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player/AutoShooting.h"
#include "player/FPSPlayer.h"
#include "player/InputControl.h"
#include "player/SelectedWeapons.h"

namespace fo::content {

FO_DEFINE(RangeMission, FO_FIELD(HealthBtn), FO_FIELD(UiCanvas), FO_FIELD(Revive_Panel), FO_FIELD(Fpsweapon),
          FO_FIELD(InputPaneL), FO_FIELD(FpsCamera), FO_FIELD(GunsCanvas), FO_FIELD(PickupHealth),
          FO_FIELD(Pickupbeep), FO_FIELD(isrevivepanel), FO_FIELD(failed), FO_FIELD(healthSprites),
          FO_FIELD(gunSprites), FO_OP(OnFailedAfter), FO_OP(fpsweapon_disable), FO_OP(PlayHealthSprite),
          FO_OP(PlayGunSprite), FO_OP(ShowGamePlayUI))

void RangeMission::OnFailedAfter(float) {
    failed = true;
    Log::line("range: mission failed");
}

void RangeMission::fpsweapon_disable() {
    if (Fpsweapon) Fpsweapon->setActive(false);
}

void RangeMission::ShowGamePlayUI() {
    if (InputPaneL) InputPaneL->setActive(true);
}

namespace {

SceneObject& block(Scene& s, const std::string& name, Vec3 at, Vec3 size, Color color,
                   SceneObject* parent = nullptr, bool trigger = false) {
    SceneObject& o = s.createObject(name, parent);
    if (parent)
        o.transform().localPosition = at;
    else
        o.transform().setPosition(at);
    o.addComponent<BoxCollider>(size, Vec3{}, trigger);
    o.addComponent<Shape>(Shape::Kind::Box, size, color);
    return o;
}

SceneObject& readout(Scene& s, const std::string& name, SceneObject& hud, Vec3 at) {
    SceneObject& o = s.createObject(name, &hud);
    o.addComponent<RectTransform>().setAnchoredPosition(at);
    Text& t = o.addComponent<Text>("0");
    VitalReadout& r = o.addComponent<VitalReadout>();
    r.label = &t;
    return o;
}

SceneObject& image(Scene& s, const std::string& name, SceneObject& hud, Color color) {
    SceneObject& o = s.createObject(name, &hud);
    o.addComponent<RectTransform>();
    o.addComponent<Image>(name).color = color;
    return o;
}

// A standing target: a damage receiver with a chest ("Flesh") and a head ("HitBox").
SceneObject& target(Scene& s, const std::string& name, Vec3 at, Color color) {
    SceneObject& root = s.createObject(name);
    root.tag = "Enemy";
    root.transform().setPosition(at);
    DamageReceiver& r = root.addComponent<DamageReceiver>();
    r.hitPoints = r.maxHitPoints = 100;
    r.bodyRemoveDelay = 3;
    SceneObject& chest = block(s, "Chest", {0, 1.1f, 0}, {0.6f, 0.9f, 0.3f}, color, &root);
    chest.tag = "Flesh";
    chest.addComponent<HitZone>();
    SceneObject& head = block(s, "Head", {0, 1.75f, 0}, {0.35f, 0.4f, 0.3f}, color, &root);
    head.tag = "HitBox";
    head.addComponent<HitZone>().damageMultiplier = 2;
    return root;
}

}  // namespace

void buildPlayerTestScene(Scene& s) {
    block(s, "Ground", {0, -0.5f, 0}, {60, 1, 60}, {0.35f, 0.45f, 0.3f, 1});

    // The interface: readouts, bar, overlays, crosshair, and the mission's buttons and panels.
    SceneObject& hud = s.createObject("HUD");
    hud.addComponent<Canvas>();
    SceneObject& health = readout(s, "Health", hud, {-300, 200, 0});
    SceneObject& healthShadow = readout(s, "HealthShadow", hud, {-298, 198, 0});
    SceneObject& hunger = readout(s, "Hunger", hud, {-300, 170, 0});
    SceneObject& hungerShadow = readout(s, "HungerShadow", hud, {-298, 168, 0});
    SceneObject& thirst = readout(s, "Thirst", hud, {-300, 140, 0});
    SceneObject& thirstShadow = readout(s, "ThirstShadow", hud, {-298, 138, 0});
    SceneObject& bar = image(s, "HealthBar", hud, {0.2f, 0.8f, 0.2f, 1});
    SceneObject& pain = image(s, "PainFade", hud, {0.7f, 0, 0, 0.35f});
    pain.addComponent<ScreenFade>();
    SceneObject& fade = image(s, "LevelFade", hud, {0, 0, 0, 0});
    fade.addComponent<ScreenFade>();
    SceneObject& crosshair = image(s, "Crosshair", hud, {1, 1, 1, 0.8f});
    SceneObject& hitmarker = image(s, "Hitmarker", hud, {1, 1, 1, 1});
    SceneObject& revival = s.createObject("Revival", &hud);
    image(s, "RevivalFill", revival, {1, 1, 1, 1});
    revival.setActive(false);
    SceneObject& controls = s.createObject("Controls", &hud);
    SceneObject& healthBtn = s.createObject("HealthBtn", &controls);
    healthBtn.addComponent<Button>();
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
    rig.addWeapon("Shotgun", RangeLayout::kShotgunSlot, false).damage = 60;
    rig.player->addComponent<AudioSource>().playOnAwake = false;
    rig.player->addComponent<AudioSource>().playOnAwake = false;
    rig.player->addComponent<InputControl>();
    FPSPlayer& p = rig.player->addComponent<FPSPlayer>();
    p.healthUiObj = &health;
    p.healthUiObjShadow = &healthShadow;
    p.hungerUiObj = &hunger;
    p.hungerUiObjShadow = &hungerShadow;
    p.thirstUiObj = &thirst;
    p.thirstUiObjShadow = &thirstShadow;
    p.HealthIMG = &bar;
    p.painFadeObj = &pain;
    p.levelLoadFadeObj = &fade;
    p.crosshairUiObj = &crosshair;
    p.hitmarkerUiObj = &hitmarker;
    p.RevivalObj = &revival;
    p.canvasObj = &hud;
    p.aimingReticle = "reticle";
    p.hitmarkerReticle = "hitmarker";
    p.pickupReticle = "hand";
    p.swapReticle = "swap";
    p.noPickupReticle = "no-pickup";
    p.painLittle = {"pain-little", 0.4f};
    p.painBig = {"pain-big", 0.6f};
    p.painDrown = {"pain-drown", 0.6f};
    p.die = {"die", 1.2f};
    p.dieDrown = {"die-drown", 1.2f};
    p.hitMarker = {"hit-marker", 0.1f};
    p.enterBulletTimeFx = {"slowmo-in", 0.6f};
    p.exitBulletTimeFx = {"slowmo-out", 0.6f};

    SceneObject& gm = s.createObject("GameManager");
    gm.tag = "GameManger";
    RangeMission& mission = gm.addComponent<RangeMission>();
    mission.HealthBtn = &healthBtn;
    mission.UiCanvas = &hud;
    mission.Revive_Panel = &revivePanel;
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
    mate.tag = "Friendly";
    s.createObject("companion", &mate);

    // A shotgun on a rack within reach to the right, a first-aid kit and the pit behind.
    SceneObject& rack = block(s, "ShotgunRack", {1.5f, 1.8f, 0}, {0.5f, 0.5f, 0.5f}, {0.4f, 0.3f, 0.2f, 1});
    rack.tag = "Usable";
    ItemPickup& gun = rack.addComponent<ItemPickup>();
    gun.pickupType = PickupType::Weapon;
    gun.weaponNumber = RangeLayout::kShotgunSlot;
    gun.pickupIcon = "shotgun-icon";
    SceneObject& kit =
        block(s, "Medkit", {0, 1, RangeLayout::kMedkitZ}, {2, 2, 0.4f}, {1, 1, 1, 1}, nullptr, true);
    kit.tag = "Usable";
    kit.addComponent<ItemPickup>().pickupType = PickupType::Health;
    SceneObject& pit =
        block(s, "Pit", {0, 1, RangeLayout::kPitZ}, {6, 2, 1}, {0.1f, 0.1f, 0.1f, 1}, nullptr, true);
    pit.tag = "Death";
}

}  // namespace fo::content
