/*
 * Turns slot numbers into world points behind the leader and renews each member's leader and slot
 * every frame.
 */
#include "platform/kit/SquadLeader.h"

#include "platform/core/SceneObject.h"
#include "platform/kit/SquadFollower.h"

namespace fo {

FO_DEFINE(SquadLeader, FO_FIELD(members), FO_FIELD(spacing))

Vec3 SquadLeader::formationPoint(int slot) const {
    // Slots 0 and 1 share row 1, slots 2 and 3 row 2. With spacing 2, slot 3 stands 4 behind and 1
    // to the right.
    const int row = slot / 2 + 1;
    const float side = slot % 2 == 0 ? -1.f : 1.f;
    Vec3 fwd = transform().forward(), right = transform().right();
    fwd.y = right.y = 0;
    return transform().position() - fwd.normalized() * (spacing * static_cast<float>(row)) +
           right.normalized() * (spacing * 0.5f * side);
}

void SquadLeader::onUpdate() {
    int slot = 0;
    for (const Ref<SquadFollower>& m : members) {
        SquadFollower* f = m.get();
        // An empty entry uses up no slot number, so the members after it close the gap.
        if (!f) continue;
        f->leader = this;
        f->slot = slot++;
    }
}

}  // namespace fo
