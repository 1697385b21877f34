#pragma once
// A scroll view: the scroll position along each axis as a fraction (0 left or bottom, 1 right or
// top); with a content rect it slides the content across its own rect, both centred on the same point.
#include "platform/core/Component.h"
#include "platform/ui/RectTransform.h"

namespace fo {

class ScrollRect : public Component {
    FO_COMPONENT(ScrollRect, Component)
public:
    bool horizontal = true;
    bool vertical = true;
    Ref<RectTransform> content;

    float horizontalNormalizedPosition() const { return horizontal_; }
    void setHorizontalNormalizedPosition(float p);
    float verticalNormalizedPosition() const { return vertical_; }
    void setVerticalNormalizedPosition(float p);
    // The horizontal position that brings `item`, a widget centred in the content, to the middle
    // of the view (as near as the content's ends allow).
    float horizontalPositionShowing(const RectTransform& item) const;

private:
    bool fit(float& slot, float p, const char* axis);
    void placeContent();
    float horizontal_ = 0;
    float vertical_ = 1;
};

}  // namespace fo
