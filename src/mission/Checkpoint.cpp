/*
 * Turns the player's entry into a trigger zone into objective changes, chosen by the current
 * mission index. Each handled entry moves the ObjectivesHandler on, and some also change the
 * mission statement, directly or through the label's Typing component. Missions 1 and 2 act at
 * start too: mission 1 already moves one objective on there, so its zone entry makes the second
 * move. In other missions the zone has no effect.
 */
#include "mission/Checkpoint.h"

#include "effects/Typing.h"
#include "mission/GameManager.h"
#include "mission/ObjectivesHandler.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "state/LevelManegs.h"
#include "state/Tags.h"

namespace fo {

FO_DEFINE(Checkpoint, FO_OP(LoadingDelayFunction))

namespace {
ObjectivesHandler& sequencer() {
    return require(ObjectivesHandler::instance, "the objective sequencer");
}
Text& statement() {
    return require(require(GameManager::instance, "the mission controller").MissionStatement,
                   "MissionStatement");
}
void typeStatement(const char* msg) {
    Text& label = statement();
    // Without a Typing component the message goes unshown: the label keeps its old text and the
    // log says why.
    if (auto* t = label.getComponent<Typing>())
        t->Typer(msg, 2);
    else
        Log::line("Checkpoint: the statement label \"" + label.object().name + "\" has no typewriter");
}
}  // namespace

void Checkpoint::advance() {
    ObjectivesHandler& oh = sequencer();
    oh.ClearObjective(oh.CurrentObjective);
    oh.InitObjective(oh.CurrentObjective + 1);
}

void Checkpoint::onStart() {
    switch (LevelManegs::Levelindex) {
        case 1:
            advance();
            sequencer().mission_starter();
            break;
        case 2:
            typeStatement("Now...Move towards Checkpoint...");
            break;
        default:
            break;
    }
}

void Checkpoint::onTriggerEnter(Collider& other) {
    if (other.object().tag != tags::kPlayer) return;
    switch (LevelManegs::Levelindex) {
        case 1:
            advance();
            require(GameManager::instance, "the mission controller").OffFpsObjects();
            break;
        case 2:
            advance();
            break;
        case 6:
            // Mission 6 tells its zones apart by object name, so renaming this one in the scene
            // would send it down the other branch. The named zone jumps to objective 3 whatever
            // the current one is; the others step on by one.
            if (object().name == "CheckPoint (1)") {
                statement().text = "Alert! : Suicide Bombers wave coming your way";
                invoke("LoadingDelayFunction", 3.5);
                ObjectivesHandler& oh = sequencer();
                oh.ClearObjective(oh.CurrentObjective);
                oh.InitObjective(3);
            } else {
                statement().text = "Alert! : Enemy wave is coming..";
                invoke("LoadingDelayFunction", 3.5);
                advance();
            }
            break;
        case 14:
            advance();
            typeStatement("Alert! : Suicide Bombers wave coming your way");
            break;
        default:
            break;
    }
}

void Checkpoint::LoadingDelayFunction() {
    statement().text = " ";
}

}  // namespace fo
