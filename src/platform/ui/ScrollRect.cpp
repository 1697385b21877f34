/*
 * Keeps one scroll fraction per axis and turns it into an offset of the content rect. Both setters
 * run the same check, which keeps the old value for not-a-number and clamps the rest, and then
 * move the content; writes through the name table take the same path.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/UiFields.h"

namespace fo {

FO_DEFINE(ScrollRect, FO_FIELD(horizontal), FO_FIELD(vertical), FO_FIELD(content),
          ui::accessor<&ScrollRect::horizontalNormalizedPosition,
                       &ScrollRect::setHorizontalNormalizedPosition>("horizontalNormalizedPosition"),
          ui::accessor<&ScrollRect::verticalNormalizedPosition, &ScrollRect::setVerticalNormalizedPosition>(
              "verticalNormalizedPosition"))

bool ScrollRect::fit(float& slot, float p, const char* axis) {
    if (std::isnan(p)) {
        Log::line("scroll view \"" + name() + "\": " + axis + " position is not a number; kept " +
                  valueToString(slot));
        return false;
    }
    slot = clamp01(p);
    return true;
}

void ScrollRect::setHorizontalNormalizedPosition(float p) {
    if (fit(horizontal_, p, "horizontal")) placeContent();
}

void ScrollRect::setVerticalNormalizedPosition(float p) {
    if (fit(vertical_, p, "vertical")) placeContent();
}

// Solves placeContent for the position: the item is centred when the content sits at minus its x.
// With 600 to spare and an item at 150 this gives 0.75, which puts the content at -150.
float ScrollRect::horizontalPositionShowing(const RectTransform& item) const {
    const RectTransform* c = content.get();
    const RectTransform* view = getComponent<RectTransform>();
    if (!c || !view) return horizontal_;
    float spare = c->sizeDelta.x - view->sizeDelta.x;
    if (spare <= 0) return horizontal_;
    return clamp01(0.5f + item.anchoredPosition().x / spare);
}

void ScrollRect::placeContent() {
    RectTransform* c = content.get();
    const RectTransform* view = getComponent<RectTransform>();
    if (!c || !view) return;
    Vec3 at = c->anchoredPosition();
    // With 600 to spare, 0 shifts the content by +300 so the left edges meet, and 1 by -300.
    // Content smaller than the view stays centred.
    if (horizontal) at.x = (0.5f - horizontal_) * std::max(0.f, c->sizeDelta.x - view->sizeDelta.x);
    if (vertical) at.y = (0.5f - vertical_) * std::max(0.f, c->sizeDelta.y - view->sizeDelta.y);
    c->setAnchoredPosition(at);
}

}  // namespace fo
