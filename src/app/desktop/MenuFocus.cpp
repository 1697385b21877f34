/*
 * Moves a keyboard or pad focus around the pressable widgets on screen, working from their screen
 * rectangles. The list of buttons is passed in on each call; the class keeps only a reference to
 * the focused widget, and current() looks it up again in that list and forgets it when it is gone.
 * move() steps through readingOrder() or asks nearestToward() for an arrow. stepSlider() and
 * scrollToward() stand apart from the class and, like move(), report whether anything changed.
 */
#include "app/desktop/MenuFocus.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

namespace fo::desktop {
namespace {

float centerX(const ScreenRect& r) {
    return r.x + r.width * 0.5f;
}
float centerY(const ScreenRect& r) {
    return r.y + r.height * 0.5f;
}

// How far apart two spans are along one axis; 0 when they overlap.
float gap(float aStart, float aLength, float bStart, float bLength) {
    return std::max({0.f, bStart - (aStart + aLength), aStart - (bStart + bLength)});
}

}  // namespace

std::vector<const PressableButton*> readingOrder(const std::vector<PressableButton>& buttons) {
    std::vector<const PressableButton*> byY;
    for (const PressableButton& b : buttons) byY.push_back(&b);
    std::stable_sort(byY.begin(), byY.end(),
                     [](auto* a, auto* b) { return centerY(a->rect) < centerY(b->rect); });
    // A row: the buttons whose middles lie within half the height of its first one.
    std::vector<const PressableButton*> out;
    for (size_t start = 0; start < byY.size();) {
        const ScreenRect& first = byY[start]->rect;
        size_t end = start + 1;
        // Each middle is measured from the row's first button, not from its neighbour, so a
        // slanting column cannot chain into one row: with a height of 40, middles at 100, 115 and
        // 130 give a row of two and then a new row.
        while (end < byY.size() &&
               centerY(byY[end]->rect) - centerY(first) <= std::max(first.height * 0.5f, 1.f))
            ++end;
        std::stable_sort(byY.begin() + static_cast<long>(start), byY.begin() + static_cast<long>(end),
                         [](auto* a, auto* b) { return centerX(a->rect) < centerX(b->rect); });
        out.insert(out.end(), byY.begin() + static_cast<long>(start), byY.begin() + static_cast<long>(end));
        start = end;
    }
    return out;
}

const PressableButton* nearestToward(const PressableButton& from, FocusMove arrow,
                                     const std::vector<PressableButton>& buttons) {
    const bool across = arrow == FocusMove::Left || arrow == FocusMove::Right;
    // Screen y grows downward, so Up goes with Left on the minus side.
    const float sign = arrow == FocusMove::Left || arrow == FocusMove::Up ? -1.f : 1.f;
    const ScreenRect& a = from.rect;
    const PressableButton* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (const PressableButton& b : buttons) {
        if (b.widget() == from.widget()) continue;
        const ScreenRect& r = b.rect;
        // Only a button that begins past the middle of this one lies that way: one a little out
        // of line in the same row is not below it.
        const float near = sign > 0 ? (across ? r.x : r.y) : (across ? r.x + r.width : r.y + r.height);
        if (sign * (near - (across ? centerX(a) : centerY(a))) < 0) continue;
        const float along = sign * (across ? centerX(r) - centerX(a) : centerY(r) - centerY(a));
        // Off to the side counts double, and less when the two overlap side by side.
        const float side = across ? gap(a.y, a.height, r.y, r.height) : gap(a.x, a.width, r.x, r.width);
        const float offset = std::fabs(across ? centerY(r) - centerY(a) : centerX(r) - centerX(a));
        // The lowest score wins. Going right from a 100 by 40 button at the origin, one of the
        // same size at (120, 0) scores 120, while one at (60, 80) is closer along the arrow but
        // scores 60 + 2 * 40 + 0.25 * 80 = 160.
        const float score = along + 2 * side + 0.25f * offset;
        if (score < bestScore) {
            bestScore = score;
            best = &b;
        }
    }
    return best;
}

const PressableButton* MenuFocus::current(const std::vector<PressableButton>& buttons) {
    const Selectable* focused = focused_.get();
    if (!focused) return nullptr;
    for (const PressableButton& b : buttons)
        if (b.widget() == focused) return &b;
    focused_.reset();
    return nullptr;
}

bool MenuFocus::move(FocusMove m, const std::vector<PressableButton>& buttons, const Button* preferred) {
    if (buttons.empty()) return false;
    const std::vector<const PressableButton*> order = readingOrder(buttons);
    const PressableButton* at = current(buttons);
    if (!at) {
        auto it = std::find_if(order.begin(), order.end(), [&](auto* b) { return b->button == preferred; });
        focused_ = (it != order.end() ? *it : order.front())->widget();
        return true;
    }
    if (m == FocusMove::Next || m == FocusMove::Previous) {
        const auto here = std::find(order.begin(), order.end(), at) - order.begin();
        const auto n = static_cast<long>(order.size());
        // Going back adds n - 1, so the remainder never sees a negative number: from the first of
        // four, (0 + 3) % 4 is the last. A lone button leads back to itself, which returns false.
        focused_ = order[static_cast<size_t>((here + (m == FocusMove::Next ? 1 : n - 1)) % n)]->widget();
        return focused_.get() != at->widget();
    }
    const PressableButton* next = nearestToward(*at, m, buttons);
    if (next) focused_ = next->widget();
    return next != nullptr;
}

bool stepSlider(Slider& slider, FocusMove arrow) {
    if (arrow != FocusMove::Left && arrow != FocusMove::Right) return false;
    const float range = slider.maxValue - slider.minValue;
    const float step = slider.wholeNumbers ? 1.f : range / 10.f;
    const float was = slider.value();
    slider.setValue(was + (arrow == FocusMove::Right ? step : -step));
    // Read back after setting, so the answer reflects the value the slider took, not the one asked
    // for.
    return slider.value() != was;
}

bool scrollToward(const Selectable& focused, FocusMove arrow) {
    const bool across = arrow == FocusMove::Left || arrow == FocusMove::Right;
    if (!across && arrow != FocusMove::Up && arrow != FocusMove::Down) return false;
    // The search climbs from the focused object and stops at its canvas. Disabled scroll areas are
    // passed over, but the first enabled one decides: if it does not scroll along this axis, an
    // outer one is not tried.
    for (const SceneObject* o = focused.object().parentObject(); o && !o->getComponent<Canvas>();
         o = o->parentObject()) {
        ScrollRect* s = o->getComponent<ScrollRect>();
        const RectTransform* view = o->getComponent<RectTransform>();
        if (!s || !s->enabled() || !view) continue;
        const RectTransform* content = s->content.get();
        if (!content || !(across ? s->horizontal : s->vertical)) return false;
        const float spare =
            across ? content->sizeDelta.x - view->sizeDelta.x : content->sizeDelta.y - view->sizeDelta.y;
        if (spare <= 0) return false;
        // The position runs from 0 to 1 over the hidden part alone: a view of 400 on content of
        // 1200 leaves 800 spare, so half a view is 200 / 800 = 0.25. The check above also keeps
        // this from dividing by zero.
        const float step = 0.5f * (across ? view->sizeDelta.x : view->sizeDelta.y) / spare;
        // Along: 0 is the left end; up the list is 1 (the top).
        const float was = across ? s->horizontalNormalizedPosition() : s->verticalNormalizedPosition();
        const bool towardOne = arrow == FocusMove::Right || arrow == FocusMove::Up;
        const float to = std::clamp(was + (towardOne ? step : -step), 0.f, 1.f);
        if (to == was) return false;
        across ? s->setHorizontalNormalizedPosition(to) : s->setVerticalNormalizedPosition(to);
        return true;
    }
    return false;
}

}  // namespace fo::desktop
