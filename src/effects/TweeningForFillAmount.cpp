/*
 * Animates a bar's fill through a helper object, since the tween moves objects and not fills.
 * onEnable takes the goal from the image and starts the helper's move; onUpdate then copies the
 * helper's x into the fill.
 */
#include "effects/TweeningForFillAmount.h"

#include "platform/tween/Tweener.h"
#include "platform/ui/Image.h"

namespace fo {

FO_DEFINE(TweeningForFillAmount, FO_FIELD(tweenobj), FO_FIELD(value))

void TweeningForFillAmount::onEnable() {
    SceneObject& helper = require(tweenobj, "tweenobj");
    Image* bar = getComponent<Image>();
    if (!bar) throw FaultError("the bar's image is missing");
    // With the helper at x 0 the bar shows empty through the 0.3 second delay.
    helper.transform().setPosition({});
    // The goal has to be read before onUpdate starts overwriting the fill.
    value = bar->fillAmount();
    Tweener::moveTo(helper, {{"x", value},
                             {"isLocal", true},
                             {"easetype", EaseType::easeInOutSine},
                             {"looptype", LoopType::none},
                             {"time", 0.5f},
                             {"delay", 0.3f}});
}

void TweeningForFillAmount::onUpdate() {
    // A missing helper or image was reported when the bar was shown.
    SceneObject* helper = tweenobj.get();
    Image* bar = getComponent<Image>();
    if (helper && bar) bar->setFillAmount(helper->transform().position().x);
}

void TweeningForFillAmount::onDisable() {
    if (SceneObject* helper = tweenobj.get()) helper->transform().setPosition({});
}

}  // namespace fo
