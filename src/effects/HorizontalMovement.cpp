/*
 * Starts one local move tween from the inherited sway settings.
 */
#include "effects/HorizontalMovement.h"

#include "platform/tween/Tweener.h"

namespace fo {

FO_DEFINE(HorizontalMovement)

void HorizontalMovement::onStart() {
    Tweener::moveTo(object(), swayArgs());
}

}  // namespace fo
