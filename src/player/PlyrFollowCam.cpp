#include "player/PlyrFollowCam.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace fo {

FO_DEFINE(PlyrFollowCam, FO_FIELD(target), FO_FIELD(followHeight), FO_FIELD(heightFollowRate))

// A target gone (a fallen walker replaced by its body) leaves the camera where it is.
void PlyrFollowCam::onLateUpdate() {
    if (!target) return;
    Vec3 p = transform().position();
    const Vec3 t = target->transform().position();
    p.x = t.x;
    if (followHeight) {
        if (!measured_) {
            measured_ = true;
            heightAbove_ = p.y - t.y;
        }
        const float k = std::min(1.f, heightFollowRate * static_cast<float>(Engine::get().clock().deltaTime));
        p.y += (t.y + heightAbove_ - p.y) * k;
    }
    transform().setPosition(p);
}

}  // namespace fo
