// The level spawner and counter, the enemy health rule and the skirmish set-up.
#include <gtest/gtest.h>

#include <set>

#include "mission/EnemiesGen_PPvsMode.h"
#include "mission/GameControllerMap.h"
#include "mission/KillReport.h"
#include "mission/MissionFixture.h"
#include "platform/anim/Animator.h"
#include "platform/kit/DamageReceiver.h"
#include "platform/path/WaypointPath.h"
#include "platform/render/Render.h"
#include "state/Constant.h"

namespace fo::missiontest {
namespace {

// Answers the victory's bullet-time request on the player.
class BulletTimeProbe : public Component {
    FO_COMPONENT(BulletTimeProbe, Component)
public:
    // Stays 0 until the request arrives, then holds the seconds asked for; the win on the first
    // level expects 5.
    float asked = 0;
    void ActivateBulletTime(float seconds) { asked = seconds; }
};
// Exposes the method to the engine's call by name, since the code that asks for bullet time cannot
// know this test type.
FO_DEFINE(BulletTimeProbe, FO_OP(ActivateBulletTime))

class SpawnerTest : public MissionTest {
protected:
    // Two maps; the player starts at the origin and each map's enemy waypoints lie 10, 20, … away.
    void buildLevel(int levelIndex, float spawnDistance = 5, int waypoints = 6) {
        test::arrangeRun(levelIndex);
        build();
        probe = &gm->Fpsplayer->addComponent<BulletTimeProbe>();
        // Inactive until both maps and the camera are filled in, because the first wave spawns as
        // soon as the spawner starts.
        SceneObject& root = obj("Spawner", nullptr, false);
        spawner = &root.addComponent<GameControllerMap>();
        for (int m = 0; m < 2; ++m) {
            Environment e;
            e.Name = "map" + std::to_string(m);
            maps.push_back(&obj(e.Name, nullptr, false));
            e.Map = maps.back();
            SceneObject& starts = obj(e.Name + "Starts");
            obj("start", &starts);
            e.Player_Path = &starts.addComponent<WaypointPath>();
            e.Player_Path->collectChildren();
            SceneObject& points = obj(e.Name + "Points");
            for (int i = 0; i < waypoints; ++i)
                obj("p" + std::to_string(i), &points).transform().setLocalPosition({10.f * (i + 1), 0, 0});
            e.Enemy_path = &points.addComponent<WaypointPath>();
            e.Enemy_path->collectChildren();
            // Decides which waypoints qualify. They lie 10 to 60 from the player with the default
            // count, so a distance of 5 admits all of them and 1000 none.
            e.spawn_Distance = spawnDistance;
            // An inactive template for the spawner; it carries the tag too, but liveEnemies() is
            // expected to return only the spawned ones.
            SceneObject& enemy = obj(e.Name + "Enemy", nullptr, false);
            enemy.tag = "Enemy";
            e.Enemies = {&enemy};
            // The entry is copied into the list, so it must be complete by now; later changes to e
            // would not reach the spawner.
            spawner->All_Environment.push_back(e);
        }
        SceneObject& cam = obj("AnimCamera");
        // Camera and animator start disabled, so the win can be seen to switch both on.
        cam.addComponent<Camera>().setEnabled(false);
        cam.addComponent<Animator>().setEnabled(false);
        spawner->AnimCamera = &cam;
        spawner->EnemyAnimation = &obj("KillFx", nullptr, false);
        root.setActive(true);
        frames(1);
    }
    int liveEnemies() const { return static_cast<int>(engine.findObjectsWithTag("Enemy").size()); }
    // Name of the waypoint in the first slot that has Have set, or an empty name if no slot has.
    std::string latestPoint() const {
        for (const SpawnData& s : spawner->SpawnPoints)
            if (s.Have) return s.Datapoint->object().name;
        return "";
    }

    GameControllerMap* spawner = nullptr;
    BulletTimeProbe* probe = nullptr;
    std::vector<SceneObject*> maps;
};

// Four enemies in total and a wave of four: everything is spawned at once, so kills bring no
// replacements and the fourth one wins.
TEST_F(SpawnerTest, FirstLevelSpawnsAWaveOfFourAndTheFourthKillWins) {
    buildLevel(0);
    EXPECT_EQ(GameControllerMap::instance.get(), spawner);
    EXPECT_TRUE(maps[0]->activeSelf());
    EXPECT_FALSE(maps[1]->activeSelf());
    EXPECT_EQ(gm->Fpsplayer->transform().position(), (Vec3{0, 0, 0}));
    EXPECT_EQ(spawner->total_enemies, 4);
    EXPECT_EQ(spawner->current_enemies, 4);
    EXPECT_EQ(liveEnemies(), 4);
    EXPECT_TRUE(spawner->first_spawning);
    EXPECT_FALSE(spawner->SpawnPoints[0].Have);  // the wave leaves its third point in slot 1
    EXPECT_TRUE(spawner->SpawnPoints[1].Have);
    EXPECT_EQ(gm->TotalEnemyCount->text, "0 / 4");
    for (int k = 0; k < 3; ++k) spawner->On_Kill();
    EXPECT_EQ(spawner->current_enemies, 4);  // nothing left to spawn
    EXPECT_FALSE(TimeController::isTimeOver);
    spawner->On_Kill();
    EXPECT_TRUE(TimeController::isTimeOver);
    EXPECT_EQ(probe->asked, 5.f);
    EXPECT_TRUE(spawner->AnimCamera->getComponent<Camera>()->enabled());
    EXPECT_TRUE(spawner->AnimCamera->getComponent<Animator>()->enabled());
    // The counter text is checked only after 2.5 s, when the delayed part of the last kill has
    // been shown.
    seconds(2.5);
    EXPECT_EQ(gm->TotalEnemyCount->text, "4 / 4");
}

// A kill through the shooter kit reaches the counter once; a crate broken on the way does not count.
TEST_F(SpawnerTest, KitDeathsOfEnemiesReachTheCounterOnce) {
    // Kept so the same report can be removed at the end and not act on later tests. The checks in
    // between do not abort the test, so the removal is reached even if one fails.
    int report = installKillReport();
    buildLevel(0);
    // The spawned enemies have no health of their own here and need a receiver before the kit can
    // kill them.
    for (SceneObject* e : engine.findObjectsWithTag("Enemy")) e->addComponent<DamageReceiver>();
    SceneObject& crate = obj("Crate");
    crate.addComponent<DamageReceiver>();
    // The last argument limits the kills: 1 takes a single enemy, while -1 below takes all that
    // remain, here three.
    EXPECT_EQ(killTagged(engine, "Enemy", 1), 1);
    crate.getComponent<DamageReceiver>()->applyDamage(1000, {}, {}, nullptr, true, false, nullptr, {});
    // Still 1 after the crate broke, as only objects tagged as enemies are counted.
    EXPECT_EQ(spawner->kill_enemies, 1);
    EXPECT_EQ(killTagged(engine, "Enemy", -1), 3);
    EXPECT_EQ(killTagged(engine, "Enemy", -1), 0) << "the dead are not killed twice";
    EXPECT_EQ(spawner->kill_enemies, 4);
    EXPECT_TRUE(TimeController::isTimeOver);
    uninstallKillReport(report);
}

// Level 30 uses the second map with ten enemies. The wave brings four and each of the first six
// kills one more, so 4 + 6 = 10 are out after the sixth. Kills seven to nine only reduce the
// field, and the tenth wins.
TEST_F(SpawnerTest, SecondMapLevelReplacesEachKillAwayFromTheLastTwoPoints) {
    buildLevel(30);
    EXPECT_EQ(GameControllerMap::Get_EnvIndex(), 1);
    EXPECT_TRUE(maps[1]->activeSelf());
    EXPECT_EQ(spawner->total_enemies, 10);
    std::vector<std::string> points;
    for (int k = 1; k <= 6; ++k) {
        spawner->On_Kill();
        EXPECT_EQ(spawner->current_enemies, 4 + k);
        points.push_back(latestPoint());
        EXPECT_FALSE(TimeController::isTimeOver);
    }
    // Compares each spawn point with the one before it and, from the third on, with the one before
    // that.
    for (size_t i = 1; i < points.size(); ++i) {
        EXPECT_NE(points[i], points[i - 1]);
        if (i >= 2) {
            EXPECT_NE(points[i], points[i - 2]);
        }
    }
    for (int k = 7; k <= 9; ++k) spawner->On_Kill();
    EXPECT_FALSE(TimeController::isTimeOver);
    spawner->On_Kill();
    EXPECT_TRUE(TimeController::isTimeOver);
}

// At distance 1000 no waypoint qualifies, so the start yields one enemy and each kill one more: 1
// + 5 = 6 after five kills. The sixth kill finds nothing left to spawn and wins.
TEST_F(SpawnerTest, NoQualifyingWaypointFallsBackToOneEnemyPerCall) {
    buildLevel(2, 1000);
    EXPECT_EQ(spawner->current_enemies, 1);  // the wave shrinks to the one fallback spawn
    EXPECT_TRUE(spawner->SpawnPoints[0].Have);
    EXPECT_FALSE(spawner->SpawnPoints[1].Have);
    for (int k = 1; k <= 5; ++k) spawner->On_Kill();
    EXPECT_EQ(spawner->current_enemies, 6);
    EXPECT_FALSE(TimeController::isTimeOver);  // five kills while enemies were still unspawned
    spawner->On_Kill();
    EXPECT_TRUE(TimeController::isTimeOver);
}

TEST(EnemyHealth, GrowsWithTheLevel) {
    struct Case {
        int level;
        bool story;
        int health;
    };
    // Levels 0 and 23 and both story rows fit 50 + 9 * level, for example 50 + 9 * 23 = 257. At
    // level 24 the health drops to 158, which is 50 + 9 * 12, so it does not rise across the whole
    // range.
    for (Case c : {Case{0, false, 50}, Case{23, false, 257}, Case{24, false, 158}, Case{30, false, 185},
                   Case{48, false, 194}, Case{5, true, 95}, Case{8, true, 122}})
        EXPECT_EQ(GameControllerMap::enemyStartHealthFor(c.level, c.story), c.health) << c.level;
    // The version without arguments takes the level from the current run and must agree with the
    // table row for 24.
    test::arrangeRun(24);
    EXPECT_EQ(GameControllerMap::enemyStartHealth(), 158);
}

class SkirmishTest : public MissionTest {
protected:
    EnemiesGen_PPvsMode& buildSkirmish(int n) {
        // The chosen count is stored before the generator is activated, as it reads the count when
        // it starts.
        keys::EnemiesSpawn.set(n);
        SceneObject& root = obj("Skirmish", nullptr, false);
        auto& gen = root.addComponent<EnemiesGen_PPvsMode>();
        // 13 groups but only 12 start points, so a count of 13 can fill every group and still have
        // no start point.
        for (int i = 0; i < 13; ++i)
            gen.EnimiesSpawnArray.push_back(&obj("group" + std::to_string(i), nullptr, false));
        for (int i = 0; i < 12; ++i) {
            gen.P_PosvsMod.push_back(&obj("start" + std::to_string(i)));
            // Start point i lies at x = i + 1, so the player's x equals the chosen count: count 3
            // uses start2 at x = 3.
            gen.P_PosvsMod.back()->transform().setLocalPosition({static_cast<float>(i + 1), 0, 0});
        }
        for (int i = 0; i < 3; ++i)
            gen.CompanionSpawnArray.push_back(&obj("companion" + std::to_string(i), nullptr, false));
        gen.PlayervsMod = &obj("Player");
        // No start point has a negative x, so -1 after the start means the player was not moved.
        gen.PlayervsMod->transform().setLocalPosition({-1, 0, 0});
        root.setActive(true);
        frames(1);
        return gen;
    }
    static int on(const std::vector<Ref<SceneObject>>& list) {
        int n = 0;
        for (auto& o : list) n += o->activeSelf();
        return n;
    }
};

// Counts 0 and 13 leave the player and the companion number untouched. Count 1 moves the player
// and sets the number to 0, and 3, 6 and 9 bring one, two and three companions.
TEST_F(SkirmishTest, GroupsStartPointAndCompanionsFollowTheChosenCount) {
    struct Case {
        int n, companions, numOfComanion;
        float playerX;
    };
    for (Case c : {Case{0, 0, 7, -1}, Case{1, 0, 0, 1}, Case{3, 1, 1, 3}, Case{6, 2, 2, 6}, Case{9, 3, 3, 9},
                   Case{13, 0, 7, -1}}) {
        // A value no case sets, so a number that was left alone can be told from one set to 0.
        Constant::NumOfComanion = 7;
        EnemiesGen_PPvsMode& gen = buildSkirmish(c.n);
        EXPECT_EQ(on(gen.EnimiesSpawnArray), c.n) << c.n;
        EXPECT_EQ(on(gen.CompanionSpawnArray), c.companions) << c.n;
        EXPECT_EQ(Constant::NumOfComanion, c.numOfComanion) << c.n;
        EXPECT_EQ(gen.PlayervsMod->transform().position().x, c.playerX) << c.n;
        // Removes the generator before the next case builds its own; the frame lets the
        // destruction take effect.
        engine.destroy(gen.object());
        frames(1);
    }
    // The number is static and outlives the fixture, so it is put back for the tests that follow.
    Constant::NumOfComanion = 0;
}

}  // namespace
}  // namespace fo::missiontest
