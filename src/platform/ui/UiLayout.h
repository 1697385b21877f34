#pragma once
// Where every widget of every live canvas sits on the window, which one the pointer lands on, and
// the pointer that presses them: a button hears the pointer go down on it and come up again
// (wherever that is), it is clicked when the pointer goes down and comes up inside it, sliders
// follow a drag, and a drag inside a scroll view (or the wheel over it) scrolls its content.
#include <vector>

#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"

namespace fo {
class Engine;
class SceneObject;
}  // namespace fo

namespace fo {

// A rectangle in window pixels, origin top left, y down.
struct ScreenRect {
    float x = 0, y = 0, width = 0, height = 0;
    bool contains(float px, float py) const {
        return px >= x && px < x + width && py >= y && py < y + height;
    }
    ScreenRect intersect(const ScreenRect& o) const;
};

struct WidgetBox {
    SceneObject* object = nullptr;
    ScreenRect rect;
    ScreenRect clip;  // what of the window it may draw on (scroll views clip their content)
    float scale = 1;  // window pixels per canvas unit, with the widget's own scale
};

class UiLayout {
public:
    // Canvases are laid out in this resolution and scaled to the window, keeping their aspect;
    // the canvas grows along the window's longer side so anchored widgets reach the edges.
    static constexpr float kReferenceWidth = 1280, kReferenceHeight = 720;

    // Lays out every live canvas for a window of the given size, back to front.
    void build(const Engine& engine, float windowWidth, float windowHeight);
    const std::vector<WidgetBox>& boxes() const { return boxes_; }

    struct Hit {
        SceneObject* target = nullptr;   // the topmost widget under the point, if any
        SceneObject* handler = nullptr;  // it or its nearest parent that reacts to the pointer
    };
    Hit hit(float x, float y) const;
    // Where a laid-out widget sits; null when it is not laid out.
    const ScreenRect* rectOf(const SceneObject& o) const;

private:
    void place(SceneObject& o, float px, float py, float pw, float ph, float sx, float sy, float tx, float ty,
               const ScreenRect& clip);
    std::vector<WidgetBox> boxes_;
    float windowHeight_ = 0, canvasScale_ = 1;
};

class UiPointer {
public:
    // Returns true when the point is over a widget (the press belongs to the interface).
    bool down(const UiLayout& layout, float x, float y);
    void move(const UiLayout& layout, float x, float y);
    void up(const UiLayout& layout, float x, float y);
    // The window lost the pointer: a held button is let go without a click and a drag ends.
    void cancel();
    // Scrolls the scroll view under the point; true when there was one.
    bool wheel(const UiLayout& layout, float x, float y, float notches);
    bool busy() const { return pressed_ || dragging_ || scroll_; }
    const Button* pressedButton() const { return pressed_.get(); }

    // How far a press inside a scroll view moves before it drags the content instead.
    static constexpr float kDragSlop = 12;

private:
    void drag(const UiLayout& layout, float x);
    void grab(const UiLayout& layout, SceneObject& target, float x, float y);
    Ref<Button> letGo();
    Ref<Button> pressed_;
    Ref<Dropdown> pressedDropdown_;
    Ref<Slider> dragging_;
    Ref<ScrollRect> scroll_;  // the scroll view a press went down in
    bool scrolling_ = false;  // the press became a drag of its content
    struct Grab {
        float x = 0, y = 0, horizontal = 0, vertical = 0;
        float spareX = 0, spareY = 0;  // how much wider and taller the content is than the view, in pixels
    } grab_;
};

}  // namespace fo
