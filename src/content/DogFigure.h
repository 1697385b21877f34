#pragma once
// The dog's figure on its own object: a body with chest and saddle, a head with snout, nose, eyes,
// jaw and ears, four legs with paws and a tail, on joints posed from its animator: a trot or a
// gallop that swings the legs in diagonal pairs and bobs the body, a wag, the nose down to sniff
// and a lunge with the jaws open for the bite.
#include <string>

#include "platform/core/Component.h"
#include "platform/render/Figure.h"

namespace fo {
class Animator;
class NavAgent;
}  // namespace fo

namespace fo::content {

// Angles in degrees (pitches positive nose down), heights in metres.
struct DogPose {
    float bob = 0;                 // the body raised by the stride
    float pitch = 0;               // the body tipped nose down (a lunge)
    float head = 0;                // the head bent down
    float jaw = 0;                 // the jaw open
    float legs[4] = {0, 0, 0, 0};  // front left, front right, back left, back right, swung forward
    float tailUp = 35, tailWag = 0;
    float ears = 0;  // laid back
};

// The pose `t` seconds into an animator state ("Idle", "Walk", "Run", "Sniff", "Bite"), with the
// stride's phase in turns for the walking cycles.
DogPose dogPoseFor(const std::string& state, float t, float stride);

class DogFigure : public Component {
    FO_COMPONENT(DogFigure, Component)
public:
    enum Joint { kBody, kHead, kJaw, kEarL, kEarR, kLegFL, kLegFR, kLegBL, kLegBR, kTail, kJoints };

    Ref<Figure> figure;
    Ref<Animator> animator;
    Ref<NavAgent> agent;
    float stateTime = 0;
    float stride = 0;  // the walking cycle's phase, in turns

    void onUpdate() override;
    void apply(const DogPose& p);

private:
    static constexpr float kReach = 0.9f;  // a ball of this radius about its middle holds it
    std::string state_;
};

// The figure on `dog`, driven by the animator and agent found on it (either may be missing).
DogFigure& buildDogFigure(SceneObject& dog, Color coat, Color dark);

}  // namespace fo::content
