/*
 * Decides how each laid-out box looks this frame and which full-window layers can be folded into
 * colours. planFrame first walks the boxes in layout order, choosing look, colour and rectangle,
 * then walks back from the top, giving each widget the combined map of the folded layers above it.
 * The map left at the end is for the scene. Plans point into the layout's boxes, so the layout
 * must stay unchanged while a plan is in use.
 */
#include "app/desktop/WidgetPlan.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/kit/ScreenFade.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "player/FPSPlayer.h"

namespace fo::desktop {
namespace {

template <class T>
const T* enabledComponent(const SceneObject& o) {
    // A disabled component counts as missing.
    const T* t = o.getComponent<T>();
    return t && t->enabled() ? t : nullptr;
}

// Dimmed when it cannot be pressed, darker while pressed, lighter under the mouse.
Color shaded(Color c, const Button* b, bool pressed, bool hover) {
    // The first match wins, so a button that is not interactable stays dim under a press or hover;
    // without a button the shade leaves the colour alone.
    float shade = 1, alpha = 1;
    if (b && !b->interactable) {
        shade = 0.55f;
        alpha = 0.7f;
    } else if (b && pressed) {
        shade = 0.75f;
    } else if (b && hover) {
        shade = 1.12f;
    }
    // The cap matters for hover: 0.95 × 1.12 would pass 1.
    return {std::min(c.r * shade, 1.f), std::min(c.g * shade, 1.f), std::min(c.b * shade, 1.f), c.a * alpha};
}

bool covers(const ScreenRect& r, float w, float h) {
    return r.x <= 0 && r.y <= 0 && r.x + r.width >= w && r.y + r.height >= h;
}

}  // namespace

Color ColorMap::apply(const Color& c) const {
    return {c.r * scale[0] + offset[0], c.g * scale[1] + offset[1], c.b * scale[2] + offset[2], c.a};
}

// Blends `layer` first and then applies this map, so the order of the two matters. An empty map
// under red at alpha 0.25 gets scale 0.75 and offset 0.25 in the red channel, turning 0.4 into
// 0.55.
ColorMap ColorMap::under(const Color& layer) const {
    ColorMap m;
    const float a = std::clamp(layer.a, 0.f, 1.f), rgb[3] = {layer.r, layer.g, layer.b};
    for (int i = 0; i < 3; ++i) {
        m.scale[i] = scale[i] * (1 - a);
        m.offset[i] = scale[i] * rgb[i] * a + offset[i];
    }
    return m;
}

FramePlan planFrame(const UiLayout& layout, const UiPointer& pointer, float mouseX, float mouseY,
                    float windowWidth, float windowHeight) {
    FramePlan plan;
    const FPSPlayer* player = FPSPlayer::instance.get();
    if (player && !player->object().isLive()) player = nullptr;
    // Both stay null without a live player, so no box can match them and `player` is not read
    // further down.
    const SceneObject* crosshair = player ? player->crosshairUiObj.get() : nullptr;
    const SceneObject* hitmarker = player ? player->hitmarkerUiObj.get() : nullptr;
    const ScreenRect window{0, 0, windowWidth, windowHeight};

    plan.widgets.reserve(layout.boxes().size());
    for (const WidgetBox& box : layout.boxes()) {
        WidgetPlan w;
        w.box = &box;
        w.rect = box.rect;
        const SceneObject& o = *box.object;
        const bool widget = o.getComponent<RectTransform>() != nullptr;
        const Button* button = enabledComponent<Button>(o);
        const bool hover = box.rect.contains(mouseX, mouseY);
        // Sliding off a held button ends its pressed look.
        w.pressed = button && pointer.pressedButton() == button && hover;
        if (const Image* image = enabledComponent<Image>(o); image && widget) {
            w.color = shaded(image->color, button, w.pressed, hover);
            if (&o == crosshair)
                w.look = image->sprite.empty() || image->sprite == player->aimingReticle
                             ? WidgetLook::Reticle
                             : WidgetLook::PickupIcon;
            else if (&o == hitmarker)
                w.look = WidgetLook::HitMarker;
            else
                w.look = WidgetLook::Surface;
            if (w.look == WidgetLook::Surface) {
                // Fades and the pain flash cover the window whatever their own rect says.
                if (o.getComponent<ScreenFade>()) w.rect = window;
                // Comes after the fade's rectangle is set and before the test for folding: a
                // full-window image at fill 0.5 covers only half and stays a surface.
                w.rect.width *= image->fillAmount();
            }
            // Done before the checks below, so a nearly clear image neither counts as a reticle
            // nor gets folded.
            if (w.color.a < kClearAlpha) w.look = WidgetLook::None;
        } else if (button && widget) {
            w.look = WidgetLook::Surface;
            w.color = shaded({0.2f, 0.24f, 0.2f, 0.85f}, button, w.pressed, hover);
        }
        if (w.look == WidgetLook::Reticle || w.look == WidgetLook::PickupIcon) plan.reticle = true;
        // The clip must cover the window too, since a map changes every pixel alike.
        if (w.look == WidgetLook::Surface && covers(w.rect, windowWidth, windowHeight) &&
            covers(box.clip, windowWidth, windowHeight))
            w.look = WidgetLook::Folded;
        plan.widgets.push_back(w);
    }
    // From the top down: each folded layer changes the colours of everything under it.
    ColorMap map;
    for (auto it = plan.widgets.rbegin(); it != plan.widgets.rend(); ++it) {
        // Assigned before the layer's own colour is added, so a layer is not mapped by itself.
        it->map = map;
        if (it->look == WidgetLook::Folded) map = map.under(it->color);
    }
    plan.world = map;
    return plan;
}

}  // namespace fo::desktop
