#pragma once
// Slides a menu panel in from one side when it is activated, and switches its child objects on
// when it has arrived.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/tween/Easing.h"

namespace fo {

// The side a panel slides in from.
enum class Tweenbuttons {
    inGameEndScroller = 0,  // no offset: the move runs in place
    slideToLeftSide = 1,
    slideToRightSide = 2,
    bringToTop = 3,
    bringToDown = 4,
};

class tweens : public Component {
    FO_COMPONENT(tweens, Component)
public:
    Tweenbuttons buttonTween = Tweenbuttons::inGameEndScroller;
    float startpos_anim = 1000;
    EaseType easetype = EaseType::easeInOutBack;
    float delaytime = 0;
    bool ignoretimescale = true;  // kept for the scenes; the slide always runs in real time
    float complete_animtime = 1;
    bool canDisableOnComplete = false;
    bool onchild_obj = false;
    std::vector<Ref<SceneObject>> ChildObjs;
    Vec3 startPos{};

    void tweenComplete();
    void lateDisable();

    void onEnable() override;
    void onDisable() override;

private:
    void showChildren(bool on);
};

}  // namespace fo
