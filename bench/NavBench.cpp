// Navigation on each map as the game builds it: cutting the meshes from the level's scenery,
// loading the meshes cut when the game was built, and path queries across the field between
// spread-out points.
#include <benchmark/benchmark.h>

#include <vector>

#include "app/Game.h"
#include "menus/LevelSelectionScript.h"
#include "platform/core/SceneObject.h"
#include "platform/nav/NavWorld.h"
#include "platform/physics/Collider.h"
#include "state/LevelManegs.h"

namespace fo::bench {

namespace {

// The gameplay scene of a map, its first normal level running.
void loadMap(app::Game& game, int map) {
    LevelManegs::Levelindex = map * 24;
    LevelSelectionScript::StoryMode = LevelSelectionScript::SurvivalMode = false;
    game.engine().switchSceneNow(2 + map);
    game.engine().step(1.0 / 60);
}

NavGeometry sceneryOf(Engine& engine) {
    NavGeometry g;
    for (Collider* c : engine.findObjectsOfType<Collider>()) {
        if (!NavWorld::isStillScenery(*c)) continue;
        const WorldShape s = c->worldShape();
        if (s.type == WorldShape::Type::Box) g.addBox(s.center, s.axis, s.half);
    }
    return g;
}

}  // namespace

// Argument: the map. Both walker sizes, as a level's first load builds them.
static void navMeshBuild(benchmark::State& state) {
    app::Game game(app::GameOptions{});
    loadMap(game, static_cast<int>(state.range(0)));
    const NavGeometry g = sceneryOf(game.engine());
    size_t bytes = 0;
    int polygons = 0;
    for (auto _ : state) {
        bytes = 0;
        polygons = 0;
        for (int k = 0; k < NavWorld::kKinds; ++k) {
            auto m = NavMesh::build(g, NavWorld::sizeOf(k));
            bytes += m ? m->dataBytes() : 0;
            polygons += m ? m->polygonCount() : 0;
            benchmark::DoNotOptimize(m);
        }
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["polygons"] = polygons;
    LevelManegs::Levelindex = 0;
}
BENCHMARK(navMeshBuild)->ArgName("map")->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// Argument: the map. Both walker sizes taken from the meshes cut when the game was built, as a
// level's first load takes them.
static void navMeshLoad(benchmark::State& state) {
    app::Game game(app::GameOptions{});
    loadMap(game, static_cast<int>(state.range(0)));
    std::vector<std::vector<unsigned char>> data;
    for (int k = 0; k < NavWorld::kKinds; ++k)
        if (const NavMesh* m = NavWorld::get().mesh(k))
            data.emplace_back(m->tileData(), m->tileData() + m->dataBytes());
    if (data.size() != NavWorld::kKinds) {
        state.SkipWithError("no navigation mesh");
        return;
    }
    for (auto _ : state)
        for (int k = 0; k < NavWorld::kKinds; ++k) {
            const auto& d = data[static_cast<size_t>(k)];
            auto m = NavMesh::load(d.data(), d.size(), NavWorld::sizeOf(k));
            benchmark::DoNotOptimize(m);
        }
    LevelManegs::Levelindex = 0;
}
BENCHMARK(navMeshLoad)->ArgName("map")->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

// Argument: the map. A soldier's path between two of a fixed spread of points each query.
static void navPathQuery(benchmark::State& state) {
    app::Game game(app::GameOptions{});
    loadMap(game, static_cast<int>(state.range(0)));
    const NavMesh* mesh = NavWorld::get().mesh(NavWorld::kSoldier);
    if (!mesh) {
        state.SkipWithError("no navigation mesh");
        return;
    }
    std::vector<Vec3> points;
    for (int i = 0; i < 7; ++i)
        for (int j = 0; j < 7; ++j) points.push_back({-45.f + 15.f * i, 0, -45.f + 15.f * j});
    size_t q = 0, complete = 0;
    for (auto _ : state) {
        const Vec3& a = points[q % points.size()];
        const Vec3& b = points[(q * 17 + 5) % points.size()];
        const NavPath p = mesh->findPath(a, b);
        complete += p.complete ? 1 : 0;
        benchmark::DoNotOptimize(p.corners.data());
        ++q;
    }
    state.SetItemsProcessed(static_cast<int64_t>(q));
    state.counters["complete"] = q ? static_cast<double>(complete) / static_cast<double>(q) : 0;
    LevelManegs::Levelindex = 0;
}
BENCHMARK(navPathQuery)->ArgName("map")->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

}  // namespace fo::bench
