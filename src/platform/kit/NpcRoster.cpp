/*
 * Keeps one list of brains, filled from two sides: onStart collects those it finds, and a brain
 * adds itself through instance when it starts or is enabled. Orders and counts then pass over dead
 * or disabled brains.
 */
#include "platform/kit/NpcRoster.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/kit/NpcBrain.h"

namespace fo {

FO_DEFINE(NpcRoster, FO_FIELD(npcs), FO_OP(moveFollowersTo), FO_OP(followerCount))

void NpcRoster::onCreate() {
    instance = this;
}

void NpcRoster::onStart() {
    for (NpcBrain* b : Engine::get().findObjectsOfType<NpcBrain>()) add(*b);
}

void NpcRoster::add(NpcBrain& brain) {
    // Destroyed brains leave the list here; the check below lets a brain register repeatedly
    // without a second entry.
    std::erase_if(npcs, [](const Ref<NpcBrain>& r) { return !r; });
    if (std::none_of(npcs.begin(), npcs.end(), [&](const Ref<NpcBrain>& r) { return r.get() == &brain; }))
        npcs.push_back(&brain);
}

int NpcRoster::followerCount() const {
    return static_cast<int>(std::count_if(npcs.begin(), npcs.end(), [](const Ref<NpcBrain>& r) {
        return r && r->following && r->alive() && r->isActiveAndEnabled();
    }));
}

void NpcRoster::moveFollowersTo(Vec3 point) {
    for (const Ref<NpcBrain>& r : std::vector<Ref<NpcBrain>>(npcs))
        if (NpcBrain* b = r.get(); b && b->following && b->alive() && b->isActiveAndEnabled())
            b->goToPosition(point);
}

}  // namespace fo
