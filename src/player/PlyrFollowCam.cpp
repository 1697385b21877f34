#include "player/PlyrFollowCam.h"

namespace fo {

FO_DEFINE(PlyrFollowCam, FO_FIELD(target))

// A target gone (a fallen walker replaced by its body) leaves the camera where it is.
void PlyrFollowCam::onLateUpdate() {
    if (!target) return;
    Vec3 p = transform().position();
    p.x = target->transform().position().x;
    transform().setPosition(p);
}

}  // namespace fo
