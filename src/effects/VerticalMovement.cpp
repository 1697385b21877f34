#include "effects/VerticalMovement.h"

#include "effects/HorizontalMovement.h"
#include "platform/tween/Tweener.h"

namespace fo {

FO_DEFINE(VerticalMovement, FO_FIELD(axis), FO_FIELD(value), FO_FIELD(time), FO_FIELD(delay),
          FO_FIELD(easeType))

void VerticalMovement::onStart() {
    Tweener::moveTo(object(), swayArgs(axis, value, time, delay, easeType));
}

}  // namespace fo
