/*
 * Hides the next leg at start and swaps it in for this one when an object with the player's tag
 * enters the trigger.
 */
#include "mission/FinalDestination.h"

#include "platform/physics/Collider.h"
#include "state/Tags.h"

namespace fo {

FO_DEFINE(FinalDestination, FO_FIELD(NextPath))

void FinalDestination::onStart() {
    require(NextPath, "NextPath").setActive(false);
}

void FinalDestination::onTriggerEnter(Collider& other) {
    if (other.object().tag != tags::kPlayer) return;
    require(NextPath, "NextPath").setActive(true);
    object().setActive(false);
}

}  // namespace fo
