#include "platform/kit/NpcRoster.h"

#include "platform/kit/NpcBrain.h"

namespace fo {

FO_DEFINE(NpcRoster, FO_FIELD(npcs), FO_OP(moveFollowersTo))

void NpcRoster::moveFollowersTo(Vec3) {}
void NpcRoster::add(NpcBrain&) {}
int NpcRoster::followerCount() const {
    return 0;
}
void NpcRoster::onCreate() {}
void NpcRoster::onStart() {}

}  // namespace fo
