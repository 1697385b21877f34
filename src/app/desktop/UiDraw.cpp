#include "app/desktop/UiDraw.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <string>

#include "app/desktop/Overlays.h"
#include "app/desktop/WidgetPlan.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayout.h"

namespace fo::desktop {
namespace {

template <class T>
const T* enabledComponent(const SceneObject& o) {
    const T* t = o.getComponent<T>();
    return t && t->enabled() ? t : nullptr;
}

ImU32 colorOf(const Color& c, const ColorMap& map, float alpha = 1) {
    Color m = map.apply(c);
    auto ch = [](float v) { return static_cast<int>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
    return IM_COL32(ch(m.r), ch(m.g), ch(m.b), ch(m.a * alpha));
}

ImVec2 lo(const ScreenRect& r) {
    return {r.x, r.y};
}
ImVec2 hi(const ScreenRect& r) {
    return {r.x + r.width, r.y + r.height};
}

// The crosshair: four strokes around a gap, as large as the widget (it shrinks while standing).
void drawReticle(const ScreenRect& r, ImU32 color, float scale, ImDrawList& list) {
    float cx = r.x + r.width * 0.5f, cy = r.y + r.height * 0.5f, half = std::min(r.width, r.height) * 0.5f;
    float gap = half * 0.3f, thick = std::max(1.5f, 3.f * scale);
    list.AddLine({cx - half, cy}, {cx - gap, cy}, color, thick);
    list.AddLine({cx + gap, cy}, {cx + half, cy}, color, thick);
    list.AddLine({cx, cy - half}, {cx, cy - gap}, color, thick);
    list.AddLine({cx, cy + gap}, {cx, cy + half}, color, thick);
}

// The hit marker: four short diagonals around the middle.
void drawHitMarker(const ScreenRect& r, ImU32 color, float scale, ImDrawList& list) {
    float cx = r.x + r.width * 0.5f, cy = r.y + r.height * 0.5f, half = std::min(r.width, r.height) * 0.3f;
    float in = half * 0.4f, thick = std::max(1.5f, 3.f * scale);
    for (float sx : {-1.f, 1.f})
        for (float sy : {-1.f, 1.f})
            list.AddLine({cx + sx * in, cy + sy * in}, {cx + sx * half, cy + sy * half}, color, thick);
}

// The kill mark: a bold cross of four long strokes, wider than the hit marker, in its own colour.
void drawKillMark(const ScreenRect& r, ImU32 color, ImDrawList& list) {
    const float cx = r.x + r.width * 0.5f, cy = r.y + r.height * 0.5f,
                half = std::min(r.width, r.height) * 0.5f;
    const float in = half * 0.3f, thick = std::max(2.5f, half * 0.16f);
    const ImU32 rim = IM_COL32(0, 0, 0, (color >> IM_COL32_A_SHIFT & 0xff) * 3 / 5);
    for (float sx : {-1.f, 1.f})
        for (float sy : {-1.f, 1.f})
            list.AddLine({cx + sx * in, cy + sy * in}, {cx + sx * half, cy + sy * half}, rim, thick + 2);
    for (float sx : {-1.f, 1.f})
        for (float sy : {-1.f, 1.f})
            list.AddLine({cx + sx * in, cy + sy * in}, {cx + sx * half, cy + sy * half}, color, thick);
}

// The damage arc: a bow around the middle of the window through the widget, bulging outward, as
// wide as the widget.
void drawDamageArc(const ScreenRect& r, ImU32 color, ImDrawList& list) {
    const ImVec2 size = ImGui::GetIO().DisplaySize;
    const ImVec2 mid{size.x * 0.5f, size.y * 0.5f};
    const float dx = r.x + r.width * 0.5f - mid.x, dy = r.y + r.height * 0.5f - mid.y;
    const float radius = std::sqrt(dx * dx + dy * dy);
    if (radius < 1) return;
    const float at = std::atan2(dy, dx), half = std::max(r.width, r.height) * 0.5f / radius;
    const float thick = std::max(4.f, std::min(r.width, r.height) * 0.45f);
    list.PathArcTo(mid, radius, at - half, at + half, 24);
    list.PathStroke(color, 0, thick);
    list.PathArcTo(mid, radius + thick * 0.5f, at - half * 0.8f, at + half * 0.8f, 20);
    list.PathStroke(IM_COL32(255, 230, 200, (color >> IM_COL32_A_SHIFT & 0xff) / 2), 0, 2);
}

// One edge of the low-health vignette: the colour at the window's edge fading to nothing inward.
bool drawVignetteEdge(const std::string& sprite, const ScreenRect& r, ImU32 color, ImDrawList& list) {
    if (sprite.rfind("vignette_", 0) != 0) return false;
    const ImU32 clear = color & ~IM_COL32_A_MASK;
    const ImVec2 a = lo(r), b = hi(r);
    if (sprite == "vignette_top")
        list.AddRectFilledMultiColor(a, b, color, color, clear, clear);
    else if (sprite == "vignette_bottom")
        list.AddRectFilledMultiColor(a, b, clear, clear, color, color);
    else if (sprite == "vignette_left")
        list.AddRectFilledMultiColor(a, b, color, clear, clear, color);
    else
        list.AddRectFilledMultiColor(a, b, clear, color, color, clear);
    return true;
}

// The use icon in place of the crosshair: a ring with a dot.
void drawPickupIcon(const ScreenRect& r, ImU32 color, float scale, ImDrawList& list) {
    float cx = r.x + r.width * 0.5f, cy = r.y + r.height * 0.5f, radius = std::min(r.width, r.height) * 0.3f;
    list.AddCircle({cx, cy}, radius, color, 24, std::max(1.5f, 3.f * scale));
    list.AddCircleFilled({cx, cy}, radius * 0.25f, color);
}

// The interface's named icons as a few strokes in the image's colour, details in a dark shade;
// false for any other sprite, which shows as a plain surface.
bool drawIcon(const std::string& sprite, const ScreenRect& r, ImU32 color, const ColorMap& map,
              ImDrawList& list) {
    const float side = std::min(r.width, r.height), cx = r.x + r.width * 0.5f, cy = r.y + r.height * 0.5f;
    const float u = side / 10;  // the icons are drawn on a 10 × 10 grid around the middle
    auto at = [&](float x, float y) { return ImVec2{cx + x * u, cy + y * u}; };
    const ImU32 dark = colorOf({0.1f, 0.1f, 0.1f, 1}, map);
    if (sprite == "clock_icon") {
        list.AddCircle(at(0, 0), 4.3f * u, color, 24, 1.2f * u);
        list.AddLine(at(0, 0), at(0, -3), color, 1.f * u);
        list.AddLine(at(0, 0), at(2.2f, 0), color, 1.f * u);
    } else if (sprite == "skull_icon") {
        list.AddCircleFilled(at(0, -1), 4 * u, color, 20);
        list.AddRectFilled(at(-2.5f, 1.5f), at(2.5f, 4.5f), color, 0.8f * u);
        list.AddCircleFilled(at(-1.6f, -0.8f), 1.2f * u, dark, 12);
        list.AddCircleFilled(at(1.6f, -0.8f), 1.2f * u, dark, 12);
        list.AddLine(at(0, 2.5f), at(0, 4.5f), dark, 0.6f * u);
    } else if (sprite == "grenade_icon") {
        list.AddCircleFilled(at(0, 1), 3.8f * u, color, 20);
        list.AddRectFilled(at(-1.2f, -4.5f), at(1.2f, -2), color);
        list.AddLine(at(1.2f, -3.8f), at(3.2f, -1.8f), color, 0.8f * u);
    } else if (sprite == "medkit_icon") {
        list.AddRectFilled(at(-4.5f, -3.5f), at(4.5f, 4), color, 1.f * u);
        const ImU32 red = colorOf({0.8f, 0.15f, 0.15f, 1}, map);
        list.AddRectFilled(at(-0.9f, -2.3f), at(0.9f, 2.8f), red);
        list.AddRectFilled(at(-2.6f, -0.6f), at(2.6f, 1.1f), red);
    } else if (sprite == "ammo_icon") {
        for (float x : {-3.f, 0.f, 3.f}) {
            list.AddRectFilled(at(x - 1, -2), at(x + 1, 4.5f), color);
            list.AddTriangleFilled(at(x - 1, -2), at(x + 1, -2), at(x, -4.5f), color);
        }
    } else if (sprite == "lock") {
        // A padlock: the shackle's arch over a solid body with a keyhole.
        list.PathArcTo(at(0, -1.5f), 2.6f * u, 3.14159f, 6.28318f, 12);
        list.PathStroke(color, 0, 1.2f * u);
        list.AddLine(at(-2.6f, -1.5f), at(-2.6f, 0), color, 1.2f * u);
        list.AddLine(at(2.6f, -1.5f), at(2.6f, 0), color, 1.2f * u);
        list.AddRectFilled(at(-4, 0), at(4, 4.8f), color, 0.8f * u);
        list.AddCircleFilled(at(0, 1.8f), 0.9f * u, dark, 10);
        list.AddRectFilled(at(-0.35f, 1.8f), at(0.35f, 3.6f), dark);
    } else if (sprite.rfind("taunt", 0) == 0) {
        // The enemy's taunt: a grinning face with its tongue out.
        list.AddCircleFilled(at(0, 0), 4.6f * u, colorOf({1, 0.8f, 0.2f, 1}, map), 24);
        list.AddCircleFilled(at(-1.7f, -1.3f), 0.8f * u, dark, 10);
        list.AddCircleFilled(at(1.7f, -1.3f), 0.8f * u, dark, 10);
        list.AddRectFilled(at(-2.5f, 1.2f), at(2.5f, 1.9f), dark, 0.3f * u);
        list.AddCircleFilled(at(0.8f, 2.4f), 1.f * u, colorOf({0.85f, 0.2f, 0.25f, 1}, map), 10);
    } else if (sprite == "radar_mark") {
        // An enemy on the compass strip: a wedge pointing down at the view.
        list.AddTriangleFilled(at(-3.5f, -3), at(3.5f, -3), at(0, 3.5f), color);
        list.AddTriangle(at(-3.5f, -3), at(3.5f, -3), at(0, 3.5f), dark, 0.5f * u);
    } else if (sprite == "edge_mark") {
        // An enemy behind a control: a ringed dot at the control's edge.
        list.AddCircle(at(0, 0), 3.8f * u, color, 16, 1.2f * u);
        list.AddCircleFilled(at(0, 0), 1.8f * u, color, 12);
    } else if (sprite == "killmarker") {
        drawKillMark(r, color, list);
    } else if (sprite == "damage_arc") {
        drawDamageArc(r, color, list);
    } else if (sprite == "gun_icon" || sprite == "sniper_icon") {
        const bool rifle = sprite == "sniper_icon";
        list.AddRectFilled(at(-4.8f, -1.5f), at(rifle ? 4.8f : 3.5f, 0.3f), color);
        list.AddRectFilled(at(-4.8f, -1.5f), at(-2.6f, 3.5f), color);
        if (rifle) list.AddRectFilled(at(-1.5f, -3.2f), at(2, -1.9f), color);
    } else {
        return false;
    }
    return true;
}

// The reload rings: the back a faint full circle, the front an arc from the top, clockwise, as far
// as the image's fill has come; the middle stays open over the view.
bool drawRing(const Image& image, const ScreenRect& r, ImU32 color, ImDrawList& list) {
    const bool back = image.sprite == "reload_ring_back";
    if (!back && image.sprite != "reload_ring") return false;
    const float radius = std::min(r.width, r.height) * 0.42f, thick = std::max(2.f, radius * 0.22f);
    const ImVec2 c{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    if (back) {
        ImVec4 faint = ImGui::ColorConvertU32ToFloat4(color);
        faint.w /= 3;
        list.AddCircle(c, radius, ImGui::ColorConvertFloat4ToU32(faint), 32, thick);
        return true;
    }
    const float fill = std::clamp(image.fillAmount(), 0.f, 1.f), top = -3.14159265f * 0.5f;
    if (fill <= 0) return true;
    list.PathArcTo(c, radius, top, top + fill * 2 * 3.14159265f, std::max(4, static_cast<int>(32 * fill)));
    list.PathStroke(color, 0, thick);
    return true;
}

void drawSlider(const Slider& s, const WidgetBox& box, const ColorMap& map, ImDrawList& list) {
    const ScreenRect& r = box.rect;
    float alpha = s.interactable ? 1.f : 0.5f;
    float cy = r.y + r.height * 0.5f, half = std::max(2.f, r.height * 0.18f);
    float fillX = r.x + r.width * s.normalizedValue();
    list.AddRectFilled({r.x, cy - half}, {r.x + r.width, cy + half},
                       colorOf({0.15f, 0.15f, 0.15f, 0.9f}, map, alpha), half);
    list.AddRectFilled({r.x, cy - half}, {fillX, cy + half}, colorOf({0.45f, 0.75f, 0.35f, 1}, map, alpha),
                       half);
    list.AddCircleFilled({fillX, cy}, std::max(4.f, r.height * 0.42f),
                         colorOf({0.92f, 0.92f, 0.92f, 1}, map, alpha));
}

void drawLabel(const ImFont* font, ImDrawList& list, const std::string& text, ImU32 color, float size,
               const ScreenRect& r, const ScreenRect& clip, const ColorMap& map) {
    if (text.empty() || size < 1) return;
    ImFont* f = const_cast<ImFont*>(font);
    float wrap = std::max(r.width, size);
    ImVec2 extent = f->CalcTextSizeA(size, FLT_MAX, wrap, text.c_str());
    ImVec2 at{r.x + (r.width - extent.x) * 0.5f, r.y + (r.height - extent.y) * 0.5f};
    ImVec4 c{clip.x, clip.y, clip.x + clip.width, clip.y + clip.height};
    // Light text keeps a dark rim, so that it reads over a bright wall as over the sky; a veil over
    // the label (a fog, a panel) veils its rim as it veils the letters.
    const ImVec4 rgba = ImGui::ColorConvertU32ToFloat4(color);
    if (rgba.x * 0.3f + rgba.y * 0.59f + rgba.z * 0.11f > 0.55f && rgba.w > 0.3f) {
        const ImU32 rim = colorOf({0, 0, 0, 150.f / 255 * rgba.w}, map);
        const float d = std::max(1.f, size / 18);
        for (const ImVec2 o : {ImVec2{-d, 0}, ImVec2{d, 0}, ImVec2{0, -d}, ImVec2{0, d}})
            list.AddText(f, size, {at.x + o.x, at.y + o.y}, rim, text.c_str(), nullptr, wrap, &c);
    }
    list.AddText(f, size, at, color, text.c_str(), nullptr, wrap, &c);
}

}  // namespace

void drawWidgets(const FramePlan& plan, ImDrawList& list, ImFont* font) {
    for (const WidgetPlan& w : plan.widgets) {
        const WidgetBox& box = *w.box;
        if (box.clip.width <= 0 || box.clip.height <= 0) continue;
        const SceneObject& o = *box.object;
        const ColorMap& map = w.map;
        list.PushClipRect(lo(box.clip), hi(box.clip), false);
        const Button* button = enabledComponent<Button>(o);
        const ImU32 surface = colorOf(w.color, map);
        switch (w.look) {
            case WidgetLook::None:
            case WidgetLook::Folded:
                break;
            case WidgetLook::Surface:
                if (const Image* image = enabledComponent<Image>(o)) {
                    if (drawRing(*image, box.rect, surface, list)) break;
                    if (drawVignetteEdge(image->sprite, w.rect, surface, list)) break;
                    if (!drawIcon(image->sprite, w.rect, surface, map, list))
                        list.AddRectFilled(lo(w.rect), hi(w.rect), surface);
                } else {
                    list.AddRectFilled(lo(w.rect), hi(w.rect), surface, 4);
                    list.AddRect(lo(w.rect), hi(w.rect), colorOf({0.8f, 0.85f, 0.75f, 1}, map), 4);
                }
                break;
            case WidgetLook::Reticle:
                drawReticle(w.rect, surface, box.scale, list);
                break;
            case WidgetLook::PickupIcon:
                drawPickupIcon(w.rect, surface, box.scale, list);
                break;
            case WidgetLook::HitMarker:
                drawHitMarker(w.rect, surface, box.scale, list);
                break;
        }
        if (const Slider* slider = enabledComponent<Slider>(o)) drawSlider(*slider, box, map, list);
        if (const Dropdown* d = enabledComponent<Dropdown>(o)) {
            float alpha = d->interactable ? 1.f : 0.5f;
            list.AddRectFilled(lo(box.rect), hi(box.rect), colorOf({0.92f, 0.92f, 0.9f, 1}, map, alpha), 3);
            ScreenRect label = box.rect;
            label.width -= box.rect.height;
            drawLabel(font, list, d->selectedText(), colorOf({0.1f, 0.1f, 0.1f, alpha}, map),
                      box.rect.height * 0.45f, label, box.clip, map);
            float s = box.rect.height * 0.2f, cx = box.rect.x + box.rect.width - box.rect.height * 0.5f;
            float cy = box.rect.y + box.rect.height * 0.5f;
            list.AddTriangleFilled({cx - s, cy - s * 0.5f}, {cx + s, cy - s * 0.5f}, {cx, cy + s * 0.6f},
                                   colorOf({0.2f, 0.2f, 0.2f, alpha}, map));
        }
        if (const Text* text = enabledComponent<Text>(o)) {
            Color c = text->color;
            if (button && !button->interactable) c.a *= 0.6f;
            drawLabel(font, list, text->text, colorOf(c, map),
                      static_cast<float>(text->fontSize) * box.scale * textSizeScale(), box.rect, box.clip,
                      map);
        }
        list.PopClipRect();
    }
}

void drawFocusRing(const ScreenRect& button, ImDrawList& list) {
    constexpr float kOut = 4, kThick = 3;
    const ImVec2 a{button.x - kOut, button.y - kOut},
        b{button.x + button.width + kOut, button.y + button.height + kOut};
    list.AddRect({a.x - 1, a.y - 1}, {b.x + 1, b.y + 1}, IM_COL32(20, 20, 10, 200), 6, 0, kThick + 2);
    list.AddRect(a, b, IM_COL32(255, 214, 40, 255), 6, 0, kThick);
}

}  // namespace fo::desktop
