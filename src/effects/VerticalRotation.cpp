#include "effects/VerticalRotation.h"

#include "effects/HorizontalMovement.h"
#include "platform/tween/Tweener.h"

namespace fo {

FO_DEFINE(VerticalRotation, FO_FIELD(axis), FO_FIELD(value), FO_FIELD(time), FO_FIELD(delay),
          FO_FIELD(easeType))

void VerticalRotation::onStart() {
    Tweener::moveTo(object(), swayArgs(axis, value, time, delay, easeType));
}

}  // namespace fo
