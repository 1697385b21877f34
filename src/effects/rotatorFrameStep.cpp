/*
 * Each update rotates z by speed times 30: 0.1 gives 3.
 */
#include "effects/rotatorFrameStep.h"

#include "platform/core/Transform.h"

namespace fo {

FO_DEFINE(rotator, FO_FIELD(speed))

void rotator::onUpdate() {
    transform().rotate({0, 0, speed * 30});
}

}  // namespace fo
