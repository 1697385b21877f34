#pragma once
// The register of non-player characters of the scene (on the object "NPC Manager"): sends move
// orders to those following the player.
#include <vector>

#include "platform/core/Component.h"

namespace fo {

class NpcBrain;

class NpcRoster : public Component {
    FO_COMPONENT(NpcRoster, Component)
public:
    std::vector<Ref<NpcBrain>> npcs;

    // Orders every living character that follows the player to walk to point.
    void moveFollowersTo(Vec3 point);
    void add(NpcBrain& brain);
    int followerCount() const;

    static inline Ref<NpcRoster> instance;

    void onCreate() override;
    void onStart() override;
};

}  // namespace fo
