/*
 * Each frame the member asks its leader for its place and sends its nav agent there once it stands
 * farther off than slack.
 */
#include "platform/kit/SquadFollower.h"

#include "platform/core/SceneObject.h"
#include "platform/kit/NpcBrain.h"
#include "platform/kit/SquadLeader.h"
#include "platform/nav/NavAgent.h"

namespace fo {

FO_DEFINE(SquadFollower, FO_FIELD(leader), FO_FIELD(slot), FO_FIELD(slack), FO_FIELD(agent), FO_FIELD(brain))

void SquadFollower::onStart() {
    if (!agent) agent = getComponent<NavAgent>();
    if (!brain) brain = getComponent<NpcBrain>();
}

void SquadFollower::onUpdate() {
    SquadLeader* l = leader.get();
    NavAgent* a = agent.get();
    if (!l || !a || !a->isActiveAndEnabled()) return;
    if (NpcBrain* b = brain.get(); b && (!b->alive() || b->seesTarget)) return;
    const Vec3 place = l->formationPoint(slot);
    Vec3 off = place - transform().position();
    // Height is left out of the gap, so on a slope or step a member straight above its place
    // counts as being there.
    off.y = 0;
    if (off.magnitude() > slack) a->setDestination(place);
}

}  // namespace fo
