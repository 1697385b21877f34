/*
 * Leads the player through a mission's objectives and counts the kills. onStart picks the mission
 * from LevelManegs::Levelindex and opens its first objective: InitMission calls InitObjective,
 * which shows the objects and ends in level_starter for the mission's special steps. Each
 * Progressed call then closes the current objective and opens the next, until TotalEnemies is used
 * up and the mission controller is told of the success. Survival mode opens no objectives; there
 * each kill brings a new enemy instead.
 */
#include "mission/ObjectivesHandler.h"

#include <array>

#include "effects/Typing.h"
#include "menus/LevelSelectionScript.h"
#include "mission/GameManager.h"
#include "mission/TimeController.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/kit/ViewCameraRig.h"
#include "platform/kit/WeaponInventory.h"
#include "platform/render/Render.h"
#include "platform/tween/TweenAnimation.h"
#include "state/LevelManegs.h"

namespace fo {

FO_DEFINE(ObjectivesHandler, FO_STATIC(instance), FO_FIELD(Player), FO_FIELD(EnemyAnimation),
          FO_FIELD(missiontext), FO_FIELD(enemycount), FO_FIELD(ordertext), FO_FIELD(survivalOrder),
          FO_FIELD(Env), FO_FIELD(totalenemies), FO_FIELD(Player_Path), FO_FIELD(AllMissions),
          FO_FIELD(CurrentMission), FO_FIELD(CurrentObjective), FO_FIELD(enemies), FO_FIELD(TotalEnemies),
          FO_FIELD(TotalEnemies2), FO_FIELD(TotalEnemies3), FO_OP(Progressed), FO_OP(ClearObjective),
          FO_OP(InitObjective), FO_OP(InitMission), FO_OP(mission_starter), FO_OP(level_starter),
          FO_OP(doenemycount), FO_OP(startenemyanimation), FO_OP(InstantiateEnemy), FO_OP(setplayer_postion))

namespace {
constexpr int kMarker = -1;  // the player starts on the current objective's marker
struct Start {
    int waypoint;
    const char* statement;  // nullptr: none
};
// Where each mission puts the player and what it tells them.
constexpr std::array<Start, 15> kStarts{{
    {4, "Target: Kill one Enemy, Try to shoot in the head..."},
    {0, "Mission 2:\tMove towards Checkpoint..."},
    {2, "Alert!..Bomber's wave is Coming... Tip:- Use Grenade..."},
    {0, "Mission 4:\tKill Six Enemies..,Try Shooting HeadShot.."},
    {kMarker, "Mission 5:\t Use Sniper..\nTarget   :\t Six Enemies.."},
    {3, "Mission 6:\tNo Escape now..\nTarget   :\tEight Enemies.."},
    {0, "Mission 7:\t Welcome back Solider!"},
    {5, "Mission 8:\tSolider..!Show No mercy,Kill them All..\nTarget    :\t12 Enemies.."},
    {13, "Mission 9:\t Use Grenade to kill Enemies..."},
    {7, nullptr},
    {3, "Mission 11:\tSolider..!Show No mercy,Kill them All..\nTarget    :\t12 Enemies.."},
    {kMarker, "Mission 12:\t Dont leave the Roof top,..Use Sniper..\nTarget   :\t 14 Enemies.."},
    {3, "Mission 13:\tWelcome back Solider!..\nTarget    :\t13 Enemies.."},
    {5, "Mission 14:\t Use Grenade to kill Enemies...\nTarget    :\t  16 Enemies.."},
    {2, "Alert!..Bomber's wave is Coming... \nTip:- Use Grenade..."},
}};
constexpr float kTypeDelay = 2;
}  // namespace

// The slot is filled on creation as well, so checkpoints starting before this component find it.
void ObjectivesHandler::onCreate() {
    instance = this;
}

void ObjectivesHandler::onStart() {
    instance = this;
    // References left empty in the scene are taken from the mission controller, which is needed
    // here only if one is missing.
    if (!Player || !enemycount || !missiontext) {
        GameManager& gm = require(GameManager::instance, "the mission controller");
        if (!Player) Player = gm.Fpsplayer;
        if (!enemycount) enemycount = gm.TotalEnemyCount;
        if (!missiontext) missiontext = gm.MissionStatement;
    }
    const int level = LevelManegs::Levelindex;
    CurrentMission = level;
    CurrentObjective = 0;
    // The table holds one less than the kills needed, because the winning kill arrives when
    // TotalEnemies is already 0. An entry of 5 means six kills and a counter that reads "0 / 6" at
    // the start.
    TotalEnemies = requireAt(totalenemies, static_cast<size_t>(level), "totalenemies");
    TotalEnemies2 = TotalEnemies + 1;

    // Survival returns before InitMission, so no objective's objects are shown and level_starter
    // does not run. Its table entry must still not be 0: Progressed takes the survival branch only
    // while TotalEnemies is nonzero, and that branch never lowers it.
    if (LevelSelectionScript::SurvivalMode) {
        movePlayerTo(transform().position());
        require(enemycount, "enemycount").text = " 0 ";
        TimeController& clock = require(TimeController::Instance, "the mission clock");
        require(clock.timecounterText, "the clock's label").text = " ";
        clock.setEnabled(false);
        showOrder(survivalOrder);
        type(
            "Welcome!....There is no time limit in this Mode...Explore the area\nKill as many enemies as u "
            "like...Have Fun....!");
        return;
    }
    InitMission(level);
    require(enemycount, "enemycount").text = "0 / " + std::to_string(TotalEnemies2);
}

// An objective without an order leaves the previous one on screen; a scene without the label is
// accepted.
void ObjectivesHandler::showOrder(const std::string& order) {
    Text* line = ordertext.get();
    if (!line || order.empty()) return;
    line->text = order;
    line->object().setActive(true);
}

// An index outside the list keeps the CurrentMission already set, and the mission opens at
// CurrentObjective, which onStart has put to 0.
void ObjectivesHandler::InitMission(int index) {
    if (index >= 0 && index < static_cast<int>(AllMissions.size())) CurrentMission = index;
    InitObjective(CurrentObjective);
}

// An index past the last objective changes nothing in the objects or CurrentObjective, yet
// level_starter still runs. A step written there for a mission's last objective is therefore
// repeated when Progressed finds no further one.
void ObjectivesHandler::InitObjective(int index) {
    Mission& m = requireAt(AllMissions, static_cast<size_t>(CurrentMission), "AllMissions");
    if (index >= 0 && index < static_cast<int>(m.Objectives.size())) {
        CurrentObjective = index;
        Objective& o = m.Objectives[static_cast<size_t>(index)];
        for (AssociateObject& a : o.AssociatedObjects)
            if (SceneObject* s = a.AssociatedObject.get()) s->setActive(true);
        // Counts the entries of the list, so markers and empty references are included.
        if (o.ObjectiveType == ObjectiveTypes::kill) enemies = static_cast<int>(o.AssociatedObjects.size());
        showOrder(o.Order);
    }
    level_starter();
}

// Only objects marked DeActivateAfterCompletion are hidden; the rest stay in the scene through the
// later objectives.
void ObjectivesHandler::ClearObjective(int index) {
    Mission& m = requireAt(AllMissions, static_cast<size_t>(CurrentMission), "AllMissions");
    if (index < 0 || index >= static_cast<int>(m.Objectives.size())) return;
    for (AssociateObject& a : m.Objectives[static_cast<size_t>(index)].AssociatedObjects)
        if (SceneObject* s = a.AssociatedObject.get(); s && a.DeActivateAfterCompletion) s->setActive(false);
}

// With a table entry of 2, the first two story kills lower TotalEnemies to 1 and 0 and give "1 /
// 3" and "2 / 3"; the third finds 0 and starts the success.
void ObjectivesHandler::Progressed() {
    if (TotalEnemies != 0 && LevelSelectionScript::SurvivalMode) {
        TotalEnemies3 += 1;
        afterKill();
        InstantiateEnemy();
    } else if (TotalEnemies != 0) {
        TotalEnemies -= 1;
        // The old objective is cleared before the next is opened, so an object listed in both ends
        // up active. The order also matters because InitObjective moves CurrentObjective on.
        ClearObjective(CurrentObjective);
        InitObjective(CurrentObjective + 1);
        TotalEnemies3 += 1;
        afterKill();
    } else {
        // The final kill is not counted: the counter stays at N / N + 1.
        afterKill();
        require(GameManager::instance, "the mission controller").OnSucessAfter(5);
    }
}

void ObjectivesHandler::afterKill() {
    // Both steps are called later by name, so renaming either method means changing the string
    // too. The counter reads TotalEnemies3 when it fires: after two kills within 2.3 seconds, both
    // updates can already show the later total.
    invoke("doenemycount", 2.3);
    invoke("startenemyanimation", 0.5);
}

void ObjectivesHandler::doenemycount() {
    std::string s = std::to_string(TotalEnemies3);
    if (!LevelSelectionScript::SurvivalMode) s += " / " + std::to_string(TotalEnemies2);
    require(enemycount, "enemycount").text = s;
}

void ObjectivesHandler::startenemyanimation() {
    SceneObject& fx = require(EnemyAnimation, "EnemyAnimation");
    Engine::get().instantiate(fx, fx.transform().position(), fx.transform().rotation());
}

// The templates come from mission 0, objective 0, whatever mission is current, so that list must
// hold the survival enemies. An empty waypoint reference or template is reported by require.
void ObjectivesHandler::InstantiateEnemy() {
    WaypointPath& path = require(Player_Path, "Player_Path");
    const Vec3 at = path.position(Random::range(0, path.count()));
    Mission& m = requireAt(AllMissions, 0, "AllMissions");
    Objective& o = requireAt(m.Objectives, 0, "the objectives of mission 0");
    const int pick = Random::range(0, static_cast<int>(o.AssociatedObjects.size()));
    AssociateObject& a = requireAt(o.AssociatedObjects, static_cast<size_t>(pick), "the survival templates");
    SceneObject& copy = Engine::get().instantiate(require(a.AssociatedObject, "a survival enemy template"),
                                                  at, Quat::identity());
    // Switched on explicitly, so the templates themselves may stay inactive in the scene.
    copy.setActive(true);
}

// The argument is ignored; the place is drawn at random from the waypoints.
void ObjectivesHandler::setplayer_postion(int) {
    WaypointPath& path = require(Player_Path, "Player_Path");
    movePlayerTo(path.position(Random::range(0, path.count())));
}

// Holds the steps particular to one mission and objective, and runs after every InitObjective. The
// case numbers are zero-based, so case 8 is the one announced as "Mission 9". Objects are found by
// their place in the objective's list, so reordering that list in the scene changes what these
// cases act on.
void ObjectivesHandler::level_starter() {
    const int obj = CurrentObjective;
    // Looked up only when a case uses it, so the other missions do not need the controller here.
    auto controller = [&]() -> GameManager& {
        return require(GameManager::instance, "the mission controller");
    };
    switch (CurrentMission) {
        case 0:
            if (obj == 1)
                if (SceneObject* s = associated(0, 0, 1)) s->setActive(false);
            break;
        case 2:
            if (obj == 1) pulse(associated(2, 1, 1), true);
            break;
        case 3:
        case 5:
        case 6:
        case 7:
        case 9:
        case 10:
        case 12:
        case 14:
            if (obj == 0) {
                mission_starter();
            } else if (obj == 1 && CurrentMission == 9) {
                // The second objective of mission index 9 starts from waypoint 1 with weapon slot
                // 2. Each link from camera to rig to inventory may be missing; then the weapon
                // stays as it is and only a log line is written.
                movePlayerTo(waypoint(1).position());
                Camera* cam = Camera::main();
                auto* rig = cam ? cam->getComponent<ViewCameraRig>() : nullptr;
                auto* inv = rig && rig->weaponObj ? rig->weaponObj->getComponent<WeaponInventory>() : nullptr;
                if (inv)
                    inv->selectWeapon(2);
                else
                    Log::line(
                        "ObjectivesHandler: no weapon inventory behind the main camera; slot 2 not selected");
            }
            break;
        case 4:
        case 11:
            // Both missions start on a marker, and hiding the joystick and run button takes away
            // the controls for walking off it. The view reaches 160 for index 4 and 190 for index
            // 11.
            if (obj == 0) {
                mission_starter();
                setIfPresent(controller().Joystick, false);
                setIfPresent(controller().RunBtn, false);
                if (Camera* cam = Camera::main())
                    cam->farClipPlane = CurrentMission == 4 ? 160.f : 190.f;
                else
                    Log::line("ObjectivesHandler: no main camera to set the far clip plane");
            }
            break;
        case 8:
        case 13:
            // The object at index 1 of the first objective is the marker: it pulses while that
            // objective lasts and is put to rest when the second one opens.
            if (obj == 0) {
                mission_starter();
                pulse(associated(CurrentMission, obj, 1), true);
                setIfPresent(controller().GrenadeHand, true);
                setIfPresent(controller().Grenadeimage, true);
            } else if (obj == 1) {
                require(missiontext, "missiontext").text = " ";
                if (SceneObject* marker = associated(CurrentMission, 0, 1)) {
                    pulse(marker, false);
                    // The tween can be stopped in the middle of a pulse, so the scale is put back
                    // to normal by hand.
                    marker->transform().setLocalScale({1, 1, 1});
                }
                setIfPresent(controller().GrenadeHand, false);
            }
            break;
        default:
            break;
    }
}

// Places the player and types the statement from kStarts; a mission outside the table is left
// alone. Index 5 goes to waypoint 3, while index 4 goes to the object at index 1 of the current
// objective.
void ObjectivesHandler::mission_starter() {
    if (CurrentMission < 0 || CurrentMission >= static_cast<int>(kStarts.size())) return;
    const Start& s = kStarts[static_cast<size_t>(CurrentMission)];
    if (s.waypoint == kMarker) {
        SceneObject* marker = associated(CurrentMission, CurrentObjective, 1);
        // An empty marker slot is an error, because such a mission has no other starting place.
        if (!marker) throw FaultError("mission " + std::to_string(CurrentMission) + " has no marker object");
        movePlayerTo(marker->transform().position());
    } else {
        movePlayerTo(waypoint(s.waypoint).position());
    }
    // Index 9 has no statement here; GameManager::startAnimation types its text after a wait.
    if (s.statement) type(s.statement);
}

SceneObject& ObjectivesHandler::player() {
    return require(Player, "the player");
}

Transform& ObjectivesHandler::waypoint(int n) {
    return require(Player_Path, "Player_Path").waypoint(n);
}

void ObjectivesHandler::movePlayerTo(const Vec3& p) {
    player().transform().setPosition(p);
}

// A label without a Typing component keeps its old text and only a log line tells of it, but the
// label itself must exist.
void ObjectivesHandler::type(const std::string& msg) {
    Text& label = require(missiontext, "missiontext");
    auto* typer = label.getComponent<Typing>();
    if (!typer) {
        Log::line("ObjectivesHandler: the statement label \"" + label.object().name + "\" has no typewriter");
        return;
    }
    typer->Typer(msg, kTypeDelay);
}

// The three indexes must exist, while the slot they lead to may be empty. The result can therefore
// be null, and callers have to check it.
SceneObject* ObjectivesHandler::associated(int mission, int objective, int i) {
    Mission& m = requireAt(AllMissions, static_cast<size_t>(mission), "AllMissions");
    Objective& o = requireAt(m.Objectives, static_cast<size_t>(objective), "a mission's objectives");
    return requireAt(o.AssociatedObjects, static_cast<size_t>(i), "an objective's objects")
        .AssociatedObject.get();
}

// Only the tween is switched; the marker stays visible either way. A null marker is ignored, so
// the result of associated can be passed straight in.
void ObjectivesHandler::pulse(SceneObject* marker, bool on) {
    if (!marker) return;
    if (auto* t = marker->getComponent<TweenAnimation>())
        t->setEnabled(on);
    else
        Log::line("ObjectivesHandler: the marker \"" + marker->name + "\" has no pulsing tween");
}

void ObjectivesHandler::setIfPresent(Ref<SceneObject>& o, bool on) {
    if (SceneObject* s = o.get()) s->setActive(on);
}

}  // namespace fo
