/*
 * Sends its damage to the first walker entering, then switches its object off.
 */
#include "platform/walker/Landmine.h"

#include "platform/core/GameHooks.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"

namespace fo {

FO_DEFINE(Landmine, FO_FIELD(damage), FO_FIELD(spent))

void Landmine::onTriggerEnter(Collider& other) {
    if (spent || !GameHooks::walkerOf || !GameHooks::walkerOf(other.object())) return;
    // Set before the message, so an entry during it does nothing.
    spent = true;
    other.object().sendMessage("Damage", damage);
    object().setActive(false);
}

}  // namespace fo
