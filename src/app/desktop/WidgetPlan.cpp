/*
 * Turns the laid-out interface into a list of what to draw this frame. planFrame makes two passes:
 * a forward one picks each widget's look, rectangle and colour from its components and sprite, and
 * a backward one, from the topmost widget down, gathers the plain full-window layers into a
 * ColorMap. Each widget carries the map of the layers above it, and the scene gets the map of them
 * all. The plan points into the layout's boxes, so the layout must outlive it unchanged.
 */
#include "app/desktop/WidgetPlan.h"

#include <algorithm>
#include <set>
#include <string_view>

#include "menus/ShopCatalogue.h"
#include "platform/core/SceneObject.h"
#include "platform/kit/ScreenFade.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player/FPSPlayer.h"

namespace fo::desktop {
namespace {

template <class T>
const T* enabledComponent(const SceneObject& o) {
    const T* t = o.getComponent<T>();
    return t && t->enabled() ? t : nullptr;
}

// Dimmed when it cannot be pressed, darker while pressed, lighter under the mouse.
Color shaded(Color c, const Button* b, bool pressed, bool hover) {
    // Being disabled wins over pressed, and pressed over hover. Without a button the colour passes
    // through unshaded, whatever the mouse does.
    float shade = 1, alpha = 1;
    if (b && !b->interactable) {
        shade = 0.55f;
        alpha = 0.7f;
    } else if (b && pressed) {
        shade = 0.75f;
    } else if (b && hover) {
        shade = 1.12f;
    }
    // The cap matters for the hover shade: a channel of 0.95 times 1.12 would be 1.064.
    return {std::min(c.r * shade, 1.f), std::min(c.g * shade, 1.f), std::min(c.b * shade, 1.f), c.a * alpha};
}

bool startsWith(const std::string& s, std::string_view head) {
    // Searching backwards from position 0 can match only at the start, so the rest of the string
    // is not scanned.
    return s.rfind(head, 0) == 0;
}
bool endsWith(const std::string& s, std::string_view tail) {
    // The length is tested first because the unsigned subtraction would wrap for a string shorter
    // than the tail.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// How a picture of the interface is drawn, by its sprite.
WidgetLook lookOfSprite(const std::string& sprite, bool button) {
    static const std::set<std::string, std::less<>> panels = {"panel_background",
                                                              "panel",
                                                              "calendar_background",
                                                              "statement_panel",
                                                              "loading_background",
                                                              "startup_background",
                                                              "day_card",
                                                              "coin_bar",
                                                              "banner",
                                                              "timeup_banner",
                                                              "warning",
                                                              "sign",
                                                              "compass_strip",
                                                              "gauge_back",
                                                              "bar_frame",
                                                              "dropdown"};
    static const std::set<std::string, std::less<>> bars = {"health_bar", "bar_fill", "loading_bar",
                                                            "power_bar", "gauge_fill"};
    // A button sprite on an object without an enabled Button is only decoration, so it gets a
    // panel's frame and not a face that looks pressable.
    if (sprite == "claim_button" || sprite == "button" || startsWith(sprite, "button:"))
        return button ? WidgetLook::Button : WidgetLook::Panel;
    if (startsWith(sprite, "control:") || sprite == "joystick_base") return WidgetLook::Control;
    if (panels.count(sprite)) return WidgetLook::Panel;
    if (bars.count(sprite)) return WidgetLook::Bar;
    if (endsWith(sprite, "_glow") || endsWith(sprite, "_hover")) return WidgetLook::Glow;
    // The catalogue is asked last, so a sprite name matched by any rule above keeps that look even
    // if a shop weapon has the same label.
    if (catalogue::shopWeaponLabelled(sprite)) return WidgetLook::ModelStand;
    return WidgetLook::Surface;
}

bool covers(const ScreenRect& r, float w, float h) {
    // Overhang counts as covering: in an 800x600 window, a rectangle at -10,-10 sized 820x620
    // passes. One that stops a pixel short does not.
    return r.x <= 0 && r.y <= 0 && r.x + r.width >= w && r.y + r.height >= h;
}

}  // namespace

std::string controlIcon(const std::string& sprite) {
    // The prefix is eight characters long, so "control:abc" gives "abc". "joystick_base" is drawn
    // as a control too but gives an empty icon.
    return startsWith(sprite, "control:") ? sprite.substr(8) : std::string();
}

float controlCaptionShare(const std::string& icon) {
    return icon == "health_icon" || icon == "pause_icon" ? 0.f : 0.7f;
}

Color ColorMap::apply(const Color& c) const {
    return {c.r * scale[0] + offset[0], c.g * scale[1] + offset[1], c.b * scale[2] + offset[2], c.a};
}

// Blends the layer over the colour first and then applies this map, multiplied out into one scale
// and offset. From the identity map, a layer with red 1 and alpha 0.5 gives red a scale of 0.5 and
// an offset of 0.5, so a red of 0.2 below it becomes 0.6.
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
    // With no live player both pointers below stay null and match no widget, so their images are
    // judged by sprite like the others.
    if (player && !player->object().isLive()) player = nullptr;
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
        // The pointer must still be over the button, so dragging off it lifts the face again.
        w.pressed = button && pointer.pressedButton() == button && hover;
        if (const Image* image = enabledComponent<Image>(o); image && widget) {
            w.color = shaded(image->color, button, w.pressed, hover);
            // Crosshair and hit marker are recognised by object before any sprite is looked up.
            // Their looks are neither Surface nor Panel, so they are never folded.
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
                // Shortens from the right, the left edge staying put: a 200-wide bar filled to 0.5
                // is drawn 100 wide. It comes before the covering test, so a partly filled
                // full-window image is not folded as if it were whole.
                w.rect.width *= image->fillAmount();
                w.look = lookOfSprite(image->sprite, button != nullptr);
            }
            // Dropping the look here also keeps a clear layer from being folded and a clear
            // crosshair from setting `reticle`.
            if (w.color.a < kClearAlpha) w.look = WidgetLook::None;
        } else if (button && widget) {
            // A button with no enabled image of its own still needs a visible face, so it gets a
            // fixed dark one.
            w.look = WidgetLook::Button;
            w.color = shaded({0.2f, 0.24f, 0.2f, 0.85f}, button, w.pressed, hover);
        }
        // Only the direct parent is checked: a label nested deeper under a control keeps its full
        // size.
        if (o.getComponent<Text>())
            if (const SceneObject* parent = o.parentObject())
                if (const Image* face = enabledComponent<Image>(*parent))
                    if (const std::string icon = controlIcon(face->sprite); !icon.empty())
                        w.caption = controlCaptionShare(icon);
        if (w.look == WidgetLook::Reticle || w.look == WidgetLook::PickupIcon) plan.reticle = true;
        const bool panel = w.look == WidgetLook::Panel;
        // The clip has to cover the window as well, since a map recolours everything beneath and a
        // clipped layer would tint only part of it.
        if ((w.look == WidgetLook::Surface || panel) && covers(w.rect, windowWidth, windowHeight) &&
            covers(box.clip, windowWidth, windowHeight)) {
            w.look = WidgetLook::Folded;
            w.bands = panel && w.color.a >= 0.5f;
        }
        plan.widgets.push_back(w);
    }
    // From the top down: each folded layer changes the colours of everything under it.
    ColorMap map;
    for (auto it = plan.widgets.rbegin(); it != plan.widgets.rend(); ++it) {
        // The map is stored before the widget's own colour joins it, because a layer must not tint
        // itself.
        it->map = map;
        if (it->look == WidgetLook::Folded) map = map.under(it->color);
    }
    plan.world = map;
    return plan;
}

}  // namespace fo::desktop
