// The gameplay scenes of the three maps as the game loads them: every reference the mission
// components need is set, each mode plays without a fault, normal levels pick their map and their
// enemies take the player as their target.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <tuple>

#include "app/Game.h"
#include "companions/AggrasiveDogPet.h"
#include "companions/DogPet.h"
#include "companions/LeveLManager.h"
#include "content/Enemies.h"
#include "menus/GunSelectionScript1.h"
#include "menus/LevelSelectionScript.h"
#include "mission/GameControllerMap.h"
#include "mission/GameManager.h"
#include "mission/TimeController.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Shape.h"
#include "platform/kit/AiTargetMarker.h"
#include "platform/kit/DamageReceiver.h"
#include "platform/kit/EnemyHealth.h"
#include "platform/kit/HitZone.h"
#include "platform/kit/LookControl.h"
#include "platform/kit/NpcBrain.h"
#include "platform/kit/NpcCombat.h"
#include "platform/nav/NavAgent.h"
#include "platform/path/WaypointPath.h"
#include "platform/render/Figure.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayout.h"
#include "player/Bomber.h"
#include "player/FPSPlayer.h"
#include "state/Keys.h"
#include "state/LevelManegs.h"

namespace fo {
namespace {

using content::EnemyKind;

enum class Mode { Normal, Story, Survival };

class GameplaySceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::clear();
        game = std::make_unique<app::Game>(app::GameOptions{});
    }
    void TearDown() override {
        game.reset();
        LevelManegs::Levelindex = 0;
        LevelSelectionScript::StoryMode = false;
        LevelSelectionScript::SurvivalMode = false;
    }
    Engine& engine() { return game->engine(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine().step(1.0 / 60);
    }
    // Into the lobby first, so the ad handlers kept from start-up are there, then the level.
    void play(int buildIndex, int levelIndex, Mode mode) {
        keys::Privacy.set(1);
        ASSERT_TRUE(engine().switchSceneNow(0));
        for (int i = 0; i < 600 && engine().activeScene().name() != "LobbyScene"; ++i) frames(1);
        ASSERT_EQ(engine().activeScene().name(), "LobbyScene");
        LevelManegs::Levelindex = levelIndex;
        LevelSelectionScript::StoryMode = mode != Mode::Normal;
        LevelSelectionScript::SurvivalMode = mode == Mode::Survival;
        Log::clear();
        ASSERT_TRUE(engine().switchSceneNow(buildIndex));
    }
    static std::string faults() {
        std::string out;
        for (const std::string& l : Log::lines())
            if (l.find("fault in scene") != std::string::npos ||
                l.find("could not be built") != std::string::npos)
                out += l + "\n";
        return out;
    }
    // Whether the running scene has a root object of that name, active or not.
    bool hasRoot(std::string_view name) {
        for (const SceneObject* r : engine().activeScene().roots())
            if (r->name == name) return true;
        return false;
    }
    static bool isOptional(const std::string& field) { return field == "AnimCamera" || field == "FpsCanvas"; }

    std::unique_ptr<app::Game> game;
};

// Every reference and list of the mission controller is set (the two optional ones aside), and
// each map of the spawner has a player path, enough enemy posts and inactive enemy templates.
TEST_F(GameplaySceneTest, EveryMapSceneSetsTheReferencesTheMissionNeeds) {
    for (int map = 0; map < 3; ++map) {
        SCOPED_TRACE("map " + std::to_string(map));
        play(2 + map, map * 24, Mode::Normal);
        GameManager* gm = engine().findObjectOfType<GameManager>();
        ASSERT_NE(gm, nullptr);
        EXPECT_EQ(gm->object().tag, "GameManger");
        for (const FieldInfo& f : gm->classInfo().fields) {
            if (f.isStatic || !f.addr || isOptional(f.name)) continue;
            void* at = f.addr(static_cast<Object*>(gm));
            if (f.type->kind == Kind::Ref) {
                EXPECT_NE(f.type->refTarget(at), nullptr) << f.name;
            } else if (f.type->kind == Kind::List) {
                EXPECT_GT(f.type->size(at), 0u) << f.name;
            }
        }
        EXPECT_GE(gm->MockingSound.size(), 28u);
        EXPECT_GE(gm->MockingSprite.size(), 28u);

        GameControllerMap* spawner = engine().findObjectOfType<GameControllerMap>();
        ASSERT_NE(spawner, nullptr);
        ASSERT_EQ(spawner->All_Environment.size(), 3u);
        for (const Environment& e : spawner->All_Environment) {
            ASSERT_TRUE(e.Map && e.Player_Path && e.Enemy_path) << e.Name;
            EXPECT_GE(e.Player_Path->count(), 1) << e.Name;
            EXPECT_GE(e.Enemy_path->count(), 8) << e.Name;
            ASSERT_FALSE(e.Enemies.empty()) << e.Name;
            for (const Ref<SceneObject>& t : e.Enemies) {
                ASSERT_TRUE(t);
                EXPECT_FALSE(t->activeSelf());
                EXPECT_TRUE(t->getComponent<NpcBrain>()->needsTargetMarker);
            }
        }
    }
}

// A few seconds of each mode in each map's scene run without a fault; normal levels switch on
// the spawner, the map of the level and the enemies' target marker, and hold no story content.
TEST_F(GameplaySceneTest, EachModeOfEachMapPlaysWithoutAFault) {
    // Story missions 0, 2 and 9 run intros that reach into the display.
    const std::tuple<int, int, Mode> cases[] = {
        {2, 0, Mode::Normal}, {3, 30, Mode::Normal}, {4, 71, Mode::Normal},  {2, 0, Mode::Story},
        {2, 2, Mode::Story},  {2, 9, Mode::Story},   {2, 8, Mode::Survival}, {3, 24, Mode::Story},
    };
    for (const auto& [scene, level, mode] : cases) {
        SCOPED_TRACE("scene " + std::to_string(scene) + ", level " + std::to_string(level));
        play(scene, level, mode);
        // Only map 0 holds the story content, and only when it loads for story or survival.
        for (const char* root : {"StoryMissions", "SurvivalMode", "ObjectivesHandler"})
            EXPECT_EQ(hasRoot(root), scene == 2 && mode != Mode::Normal) << root;
        frames(600);
        EXPECT_EQ(faults(), "");
        if (mode != Mode::Normal) continue;
        GameControllerMap* spawner = GameControllerMap::instance.get();
        ASSERT_NE(spawner, nullptr);
        EXPECT_EQ(spawner->total_enemies, level % 24 + 4);
        EXPECT_EQ(spawner->current_enemies, 4);
        for (int e = 0; e < 3; ++e)
            EXPECT_EQ(spawner->All_Environment[static_cast<size_t>(e)].Map->activeSelf(), e == level / 24);
        EXPECT_NE(AiTargetMarker::markedTarget(), nullptr);
        EXPECT_EQ(engine().findObjectsWithTag("Enemy").size(), 4u);
    }
}

// A level with replacements played to its end through the kill report: each kill brings the next
// enemy until the count is reached, and the success panel follows.
TEST_F(GameplaySceneTest, ALevelIsWonByKillingEveryEnemyItSpawns) {
    play(3, 26, Mode::Normal);  // map 1, level 2: six enemies
    frames(2);
    GameControllerMap& spawner = *GameControllerMap::instance;
    ASSERT_EQ(spawner.total_enemies, 6);
    for (int kills = 1; kills <= 6; ++kills) {
        ASSERT_EQ(killTagged(engine(), "Enemy", 1), 1) << "kill " << kills;
        EXPECT_EQ(spawner.kill_enemies, kills);
        EXPECT_EQ(spawner.current_enemies, std::min(kills + 4, 6));
        frames(10);
    }
    for (int i = 0; i < 60 * 20 && !GameManager::instance->Sucesspanel->activeSelf(); ++i) frames(1);
    EXPECT_TRUE(GameManager::instance->Sucesspanel->activeSelf());
    EXPECT_EQ(keys::LeveliNDEXtwo.get(), 27);
    EXPECT_EQ(faults(), "");
}

// An enemy that sees the player within range shoots at it once the mission has marked the player,
// and the player's auto-fire answers through the enemy's hit zones once he turns to it.
TEST_F(GameplaySceneTest, SpawnedEnemiesAndThePlayerExchangeFire) {
    play(2, 0, Mode::Normal);
    frames(5);
    SceneObject& player = *GameManager::instance->Fpsplayer;
    SceneObject* enemy = engine().findWithTag("Enemy");
    ASSERT_NE(enemy, nullptr);
    // Out in the open south of the buildings, the enemy behind the player.
    player.transform().setPosition({-40, 0, -40});
    engine().findObjectOfType<LookControl>()->setView(180, 0);
    enemy->transform().setPosition({-40, 0, -30});
    const float before = FPSPlayer::instance->hitPoints;
    frames(1200);
    NpcBrain& brain = *enemy->getComponent<NpcBrain>();
    EXPECT_TRUE(brain.seesTarget);
    EXPECT_GT(brain.shotsFired, 0);
    EXPECT_GT(brain.shotsHit, 0);
    EXPECT_FLOAT_EQ(before - FPSPlayer::instance->hitPoints, brain.shotsHit * brain.shotDamage);
    engine().findObjectOfType<LookControl>()->setView(0, 0);
    frames(60);
    DamageReceiver& body = *enemy->getComponent<DamageReceiver>();
    EXPECT_LT(body.hitPoints, body.maxHitPoints);
}

// The parts every enemy kind is made of: hit zones the player's shots and auto-fire look for,
// health for the level, a brain that engages, and a bomber's trigger.
// A mission starts at the stored difficulty, and an enemy standing right behind the player at
// the start holds its fire through the fade-in and the first 1.5 s.
TEST_F(GameplaySceneTest, EnemiesHoldFireThroughTheStartAtTheStoredDifficulty) {
    keys::Difficulty.set(2);
    play(2, 0, Mode::Normal);
    frames(1);
    EXPECT_EQ(NpcCombat::difficulty, Difficulty::Hard);
    SceneObject& player = *GameManager::instance->Fpsplayer;
    SceneObject* enemy = engine().findWithTag("Enemy");
    ASSERT_NE(enemy, nullptr);
    player.transform().setPosition({-40, 0, -40});
    engine().findObjectOfType<LookControl>()->setView(180, 0);  // facing away: no auto-fire
    enemy->transform().setPosition({-40, 0, -35});
    NpcBrain& brain = *enemy->getComponent<NpcBrain>();
    frames(85);  // 1.43 s since the start
    EXPECT_TRUE(brain.seesTarget);
    EXPECT_EQ(brain.shotsFired, 0);
    EXPECT_FLOAT_EQ(FPSPlayer::instance->hitPoints, 100);
    frames(30);
    EXPECT_GT(brain.shotsFired, 0);
}

TEST_F(GameplaySceneTest, EnemiesHaveBodiesBrainsAndTheirKindsWays) {
    Scene& s = engine().replaceWithEmptyScene("Enemies");
    LevelManegs::Levelindex = 5;
    const EnemyKind kinds[] = {EnemyKind::Rifleman, EnemyKind::Sniper, EnemyKind::Grenadier,
                               EnemyKind::Bomber};
    for (EnemyKind kind : kinds) {
        SceneObject& e = content::makeEnemy(s, "E", {.kind = kind, .position = {1, 0, 2}, .active = true});
        SCOPED_TRACE(static_cast<int>(kind));
        EXPECT_EQ(e.tag, "Enemy");
        EXPECT_TRUE(e.transform().position() == (Vec3{1, 0, 2}));
        SceneObject* chest = e.findChild("Spine/Chest");  // a bite reaches the body two levels up
        SceneObject* head = e.findChild("Head");
        ASSERT_TRUE(chest && head);
        EXPECT_EQ(chest->tag, "Flesh");
        EXPECT_EQ(head->tag, "HitBox");
        EXPECT_NE(head->getComponent<HitZone>(), nullptr);
        EXPECT_EQ(e.getComponent<DamageReceiver>()->hitPoints, 9 * 5 + 50);
        NpcBrain& brain = *e.getComponent<NpcBrain>();
        EXPECT_TRUE(brain.engages);
        EXPECT_FALSE(brain.needsTargetMarker);
        EXPECT_NE(brain.agent.get(), nullptr);
        EXPECT_EQ(brain.shoots, kind != EnemyKind::Bomber);
        Bomber* bomber = e.getComponentInChildren<Bomber>();
        EXPECT_EQ(bomber != nullptr, kind == EnemyKind::Bomber);
        if (bomber) {
            EXPECT_EQ(bomber->mainObject.get(), &e);
        }
    }
    SceneObject& sniper = content::makeEnemy(s, "S", {.kind = EnemyKind::Sniper, .active = false});
    SceneObject& rifleman = content::makeEnemy(s, "R", {.kind = EnemyKind::Rifleman, .active = false});
    EXPECT_GT(sniper.getComponent<NpcBrain>()->attackRange,
              2 * rifleman.getComponent<NpcBrain>()->attackRange);
    EXPECT_FALSE(rifleman.activeSelf());
}

// Every gameplay scene, the trailer's "GameScene" among them, has the dog and the level dressing;
// the level's record picks the dog, and a story mission's own enemies make its list.
TEST_F(GameplaySceneTest, EveryGameplaySceneHasTheDogAndTheLevelDressing) {
    const struct {
        const char* scene;
        int level;
        Mode mode;
        DogType dog;
    } cases[] = {
        {"DesertOutpost", 0, Mode::Normal, DogType::Attacker},
        {"HarbourDistrict", 25, Mode::Normal, DogType::Simple},
        {"MountainBase", 51, Mode::Normal, DogType::Tracker},
        {"GameScene", 0, Mode::Normal, DogType::Attacker},
        {"DesertOutpost", 2, Mode::Story, DogType::Attacker},
        {"DesertOutpost", 3, Mode::Story, DogType::Tracker},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " level " + std::to_string(c.level));
        play(engine().buildIndexOf(c.scene), c.level, c.mode);
        frames(3);
        EXPECT_EQ(faults(), "");
        SceneObject* gm = engine().findWithTag("GameManger");
        ASSERT_NE(gm, nullptr);
        LeveLManager* dressing = gm->getComponent<LeveLManager>();
        ASSERT_NE(dressing, nullptr);
        EXPECT_EQ(dressing->LevelWiseAnimals_.size(), 72u);
        ASSERT_TRUE(dressing->Dog && dressing->AgressiveDog && dressing->TrackerDog && dressing->DamageImage);
        SceneObject& dog = *dressing->Dog.get();
        EXPECT_EQ(dog.activeSelf(), c.dog != DogType::Simple);
        EXPECT_EQ(dog.getComponent<AggrasiveDogPet>()->enabled(), c.dog == DogType::Attacker);
        EXPECT_EQ(dog.getComponent<DogPet>()->enabled(), c.dog != DogType::Attacker);
        EXPECT_EQ(dog.getComponent<AggrasiveDogPet>()->FollowEnemy.get(), dressing->AgressiveDog.get());
        EXPECT_EQ(dog.getComponent<DogPet>()->FollowEnemy.get(), dressing->TrackerDog.get());
        ASSERT_NE(dog.getComponent<Figure>(), nullptr);
        EXPECT_GE(dog.getComponent<Figure>()->pieces().size(), 7u);  // body, head, four legs, tail
        if (c.mode == Mode::Story) {
            const std::vector<Ref<SceneObject>>* mine = dressing->levelArray(c.level);
            ASSERT_TRUE(mine && !mine->empty());
            for (const Ref<SceneObject>& e : *mine) EXPECT_EQ(e->tag, "Enemy");
        }
        if (c.mode == Mode::Normal && c.dog != DogType::Simple) {
            EXPECT_GE(dressing->ThisLevelEnemies.size(), 4u);  // the spawner's first wave
        }
    }
}

// The enemies found by tag are remembered while no tag changes; after spawns, deaths, bodies taken
// away and a reload they are still those a walk of the tree finds, and the level dressing lists
// every one that appeared.
TEST_F(GameplaySceneTest, TheKeptEnemySetFollowsSpawnsDeathsAndAReload) {
    auto walked = [&] {
        std::vector<SceneObject*> out;
        engine().forEachLive([&](SceneObject& o) {
            if (o.tag == "Enemy") out.push_back(&o);
        });
        return out;
    };
    auto check = [&](const char* when) {
        SCOPED_TRACE(when);
        const std::vector<SceneObject*> kept = engine().findObjectsWithTag("Enemy");
        EXPECT_EQ(kept, walked());
        EXPECT_EQ(engine().findWithTag("Enemy"), kept.empty() ? nullptr : kept.front());
        LeveLManager* dressing = engine().findWithTag("GameManger")->getComponent<LeveLManager>();
        for (SceneObject* e : kept)
            EXPECT_TRUE(std::any_of(dressing->ThisLevelEnemies.begin(), dressing->ThisLevelEnemies.end(),
                                    [e](const Ref<SceneObject>& r) { return r.get() == e; }))
                << e->name << " is not in the level's list";
    };
    play(3, 26, Mode::Normal);  // six enemies, four up at first
    frames(2);
    check("the first wave");
    ASSERT_EQ(killTagged(engine(), "Enemy", 2), 2);
    frames(10);
    check("two killed and two more spawned");
    frames(60 * 6);
    check("the bodies taken away");
    ASSERT_TRUE(engine().loadScene(engine().activeScene().name()));
    frames(3);
    check("the level loaded again");
}

}  // namespace
}  // namespace fo

namespace fo {
namespace {

// The briefing speaks of the mode it is shown in: the kill target and clock of a normal level, the
// typed orders of a story mission, no clock in survival (where no clock icon shows either).
TEST_F(GameplaySceneTest, TheBriefingSaysWhatTheModeAsks) {
    const struct {
        int buildIndex, level;
        Mode mode;
        const char* says;
    } cases[] = {
        {2, 0, Mode::Normal, "Eliminate 4 hostiles before the clock runs out (01:40)."},
        {3, 30, Mode::Normal, "Eliminate 10 hostiles before the clock runs out (04:10)."},
        {2, 3, Mode::Story, "Follow the orders typed at the top of the screen"},
        {2, 8, Mode::Survival, "There is no clock."},
    };
    for (const auto& c : cases) {
        play(c.buildIndex, c.level, c.mode);
        const Text* text = nullptr;
        engine().activeScene().visit([&](const SceneObject& o) {
            if (o.name == "Description" && o.transform().parent() &&
                o.transform().parent()->object().name == "Missionpanel")
                text = o.getComponent<Text>();
        });
        ASSERT_NE(text, nullptr);
        EXPECT_NE(text->text.find(c.says), std::string::npos) << c.level << ": " << text->text;
        SceneObject* clockIcon = engine().find("ClockIcon");
        EXPECT_EQ(clockIcon != nullptr, c.mode != Mode::Survival) << "the clock icon shows with a clock";
    }
}

// The typed statement and the order line run clear of each other, of the buttons beside the play
// and of the clock, its compass strip, the counter and the ammunition readout's corner, at the
// window's reference size.
TEST_F(GameplaySceneTest, TheStatementAndTheOrderLineLeaveTheButtonsClear) {
    play(2, 3, Mode::Story);
    frames(3);
    engine().find("StatementPanel")->getComponent<Image>()->setEnabled(true);
    UiLayout layout;
    layout.build(engine(), UiLayout::kReferenceWidth, UiLayout::kReferenceHeight);
    auto rect = [&](const char* name) {
        const SceneObject* o = engine().find(name);
        const ScreenRect* r = o ? layout.rectOf(*o) : nullptr;
        EXPECT_NE(r, nullptr) << name << " is not on screen";
        return r ? *r : ScreenRect{};
    };
    const ScreenRect line = rect("OrderLine"), statement = rect("StatementPanel");
    const ScreenRect stacked = line.intersect(statement);
    EXPECT_FALSE(stacked.width > 0 && stacked.height > 0) << "the order line runs behind the statement";
    for (const char* banner : {"StatementPanel", "OrderLine"}) {
        const ScreenRect b = rect(banner);
        for (const char* other : {"HealthBtn", "WeaponsBtn", "AutoFire", "MissionBtn", "ViewBtn", "pausedbt",
                                  "TimeCounter", "EnemyCounter", "HealthBar", "ThreatRadar"}) {
            const ScreenRect o = rect(other);
            const ScreenRect both = b.intersect(o);
            EXPECT_FALSE(both.width > 0 && both.height > 0) << banner << " runs behind " << other;
        }
    }
    // The ammunition readout is drawn in the top right corner under the pause button.
    EXPECT_LT(rect("StatementPanel").y + rect("StatementPanel").height, 250.f);
}

}  // namespace
}  // namespace fo
