#pragma once
// The story and survival sequencer: starts the selected mission, moves through its objectives one
// kill (or checkpoint) at a time, places the player, types the statements, keeps the kill counter
// and reports the win; in survival, a new enemy for every kill.
#include <string>
#include <vector>

#include "mission/Mission.h"
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/path/WaypointPath.h"
#include "platform/ui/Text.h"

namespace fo {

class ObjectivesHandler : public Component {
    FO_COMPONENT(ObjectivesHandler, Component)
public:
    static inline Ref<ObjectivesHandler> instance;

    Ref<SceneObject> Player;          // empty: the mission controller's Fpsplayer
    Ref<SceneObject> EnemyAnimation;  // kill feedback, copied after each kill
    Ref<Text> missiontext, enemycount;
    // The current order, shown for as long as it is in force (the typed statement goes after a while).
    Ref<Text> ordertext;
    std::string survivalOrder;
    std::vector<Ref<SceneObject>> Env;
    std::vector<int> totalenemies;  // per mission: kills that advance objectives before the final one
    Ref<WaypointPath> Player_Path;  // player start points, and survival spawn points
    std::vector<Mission> AllMissions;
    int CurrentMission = 0, CurrentObjective = 0;
    int enemies = 0;        // objects of the last kill objective switched on
    int TotalEnemies = 0;   // kills still needed before the final one
    int TotalEnemies2 = 0;  // kills required in all
    int TotalEnemies3 = 0;  // kills counted so far

    void onCreate() override;
    void onStart() override;

    // One enemy down (or an objective event that counts as one).
    void Progressed();
    void ClearObjective(int index);
    void InitObjective(int index);
    void InitMission(int index);
    void mission_starter();
    void level_starter();
    void doenemycount();
    void startenemyanimation();
    void InstantiateEnemy();
    void setplayer_postion(int level);

private:
    SceneObject& player();
    Transform& waypoint(int n);
    void movePlayerTo(const Vec3& p);
    void type(const std::string& msg);
    // Associated object i of an objective of a mission, or nullptr when that slot is empty.
    SceneObject* associated(int mission, int objective, int i);
    static void pulse(SceneObject* marker, bool on);
    static void setIfPresent(Ref<SceneObject>& o, bool on);
    void afterKill();
    void showOrder(const std::string& order);
};

}  // namespace fo
