// A frame of the busiest normal level: 27 enemies engaging the player on a ground with cover, the
// player rig with its input, vitals and HUD walking about, physics and looping HUD tweens; the same
// level with 10, 100 and 1,000 enemies, for how the frame grows with them, and with 4,000 still
// crates about it; a crowd of 100 to 4,000 enemies all within reach of a player who stands; and the
// desert map's last level as the game builds it, walked through and stood in. Each reports the
// allocations of a measured frame.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "AllocCount.h"
#include "BusyLevel.h"
#include "app/Game.h"
#include "app/Record.h"
#include "menus/LevelSelectionScript.h"
#include "mission/GameControllerMap.h"
#if __has_include("platform/core/GameHooks.h")
#include "platform/core/GameHooks.h"
#define FO_BENCH_GAME_HOOKS 1
#endif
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
#if FO_BENCH_GAME_HOOKS
#include "state/Levels.h"
#endif

namespace fo::bench {

namespace {

// One measured frame, kept out of line so a profiler can take the measured frames apart from the
// warm-up.
[[gnu::noinline]] void measuredFrame(Engine& engine) {
    engine.step(1.0 / 60);
}

enum class Walk { about, standing };

// The player walks and turns among the enemies (or only turns, standing): first long enough for
// them to see it and close in, then the measured frames, walking back and forth so sight lines and
// ranges keep changing. Counts the enemies alive, seeing the player and shooting from within attack
// range at the end, and the allocations of a measured frame. With a record, each frame is recorded
// as the window records a player's: the look axis he moves every frame and the frame's step.
void measureAmongEnemies(benchmark::State& state, Engine& engine, Walk walk = Walk::about,
                         app::RecordWriter* record = nullptr) {
    TouchInput& input = TouchInput::get();
    const float pace = walk == Walk::about ? 0.4f : 0.f;
    input.setAxis("Joystick Move Y", pace);
    input.setAxis("Joystick Look X", 0.3f);
    for (int i = 0; i < 600; ++i) engine.step(1.0 / 60);
    int frame = 0;
    const uint64_t allocationsBefore = allocations();
    for (auto _ : state) {
        if (++frame % 120 == 0) input.setAxis("Joystick Move Y", frame % 240 ? -pace : pace);
        if (record) {
            const float look = 0.1f * static_cast<float>(frame % 7);
            record->tickWallClock();
            record->axis("Mouse X", look);
            input.setAxis("Mouse X", look);
        }
        measuredFrame(engine);
        if (record) record->step(1.0 / 60);
    }
    const uint64_t allocated = allocations() - allocationsBefore;
    int seeing = 0, alive = 0, engaging = 0;
    for (NpcBrain* b : engine.findObjectsOfType<NpcBrain>()) {
        seeing += b->seesTarget ? 1 : 0;
        engaging += b->inAttackRange ? 1 : 0;
        alive += b->alive() ? 1 : 0;
    }
    state.counters["alive"] = alive;
    state.counters["seeing"] = seeing;
    state.counters["engaging"] = engaging;
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocated) / static_cast<double>(std::max<benchmark::IterationCount>(frame, 1));
    input.releaseAll();
}

// Enemies with the health of a normal level 10 while it lives (also through the hooks of older
// builds, so that make bench-compare runs these benchmarks against them).
struct LevelTenEnemies {
#if FO_BENCH_GAME_HOOKS
    decltype(GameHooks::enemyStartHealth) kept = GameHooks::enemyStartHealth;
    LevelTenEnemies() {
        GameHooks::enemyStartHealth = [] { return static_cast<float>(levels::level(10).enemyHealth); };
    }
    ~LevelTenEnemies() {
        GameHooks::enemyStartHealth = kept;
    }
#else
    LevelTenEnemies() {
        EnemyHealth::levelIndexHook = [] { return 10; };
        EnemyHealth::storyModeHook = [] { return false; };
        EnemyHealth::environmentIndexHook = [] { return 0; };
    }
    ~LevelTenEnemies() {
        EnemyHealth::levelIndexHook = nullptr;
        EnemyHealth::storyModeHook = nullptr;
        EnemyHealth::environmentIndexHook = nullptr;
    }
#endif
};

// Runs a level built by build with the enemies' hooks of a normal level 10, none of them falling.
template <class Build>
void measureBuiltLevel(benchmark::State& state, Build&& build, Walk walk) {
    app::Game game(app::GameOptions{});
    Engine& engine = game.engine();
    const LevelTenEnemies hooks;
    Scene& scene = engine.replaceWithEmptyScene("BusyLevel");
    build(scene);
    engine.runScene(scene);
    // The player's auto-fire hits them all along; none may fall, or later frames would be cheaper.
    for (DamageReceiver* r : engine.findObjectsOfType<DamageReceiver>())
        r->hitPoints = r->maxHitPoints = 1e9f;
    measureAmongEnemies(state, engine, walk);
}

}  // namespace

// Argument: the number of enemies.
static void busyLevelFrame(benchmark::State& state) {
    measureBuiltLevel(
        state, [&](Scene& s) { buildBusyLevel(s, static_cast<int>(state.range(0))); }, Walk::about);
}
BENCHMARK(busyLevelFrame)
    ->ArgName("enemies")
    ->Arg(10)
    ->Arg(kBusiestLevelEnemies)
    ->Arg(100)
    ->Arg(1000)
    ->Unit(benchmark::kMicrosecond);

// The busiest level with the player standing among its enemies, so that they all close in and
// engage.
static void busyLevelEngagedFrame(benchmark::State& state) {
    measureBuiltLevel(
        state, [&](Scene& s) { buildBusyLevel(s, kBusiestLevelEnemies); }, Walk::standing);
}
BENCHMARK(busyLevelEngagedFrame)->Unit(benchmark::kMicrosecond);

// The busiest level with still crates strewn about it beyond the fight (argument: how many), for
// what scenery that never moves costs a frame.
static void busyLevelWithPropsFrame(benchmark::State& state) {
    measureBuiltLevel(
        state,
        [&](Scene& s) {
            buildBusyLevel(s, kBusiestLevelEnemies);
            const int props = static_cast<int>(state.range(0));
            for (int i = 0; i < props; ++i) {
                const float a = static_cast<float>(i) * 0.6180f * 6.2832f;
                const float r = 50.f + static_cast<float>(i % 40);
                block(s, "Crate" + std::to_string(i), {std::cos(a) * r, 0.5f, std::sin(a) * r}, {1, 1, 1});
            }
        },
        Walk::about);
}
BENCHMARK(busyLevelWithPropsFrame)->ArgName("props")->Arg(0)->Arg(4000)->Unit(benchmark::kMicrosecond);

// A crowd (argument: how many) standing in rings within attack range of a player who stands and
// turns among them: every one of them looks, turns and fires or closes in, every frame.
static void engagedCrowdFrame(benchmark::State& state) {
    measureBuiltLevel(
        state,
        [&](Scene& s) {
            buildBusyLevelGround(s);
            const int enemies = static_cast<int>(state.range(0));
            const int perRing = 60;
            for (int i = 0; i < enemies; ++i) {
                const int ring = i / perRing;
                const float a = (static_cast<float>(i % perRing) + 0.5f * static_cast<float>(ring % 2)) *
                                (6.2832f / perRing);
                const float r = 6.f + static_cast<float>(ring % 8) * 1.2f;
                enemy(s, i, {std::cos(a) * r, 0, std::sin(a) * r});
            }
        },
        Walk::standing);
}
BENCHMARK(engagedCrowdFrame)
    ->ArgName("enemies")
    ->Arg(100)
    ->Arg(300)
    ->Arg(1000)
    ->Arg(4000)
    ->Unit(benchmark::kMicrosecond);

// A frame of the last level of the desert map as the game builds it: all 27 of its enemies up at
// once, the player walking and turning among them or standing where it started, so that they
// close in and engage (argument engaged); with recorded, the game is recorded as it goes.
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
    const bool engaged = state.range(0) != 0, recorded = state.range(1) != 0;
    for (FPSPlayer* p : engine.findObjectsOfType<FPSPlayer>()) {
        p->invulnerable = true;
        // Engaged: the player stands in the open amid the enemies, where most of them see it.
        if (engaged) {
            Vec3 mid{};
            const std::vector<NpcBrain*> brains = engine.findObjectsOfType<NpcBrain>();
            for (NpcBrain* b : brains) mid += b->transform().position() / static_cast<float>(brains.size());
            Transform& t = p->transform().root()->object().transform();
            t.setPosition({mid.x, t.position().y, mid.z});
        }
    }
    app::RecordWriter record;
    const std::string file = "/tmp/fieldops-bench-" + std::to_string(::getpid()) + ".forec";
    std::string why;
    if (recorded &&
        !record.open(file, app::startOfGame(game.store(), 0, "DesertOutpost", true, 1280, 720), why)) {
        state.SkipWithError(why.c_str());
        return;
    }
    measureAmongEnemies(state, engine, engaged ? Walk::standing : Walk::about, recorded ? &record : nullptr);
    record.close();
    std::remove(file.c_str());
    LevelManegs::Levelindex = 0;
}
BENCHMARK(desertLastLevelFrame)
    ->ArgNames({"engaged", "recorded"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Unit(benchmark::kMicrosecond);

}  // namespace fo::bench
