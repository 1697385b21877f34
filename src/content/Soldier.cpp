#include "content/Soldier.h"

#include <string>

#include "content/Widgets.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneObject.h"
#include "platform/kit/ScreenFade.h"
#include "platform/kit/VitalReadout.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player/FPSPlayer.h"
#include "player/InputControl.h"

namespace fo::content {
namespace {

SceneObject& readout(Scene& s, const std::string& name, SceneObject& hud, Vec3 at) {
    SceneObject& o = s.createObject(name, &hud);
    o.addComponent<RectTransform>().setAnchoredPosition(at);
    o.addComponent<VitalReadout>().label = &o.addComponent<Text>("0");
    return o;
}

SceneObject& image(Scene& s, const std::string& name, SceneObject& hud, Color color) {
    SceneObject& o = s.createObject(name, &hud);
    o.addComponent<RectTransform>();
    o.addComponent<Image>(name).color = color;
    return o;
}

}  // namespace

SoldierHud buildSoldierHud(Scene& s, SceneObject& canvas) {
    SoldierHud h;
    h.canvas = &canvas;
    h.health = &readout(s, "Health", canvas, {-300, 200, 0});
    h.healthShadow = &readout(s, "HealthShadow", canvas, {-298, 198, 0});
    h.hunger = &readout(s, "Hunger", canvas, {-300, 170, 0});
    h.hungerShadow = &readout(s, "HungerShadow", canvas, {-298, 168, 0});
    h.thirst = &readout(s, "Thirst", canvas, {-300, 140, 0});
    h.thirstShadow = &readout(s, "ThirstShadow", canvas, {-298, 138, 0});
    h.bar = &image(s, "HealthBar", canvas, {0.2f, 0.8f, 0.2f, 1});
    h.pain = &image(s, "PainFade", canvas, {0.7f, 0, 0, 0.35f});
    h.pain->addComponent<ScreenFade>();
    h.fade = &image(s, "LevelFade", canvas, {0, 0, 0, 0});
    h.fade->addComponent<ScreenFade>();
    h.crosshair = &image(s, "Crosshair", canvas, {1, 1, 1, 0.8f});
    h.hitmarker = &image(s, "Hitmarker", canvas, {1, 1, 1, 1});
    h.revival = &s.createObject("Revival", &canvas);
    image(s, "RevivalFill", *h.revival, {1, 1, 1, 1});
    h.revival->setActive(false);
    for (SceneObject* drawnOnly : {h.bar, h.pain, h.fade, h.crosshair, h.hitmarker, h.revival})
        passPointerThrough(*drawnOnly);
    return h;
}

FPSPlayer& addSoldier(PlayerRig& rig, const SoldierHud& hud) {
    rig.player->addComponent<AudioSource>().playOnAwake = false;
    rig.player->addComponent<AudioSource>().playOnAwake = false;
    rig.player->addComponent<InputControl>();
    FPSPlayer& p = rig.player->addComponent<FPSPlayer>();
    p.healthUiObj = hud.health;
    p.healthUiObjShadow = hud.healthShadow;
    p.hungerUiObj = hud.hunger;
    p.hungerUiObjShadow = hud.hungerShadow;
    p.thirstUiObj = hud.thirst;
    p.thirstUiObjShadow = hud.thirstShadow;
    p.HealthIMG = hud.bar;
    p.painFadeObj = hud.pain;
    p.levelLoadFadeObj = hud.fade;
    p.crosshairUiObj = hud.crosshair;
    p.hitmarkerUiObj = hud.hitmarker;
    p.RevivalObj = hud.revival;
    p.canvasObj = hud.canvas;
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
    return p;
}

}  // namespace fo::content
