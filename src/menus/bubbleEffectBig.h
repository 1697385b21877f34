#pragma once
// A slow pulse on a button: shrinks it to 0.88 and grows it back, over and over while enabled, in
// real time so it keeps pulsing while the game is paused.
#include "platform/core/Component.h"
#include "platform/tween/Tweener.h"

namespace fo {

class bubbleEffectBig : public Component {
    FO_COMPONENT(bubbleEffectBig, Component)
public:
    void onEnable() override;
    void onDisable() override;

    // Each half of the pulse starts the other when it ends.
    void ScaleDown();
    void ScaleUp();

private:
    void scaleBy(float factor, const char* then);
    TweenId tween_ = 0;
};

}  // namespace fo
