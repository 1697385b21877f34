/*
 * Lays widgets out as a flat list of window-pixel boxes and drives pointer input from it. Building
 * walks the canvases back to front and adds each parent before its children, so hit testing
 * searches the list backwards. The pointer is handed the layout on each call and remembers only
 * what is held between down and up or cancel. Boxes stay as they were built, so a scrolled
 * content's new place shows in hit tests only after the next build.
 */
#include "platform/ui/UiLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"

namespace fo {
namespace {

// A disabled component counts as absent, so it neither catches nor handles the pointer.
template <class T>
T* enabledComponent(const SceneObject& o) {
    T* t = o.getComponent<T>();
    return t && t->enabled() ? t : nullptr;
}

// Widgets that catch the pointer: images that are pointer targets, and anything the player
// operates. An object without a rect transform is no widget, only a holder of others.
bool catchesPointer(const SceneObject& o) {
    if (!o.getComponent<RectTransform>()) return false;
    const Image* image = enabledComponent<Image>(o);
    return (image && image->pointerTarget) || enabledComponent<Button>(o) || enabledComponent<Slider>(o) ||
           enabledComponent<Dropdown>(o) || enabledComponent<ScrollRect>(o);
}

// Interactability is not asked here: a button that is not interactable still takes the hit and
// shields what lies under it.
bool reactsToPointer(const SceneObject& o) {
    return enabledComponent<Button>(o) || enabledComponent<Slider>(o) || enabledComponent<Dropdown>(o) ||
           enabledComponent<ScrollRect>(o);
}

}  // namespace

ScreenRect ScreenRect::intersect(const ScreenRect& o) const {
    float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    float x1 = std::min(x + width, o.x + o.width), y1 = std::min(y + height, o.y + o.height);
    // Rectangles that do not meet give a zero width or height, and such a rectangle contains no
    // point.
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

void UiLayout::build(const Engine& engine, float windowWidth, float windowHeight) {
    boxes_.clear();
    windowHeight_ = windowHeight;
    ScreenRect window{0, 0, windowWidth, windowHeight};
    for (Canvas* canvas : Canvas::drawOrder(engine)) {
        float refW = kReferenceWidth, refH = kReferenceHeight;
        if (auto* r = canvas->getComponent<RectTransform>(); r && r->sizeDelta.x > 0 && r->sizeDelta.y > 0) {
            refW = r->sizeDelta.x;
            refH = r->sizeDelta.y;
        }
        // The smaller ratio lets the whole reference area fit: a 1920 by 1200 window gives 1.5,
        // and the canvas becomes 1280 by 800 units.
        canvasScale_ = std::min(windowWidth / refW, windowHeight / refH);
        // Written as a negation so that not-a-number is skipped too; the next line divides by the
        // scale.
        if (!(canvasScale_ > 0)) continue;
        float w = windowWidth / canvasScale_, h = windowHeight / canvasScale_;
        for (Transform* child : canvas->object().transform().children())
            if (child->object().isLive()) place(child->object(), 0, 0, w, h, 1, 1, 0, 0, window);
    }
}

// Lays out `o` inside its parent's rect (canvas units, y up, lower-left corner px, py). Scaled
// widgets scale with their children about their pivot: (sx, sy, tx, ty) maps layout coordinates
// to scaled canvas coordinates.
void UiLayout::place(SceneObject& o, float px, float py, float pw, float ph, float sx, float sy, float tx,
                     float ty, const ScreenRect& clip) {
    // An object without a rect transform passes its parent's rect and scale on to its children
    // unchanged.
    float x = px, y = py, w = pw, h = ph;
    if (auto* r = o.getComponent<RectTransform>()) {
        float minX = px + r->anchorMin.x * pw, maxX = px + r->anchorMax.x * pw;
        float minY = py + r->anchorMin.y * ph, maxY = py + r->anchorMax.y * ph;
        // The size is added to the span between the anchors: anchors 0 and 1 in a parent 400 wide
        // with -20 give 380, while equal anchors give the size itself.
        w = maxX - minX + r->sizeDelta.x;
        h = maxY - minY + r->sizeDelta.y;
        Vec3 offset = r->anchoredPosition();
        float pivotX = minX + (maxX - minX) * r->pivot.x + offset.x;
        float pivotY = minY + (maxY - minY) * r->pivot.y + offset.y;
        x = pivotX - r->pivot.x * w;
        y = pivotY - r->pivot.y * h;
        Vec3 s = r->localScale();
        // The pivot stays where it is; everything of this widget scales around it.
        float psx = sx * pivotX + tx, psy = sy * pivotY + ty;
        sx *= s.x;
        sy *= s.y;
        // Chosen so that the pivot maps to the same point as before: with pivot 200 and scale 2 on
        // an unscaled parent, tx is -200, and a left edge at 150 lands at 100.
        tx = psx - sx * pivotX;
        ty = psy - sy * pivotY;
    }
    float left = (sx * x + tx) * canvasScale_, right = (sx * (x + w) + tx) * canvasScale_;
    float bottom = (sy * y + ty) * canvasScale_, top = (sy * (y + h) + ty) * canvasScale_;
    // A negative scale swaps the edges, hence min, max and abs; y turns from up to down here.
    ScreenRect rect{std::min(left, right), windowHeight_ - std::max(top, bottom), std::abs(right - left),
                    std::abs(top - bottom)};
    boxes_.push_back({&o, rect, clip, canvasScale_ * std::min(std::abs(sx), std::abs(sy))});
    // The scroll view's own box keeps the outer clip; only its descendants are cut to its rect.
    ScreenRect inner = enabledComponent<ScrollRect>(o) ? clip.intersect(rect) : clip;
    for (Transform* child : o.transform().children())
        if (child->object().isLive()) place(child->object(), x, y, w, h, sx, sy, tx, ty, inner);
}

// The pointer leads into the box list, so it must not be kept across a build.
const ScreenRect* UiLayout::rectOf(const SceneObject& o) const {
    for (const WidgetBox& b : boxes_)
        if (b.object == &o) return &b.rect;
    return nullptr;
}

UiLayout::Hit UiLayout::hit(float x, float y) const {
    for (auto it = boxes_.rbegin(); it != boxes_.rend(); ++it) {
        // The clip is tested as well, so content scrolled out of its view cannot be hit.
        if (!it->rect.contains(x, y) || !it->clip.contains(x, y) || !catchesPointer(*it->object)) continue;
        Hit h{it->object, nullptr};
        // An image inside a button yields the image as target and the button as handler. Without a
        // reacting parent the handler stays null, yet the target still blocks the widgets below.
        for (SceneObject* o = it->object; o && !o->getComponent<Canvas>(); o = o->parentObject())
            if (reactsToPointer(*o)) {
                h.handler = o;
                break;
            }
        return h;
    }
    return {};
}

bool UiPointer::down(const UiLayout& layout, float x, float y) {
    UiLayout::Hit h = layout.hit(x, y);
    // A second press without a release first lets go of the earlier one.
    cancel();
    if (!h.target) return false;
    // Done before the handler is checked, and for any target, so a scroll can also start on a
    // button or a plain image.
    grab(layout, *h.target, x, y);
    if (!h.handler) return true;
    if (auto* b = enabledComponent<Button>(*h.handler)) {
        pressed_ = b;
        b->pointerDown();
    }
    if (auto* d = enabledComponent<Dropdown>(*h.handler)) pressedDropdown_ = d;
    if (auto* s = enabledComponent<Slider>(*h.handler); s && s->interactable) {
        dragging_ = s;
        drag(layout, x);
    }
    return true;
}

// A press inside a scroll view may become a drag of its content.
void UiPointer::grab(const UiLayout& layout, SceneObject& target, float x, float y) {
    // Only the nearest enabled scroll view is considered; if it or its content is not laid out, no
    // outer one is tried.
    for (SceneObject* o = &target; o && !o->getComponent<Canvas>(); o = o->parentObject()) {
        ScrollRect* s = enabledComponent<ScrollRect>(*o);
        if (!s) continue;
        const ScreenRect* view = layout.rectOf(*o);
        const ScreenRect* content = s->content ? layout.rectOf(s->content->object()) : nullptr;
        if (!view || !content) return;
        scroll_ = s;
        // Start values are kept so that each move is computed from the press point and not added
        // up.
        grab_ = {x,
                 y,
                 s->horizontalNormalizedPosition(),
                 s->verticalNormalizedPosition(),
                 content->width - view->width,
                 content->height - view->height};
        return;
    }
}

void UiPointer::move(const UiLayout& layout, float x, float y) {
    if (dragging_) drag(layout, x);
    ScrollRect* s = scroll_.get();
    if (!s) return;
    const float dx = x - grab_.x, dy = y - grab_.y;
    const bool alongX = s->horizontal && grab_.spareX > 0, alongY = s->vertical && grab_.spareY > 0;
    if (!scrolling_) {
        // Only an axis that can scroll counts, so a sideways move in a purely vertical view stays
        // a press.
        if (!(alongX && std::abs(dx) > kDragSlop) && !(alongY && std::abs(dy) > kDragSlop)) return;
        // Now a drag: the button under the finger is let go without a click.
        scrolling_ = true;
        Ref<Button> button = pressed_;
        // Cleared before pointerUp runs, so the later release finds no button to click.
        pressed_.reset();
        pressedDropdown_.reset();
        if (button) button->pointerUp();
    }
    // The content follows the finger: with 600 pixels to spare, dragging 60 left raises the
    // position by 0.1.
    if (alongX)
        s->setHorizontalNormalizedPosition(std::clamp(grab_.horizontal - dx / grab_.spareX, 0.f, 1.f));
    if (alongY) s->setVerticalNormalizedPosition(std::clamp(grab_.vertical + dy / grab_.spareY, 0.f, 1.f));
}

void UiPointer::drag(const UiLayout& layout, float x) {
    Slider* s = dragging_.get();
    for (const WidgetBox& b : layout.boxes()) {
        if (b.object != &s->object() || b.rect.width <= 0) continue;
        float t = std::clamp((x - b.rect.x) / b.rect.width, 0.f, 1.f);
        // A quarter of the way along a 10 to 20 slider asks for 12.5; setValue then rounds if
        // needed.
        s->setValue(s->minValue + t * (s->maxValue - s->minValue));
        return;
    }
}

void UiPointer::up(const UiLayout& layout, float x, float y) {
    UiLayout::Hit h = layout.hit(x, y);
    Ref<Dropdown> dropdown = pressedDropdown_;
    // The held state is emptied before pointerUp and click run, so code they call finds the
    // pointer idle.
    Ref<Button> button = letGo();
    if (button) button->pointerUp();
    if (!h.handler) return;
    // Like a touch: the press counts only when it ends on the widget where it began.
    if (button && h.handler == &button->object()) button->click();
    // A click steps to the next option and wraps, from 2 to 0 with three options; the empty check
    // keeps the modulo from dividing by zero.
    if (dropdown && h.handler == &dropdown->object() && dropdown->interactable && !dropdown->options.empty())
        dropdown->setValue((dropdown->value() + 1) % static_cast<int>(dropdown->options.size()));
}

void UiPointer::cancel() {
    if (Ref<Button> button = letGo()) button->pointerUp();
}

// Forgets every press and drag; returns the button that was held, if any.
Ref<Button> UiPointer::letGo() {
    Ref<Button> button = pressed_;
    pressed_.reset();
    pressedDropdown_.reset();
    dragging_.reset();
    scroll_.reset();
    scrolling_ = false;
    return button;
}

bool UiPointer::wheel(const UiLayout& layout, float x, float y, float notches) {
    UiLayout::Hit h = layout.hit(x, y);
    for (SceneObject* o = h.target; o && !o->getComponent<Canvas>(); o = o->parentObject()) {
        ScrollRect* s = enabledComponent<ScrollRect>(*o);
        if (!s) continue;
        constexpr float kPerNotch = 0.1f;
        // Vertical scrolling takes precedence. Two positive notches move 0.5 to 0.7, towards the
        // top; on a horizontal-only view they move it to 0.3, towards the left.
        if (s->vertical)
            s->setVerticalNormalizedPosition(
                std::clamp(s->verticalNormalizedPosition() + notches * kPerNotch, 0.f, 1.f));
        else if (s->horizontal)
            s->setHorizontalNormalizedPosition(
                std::clamp(s->horizontalNormalizedPosition() - notches * kPerNotch, 0.f, 1.f));
        // The nearest scroll view uses up the wheel even when it is at its end or scrolls along
        // neither axis.
        return true;
    }
    return false;
}

}  // namespace fo
