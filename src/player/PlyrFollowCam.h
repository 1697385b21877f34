#pragma once
// A camera that keeps level with its target sideways: after each frame it takes the target's x,
// and with followHeight it also rises and falls with the target, keeping its height above it.
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

namespace fo {

class PlyrFollowCam : public Component {
    FO_COMPONENT(PlyrFollowCam, Component)
public:
    Ref<SceneObject> target;
    bool followHeight = false;
    float heightFollowRate = 4;  // how quickly it closes on the target's height, per second

    void onLateUpdate() override;

private:
    bool measured_ = false;
    float heightAbove_ = 0;
};

}  // namespace fo
