/*
 * Computes a widget's rect by walking up the chain of enclosing rects to a canvas, or to the
 * topmost rect if there is none. Position and scale are not stored here but read from and written
 * to the object's transform, so both views agree. The planar fields let two-component members be
 * used by name as vectors.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiFields.h"

namespace fo {

namespace {
// A two-component field of the rect, shown in the name table as a vector with z = 0.
template <Vec2 RectTransform::*M>
FieldInfo planar(std::string name) {
    return property(
        std::move(name), typeOf<Vec3>(),
        [](void* o) -> Value {
            const Vec2& v = detail::ownerCast<RectTransform>(o)->*M;
            return Vec3{v.x, v.y, 0};
        },
        [](void* o, const Value& v) -> bool {
            Vec3 t;
            // A value that does not convert leaves the field untouched; when one does, its z is
            // dropped.
            if (!valueToVec3(v, t)) return false;
            detail::ownerCast<RectTransform>(o)->*M = Vec2{t.x, t.y};
            return true;
        });
}
}  // namespace

FO_DEFINE(
    RectTransform, planar<&RectTransform::anchorMin>("anchorMin"),
    planar<&RectTransform::anchorMax>("anchorMax"), planar<&RectTransform::pivot>("pivot"),
    planar<&RectTransform::sizeDelta>("sizeDelta"),
    ui::accessor<&RectTransform::anchoredPosition, &RectTransform::setAnchoredPosition>("anchoredPosition"),
    ui::accessor<&RectTransform::localScale, &RectTransform::setLocalScale>("localScale"))

Vec3 RectTransform::anchoredPosition() const {
    return transform().localPosition();
}
void RectTransform::setAnchoredPosition(const Vec3& p) {
    transform().setLocalPosition(p);
}
Vec3 RectTransform::localScale() const {
    return transform().localScale();
}
void RectTransform::setLocalScale(const Vec3& s) {
    transform().setLocalScale(s);
}

const RectTransform* RectTransform::parentRect() const {
    // Holders without a RectTransform are passed over, so the nearest rect further up serves as
    // parent.
    for (SceneObject* o = object().parentObject(); o; o = o->parentObject())
        if (auto* r = o->getComponent<RectTransform>()) return r;
    return nullptr;
}

RectTransform::Rect RectTransform::canvasRect() const {
    // A canvas starts its own coordinates, even when it sits inside another rect.
    const RectTransform* parent = object().getComponent<Canvas>() ? nullptr : parentRect();
    if (!parent && object().getComponent<Canvas>()) return Rect{0, 0, sizeDelta.x, sizeDelta.y};
    Vec3 offset = anchoredPosition();
    if (!parent) {
        return Rect{offset.x - pivot.x * sizeDelta.x, offset.y - pivot.y * sizeDelta.y, sizeDelta.x,
                    sizeDelta.y};
    }
    Rect p = parent->canvasRect();
    float minX = p.x + anchorMin.x * p.width, maxX = p.x + anchorMax.x * p.width;
    float minY = p.y + anchorMin.y * p.height, maxY = p.y + anchorMax.y * p.height;
    // With a parent 800 wide at 0, anchors 0 and 1, pivot 0.5, sizeDelta.x -20 and no offset, w is
    // 780, px is 400 and the left edge is 10. With both anchors at 0.5 and sizeDelta.x 100, w is
    // 100 and the left edge is 350.
    float w = maxX - minX + sizeDelta.x, h = maxY - minY + sizeDelta.y;
    float px = minX + (maxX - minX) * pivot.x + offset.x;
    float py = minY + (maxY - minY) * pivot.y + offset.y;
    return Rect{px - pivot.x * w, py - pivot.y * h, w, h};
}

}  // namespace fo
