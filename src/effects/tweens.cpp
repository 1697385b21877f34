/*
 * Slides a panel from an offset back to where it stood. onEnable stores the local position, shifts
 * the panel and starts the tween, which names tweenComplete as its follow-up; that step may show
 * the children and then switch the panel off. onDisable puts the stored position back, so an
 * interrupted slide does not become the next resting place.
 */
#include "effects/tweens.h"

#include "platform/core/Log.h"
#include "platform/tween/Tweener.h"

namespace fo {

FO_DEFINE(tweens, FO_FIELD(buttonTween), FO_FIELD(startpos_anim), FO_FIELD(easetype), FO_FIELD(delaytime),
          FO_FIELD(ignoretimescale), FO_FIELD(complete_animtime), FO_FIELD(canDisableOnComplete),
          FO_FIELD(onchild_obj), FO_FIELD(ChildObjs), FO_FIELD(startPos), FO_OP(tweenComplete),
          FO_OP(lateDisable))

void tweens::onEnable() {
    Transform& t = transform();
    // This must be read before the shift below, as it is both the tween's goal and the position
    // restored later.
    startPos = t.localPosition();
    switch (buttonTween) {
        case Tweenbuttons::inGameEndScroller:
            // The tween still runs, from startPos to startPos, so tweenComplete follows after the
            // delay and the animation time.
            break;
        case Tweenbuttons::slideToLeftSide:
            t.translate({-startpos_anim, 0, 0});
            break;
        case Tweenbuttons::slideToRightSide:
            t.translate({startpos_anim, 0, 0});
            break;
        case Tweenbuttons::bringToTop:
            t.translate({0, startpos_anim, 0});
            break;
        case Tweenbuttons::bringToDown:
            t.translate({0, -startpos_anim, 0});
            break;
        default:
            // Returning here skips the tween too, so no tweenComplete is requested.
            return;  // not a side the panel knows: it stays where it is
    }
    Tweener::moveTo(object(), {{"position", startPos},
                               {"time", complete_animtime},
                               {"delay", delaytime},
                               {"isLocal", true},
                               {"ignoretimescale", true},
                               {"easetype", easetype},
                               {"oncomplete", "tweenComplete"}});
}

void tweens::onDisable() {
    transform().setLocalPosition(startPos);
    if (onchild_obj) showChildren(false);
}

void tweens::tweenComplete() {
    if (onchild_obj) showChildren(true);
    // This comes last because it can deactivate the panel itself.
    if (canDisableOnComplete) lateDisable();
}

void tweens::lateDisable() {
    transform().setLocalPosition(startPos);
    object().setActive(false);
}

void tweens::showChildren(bool on) {
    for (size_t i = 0; i < ChildObjs.size(); ++i) {
        // An empty slot is logged and passed over, so the remaining children still switch.
        if (SceneObject* o = ChildObjs[i].get())
            o->setActive(on);
        else
            Log::line("tweens on \"" + object().name + "\": ChildObjs[" + std::to_string(i) +
                      "] is empty; skipped");
    }
}

}  // namespace fo
