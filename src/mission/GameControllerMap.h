#pragma once
// The level spawner and kill counter of normal mode: a first wave of four, one replacement per
// kill at a spawn point far from the player, and the win once every enemy of the level is down.
#include <vector>

#include "mission/Environment.h"
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"

namespace fo {

class GameControllerMap : public Component {
    FO_COMPONENT(GameControllerMap, Component)
public:
    static inline Ref<GameControllerMap> instance;

    std::vector<Environment> All_Environment;  // one per map
    Ref<SceneObject> Player;                   // empty: the mission controller's Fpsplayer
    Ref<Text> EnemyCounter;                    // empty: the controller's TotalEnemyCount
    Ref<SceneObject> EnemyAnimation;           // kill feedback
    Ref<SceneObject> AnimCamera;               // victory camera
    int current_enemies = 0;                   // spawned so far
    int kill_enemies = 0;
    int total_enemies = 0;
    bool first_spawning = false;
    std::vector<SpawnData> SpawnPoints = std::vector<SpawnData>(2);  // the two latest spawn points
    // The level's enemies, copied in advance from the templates (switched off): a spawn switches on
    // the next unused copy of the template it draws, where it places it; without one, it copies
    // the template there.
    std::vector<Ref<SceneObject>> LevelEnemies;

    // The map of the selected level, and the enemies it holds.
    static int Get_EnvIndex();
    static int Get_totalEnemies();
    // Starting and maximum health of an enemy created now: 9 × L + 50, L growing with the level.
    static int enemyStartHealth();
    static int enemyStartHealthFor(int levelIndex, bool storyMode);
    static float Distance(const Transform& from, const Transform& to);

    void onCreate() override;
    void onStart() override;

    // One enemy down.
    void On_Kill();
    void Spawn_Manager();
    void Spawn_Enemy(int amount);
    void Set_playerPosition();
    void updatetext();
    void startenemyanimation();

private:
    Environment& env();
    SceneObject& player();
    void spawnAt(Environment& e, Transform& at);
    SceneObject* takePlaced(const SceneObject& tmpl);
    std::vector<bool> placedUsed_;
    // The nearest rifleman of the first wave comes looking for the player, so the fight finds a
    // player who walks toward it early.
    void sendScout();
};

}  // namespace fo
