#include <memory>
#include <string>
#include <vector>

#include "content/Enemies.h"
#include "content/GameplayParts.h"
#include "content/GameplayScene.h"
#include "content/Widgets.h"
#include "effects/DestroyItt.h"
#include "effects/StatementBackdrop.h"
#include "effects/Typing.h"
#include "menus/GunSelectionScript.h"
#include "menus/GunSelectionScript1.h"
#include "menus/LevelSelectionScript.h"
#include "mission/Complete.h"
#include "mission/GameControllerMap.h"
#include "mission/GameManager.h"
#include "mission/LevelFailed.h"
#include "mission/Pause.h"
#include "mission/TimeController.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Shape.h"
#include "platform/kit/AiTargetMarker.h"
#include "platform/kit/ItemPickup.h"
#include "platform/kit/NpcBrain.h"
#include "platform/kit/NpcRoster.h"
#include "platform/kit/ScreenFade.h"
#include "platform/kit/VitalReadout.h"
#include "platform/kit/WeaponInventory.h"
#include "platform/kit/WeaponState.h"
#include "platform/path/WaypointPath.h"
#include "platform/physics/Collider.h"
#include "platform/render/Particles.h"
#include "platform/render/Render.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "player/AutoShooting.h"
#include "player/FPSPlayer.h"
#include "player/InputControl.h"
#include "player/SelectedWeapons.h"
#include "state/Keys.h"

namespace fo::content::gameplay {

// ---- the heads-up display and the player ---------------------------------------------------

// The looping typing sound a typewriter label switches on while it types.
void typingSound(SceneObject& label) {
    AudioSource& typing = label.addComponent<AudioSource>();
    typing.clip = {"typing", 0.25f};
    typing.loop = true;
    typing.setEnabled(false);
}

namespace {

// The colour of a button over the play: the usual, with the world showing through.
constexpr Color kSeeThrough{kButtonColor.r, kButtonColor.g, kButtonColor.b, 0.7f};

// The player's readouts, the kill counter, the clock, the mission statement, the taunt and the
// reload ring.
void buildReadouts(Scene& s, SceneObject& gameplay, FPSPlayer& p, Hud& h) {
    // Each readout over its dark shadow, a little down and to the right.
    const Color shadow{0, 0, 0, 0.6f};
    p.healthUiObjShadow = &readout(s, "HealthShadow", gameplay, {-558, 318, 0}, shadow);
    p.healthUiObj = &readout(s, "Health", gameplay, {-560, 320, 0});
    p.hungerUiObjShadow = &readout(s, "HungerShadow", gameplay, {-558, 283, 0}, shadow);
    p.hungerUiObj = &readout(s, "Hunger", gameplay, {-560, 285, 0});
    p.thirstUiObjShadow = &readout(s, "ThirstShadow", gameplay, {-558, 248, 0}, shadow);
    p.thirstUiObj = &readout(s, "Thirst", gameplay, {-560, 250, 0});
    // Empty, like the blank readouts, until the soldier shows his vitals (not during a story intro).
    Image& bar =
        image(s, "HealthBar", gameplay, "health_bar", {-440, 320, 0}, {200, 18}, {0.2f, 0.8f, 0.2f, 1});
    bar.setFillAmount(0);
    p.HealthIMG = &bar.object();
    image(s, "CounterIcon", gameplay, "skull_icon", {470, 320, 0}, {40, 40});
    h.counter = &label(s, "EnemyCounter", gameplay, "0 / 0", {560, 320, 0}, 30, {140, 44});
    TweenAnimation& grow = tween(h.counter->object(), "scale", TweenAnimation::Type::punchScale, 0.5f);
    grow.amount = {0.4f, 0.4f, 0};
    TweenAnimation& green = tween(h.counter->object(), "togreen", TweenAnimation::Type::color, 0.6f);
    green.color = {0.2f, 1, 0.3f, 1};
    // Survival runs without a clock, so it shows no clock icon either.
    image(s, "ClockIcon", gameplay, "clock_icon", {-60, 320, 0}, {36, 36})
        .object()
        .setActive(!LevelSelectionScript::SurvivalMode);
    h.clock = &label(s, "TimeCounter", gameplay, "", {30, 320, 0}, 30, {140, 44});
    TweenAnimation& pulse = h.clock->object().addComponent<TweenAnimation>();
    pulse.id = "pulse";
    pulse.type = TweenAnimation::Type::scale;
    pulse.amount = {1.25f, 1.25f, 1.25f};
    pulse.time = 0.5f;
    pulse.loopType = LoopType::pingPong;
    pulse.ignoreTimeScale = true;
    pulse.setEnabled(false);

    // The statement runs to the right of the first-aid, Guns, Auto and Brief buttons, under the clock.
    SceneObject& statementPanel = widget(s, "StatementPanel", &gameplay, {225, 190, 0}, {660, 84});
    Image& backdrop = statementPanel.addComponent<Image>("statement_panel");
    backdrop.color = {0, 0, 0, 0.5f};
    h.statement = &label(s, "MissionStatement", statementPanel, " ", {0, 0, 0}, 24, {640, 80});
    h.statement->object().addComponent<Typing>();
    typingSound(h.statement->object());
    StatementBackdrop& shown = statementPanel.addComponent<StatementBackdrop>();
    shown.backdrop = &backdrop;
    shown.label = h.statement;
    // The taunt (and a pick-up's icon) small beside the kill counter, well clear of the aim.
    h.taunt = &image(s, "MockingImage", gameplay, "", {412, 320, 0}, {44, 44}, {1, 1, 1, 0});
    h.reloadBack = &image(s, "ReloadBackground", gameplay, "reload_ring_back", {0, -80, 0}, {80, 80});
    h.reloadFore = &image(s, "ReloadForeground", gameplay, "reload_ring", {0, -80, 0}, {80, 80});
    h.reloadBack->object().setActive(false);
    h.reloadFore->object().setActive(false);
    // What a supply gave, for a moment under the reload ring.
    Text& taken = label(s, "PickupLine", gameplay, "", {0, -150, 0}, 26, {420, 40});
    taken.color = {1, 0.92f, 0.55f, 1};
    taken.object().setActive(false);
    p.pickupLine = &taken;
}

// The crosshair, the hit marker, the pain flash and the revival countdown over the view.
void buildPlayerOverlays(Scene& s, SceneObject& canvas, SceneObject& gameplay, FPSPlayer& p) {
    p.crosshairUiObj =
        &image(s, "Crosshair", gameplay, "crosshair", {0, 0, 0}, {48, 48}, {1, 1, 1, 0.8f}).object();
    p.hitmarkerUiObj = &image(s, "Hitmarker", gameplay, "hitmarker", {0, 0, 0}, {48, 48}).object();
    SceneObject& pain = stretched(s, "PainFade", &canvas);
    pain.addComponent<Image>("pain").color = {0.7f, 0, 0, 0.35f};
    pain.addComponent<ScreenFade>();
    pain.setActive(false);  // a hit flashes it; not shown while a story intro has the view
    p.painFadeObj = &pain;
    SceneObject& revival = widget(s, "RevivalCountdown", &canvas, {0, 0, 0}, {160, 160});
    image(s, "RevivalFill", revival, "revival_ring", {0, 0, 0}, {160, 160});
    revival.setActive(false);
    p.RevivalObj = &revival;
    // Readouts, the crosshair and the full-screen flashes never stand between the player and the
    // view or a control.
    passPointerThrough(gameplay);
    passPointerThrough(pain);
    passPointerThrough(revival);
}

void buildPlayButtons(Scene& s, SceneObject& canvas, FPSPlayer& p, Hud& h) {
    // Buttons beside the play: first aid, weapons, auto-fire, pause.
    SceneObject& control = stretched(s, "gamecontrol", &canvas);
    h.gamecontrol = &control;
    // Every control lets the world show through it.
    Button& aid = roundControl(s, "HealthBtn", control, "+", "health_icon", {-560, 180, 0}, {80, 80},
                               {0.8f, 0.2f, 0.2f, 0.7f});
    aid.bind(p, "AddHealthToPlayer");
    h.healthBtn = &aid.object();
    h.weaponsBtn =
        &roundControl(s, "WeaponsBtn", control, "Guns", "gun_icon", {-460, 180, 0}, {90, 80}, kSeeThrough)
             .object();
    h.missionBtn =
        &roundControl(s, "MissionBtn", control, "Brief", "brief_icon", {-260, 180, 0}, {90, 80}, kSeeThrough)
             .object();
    // The grenade icon is the throw button; the grenades left show on it.
    InputControl& input = *p.getComponent<InputControl>();
    Button& grenade = roundControl(s, "Grenadeimage", control, "0", "grenade_icon", {560, 60, 0}, {80, 80},
                                   {0.3f, 0.4f, 0.25f, 0.6f});
    grenade.bindDown(input, "grenadeDown");
    grenade.bindUp(input, "grenadeUp");
    h.grenadeImage = &grenade.object();
    h.grenadeCount = grenade.object().transform().find("Label")->object().getComponent<Text>();
    h.grenadeImage->setActive(false);
    SceneObject& autoSwitch = widget(s, "AutoFire", &control, {-360, 180, 0}, {90, 80});
    AutoShooting& sw = autoSwitch.addComponent<AutoShooting>();
    Button& on = roundControl(s, "AutoOn", autoSwitch, "Auto", "auto_icon", {0, 0, 0}, {90, 80},
                              {0.2f, 0.7f, 0.3f, 0.7f});
    Button& off = roundControl(s, "AutoOff", autoSwitch, "Manual", "auto_icon", {0, 0, 0}, {90, 80},
                               {0.7f, 0.2f, 0.2f, 0.7f});
    on.bind(sw, "AutoShootingOff");
    off.bind(sw, "AutoShootingOn");
    sw.GreenButton = &on.object();
    sw.RedButton = &off.object();
    h.pausedbt =
        &roundControl(s, "pausedbt", canvas, "||", "pause_icon", {600, 250, 0}, {70, 70}, kSeeThrough)
             .object();
}

void buildTouchControls(Scene& s, SceneObject& canvas, FPSPlayer& p, Hud& h) {
    // The on-screen controls: a direction pad, fire, jump, sprint and reload.
    InputControl& in = *p.getComponent<InputControl>();
    SceneObject& pad = stretched(s, "InputPaneL", &canvas);
    h.input = &pad;
    SceneObject& stick = widget(s, "Joystick", &pad, {-480, -220, 0}, {260, 260});
    stick.addComponent<Image>("joystick_base").color = {1, 1, 1, 0.15f};
    h.joystick = &stick;
    struct Arrow {
        const char* name;
        const char* icon;
        Vec3 at;
        const char* down;
        const char* up;
    };
    const Arrow arrows[] = {{"Forward", "arrow_up", {0, 80, 0}, "ForwardPointerDown", "ForwardPointerUp"},
                            {"Back", "arrow_down", {0, -80, 0}, "BackWardPointerDown", "BackWardPointerUp"},
                            {"Left", "arrow_left", {-80, 0, 0}, "LeftPointerDown", "LeftPointerUp"},
                            {"Right", "arrow_right", {80, 0, 0}, "RightPointerDown", "RightPointerUp"}};
    for (const Arrow& a : arrows) {
        Button& b =
            roundControl(s, std::string(a.name) + "Arrow", stick, "", a.icon, a.at, {70, 70}, kControlColor);
        b.bindDown(in, a.down);
        b.bindUp(in, a.up);
    }
    Button& fire = roundControl(s, "FireBtn", pad, "Fire", "fire_icon", {520, -200, 0}, {130, 130},
                                {0.9f, 0.3f, 0.2f, 0.45f});
    fire.bindDown(in, "fireDown");
    fire.bindUp(in, "fireUp");
    Button& jump =
        roundControl(s, "JumpBtn", pad, "Jump", "jump_icon", {380, -270, 0}, {90, 90}, kControlColor);
    jump.bindDown(in, "jumppressdown");
    Button& run = roundControl(s, "RunBtn", pad, "Run", "run_icon", {380, -150, 0}, {90, 90}, kControlColor);
    run.bindDown(in, "sprintDown");
    run.bindUp(in, "sprintUp");
    h.runBtn = &run.object();
    Button& reload =
        roundControl(s, "ReloadBtn", pad, "Reload", "reload_icon", {560, -40, 0}, {80, 80}, kControlColor);
    reload.bindDown(in, "reLoad");
}

}  // namespace

Hud buildHud(Scene& s, FPSPlayer& p) {
    Hud h;
    SceneObject& canvas = s.createObject("UiCanvas");
    canvas.addComponent<Canvas>();
    canvas.addComponent<RectTransform>().sizeDelta = {1280, 720};
    h.canvas = &canvas;

    SceneObject& gameplay = stretched(s, "gameplay", &canvas);
    h.gameplay = &gameplay;
    buildReadouts(s, gameplay, p, h);
    buildPlayerOverlays(s, canvas, gameplay, p);
    buildPlayButtons(s, canvas, p, h);
    buildTouchControls(s, canvas, p, h);
    buildCombatHud(s, h, p);
    return h;
}

// A shop weapon as its catalogue row describes it.
void armShopWeapon(WeaponState& w, const catalogue::ShopWeapon& row) {
    w.damage = row.damage;
    w.fireRate = row.fireInterval;
    w.bulletsPerClip = w.bulletsLeft = w.bulletsToReload = row.magazine;
    w.ammo = row.reserve;
    w.maxAmmo = std::max(w.maxAmmo, row.reserve);
    w.zoomFov = row.zoomFov;
    w.fireSound = {row.shotSound, 0.4f};
    w.reloadSound = {std::string(row.object) + " reload", 1.2f};
    w.emptySound = {"empty click", 0.1f};
}

PlayerRig buildPlayer(Scene& s) {
    PlayerRig rig = buildPlayerRig(s, kPlayerStarts[0]);
    // The shop's weapons in their slots, the ones bought owned.
    for (int k = 0; k < kShopWeapons; ++k) {
        const catalogue::ShopWeapon& row = catalogue::kShopWeapons[static_cast<size_t>(k)];
        armShopWeapon(rig.addWeapon(row.object, catalogue::slotOf(k), !row.key || row.key->get() == 1), row);
    }
    rig.player->addComponent<AudioSource>().playOnAwake = false;
    rig.player->addComponent<AudioSource>().playOnAwake = false;
    // The camera's own source: banners and other interface sounds of the mission play on it.
    AudioSource& ears = rig.camera->addComponent<AudioSource>();
    ears.playOnAwake = false;
    ears.spatialBlend = 0;
    rig.player->addComponent<InputControl>();
    FPSPlayer& p = rig.player->addComponent<FPSPlayer>();
    p.showHelpText = false;
    p.aimingReticle = "reticle";
    p.hitmarkerReticle = "hitmarker";
    p.pickupReticle = "hand";
    p.swapReticle = "swap";
    p.noPickupReticle = "no-pickup";
    // Sparks where a blocked blow meets the guard.
    SceneObject& guard = s.createObject("BlockSparks");
    ParticleSystem& sparks = s.createObject("Sparks", &guard).addComponent<ParticleSystem>();
    sparks.emissionRate = 12;
    sparks.maxParticles = 24;
    sparks.lifetime = 0.3f;
    sparks.speed = 3;
    sparks.spread = 0.8f;
    sparks.startSize = 0.04f;
    sparks.endSize = 0.02f;
    sparks.startColor = {1, 0.9f, 0.5f, 1};
    sparks.endColor = {1, 0.5f, 0.1f, 0};
    sparks.glow = true;
    sparks.stretch = 0.02f;
    p.blockParticles = &guard;
    p.painLittle = {"pain little", 0.4f};
    p.painBig = {"pain big", 0.6f};
    p.painDrown = {"pain drown", 0.6f};
    p.die = {"die", 1.2f};
    p.dieDrown = {"die drown", 1.2f};
    p.hitMarker = {"hit marker", 0.1f};
    p.enterBulletTimeFx = {"slowmo in", 0.6f};
    p.exitBulletTimeFx = {"slowmo out", 0.6f};
    // The enemies of normal levels aim at what this marker marks, once the mission switches it on.
    rig.camera->addComponent<AiTargetMarker>().setEnabled(false);
    return rig;
}

}  // namespace fo::content::gameplay
