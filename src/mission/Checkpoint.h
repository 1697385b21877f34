#pragma once
// A checkpoint zone of the story missions: reaching it moves the mission to its next stage.
#include "platform/core/Component.h"

namespace fo {

class Checkpoint : public Component {
    FO_COMPONENT(Checkpoint, Component)
public:
    void onStart() override;
    void onTriggerEnter(Collider& other) override;
    // Blanks the statement after a wave warning.
    void LoadingDelayFunction();

private:
    static void advance();
};

}  // namespace fo
