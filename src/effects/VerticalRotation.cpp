/*
 * Starts a local move tween, not a rotation, from the inherited settings.
 */
#include "effects/VerticalRotation.h"

#include "platform/tween/Tweener.h"

namespace fo {

FO_DEFINE(VerticalRotation)

void VerticalRotation::onStart() {
    Tweener::moveTo(object(), swayArgs());
}

}  // namespace fo
