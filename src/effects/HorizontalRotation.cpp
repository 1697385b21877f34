#include "effects/HorizontalRotation.h"

#include "effects/HorizontalMovement.h"
#include "platform/tween/Tweener.h"

namespace fo {

FO_DEFINE(HorizontalRotation, FO_FIELD(axis), FO_FIELD(value), FO_FIELD(time), FO_FIELD(delay),
          FO_FIELD(easeType))

void HorizontalRotation::onStart() {
    Tweener::rotateTo(object(), swayArgs(axis, value, time, delay, easeType));
}

}  // namespace fo
