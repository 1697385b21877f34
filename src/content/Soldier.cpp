/*
 * Builds the soldier's interface and attaches the player's components to a rig, in two steps.
 * buildSoldierHud creates the readouts and overlays and returns pointers to them; addSoldier
 * copies those pointers into FPSPlayer, together with its reticle names and sounds. The interface
 * therefore has to be built first and has to stay alive as long as the player uses it.
 */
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

// A readout in the top left corner, over its shadow a little down and to the right.
SceneObject& readout(Scene& s, const std::string& name, SceneObject& hud, Vec3 at, Color color) {
    // The text shows "0" until it is given a value. The VitalReadout sits on the same object as
    // the text it refers to, so the two live and die together.
    Text& t = label(s, name, hud, "0", at, 26, {120, 36});
    t.color = color;
    t.object().addComponent<VitalReadout>().label = &t;
    return t.object();
}

// One name serves both the object and its image, so renaming the object also changes which image
// is asked for.
SceneObject& overlay(Scene& s, const std::string& name, SceneObject& hud, Color color) {
    SceneObject& o = stretched(s, name, &hud);
    o.addComponent<Image>(name).color = color;
    return o;
}

}  // namespace

SoldierHud buildSoldierHud(Scene& s, SceneObject& canvas) {
    SoldierHud h;
    h.canvas = &canvas;
    // A canvas that already has a RectTransform keeps its own size. The offsets below suit 1280 by
    // 720 measured from the centre: x = -560 lies 80 in from the left edge.
    if (!canvas.getComponent<RectTransform>()) canvas.addComponent<RectTransform>().sizeDelta = {1280, 720};
    const Color shadow{0, 0, 0, 0.6f};
    const Color white{1, 1, 1, 1};
    // Each shadow is created before its readout, 2 to the right and 2 down, so that the bright
    // text lies on top. Moving a readout means moving its shadow by the same amount.
    h.healthShadow = &readout(s, "HealthShadow", canvas, {-558, 318, 0}, shadow);
    h.health = &readout(s, "Health", canvas, {-560, 320, 0}, white);
    h.hungerShadow = &readout(s, "HungerShadow", canvas, {-558, 278, 0}, shadow);
    h.hunger = &readout(s, "Hunger", canvas, {-560, 280, 0}, white);
    h.thirstShadow = &readout(s, "ThirstShadow", canvas, {-558, 238, 0}, shadow);
    h.thirst = &readout(s, "Thirst", canvas, {-560, 240, 0}, white);
    h.bar = &image(s, "HealthBar", canvas, "health_bar", {-440, 320, 0}, {200, 18}, {0.2f, 0.8f, 0.2f, 1})
                 .object();
    h.pain = &overlay(s, "PainFade", canvas, {0.7f, 0, 0, 0.35f});
    h.pain->addComponent<ScreenFade>();
    // Starts as fully transparent black, so it covers the screen without being seen, unlike the
    // pain overlay with its alpha of 0.35.
    h.fade = &overlay(s, "LevelFade", canvas, {0, 0, 0, 0});
    h.fade->addComponent<ScreenFade>();
    h.crosshair = &image(s, "Crosshair", canvas, "crosshair", {0, 0, 0}, {48, 48}, {1, 1, 1, 0.8f}).object();
    h.hitmarker = &image(s, "Hitmarker", canvas, "hitmarker", {0, 0, 0}, {48, 48}).object();
    h.revival = &widget(s, "Revival", &canvas, {0, 0, 0}, {160, 160});
    image(s, "RevivalFill", *h.revival, "revival_ring", {0, 0, 0}, {160, 160});
    // Switching off the parent hides the ring inside it too, so one call shows or hides the whole
    // sign.
    h.revival->setActive(false);
    // These are only for show. The pain and fade overlays fill the screen, and without this they
    // could take presses meant for the buttons.
    for (SceneObject* drawnOnly : {h.bar, h.pain, h.fade, h.crosshair, h.hitmarker, h.revival})
        passPointerThrough(*drawnOnly);
    return h;
}

FPSPlayer& addSoldier(PlayerRig& rig, const SoldierHud& hud) {
    // Two separate sources go on the same object, so two sounds can be controlled independently.
    // Neither starts by itself.
    rig.player->addComponent<AudioSource>().playOnAwake = false;
    rig.player->addComponent<AudioSource>().playOnAwake = false;
    rig.player->addComponent<InputControl>();
    // The player component is added after the audio sources and the input control, so they are
    // already on the object when it arrives.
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
