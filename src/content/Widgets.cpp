/*
 * Builds UI objects in layers. widget creates an object with a RectTransform, label and image each
 * put one component on such an object, and button combines an image, a Button and a child label.
 * The component builders return the new component, so callers can keep adjusting it and reach its
 * object through object().
 */
#include "content/Widgets.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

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
    // The anchors sit on the parent's opposite corners, so a zero sizeDelta adds nothing to the
    // parent's own size.
    r.anchorMin = {0, 0};
    r.anchorMax = {1, 1};
    r.sizeDelta = {0, 0};
    return o;
}

Text& label(Scene& s, std::string name, SceneObject& parent, std::string text, Vec3 position, int size,
            Vec2 box) {
    Text& t = widget(s, std::move(name), &parent, position, box).addComponent<Text>(std::move(text));
    t.fontSize = size;
    return t;
}

Image& image(Scene& s, std::string name, SceneObject& parent, std::string sprite, Vec3 position, Vec2 size,
             Color color) {
    Image& i = widget(s, std::move(name), &parent, position, size).addComponent<Image>(std::move(sprite));
    i.color = color;
    return i;
}

// Objects without an Image are passed over, but their children are still visited. Images added
// after the call keep catching the pointer, so build the tree first.
void passPointerThrough(SceneObject& root) {
    if (Image* i = root.getComponent<Image>()) i->pointerTarget = false;
    for (Transform* child : root.transform().children()) passPointerThrough(child->object());
}

Button& button(Scene& s, std::string name, SceneObject& parent, std::string caption, Vec3 position, Vec2 size,
               Color color, int captionSize) {
    SceneObject& o = widget(s, std::move(name), &parent, position, size);
    // roundControl and giveIcon fetch this Image without a null check, so it must stay on the
    // button's own object.
    o.addComponent<Image>("button").color = color;
    Button& b = o.addComponent<Button>();
    label(s, "Label", o, std::move(caption), {0, 0, 0}, captionSize, size);
    return b;
}

}  // namespace fo::content

namespace fo::content {

Button& roundControl(Scene& s, std::string name, SceneObject& parent, std::string caption, std::string icon,
                     Vec3 position, Vec2 size, Color color) {
    Button& b = button(s, std::move(name), parent, std::move(caption), position, size, color);
    // Replaces the plain "button" sprite; icon "jump" gives "control:jump".
    b.object().getComponent<Image>()->sprite = "control:" + icon;
    return b;
}

void giveIcon(Button& b, const std::string& icon) {
    b.object().getComponent<Image>()->sprite = "button:" + icon;
}

}  // namespace fo::content
