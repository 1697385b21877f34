/*
 * Runs the pulse as a chain of tweens: each one names the opposite method as its completion
 * callback, and disabling the component stops the current tween.
 */
#include "menus/bubbleEffectBig.h"

#include "platform/core/SceneObject.h"

namespace fo {

FO_DEFINE(bubbleEffectBig, FO_OP(ScaleDown), FO_OP(ScaleUp))

namespace {
constexpr float kShrink = 0.88f;
constexpr float kHalfPulse = 0.6f;  // seconds
}  // namespace

void bubbleEffectBig::onEnable() {
    ScaleDown();
}

void bubbleEffectBig::onDisable() {
    Tweener::stop(tween_);
    tween_ = 0;
}

void bubbleEffectBig::ScaleDown() {
    scaleBy(kShrink, "ScaleUp");
}

void bubbleEffectBig::ScaleUp() {
    // The reciprocal undoes the shrink, 0.88 * (1 / 0.88) = 1, so the size does not drift over
    // many pulses.
    scaleBy(1 / kShrink, "ScaleDown");
}

void bubbleEffectBig::scaleBy(float factor, const char* then) {
    // Keeps a late completion callback from restarting the chain after disabling.
    if (!isActiveAndEnabled()) return;
    tween_ = Tweener::scaleBy(object(), {{"amount", Vec3{factor, factor, factor}},
                                         {"time", kHalfPulse},
                                         {"easetype", "easeInOutSine"},
                                         {"ignoretimescale", true},
                                         {"oncomplete", then},
                                         {"oncompletetarget", this}});
}

}  // namespace fo
