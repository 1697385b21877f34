/*
 * Builds the tween request that derived components hand to Tweener, using the axis name itself as
 * the key for value.
 */
#include "effects/Sway.h"

namespace fo {

FO_DEFINE(Sway, FO_FIELD(axis), FO_FIELD(value), FO_FIELD(time), FO_FIELD(delay), FO_FIELD(easeType))

TweenArgs Sway::swayArgs() const {
    return {{axis, value},  {"isLocal", true}, {"easetype", easeType}, {"looptype", LoopType::pingPong},
            {"time", time}, {"delay", delay}};
}

}  // namespace fo
