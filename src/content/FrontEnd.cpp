/*
 * Supplies the pieces that menu screens are put together from: a lit camera, a ground plane, a
 * canvas and the panels laid over it. A screen makes its canvas first, then passes it to the panel
 * builders, which hang their objects under it. Sub-panels and loading overlays start hidden, and
 * the caller keeps the returned reference to show them.
 */
#include "content/FrontEnd.h"

#include "content/Widgets.h"
#include "platform/core/Shape.h"
#include "platform/render/Render.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "state/Tags.h"

namespace fo::content {

SceneObject& screenCamera(Scene& s, Vec3 position, Vec3 euler) {
    SceneObject& camera = s.createObject("MenuCamera");
    camera.tag = tags::kMainCamera;
    camera.transform().setLocalPosition(position);
    camera.transform().setEulerAngles(euler);
    camera.addComponent<Camera>();
    SceneObject& sun = s.createObject("Sun");
    sun.transform().setEulerAngles({50, -30, 0});
    sun.addComponent<Light>().type = Light::Type::Directional;
    return camera;
}

void menuBackdrop(Scene& s, Color ground, Vec3 camera) {
    // No angles are passed, so the camera looks straight ahead without tilt.
    screenCamera(s, camera);
    s.createObject("Ground").addComponent<Shape>(Shape::Kind::Plane, Vec3{20, 1, 20}, ground);
}

SceneObject& subPanel(Scene& s, SceneObject& canvas, std::string name, std::string title, Component& target,
                      std::string backOp) {
    SceneObject& p = screenPanel(s, std::move(name), &canvas, {0.06f, 0.08f, 0.06f, 0.85f});
    p.setActive(false);
    label(s, "Title", p, std::move(title), {0, 280, 0}, 40, {700, 60});
    // On the 1280 by 720 canvas the left edge is at x = -640; a control 160 wide centred at -520
    // starts at -600, leaving a margin of 40.
    button(s, "Back", p, "Back", {-520, 300, 0}, {160, 56}).bind(target, std::move(backOp));
    return p;
}

SceneObject& screenCanvas(Scene& s, std::string name) {
    SceneObject& canvas = s.createObject(std::move(name));
    canvas.addComponent<Canvas>();
    canvas.addComponent<RectTransform>().sizeDelta = {1280, 720};
    return canvas;
}

SceneObject& screenPanel(Scene& s, std::string name, SceneObject* parent, Color color) {
    SceneObject& o = stretched(s, std::move(name), parent);
    o.addComponent<Image>("panel_background").color = color;
    return o;
}

SceneObject& loadingOverlay(Scene& s, SceneObject& canvas, std::string name) {
    // At 0.85 opacity the screen beneath stays faintly visible.
    SceneObject& loading = screenPanel(s, std::move(name), &canvas, {0, 0, 0, 0.85f});
    label(s, "Label", loading, "Loading...", {0, 0, 0}, 32);
    loading.setActive(false);
    return loading;
}

}  // namespace fo::content
