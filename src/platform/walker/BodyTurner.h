#pragma once
// Turns a walking character's body: to face the ladder while climbing, otherwise toward the way
// the character moves.
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

namespace fo {

class BodyTurner : public Component {
    FO_COMPONENT(BodyTurner, Component)
public:
    Ref<SceneObject> body;  // the visible body; the component's own object when empty
    bool climbing = false;
    Vec3 ladderForward{0, 0, 1};
    float turnSpeed = 540;  // degrees per second

    void setClimbing(bool on, const Vec3& forward = {0, 0, 1});
    void onLateUpdate() override;

private:
    Vec3 lastPosition_{};
    bool hasLast_ = false;
};

}  // namespace fo
