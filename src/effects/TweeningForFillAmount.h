#pragma once
// Fills a bar image from empty to its configured amount each time it is shown, by tweening a
// helper object along x and copying that x into the fill.
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

namespace fo {

class TweeningForFillAmount : public Component {
    FO_COMPONENT(TweeningForFillAmount, Component)
public:
    Ref<SceneObject> tweenobj;  // must sit where its local and world x agree
    float value = 0;            // the fill the bar grows to: the image's fill when it is shown

    void onEnable() override;
    void onUpdate() override;
    void onDisable() override;
};

}  // namespace fo
