#pragma once
// A squad member: walks to its place in its leader's formation, unless its brain is fighting.
#include "platform/core/Component.h"

namespace fo {

class NavAgent;
class NpcBrain;
class SquadLeader;

class SquadFollower : public Component {
    FO_COMPONENT(SquadFollower, Component)
public:
    Ref<SquadLeader> leader;  // set by the leader that lists this member
    int slot = 0;             // place in the formation
    float slack = 0.75f;      // how far from its place it may stand before walking
    Ref<NavAgent> agent;
    Ref<NpcBrain> brain;

    void onStart() override;
    void onUpdate() override;
};

}  // namespace fo
