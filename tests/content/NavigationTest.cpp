// Walking the maps as the game builds them: each map's meshes come ready-made, paths round the
// first map's house and the other buildings never enter a collider and arrive, the dog walks round
// the house instead of through it, and in campaign play the autopilot wins while the dog and every
// enemy keep out of every building, frame by frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "app/Autopilot.h"
#include "app/Game.h"
#include "app/RunnerHooks.h"
#include "menus/LevelSelectionScript.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavWorld.h"
#include "platform/physics/Collider.h"
#include "state/Keys.h"
#include "state/LevelManegs.h"

namespace fo {
namespace {

class NavigationTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::clear();
        game = std::make_unique<app::Game>(app::GameOptions{});
    }
    void TearDown() override {
        game.reset();
        LevelManegs::Levelindex = 0;
    }
    Engine& engine() { return game->engine(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine().step(1.0 / 60);
    }
    // A normal level of a map, entered from the lobby as the level screen does.
    void play(int map, int levelIndex) {
        keys::Privacy.set(1);
        ASSERT_TRUE(engine().switchSceneNow(0));
        for (int i = 0; i < 600 && engine().activeScene().name() != "LobbyScene"; ++i) frames(1);
        LevelManegs::Levelindex = levelIndex;
        LevelSelectionScript::StoryMode = LevelSelectionScript::SurvivalMode = false;
        ASSERT_TRUE(engine().switchSceneNow(2 + map));
        frames(2);
    }
    // The live scenery a walker may not stand in: every still solid collider but the ground.
    std::vector<Ref<Collider>> buildings() {
        std::vector<Ref<Collider>> out;
        for (Collider* c : engine().findObjectsOfType<Collider>())
            if (NavWorld::isStillScenery(*c) && c->object().name != "Ground") out.push_back(c);
        return out;
    }
    // The collider a point at knee height above the ground spot p stands inside, if any.
    static const Collider* inside(const std::vector<Ref<Collider>>& scenery, Vec3 p) {
        p.y = 0.5f;
        for (const Ref<Collider>& c : scenery)
            if (c && Vec3::distance(c->closestPoint(p), p) < 1e-4f) return c.get();
        return nullptr;
    }

    std::unique_ptr<app::Game> game;
};

TEST_F(NavigationTest, PathsRoundTheBuildingsNeverEnterAColliderAndArrive) {
    struct Case {
        int map;
        Vec3 from, to;
        const char* around;
    };
    const Case cases[] = {
        {0, {-20, 0, -10}, {-20, 0, 10}, "House, south to north"},
        {0, {-28, 0, 0}, {-12, 0, 0}, "House, west to east"},
        {0, {-26, 0, -6}, {-14, 0, 6}, "House, corner to corner"},
        {0, {15, 0, 2}, {15, 0, 18}, "Mosque"},
        {0, {-5, 0, 18}, {-5, 0, 33}, "Compound"},
        {0, {-32, 0, -30}, {-32, 0, -14}, "Barn"},
        {0, {0, 0, -12}, {0, 0, -8}, "the low wall"},
        {1, {-18, 0, -1}, {-18, 0, 17}, "Warehouse"},
        {2, {-28, 0, 19}, {-28, 0, 37}, "Hangar"},
    };
    int map = -1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.around);
        if (c.map != map) play(map = c.map, c.map * 24);
        const NavMesh* mesh = NavWorld::get().mesh(NavWorld::kSoldier);
        ASSERT_NE(mesh, nullptr);
        const std::vector<Ref<Collider>> scenery = buildings();
        const NavPath path = mesh->findPath(c.from, c.to);
        ASSERT_TRUE(path.complete);
        EXPECT_LT(Vec3::distance(path.corners.back(), c.to), 0.05f);
        // It goes round: longer than the straight line that crosses the building.
        EXPECT_GT(path.length(), Vec3::distance(c.from, c.to) + 0.5f);
        for (size_t i = 1; i < path.corners.size(); ++i)
            for (float t = 0; t <= 1; t += 0.02f) {
                const Vec3 p = Vec3::lerp(path.corners[i - 1], path.corners[i], t);
                const Collider* in = inside(scenery, p);
                EXPECT_EQ(in, nullptr) << "through " << in->object().name << " at " << p.x << ", " << p.z;
                if (in) break;
            }
    }
}

TEST_F(NavigationTest, TheDogWalksRoundTheHouseNotThroughIt) {
    play(0, 0);
    const std::vector<Ref<Collider>> scenery = buildings();
    SceneObject& dog = engine().createObject("Walker");
    dog.transform().setPosition({-20, 0, -10});
    NavAgent& agent = dog.addComponent<NavAgent>();
    agent.agentTypeID = NavWorld::kDog;
    agent.speed = 5;
    frames(1);
    ASSERT_TRUE(agent.setDestination({-20, 0, 10}));
    bool crossed = false;
    for (int i = 0; i < 60 * 15 && agent.remainingDistance() > 0.05f; ++i) {
        frames(1);
        ASSERT_EQ(inside(scenery, dog.transform().position()), nullptr) << "frame " << i;
        crossed = crossed || std::fabs(dog.transform().position().x + 20) > 5;
    }
    EXPECT_TRUE(agent.onMesh());
    EXPECT_TRUE(crossed);  // past the house's side walls
    EXPECT_LT(Vec3::distance(dog.transform().position(), {-20, 0, 10}), 0.1f);
}

// A map's first load takes its meshes ready-made, and they are the meshes its scenery builds.
TEST_F(NavigationTest, EachMapsMeshesComeReadyMadeAndMatchABuildOfItsScenery) {
    for (int map : {0, 1, 2}) {
        SCOPED_TRACE("map " + std::to_string(map));
        const int builds = NavWorld::get().stats().builds;
        play(map, map * 24);
        NavWorld& world = NavWorld::get();
        NavGeometry g;
        EXPECT_EQ(NavWorld::scenery(engine(), g), world.signature());
        for (int k = 0; k < NavWorld::kKinds; ++k) {
            const NavMesh* loaded = world.mesh(k);
            ASSERT_NE(loaded, nullptr);
            const std::unique_ptr<NavMesh> built = NavMesh::build(g, NavWorld::sizeOf(k));
            ASSERT_NE(built, nullptr);
            ASSERT_EQ(loaded->dataBytes(), built->dataBytes());
            EXPECT_TRUE(
                std::equal(built->tileData(), built->tileData() + built->dataBytes(), loaded->tileData()));
        }
        EXPECT_EQ(world.stats().builds, builds);
    }
}

// The autopilot plays levels through the on-screen controls, pressing "Next" on each success
// panel; no enemy or dog ever stands in a building.
TEST_F(NavigationTest, CampaignPlay_TheDogAndEveryEnemyKeepOutOfEveryBuilding) {
    struct Run {
        int map, firstLevel, levels;
    };
    for (const Run& run : {Run{0, 0, 24}, Run{1, 24, 6}, Run{2, 48, 6}}) {
        SCOPED_TRACE("map " + std::to_string(run.map));
        play(run.map, run.firstLevel);
        app::RunnerHooks::get().bot(engine(), true, false);
        Autopilot* bot = Autopilot::instance.get();
        ASSERT_NE(bot, nullptr);
        bot->pressPanels = true;
        std::string scene;
        std::vector<Ref<Collider>> scenery;
        int checked = 0;
        for (int i = 0; i < 60 * 60 * 40 && bot->missionsWon < run.levels; ++i) {
            frames(1);
            if (engine().activeScene().name() != scene || i % 600 == 0) {
                scene = engine().activeScene().name();
                scenery = buildings();
            }
            for (const NavAgent* a : engine().findObjectsOfType<NavAgent>()) {
                const Collider* in = inside(scenery, a->transform().position());
                ASSERT_EQ(in, nullptr) << a->object().name << " inside " << in->object().name << " at level "
                                       << LevelManegs::Levelindex;
                ++checked;
            }
        }
        EXPECT_EQ(bot->missionsWon, run.levels);
        EXPECT_EQ(bot->missionsLost, 0);
        EXPECT_GT(checked, 1000);
        app::RunnerHooks::get().bot(engine(), false, false);
    }
}

}  // namespace
}  // namespace fo
