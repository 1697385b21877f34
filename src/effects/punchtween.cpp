/*
 * Starts a one-second punch of the x and y scale on each enable, asking the tweener to ignore the
 * time scale; loopType sets how it repeats.
 */
#include "effects/punchtween.h"

#include "platform/tween/Tweener.h"

namespace fo {

FO_DEFINE(punchtween, FO_FIELD(loopType))

void punchtween::onEnable() {
    Tweener::punchScale(object(), {{"x", 1.2f},
                                   {"y", 1.2f},
                                   {"time", 1.f},
                                   {"isLocal", true},
                                   {"ignoretimescale", true},
                                   {"LoopType", loopType},
                                   {"oncomplete", "tweenComplete"}});
}

}  // namespace fo
