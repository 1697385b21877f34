#pragma once
// The cinematic camera of the first story missions: it plays the mission's flight and, once the
// flight is far enough through, gives the player back and moves the mission on.
#include "platform/anim/Animator.h"
#include "platform/core/Component.h"

namespace fo {

class AnimationCamera : public Component {
    FO_COMPONENT(AnimationCamera, Component)
public:
    Ref<Animator> AnimAnimator;  // the camera's own animator when it has one

    void onStart() override;
    void onUpdate() override;
    // Clears the current objective and starts the next.
    void DelayLoad();
};

}  // namespace fo
