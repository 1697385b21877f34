#include "content/Widgets.h"

#include "platform/ui/RectTransform.h"

namespace fo::content {

SceneObject& widget(Scene& s, std::string name, SceneObject* parent, Vec3 position, Vec2 size) {
    SceneObject& o = s.createObject(std::move(name), parent);
    RectTransform& r = o.addComponent<RectTransform>();
    r.sizeDelta = size;
    r.setAnchoredPosition(position);
    return o;
}

SceneObject& stretched(Scene& s, std::string name, SceneObject* parent) {
    SceneObject& o = s.createObject(std::move(name), parent);
    RectTransform& r = o.addComponent<RectTransform>();
    r.anchorMin = {0, 0};
    r.anchorMax = {1, 1};
    r.sizeDelta = {0, 0};
    return o;
}

}  // namespace fo::content
