#pragma once
// Hands a squad its members: on creation the captain's member list becomes this list.
#include <vector>

#include "platform/core/Component.h"

namespace fo {

class SquadFollower;
class SquadLeader;

class SquadMemberSetter : public Component {
    FO_COMPONENT(SquadMemberSetter, Component)
public:
    Ref<SquadLeader> captain;
    std::vector<Ref<SquadFollower>> squadMembers;

    void onCreate() override;
};

}  // namespace fo
