/*
 * Damages the first entering object that has a playercontroller, then deactivates its own; spent
 * is set first so a nested entry cannot hurt twice.
 */
#include "platform/walker/Landmine.h"

#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"

namespace fo {

FO_DEFINE(Landmine, FO_FIELD(damage), FO_FIELD(spent))

void Landmine::onTriggerEnter(Collider& other) {
    if (spent || !other.object().getComponentByClass("playercontroller")) return;
    spent = true;
    other.object().sendMessage("Damage", damage);
    object().setActive(false);
}

}  // namespace fo
