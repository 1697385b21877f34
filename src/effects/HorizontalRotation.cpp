/*
 * Starts one rotation tween from the inherited sway settings.
 */
#include "effects/HorizontalRotation.h"

#include "platform/tween/Tweener.h"

namespace fo {

FO_DEFINE(HorizontalRotation)

void HorizontalRotation::onStart() {
    Tweener::rotateTo(object(), swayArgs());
}

}  // namespace fo
