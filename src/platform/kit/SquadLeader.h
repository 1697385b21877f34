#pragma once
// The head of a squad: its members keep formation behind it, in rows of two.
#include <vector>

#include "platform/core/Component.h"

namespace fo {

class SquadFollower;

class SquadLeader : public Component {
    FO_COMPONENT(SquadLeader, Component)
public:
    std::vector<Ref<SquadFollower>> members;
    float spacing = 2;  // metres between rows and between the two sides

    // Where member number slot stands, in the world, as the leader is placed now.
    Vec3 formationPoint(int slot) const;
    void onUpdate() override;
};

}  // namespace fo
