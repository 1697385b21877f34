/*
 * Enables the referenced box collider on entry and does not disable it on exit; an empty reference
 * is ignored.
 */
#include "player/EdgeClimbTriggerActivate.h"

#include "platform/physics/Collider.h"

namespace fo {

FO_DEFINE(EdgeClimbTriggerActivate, FO_FIELD(triggerToActivate))

void EdgeClimbTriggerActivate::onTriggerEnter(Collider&) {
    if (BoxCollider* box = triggerToActivate.get()) box->setEnabled(true);
}

}  // namespace fo
