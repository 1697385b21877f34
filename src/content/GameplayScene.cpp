/*
 * Assembles the gameplay scene in one pass: world first, then the player and the heads-up display,
 * then the mission controller with its panels, then the level spawner, clock, optional story
 * content and companions. The order matters, because later steps take pointers that earlier ones
 * produced. A local Gameplay record carries the shared pointers from step to step, while the
 * world, display and panel structs hand over the rest. Much of what is built starts inactive and
 * is passed to the GameManager or the spawner through their fields.
 */
#include "content/GameplayScene.h"

#include <memory>
#include <string>
#include <vector>

#include "content/Enemies.h"
#include "content/GameplayParts.h"
#include "content/Widgets.h"
#include "effects/DestroyItt.h"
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
#include "platform/kit/GrenadeThrower.h"
#include "platform/kit/ItemPickup.h"
#include "platform/kit/NpcBrain.h"
#include "platform/kit/NpcRoster.h"
#include "platform/kit/ScreenFade.h"
#include "platform/kit/VitalReadout.h"
#include "platform/kit/WeaponInventory.h"
#include "platform/kit/WeaponState.h"
#include "platform/path/WaypointPath.h"
#include "platform/physics/Collider.h"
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
#include "state/Tags.h"

namespace fo::content {

namespace gameplay {

// ---- normal levels -------------------------------------------------------------------------

// The spawner with one environment per map, the victory camera and the kill feedback.
SceneObject& buildLevelMode(Scene& s, GameManager& gm, const std::vector<SceneObject*>& maps,
                            const Hud& hud) {
    // The whole branch starts inactive, so the spawner, victory camera and enemy templates below
    // it stay dormant until this object is switched on. The caller stores it in the GameManager's
    // NormalLevelObj.
    SceneObject& level = s.createObject("NormalLevel");
    level.setActive(false);

    SceneObject& templates = s.createObject("EnemyTemplates", &level);
    // Unlike the enemy templates, this holder sits outside the level branch. Only the holder is
    // switched off; the burst keeps its own active flag, so it is hidden here by its parent alone.
    SceneObject& effects = s.createObject("EffectTemplates");
    effects.setActive(false);
    SceneObject& burst = s.createObject("KillBurst", &effects);
    burst.transform().setLocalPosition({0, 2, -38});
    burst.addComponent<Shape>(Shape::Kind::Sphere, Vec3{0.6f, 0.6f, 0.6f}, Color{0.9f, 0.2f, 0.1f, 0.8f});
    burst.addComponent<DestroyItt>().time = 1.5f;
    tauntOnKill(burst, gm);

    SceneObject& cam = s.createObject("VictoryCamera", &level);
    cam.transform().setPosition({0, 25, -60});
    cam.transform().setRotation(Quat::euler({20, 0, 0}));
    // Camera and orbit animator are disabled separately from the object, so activating the level
    // does not by itself bring this view into play beside the player's camera.
    cam.addComponent<Camera>().setEnabled(false);
    Animator& orbit = cam.addComponent<Animator>();
    orbit.addState("Orbit", 7, true);
    orbit.setEnabled(false);

    SceneObject& spawner = s.createObject("GameControllerMap", &level);
    GameControllerMap& m = spawner.addComponent<GameControllerMap>();
    m.EnemyAnimation = &burst;
    m.AnimCamera = &cam;
    m.EnemyCounter = hud.counter;
    // Read from the controller, so buildMissionController must have filled gm.Fpsplayer before
    // this function runs.
    m.Player = gm.Fpsplayer;
    // Rows are map indices and columns are template slots. A kind may fill several slots: the
    // first map has two riflemen, a grenadier and a sniper, the third one rifleman, two snipers
    // and a grenadier. A new map needs its own row here.
    const EnemyKind kinds[kMaps][4] = {
        {EnemyKind::Rifleman, EnemyKind::Rifleman, EnemyKind::Grenadier, EnemyKind::Sniper},
        {EnemyKind::Rifleman, EnemyKind::Grenadier, EnemyKind::Rifleman, EnemyKind::Sniper},
        {EnemyKind::Rifleman, EnemyKind::Sniper, EnemyKind::Sniper, EnemyKind::Grenadier}};
    // Index e must mean the same map in kLooks, maps and kinds, and All_Environment is filled in
    // that same order. The maps vector therefore needs at least kMaps entries.
    for (int e = 0; e < kMaps; ++e) {
        Environment env;
        env.Name = kLooks[e].name;
        env.Map = maps[static_cast<size_t>(e)];
        // The results of findChild are used without a null test, so every map layout must contain
        // children named exactly PlayerPath and EnemyPath, each with a WaypointPath.
        env.Player_Path = maps[static_cast<size_t>(e)]->findChild("PlayerPath")->getComponent<WaypointPath>();
        env.Enemy_path = maps[static_cast<size_t>(e)]->findChild("EnemyPath")->getComponent<WaypointPath>();
        env.spawn_Distance = kSpawnDistance;
        for (int k = 0; k < 4; ++k) {
            // Each map gets its own four inactive templates, named by look and slot: slot 2 ends
            // in "Enemy2", whatever kind it holds.
            SceneObject& t =
                makeEnemy(s, std::string(kLooks[e].name) + "Enemy" + std::to_string(k),
                          {.kind = kinds[e][k], .position = {}, .active = false, .parent = &templates});
            t.getComponent<NpcBrain>()->needsTargetMarker = true;
            env.Enemies.push_back(&t);
        }
        m.All_Environment.push_back(std::move(env));
    }
    return level;
}

// The shared field under every map, each map's buildings and the ambience.
struct WorldParts {
    // These pointers are borrowed from the scene. The maps vector is indexed by map number.
    SceneObject* env = nullptr;
    std::vector<SceneObject*> maps;
    std::vector<Ref<SceneObject>> effects, ambience;
};

// The world: the shared field, each map's buildings (switched on by the mode), ambience.
WorldParts buildWorld(Gameplay& g, const MapLook& look) {
    Scene& s = *g.scene;
    WorldParts w;
    SceneObject& env = s.createObject("Environment");
    // Switched off before anything is added, so the ground, buildings, ambience and music are all
    // built under an inactive parent. The GameManager later receives this root as its env.
    env.setActive(false);
    g.world = &env;
    w.env = &env;
    ground(s, env, look);
    // All maps are built, not just the chosen one, because the normal-level spawner needs an
    // environment for each. g.layout singles out the current map for the other modes.
    for (int e = 0; e < kMaps; ++e) w.maps.push_back(&layout(s, env, e));
    g.layout = w.maps[static_cast<size_t>(g.mapIndex)];
    // The order here becomes the order of gm.Effect: Dust is 0, Haze 1 and ClearSky 2. Reordering
    // the names changes what an index selects.
    for (const char* name : {"Dust", "Haze", "ClearSky"}) {
        SceneObject& fx = s.createObject(name, &env);
        fx.transform().setLocalPosition({0, 10, 0});
        fx.setActive(false);
        w.effects.push_back(&fx);
    }
    for (const char* name : {"WindSound", "DistantGunfire"}) {
        SceneObject& o = s.createObject(name, &env);
        AudioSource& a = o.addComponent<AudioSource>();
        // The look's name leads the clip name, so each map has its own ambience: a look named "X"
        // gives "X WindSound" and "X DistantGunfire".
        a.clip = {std::string(look.name) + " " + name, 30};
        a.loop = true;
        w.ambience.push_back(&o);
    }
    // The mission's music under the battle.
    AudioSource& tune = s.createObject("MissionMusic", &env).addComponent<AudioSource>();
    // The music is marked as music and is not added to the ambience list, so it is not among the
    // controller's SoundObjects.
    tune.clip = {"battle_theme", 64};
    tune.loop = true;
    tune.music = true;
    buildPickups(s, env);
    return w;
}

// The mission controller on "GameManager", its panels and weapon screen, wired to the HUD and the
// player's rig.
Panels buildMissionController(Gameplay& g, const WorldParts& w, const Hud& hud, FPSPlayer& player,
                              SceneObject& fpsEffects) {
    Scene& s = *g.scene;
    SceneObject& env = *w.env;
    SceneObject& gmObj = s.createObject("GameManager");
    gmObj.tag = tags::kGameManger;
    gmObj.addComponent<AudioSource>().playOnAwake = false;
    GameManager& gm = gmObj.addComponent<GameManager>();
    // Published in the shared record at once, since buildGameplayScene reads g.gm after this
    // function returns.
    g.gm = &gm;
    Panels panels = buildPanels(s, gm, player);
    SceneObject& guns = buildWeaponScreen(s);
    Button* weaponsBtn = hud.weaponsBtn->getComponent<Button>();
    // Handlers are bound by name, so renaming one of these GameManager methods means changing the
    // string here as well.
    weaponsBtn->bind(gm, "OnGunSelection");
    hud.missionBtn->getComponent<Button>()->bind(gm, "showMissionDescription");
    Button* pauseBtn = hud.pausedbt->getComponent<Button>();
    // One press carries two bindings, with set_slidervalue registered ahead of OnPause.
    pauseBtn->bind(gm, "set_slidervalue");
    pauseBtn->bind(gm, "OnPause");

    gm.env = &env;
    gm.HealthBtn = hud.healthBtn;
    gm.Grenadeimage = hud.grenadeImage;
    // Parented to the camera so that it follows the view, and hidden at first. The controller and
    // the grenade thrower both hold this same object.
    SceneObject& hand = s.createObject("GrenadeHand", g.rig.camera);
    hand.transform().setLocalPosition({-0.3f, -0.3f, 0.6f});
    hand.addComponent<Shape>(Shape::Kind::Sphere, Vec3{0.12f, 0.12f, 0.12f}, Color{0.25f, 0.3f, 0.2f, 1});
    hand.setActive(false);
    gm.GrenadeHand = &hand;
    GrenadeThrower& grenades = g.rig.weapons->addComponent<GrenadeThrower>();
    grenades.count = 4;
    grenades.hand = &hand;
    grenades.icon = hud.grenadeImage;
    grenades.countLabel = hud.grenadeCount;
    grenades.throwSound = {"grenade throw", 0.4f};
    gm.Joystick = hud.joystick;
    gm.RunBtn = hud.runBtn;
    gm.UiCanvas = hud.canvas;
    gm.Sucesspanel = panels.success;
    gm.Failedpanel = panels.failure;
    gm.Timeuppanel = panels.timeUp;
    gm.Pausedpanel = panels.pause;
    gm.Missionpanel = panels.briefing;
    gm.Revive_Panel = panels.revive;
    gm.GunsCanvas = &guns;
    gm.InputPaneL = hud.input;
    gm.pausedbt = hud.pausedbt;
    gm.gameplay = hud.gameplay;
    gm.gamecontrol = hud.gamecontrol;
    gm.btsound = {"click", 0.15f};
    gm.FpsCamera = g.rig.camera;
    gm.Fpsplayer = g.rig.player;
    gm.Fpsweapon = g.rig.weapons;
    gm.FpsEffects = &fpsEffects;
    gm.TotalEnemyCount = hud.counter;
    gm.MissionStatement = hud.statement;
    gm.Effect = w.effects;
    // A second audio source on a child object, so stingers have a source of their own beside the
    // one on the controller's object.
    SceneObject& stingers = s.createObject("Stingers", &gmObj);
    AudioSource& stinger = stingers.addComponent<AudioSource>();
    stinger.playOnAwake = false;
    gm.Source = &stinger;
    gm.Explosion = {"explosion", 1.5f};
    gm.Victory = {"victory", 3};
    gm.Defeat = {"defeat", 3};
    gm.VictorySign = panels.victorySign;
    gm.DefeatSign = panels.defeatSign;
    gm.PickupHealth = {"pickup health", 0.6f};
    gm.Pickupbeep = {"pickup beep", 0.2f};
    gm.Slidder = panels.sensitivity;
    gm.Slidervalue = panels.sensitivityText;
    gm.MockingImage = hud.taunt;
    gm.ReloadBackgroud = hud.reloadBack;
    gm.Reloadforeground = hud.reloadFore;
    // Names count from 1 while the index counts from 0: i = 0 gives "taunt 1" and i = 27 gives
    // "taunt 28". The taunt sounds below use kTaunts too, which keeps the two sets the same size.
    for (int i = 0; i < kTaunts; ++i) gm.MockingSprite.push_back("taunt " + std::to_string(i + 1));
    gm.Health = "medkit_icon";
    gm.Gun = "gun_icon";
    gm.ReadySound = clips("ready", 3, 1.5f);
    gm.MissionCompleteSound = clips("mission complete", 2, 2);
    gm.MissionFailSound = clips("mission failed", 2, 2);
    gm.ReloadingSound = clips("reloading", 3, 1);
    gm.MockingSound = clips("taunt", kTaunts, 1.2f);
    gm.SoundObjects = w.ambience;
    return panels;
}

}  // namespace gameplay

using namespace gameplay;

void buildGameplayScene(Scene& s, int mapIndex) {
    // An index outside the range falls back to the first map: -1 and kMaps both become 0. The
    // table lookups that follow rely on this.
    if (mapIndex < 0 || mapIndex >= kMaps) mapIndex = 0;
    const MapLook& look = kLooks[mapIndex];
    Gameplay g;
    g.scene = &s;
    g.mapIndex = mapIndex;

    WorldParts w = buildWorld(g, look);

    g.rig = buildPlayer(s);
    FPSPlayer& player = *g.rig.player->getComponent<FPSPlayer>();
    SceneObject& fpsEffects = s.createObject("FpsEffects", g.rig.camera);
    fpsEffects.transform().setLocalPosition({0.2f, -0.2f, 0.8f});
    Hud hud = buildHud(s, player);
    g.hud = hud.canvas;
    player.canvasObj = hud.canvas;
    SceneObject& fade = stretched(s, "LevelFade", hud.canvas);
    // Starts with zero alpha, so the full-screen image is invisible until its colour changes.
    // Pointer input is passed through because the image would otherwise cover the controls beneath
    // it.
    fade.addComponent<Image>("fade").color = {0, 0, 0, 0};
    fade.addComponent<ScreenFade>();
    passPointerThrough(fade);
    player.levelLoadFadeObj = &fade;
    s.createObject("NPC Manager").addComponent<NpcRoster>();

    Panels panels = buildMissionController(g, w, hud, player, fpsEffects);
    GameManager& gm = *g.gm;

    // Normal levels: the spawner, and this map's buildings for the other modes.
    SceneObject& level = buildLevelMode(s, gm, w.maps, hud);
    gm.NormalLevelObj = {&level};
    // Story and survival share one object, the current map's layout, whereas the normal level
    // above has the environments of all maps.
    gm.StoryModeObj = {g.layout};
    gm.SurvivalSceneObj = {g.layout};

    // The clock, in every timed mode.
    SceneObject& clockObj = s.createObject("TimeController");
    TimeController& clock = clockObj.addComponent<TimeController>();
    clock.timecounterText = hud.clock;
    clock.TimeUptext = panels.timeUpText;

    // The story and survival content is built only when the scene loads for one of them (survival
    // runs in story mode too): a normal level never switches it on, and leaving it out keeps the
    // level's load and its memory small.
    if (mapIndex == 0 && LevelSelectionScript::StoryMode) addStoryMissions(g);
    buildCompanions(g, hud);
}

}  // namespace fo::content
