/*
 * Copies the list into the captain at creation and gives each member its leader at once, rather
 * than waiting for the captain's first update to do it.
 */
#include "platform/kit/SquadMemberSetter.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/kit/SquadFollower.h"
#include "platform/kit/SquadLeader.h"

namespace fo {

FO_DEFINE(SquadMemberSetter, FO_FIELD(captain), FO_FIELD(squadMembers))

void SquadMemberSetter::onCreate() {
    SquadLeader* c = captain.get();
    if (!c) {
        Log::line("SquadMemberSetter on \"" + object().name + "\": no captain to give the members to");
        return;
    }
    c->members = squadMembers;
    for (const Ref<SquadFollower>& m : squadMembers)
        if (m) m->leader = c;
}

}  // namespace fo
