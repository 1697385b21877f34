#include "effects/HorizontalMovement.h"

#include "platform/tween/Tweener.h"

namespace fo {

FO_DEFINE(HorizontalMovement, FO_FIELD(axis), FO_FIELD(value), FO_FIELD(time), FO_FIELD(delay),
          FO_FIELD(easeType))

TweenArgs swayArgs(const std::string& axis, float value, float time, float delay, EaseType easeType) {
    return {{axis, value},  {"isLocal", true}, {"easetype", easeType}, {"looptype", LoopType::pingPong},
            {"time", time}, {"delay", delay}};
}

void HorizontalMovement::onStart() {
    Tweener::moveTo(object(), swayArgs(axis, value, time, delay, easeType));
}

}  // namespace fo
