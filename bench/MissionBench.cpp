// A frame of the busiest normal level: 27 enemies engaging the player on a ground with cover, the
// player rig with its input, vitals and HUD walking about, physics and looping HUD tweens; and the
// same level with 10, 100 and 1,000 enemies, for how the frame grows with them.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "app/Game.h"
#include "app/Record.h"
#include "menus/LevelSelectionScript.h"
#include "mission/GameControllerMap.h"
#include "platform/core/GameHooks.h"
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
#include "platform/touch/TouchInput.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player/FPSPlayer.h"
#include "player/InputControl.h"
#include "state/LevelManegs.h"
#include "state/Levels.h"

namespace fo::bench {

namespace {

constexpr int kBusiestLevelEnemies = 27;

SceneObject& block(Scene& s, const std::string& name, Vec3 at, Vec3 size, SceneObject* parent = nullptr) {
    SceneObject& o = s.createObject(name, parent);
    o.transform().setLocalPosition(at);
    o.addComponent<BoxCollider>(size);
    o.addComponent<Shape>(Shape::Kind::Box, size, Color{0.5f, 0.5f, 0.5f, 1});
    return o;
}

SceneObject& readout(Scene& s, const std::string& name, SceneObject& hud, Vec3 at) {
    SceneObject& o = s.createObject(name, &hud);
    o.addComponent<RectTransform>().setAnchoredPosition(at);
    o.addComponent<VitalReadout>().label = &o.addComponent<Text>("0");
    return o;
}

SceneObject& image(Scene& s, const std::string& name, SceneObject& hud) {
    SceneObject& o = s.createObject(name, &hud);
    o.addComponent<RectTransform>();
    o.addComponent<Image>(name);
    return o;
}

// A rifleman: chest and head zones over a receiver with the level's health, walking on its agent.
void enemy(Scene& s, int i, Vec3 at) {
    SceneObject& root = s.createObject("Enemy" + std::to_string(i));
    root.tag = "Enemy";
    root.transform().setPosition(at);
    root.addComponent<DamageReceiver>().bodyRemoveDelay = 3;
    root.addComponent<EnemyHealth>();
    root.addComponent<NavAgent>().speed = 3;
    NpcBrain& brain = root.addComponent<NpcBrain>();
    brain.engages = true;
    brain.needsTargetMarker = false;
    brain.eyeHeight = 1.5f;
    brain.attackRange = 12;
    brain.fireInterval = 1.2f;
    SceneObject& chest = block(s, "Chest", {0, 1.1f, 0}, {0.6f, 0.9f, 0.3f}, &root);
    chest.tag = "Flesh";
    chest.addComponent<HitZone>();
    SceneObject& head = block(s, "Head", {0, 1.75f, 0}, {0.35f, 0.4f, 0.3f}, &root);
    head.tag = "HitBox";
    head.addComponent<HitZone>().damageMultiplier = 2;
}

void buildBusyLevel(Scene& s, int enemies) {
    block(s, "Ground", {0, -0.5f, 0}, {200, 1, 200});
    // Cover: a ring of crates and walls, some in the enemies' line of sight.
    for (int i = 0; i < 12; ++i) {
        const float a = static_cast<float>(i) * 0.5236f;
        block(s, "Cover" + std::to_string(i), {std::cos(a) * 18, 1, std::sin(a) * 18}, {3, 2, 0.6f});
    }

    SceneObject& hud = s.createObject("HUD");
    hud.addComponent<Canvas>();
    SceneObject& health = readout(s, "Health", hud, {-300, 200, 0});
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

    // Three rings of enemies: near ones shooting, the rest closing in, some behind cover. Past the
    // level's 27, each further 27 stand a little farther out.
    for (int i = 0; i < enemies; ++i) {
        const float a = static_cast<float>(i) * 2.3271f;
        const float r =
            8.f + static_cast<float>(i % 3) * 9.f + static_cast<float>(i / kBusiestLevelEnemies) * 2.f;
        enemy(s, i, {std::cos(a) * r, 0, std::sin(a) * r});
    }
}

// One measured frame, kept out of line so a profiler can take the measured frames apart from the
// warm-up.
[[gnu::noinline]] void measuredFrame(Engine& engine) {
    engine.step(1.0 / 60);
}

// The player walks and turns among the enemies: first long enough for them to see it and close
// in, then the measured frames, walking back and forth so sight lines and ranges keep changing.
// Counts the enemies alive and seeing the player at the end.
// With a record, each frame is recorded as the window records a player's: the look axis he moves
// every frame and the frame's step.
void measureWalkingAmongEnemies(benchmark::State& state, Engine& engine,
                                app::RecordWriter* record = nullptr) {
    TouchInput& input = TouchInput::get();
    input.setAxis("Joystick Move Y", 0.4f);
    input.setAxis("Joystick Look X", 0.3f);
    for (int i = 0; i < 600; ++i) engine.step(1.0 / 60);
    int frame = 0;
    for (auto _ : state) {
        if (++frame % 120 == 0) input.setAxis("Joystick Move Y", frame % 240 ? -0.4f : 0.4f);
        const float look = 0.1f * static_cast<float>(frame % 7);
        if (record) {
            record->tickWallClock();
            record->axis("Mouse X", look);
        }
        input.setAxis("Mouse X", look);
        measuredFrame(engine);
        if (record) record->step(1.0 / 60);
    }
    int seeing = 0, alive = 0;
    for (NpcBrain* b : engine.findObjectsOfType<NpcBrain>()) {
        seeing += b->seesTarget ? 1 : 0;
        alive += b->alive() ? 1 : 0;
    }
    state.counters["alive"] = alive;
    state.counters["seeing"] = seeing;
    input.releaseAll();
}

}  // namespace

// Argument: the number of enemies.
static void busyLevelFrame(benchmark::State& state) {
    app::Game game(app::GameOptions{});
    Engine& engine = game.engine();
    const auto gameHealth = GameHooks::enemyStartHealth;
    GameHooks::enemyStartHealth = [] { return static_cast<float>(levels::level(10).enemyHealth); };
    Scene& scene = engine.replaceWithEmptyScene("BusyLevel");
    buildBusyLevel(scene, static_cast<int>(state.range(0)));
    engine.runScene(scene);
    // The player's auto-fire hits them all along; none may fall, or later frames would be cheaper.
    for (DamageReceiver* r : engine.findObjectsOfType<DamageReceiver>())
        r->hitPoints = r->maxHitPoints = 1e9f;
    measureWalkingAmongEnemies(state, engine);
    GameHooks::enemyStartHealth = gameHealth;
}
BENCHMARK(busyLevelFrame)
    ->ArgName("enemies")
    ->Arg(10)
    ->Arg(kBusiestLevelEnemies)
    ->Arg(100)
    ->Arg(1000)
    ->Unit(benchmark::kMicrosecond);

// A frame of the last level of the desert map as the game builds it: all 27 of its enemies up at
// once, the player walking and turning among them. Argument 1: the game is recorded as it goes.
static void desertLastLevelFrame(benchmark::State& state) {
    app::Game game(app::GameOptions{});
    Engine& engine = game.engine();
    LevelManegs::Levelindex = 23;
    LevelSelectionScript::StoryMode = false;
    LevelSelectionScript::SurvivalMode = false;
    if (!engine.loadScene("DesertOutpost")) {
        state.SkipWithError("no DesertOutpost scene");
        return;
    }
    engine.step(1.0 / 60);
    GameControllerMap* map = GameControllerMap::instance.get();
    if (!map) {
        state.SkipWithError("no level spawner");
        return;
    }
    for (int tries = 0; tries < 200 && map->current_enemies < map->total_enemies; ++tries)
        map->Spawn_Enemy(map->total_enemies - map->current_enemies);
    engine.step(1.0 / 60);
    for (DamageReceiver* r : engine.findObjectsOfType<DamageReceiver>())
        r->hitPoints = r->maxHitPoints = 1e9f;
    for (FPSPlayer* p : engine.findObjectsOfType<FPSPlayer>()) p->invulnerable = true;
    app::RecordWriter record;
    const std::string file = "/tmp/fieldops-bench-" + std::to_string(::getpid()) + ".forec";
    std::string why;
    if (state.range(0) &&
        !record.open(file, app::startOfGame(game.store(), 0, "DesertOutpost", true, 1280, 720), why)) {
        state.SkipWithError(why.c_str());
        return;
    }
    measureWalkingAmongEnemies(state, engine, state.range(0) ? &record : nullptr);
    record.close();
    std::remove(file.c_str());
    LevelManegs::Levelindex = 0;
}
BENCHMARK(desertLastLevelFrame)->ArgName("recorded")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace fo::bench
