#pragma once
// A camera that keeps level with its target sideways: after each frame it takes the target's x.
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

namespace fo {

class PlyrFollowCam : public Component {
    FO_COMPONENT(PlyrFollowCam, Component)
public:
    Ref<SceneObject> target;

    void onLateUpdate() override;
};

}  // namespace fo
