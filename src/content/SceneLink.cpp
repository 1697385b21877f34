/*
 * Turns a button press into a scene load by name. linkButton puts a SceneLink on the button's own
 * object and binds its Load with the scene name, and leaveControl uses that on a canvas of its
 * own.
 */
#include "content/SceneLink.h"

#include "content/Widgets.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace fo::content {

FO_DEFINE(SceneLink, FO_OP(Load))

void SceneLink::Load(std::string scene) {
    Engine::get().loadScene(scene);
}

Button& linkButton(Scene& s, std::string name, SceneObject& parent, std::string caption, Vec3 position,
                   std::string scene, Vec2 size) {
    Button& b = button(s, std::move(name), parent, std::move(caption), position, size);
    // The scene name is stored with the binding, not in the SceneLink, which has no state.
    b.bind(b.object().addComponent<SceneLink>(), "Load", std::move(scene));
    return b;
}

}  // namespace fo::content

namespace fo::content {

void leaveControl(Scene& s, std::string scene, std::string caption) {
    SceneObject& canvas = s.createObject("LeaveCanvas");
    canvas.addComponent<Canvas>().sortingOrder = 5;
    canvas.addComponent<RectTransform>().sizeDelta = {1280, 720};
    // On a 1280 by 720 canvas measured from its centre, the button spans x -630 to -490, which
    // leaves 10 to the left edge, and 8 below it.
    linkButton(s, "Leave", canvas, std::move(caption), {-560, -330, 0}, std::move(scene), {140, 44});
}

}  // namespace fo::content
