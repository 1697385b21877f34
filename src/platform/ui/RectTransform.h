#pragma once
// The layout box of a widget: anchors in its parent's rect, pivot, size and anchored position.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Transform.h"

namespace fo {

class RectTransform : public Component {
    FO_COMPONENT(RectTransform, Component)
public:
    struct Rect {
        float x = 0, y = 0, width = 0, height = 0;  // lower-left corner and size, y up
    };

    Vec2 anchorMin{0.5f, 0.5f};  // fractions of the parent's rect
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};    // fraction of this rect
    Vec2 sizeDelta{100, 100};  // size beyond the span of the anchors

    // The pivot's offset from the anchor point. It is the object's local position, so moving the
    // object locally (tweens with isLocal) moves the widget.
    Vec3 anchoredPosition() const;
    void setAnchoredPosition(const Vec3& p);
    Vec3 localScale() const;
    void setLocalScale(const Vec3& s);

    // This rect in the coordinates of the nearest enclosing rect chain: a canvas's rect starts at
    // (0, 0) with its size delta as its size. Scale and rotation are not applied.
    Rect canvasRect() const;

private:
    const RectTransform* parentRect() const;
};

}  // namespace fo
