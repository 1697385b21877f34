/*
 * Starts one local move tween from the inherited sway settings.
 */
#include "effects/VerticalMovement.h"

#include "platform/tween/Tweener.h"

namespace fo {

FO_DEFINE(VerticalMovement)

void VerticalMovement::onStart() {
    Tweener::moveTo(object(), swayArgs());
}

}  // namespace fo
