/*
 * Fills a scene the caller owns with a playable fight around the origin. The ground and cover come
 * first, then the HUD, then the player rig, whose player component is pointed at the HUD objects
 * just made, so the HUD has to exist before it. Riflemen are added last, and separately, so a
 * caller can take the ground alone and place its own. Everything stands on the plane y = 0.
 */
#include "BusyLevel.h"

#include <cmath>
#include <string>

#include "platform/core/SceneObject.h"
#include "platform/core/Shape.h"
#include "platform/kit/DamageReceiver.h"
#include "platform/kit/EnemyHealth.h"
#include "platform/kit/HitZone.h"
#include "platform/kit/NpcBrain.h"
#include "platform/kit/PlayerRig.h"
#include "platform/kit/ScreenFade.h"
#include "platform/kit/VitalReadout.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/Collider.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player/FPSPlayer.h"
#include "player/InputControl.h"

namespace fo::bench {

// The collider and the visible shape get the same size, so what is seen is what is hit. The
// position is local: under a parent, it is an offset from that parent.
SceneObject& block(Scene& s, const std::string& name, Vec3 at, Vec3 size, SceneObject* parent) {
    SceneObject& o = s.createObject(name, parent);
    o.transform().setLocalPosition(at);
    o.addComponent<BoxCollider>(size);
    o.addComponent<Shape>(Shape::Kind::Box, size, Color{0.5f, 0.5f, 0.5f, 1});
    return o;
}

namespace {

SceneObject& readout(Scene& s, const std::string& name, SceneObject& hud, Vec3 at) {
    SceneObject& o = s.createObject(name, &hud);
    o.addComponent<RectTransform>().setAnchoredPosition(at);
    // The readout and the text it writes to sit on the same object, so the label lives as long as
    // its readout.
    o.addComponent<VitalReadout>().label = &o.addComponent<Text>("0");
    return o;
}

SceneObject& image(Scene& s, const std::string& name, SceneObject& hud) {
    SceneObject& o = s.createObject(name, &hud);
    o.addComponent<RectTransform>();
    o.addComponent<Image>(name);
    return o;
}

}  // namespace

// A rifleman: chest and head zones over a receiver with the level's health, walking on its agent.
void enemy(Scene& s, int i, Vec3 at) {
    SceneObject& root = s.createObject("Enemy" + std::to_string(i));
    root.tag = "Enemy";
    // The root stands at foot level, and the zones below are offsets from it. The chest spans
    // heights 0.65 to 1.55 and the head 1.55 to 1.95, so they meet without overlapping.
    root.transform().setPosition(at);
    root.addComponent<DamageReceiver>().bodyRemoveDelay = 3;
    root.addComponent<EnemyHealth>();
    root.addComponent<NavAgent>().speed = 3;
    NpcBrain& brain = root.addComponent<NpcBrain>();
    brain.engages = true;
    brain.needsTargetMarker = false;
    brain.eyeHeight = 1.5f;
    // Of the first 27 enemies of buildBusyLevel, only the ring at radius 8 starts within this
    // distance of the origin; those at 17 and 26 have to close in.
    brain.attackRange = 12;
    brain.fireInterval = 1.2f;
    SceneObject& chest = block(s, "Chest", {0, 1.1f, 0}, {0.6f, 0.9f, 0.3f}, &root);
    chest.tag = "Flesh";
    chest.addComponent<HitZone>();
    SceneObject& head = block(s, "Head", {0, 1.75f, 0}, {0.35f, 0.4f, 0.3f}, &root);
    head.tag = "HitBox";
    head.addComponent<HitZone>().damageMultiplier = 2;
}

// A level's ground, cover, HUD and player rig, with no enemies yet.
void buildBusyLevelGround(Scene& s) {
    // One unit thick and centred half a unit down, which puts its top at y = 0, where the enemies
    // and the cover stand.
    block(s, "Ground", {0, -0.5f, 0}, {200, 1, 200});
    // Cover: a ring of crates and walls, some in the enemies' line of sight.
    for (int i = 0; i < 12; ++i) {
        // 0.5236 radians is 30 degrees, so twelve pieces close the circle. The boxes are not
        // turned: piece 3, at about (0, 1, 18), shows the centre its broad side, while piece 0, at
        // (18, 1, 0), shows its narrow end.
        const float a = static_cast<float>(i) * 0.5236f;
        block(s, "Cover" + std::to_string(i), {std::cos(a) * 18, 1, std::sin(a) * 18}, {3, 2, 0.6f});
    }

    SceneObject& hud = s.createObject("HUD");
    hud.addComponent<Canvas>();
    SceneObject& health = readout(s, "Health", hud, {-300, 200, 0});
    // Each shadow repeats its readout two units to the side and two down, so moving one means
    // moving both.
    SceneObject& healthShadow = readout(s, "HealthShadow", hud, {-298, 198, 0});
    SceneObject& hunger = readout(s, "Hunger", hud, {-300, 170, 0});
    SceneObject& hungerShadow = readout(s, "HungerShadow", hud, {-298, 168, 0});
    SceneObject& thirst = readout(s, "Thirst", hud, {-300, 140, 0});
    SceneObject& thirstShadow = readout(s, "ThirstShadow", hud, {-298, 138, 0});
    SceneObject& bar = image(s, "HealthBar", hud);
    SceneObject& pain = image(s, "PainFade", hud);
    pain.addComponent<ScreenFade>();
    SceneObject& fade = image(s, "LevelFade", hud);
    fade.addComponent<ScreenFade>();
    SceneObject& crosshair = image(s, "Crosshair", hud);
    SceneObject& hitmarker = image(s, "Hitmarker", hud);
    SceneObject& revival = s.createObject("Revival", &hud);
    // Parented to Revival and not to the HUD directly, so the fill belongs to the object that
    // starts switched off.
    image(s, "RevivalFill", revival);
    revival.setActive(false);
    // The kill counter and the objective arrow pulse all level long.
    for (const char* name : {"KillCounter", "ObjectiveArrow"}) {
        SceneObject& o = image(s, name, hud);
        auto& t = o.addComponent<TweenAnimation>();
        t.id = "pulse";
        t.type = TweenAnimation::Type::scale;
        t.amount = {1.2f, 1.2f, 1};
        t.time = 0.8f;
        t.loopType = LoopType::pingPong;
    }

    PlayerRig rig = buildPlayerRig(s, {0, 0, 0});
    rig.addWeapon("Rifle", 2);
    rig.addWeapon("Sniper", 5, false);
    rig.player->addComponent<InputControl>();
    FPSPlayer& p = rig.player->addComponent<FPSPlayer>();
    p.invulnerable = true;  // the fight goes on for as long as the benchmark runs
    // These are addresses of objects in the same scene, so the HUD objects must not be destroyed
    // while the player still uses them.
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
    p.painLittle = {"pain-little", 0.4f};
    p.painBig = {"pain-big", 0.6f};
}

void buildBusyLevel(Scene& s, int enemies) {
    buildBusyLevelGround(s);
    // Three rings of enemies: near ones shooting, the rest closing in, some behind cover. Past the
    // level's 27, each further 27 stand a little farther out.
    for (int i = 0; i < enemies; ++i) {
        // 2.3271 radians is 133.3 degrees, and 27 such steps make ten whole turns. The first 27
        // enemies therefore all get different bearings, nine to a ring and 40 degrees apart, and
        // enemy 27 comes back to the bearing of enemy 0.
        const float a = static_cast<float>(i) * 2.3271f;
        const float r =
            8.f + static_cast<float>(i % 3) * 9.f + static_cast<float>(i / kBusiestLevelEnemies) * 2.f;
        enemy(s, i, {std::cos(a) * r, 0, std::sin(a) * r});
    }
}

}  // namespace fo::bench
