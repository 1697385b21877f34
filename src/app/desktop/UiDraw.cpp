/*
 * Turns a planned frame of widgets into ImGui draw commands. drawWidgets walks the plan in order,
 * sets each widget's clip, draws its look through one of the helpers, then lays slider, dropdown
 * and text over it. Colours mostly pass through the widget's own colour map on the way. Model
 * stands work in two steps: a request is queued with a callback in the draw list, and the model is
 * painted only when that list is rendered. The queue is shared by both steps, so it must stay
 * untouched between drawing and rendering.
 */
#include "app/desktop/UiDraw.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cstdint>
#include <string>
#include <vector>

#include "app/desktop/Overlays.h"
#include "app/desktop/UiIcons.h"
#include "app/desktop/UiStyle.h"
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

// Callbacks refer to entries by index, not by address, because the vector may move its elements
// while it grows.
std::vector<StandRequest> pendingStands;  // this frame's, in drawing order

// Runs while the draw list is being rendered, after drawWidgets has returned. The painter and the
// index are tested again, since either may have changed by then.
void paintStand(const ImDrawList*, const ImDrawCmd* cmd) {
    const auto k = static_cast<size_t>(reinterpret_cast<std::intptr_t>(cmd->UserCallbackData));
    if (standPainter && k < pendingStands.size()) standPainter(pendingStands[k]);
}

// A disabled component counts as missing: both give null, so callers need one test only.
template <class T>
const T* enabledComponent(const SceneObject& o) {
    const T* t = o.getComponent<T>();
    return t && t->enabled() ? t : nullptr;
}

// The map is applied first, then the extra alpha. Channels are clamped before packing, because a
// value above 255 would spill into the neighbouring channel's bits.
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
    // In a 100 by 100 box the gap is 15 and each stroke 35 long. The lower limit on thickness
    // keeps the strokes visible at small scales.
    float gap = half * 0.3f, thick = std::max(1.5f, 3.f * scale);
    list.AddLine({cx - half, cy}, {cx - gap, cy}, color, thick);
    list.AddLine({cx + gap, cy}, {cx + half, cy}, color, thick);
    list.AddLine({cx, cy - half}, {cx, cy - gap}, color, thick);
    list.AddLine({cx, cy + gap}, {cx, cy + half}, color, thick);
}

// The hit marker: four short diagonals around the middle.
void drawHitMarker(const ScreenRect& r, ImU32 color, float scale, ImDrawList& list) {
    float cx = r.x + r.width * 0.5f, cy = r.y + r.height * 0.5f, half = std::min(r.width, r.height) * 0.3f;
    // A 100-pixel box gives strokes that run from 12 to 30 pixels out along both axes.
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
    // The shift binds tighter than the mask, so this reads the colour's alpha and takes three
    // fifths of it: 255 gives 153. The rim thus fades together with the mark.
    const ImU32 rim = IM_COL32(0, 0, 0, (color >> IM_COL32_A_SHIFT & 0xff) * 3 / 5);
    // The rims go first, as later strokes cover earlier ones. Two pixels more width leaves one
    // dark pixel along each side.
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
    // Near the middle the direction has no meaning, and the next line divides by the radius.
    if (radius < 1) return;
    // Arc length over radius gives the angle: a widget 200 wide and 300 from the middle reaches
    // 100/300, about 0.33 radians, to each side.
    const float at = std::atan2(dy, dx), half = std::max(r.width, r.height) * 0.5f / radius;
    const float thick = std::max(4.f, std::min(r.width, r.height) * 0.45f);
    list.PathArcTo(mid, radius, at - half, at + half, 24);
    list.PathStroke(color, 0, thick);
    // A thin light line along the bow's outer edge, a little shorter than the bow and at half its
    // alpha.
    list.PathArcTo(mid, radius + thick * 0.5f, at - half * 0.8f, at + half * 0.8f, 20);
    list.PathStroke(IM_COL32(255, 230, 200, (color >> IM_COL32_A_SHIFT & 0xff) / 2), 0, 2);
}

// One edge of the low-health vignette: the colour at the window's edge fading to nothing inward.
bool drawVignetteEdge(const std::string& sprite, const ScreenRect& r, ImU32 color, ImDrawList& list) {
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // Any other ending than the three named below is drawn as the right edge.
    if (sprite.rfind("vignette_", 0) != 0) return false;
    // The clear end keeps the same red, green and blue with alpha 0, so the fade doesn't darken on
    // its way. Corner colours go clockwise from the top left.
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

// A named icon in the widget's box, or the kill mark and damage arc that fill it; false for any
// other sprite.
bool drawPicture(const std::string& sprite, const ScreenRect& r, ImU32 color, const ColorMap& map,
                 ImDrawList& list) {
    if (sprite == "killmarker") {
        drawKillMark(r, color, list);
        return true;
    }
    if (sprite == "damage_arc") {
        drawDamageArc(r, color, list);
        return true;
    }
    // A false from here makes drawWidgets fill the box with a plain rectangle instead.
    return drawIcon(sprite, {r.x + r.width * 0.5f, r.y + r.height * 0.5f}, std::min(r.width, r.height), color,
                    map, list);
}

// The reload rings: the back a faint full circle, the front an arc from the top, clockwise, as far
// as the image's fill has come; the middle stays open over the view.
bool drawRing(const Image& image, const ScreenRect& r, ImU32 color, ImDrawList& list) {
    const bool back = image.sprite == "reload_ring_back";
    if (!back && image.sprite != "reload_ring") return false;
    // The radius leaves room for the stroke: in a 100-pixel box it is 42 with a thickness of 9.24,
    // so the outer edge ends at about 46.6 of 50.
    const float radius = std::min(r.width, r.height) * 0.42f, thick = std::max(2.f, radius * 0.22f);
    const ImVec2 c{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    if (back) {
        ImVec4 faint = ImGui::ColorConvertU32ToFloat4(color);
        faint.w /= 3;
        list.AddCircle(c, radius, ImGui::ColorConvertFloat4ToU32(faint), 32, thick);
        return true;
    }
    // Angles grow clockwise because screen y points down, so -π/2 is the top. A fill of 0.25 ends
    // at angle 0, the right-hand side.
    const float fill = std::clamp(image.fillAmount(), 0.f, 1.f), top = -3.14159265f * 0.5f;
    // An empty ring still counts as handled; false would make the caller fill the box with a
    // rectangle.
    if (fill <= 0) return true;
    list.PathArcTo(c, radius, top, top + fill * 2 * 3.14159265f, std::max(4, static_cast<int>(32 * fill)));
    list.PathStroke(color, 0, thick);
    return true;
}

// Centres the wrapped text as one block in `r` and cuts it at `clip`. `color` must already have
// gone through the map, which is used here for the rim only.
void drawLabel(const ImFont* font, ImDrawList& list, const std::string& text, ImU32 color, float size,
               const ScreenRect& r, const ScreenRect& clip, const ColorMap& map) {
    if (text.empty() || size < 1) return;
    ImFont* f = const_cast<ImFont*>(font);
    // Never 0, since ImGui takes a wrap width of 0 as no wrapping at all.
    float wrap = std::max(r.width, size);
    ImVec2 extent = f->CalcTextSizeA(size, FLT_MAX, wrap, text.c_str());
    ImVec2 at{r.x + (r.width - extent.x) * 0.5f, r.y + (r.height - extent.y) * 0.5f};
    ImVec4 c{clip.x, clip.y, clip.x + clip.width, clip.y + clip.height};
    // Light text keeps a dark rim, so that it reads over a bright wall as over the sky; a veil over
    // the label (a fog, a panel) veils its rim as it veils the letters.
    const ImVec4 rgba = ImGui::ColorConvertU32ToFloat4(color);
    // The weighted sum is the brightness of the colour as drawn: (1, 0.93, 0.75) gives about 0.93
    // and gets a rim. Text at alpha 0.3 or less goes without.
    if (rgba.x * 0.3f + rgba.y * 0.59f + rgba.z * 0.11f > 0.55f && rgba.w > 0.3f) {
        const ImU32 rim = colorOf({0, 0, 0, 150.f / 255 * rgba.w}, map);
        const float d = std::max(1.f, size / 18);
        // Four dark copies, shifted one step each way, form the rim. They come before the letters,
        // which then cover their middle.
        for (const ImVec2 o : {ImVec2{-d, 0}, ImVec2{d, 0}, ImVec2{0, -d}, ImVec2{0, d}})
            list.AddText(f, size, {at.x + o.x, at.y + o.y}, rim, text.c_str(), nullptr, wrap, &c);
    }
    list.AddText(f, size, at, color, text.c_str(), nullptr, wrap, &c);
}

void drawSlider(const Slider& s, const WidgetBox& box, const ColorMap& map, ImDrawList& list) {
    const ScreenRect& r = box.rect;
    const float alpha = s.interactable ? 1.f : 0.5f;
    const float cy = r.y + r.height * 0.5f, half = std::max(2.f, r.height * 0.18f);
    // This is both the end of the fill and the middle of the knob: a value of 0.25 on a slider 200
    // wide puts them 50 from the left.
    const float fillX = r.x + r.width * s.normalizedValue();
    drawBarTrough(list, {r.x, cy - half}, {r.x + r.width, cy + half}, box.scale);
    drawBarFill(list, {r.x, cy - half}, {fillX, cy + half}, colorOf({0.45f, 0.75f, 0.35f, 1}, map, alpha));
    const float knob = std::max(4.f, r.height * 0.42f);
    // The knob's shadow, slightly lower and drawn first so that the knob covers most of it.
    list.AddCircleFilled({fillX, cy + 2 * box.scale}, knob, IM_COL32(0, 0, 0, 90 * alpha), 24);
    list.AddCircleFilled({fillX, cy}, knob, colorOf({0.92f, 0.92f, 0.9f, 1}, map, alpha), 24);
    list.AddCircleFilled({fillX, cy}, knob * 0.45f, colorOf({0.89f, 0.67f, 0.24f, 1}, map, alpha), 16);
    list.AddCircle({fillX, cy}, knob, colorOf({0.2f, 0.2f, 0.2f, 1}, map, alpha), 24, 1.5f * box.scale);
}

// Whether a control shows its caption under the icon: it has one, and the icon does not say it all.
float captionShareOf(const SceneObject& control, const std::string& icon) {
    // No "Label", no Text on it or an empty string all give 0, and the icon is then centred at
    // full size.
    const Transform* label = control.transform().find("Label");
    const Text* text = label ? label->object().getComponent<Text>() : nullptr;
    return text && !text->text.empty() ? controlCaptionShare(icon) : 0.f;
}

// A shop weapon's picture: a lit stand under a spotlight, the name over it; the model itself is
// drawn into the box by the stand's painter, where the window has one.
void drawModelStand(const WidgetPlan& w, ImU32 color, const ImFont* font, ImDrawList& list) {
    const ScreenRect& r = w.rect;
    const float unit = w.box->scale;
    const ImU32 back = colorOf({0.16f, 0.18f, 0.17f, 0.95f}, w.map);
    drawPanel(list, lo(r), hi(r), back, 0, unit);
    // The spot's pool of light and the turntable under the model.
    const ImVec2 base{r.x + r.width * 0.5f, r.y + r.height * 0.8f};
    list.AddCircleFilled({base.x, r.y + r.height * 0.45f}, r.height * 0.42f, fade(color, 0.06f), 40);
    drawEllipse(list, base, {r.width * 0.32f, r.height * 0.07f}, colorOf({0.1f, 0.1f, 0.1f, 1}, w.map));
    // The same disc again, smaller and 3 units higher, so the dark one below shows as the
    // turntable's side.
    drawEllipse(list, {base.x, base.y - 3 * unit}, {r.width * 0.3f, r.height * 0.06f},
                colorOf({0.38f, 0.38f, 0.4f, 1}, w.map));
    drawEllipse(list, {base.x, base.y - 3 * unit}, {r.width * 0.3f, r.height * 0.06f}, fade(kAccent, 0.8f),
                1.5f * unit);
    const Image* image = w.box->object->getComponent<Image>();
    // Without an image there is no model to ask for and no name to write; the empty stand stays.
    if (!image) return;
    if (standPainter) {
        // The size before the push is the index the new entry will get: the third stand stores 2.
        // Swapping the two statements would point each callback one entry too far.
        list.AddCallback(&paintStand,
                         reinterpret_cast<void*>(static_cast<std::intptr_t>(pendingStands.size())));
        pendingStands.push_back({r, image->sprite});
    }
    // Added after the callback, so the name is drawn over the model.
    drawLabel(font, list, image->sprite, colorOf({1, 0.93f, 0.75f, 1}, w.map),
              type::kHeading * unit * textSizeScale(), {r.x, r.y + 4 * unit, r.width, 40 * unit}, r, w.map);
}

}  // namespace

// May stay empty: stands then show without a model. It has to be set before drawWidgets, because
// no request is queued without it.
StandPainter standPainter;

// Later widgets cover earlier ones, so the plan's order is the stacking order. The boxes and
// objects the plan points to must live through the call.
void drawWidgets(const FramePlan& plan, ImDrawList& list, ImFont* font) {
    // Last frame's requests go here, not after drawing, because the callbacks still read them at
    // rendering. A second call before rendering would replace the requests of the first.
    pendingStands.clear();
    for (const WidgetPlan& w : plan.widgets) {
        const WidgetBox& box = *w.box;
        // Skipped before the clip is pushed, so that push and pop stay in pairs.
        if (box.clip.width <= 0 || box.clip.height <= 0) continue;
        const SceneObject& o = *box.object;
        const ColorMap& map = w.map;
        // With false the clip replaces the current one instead of being cut by it. The breaks
        // below leave only the switch, so each pass reaches the pop.
        list.PushClipRect(lo(box.clip), hi(box.clip), false);
        const Button* button = enabledComponent<Button>(o);
        const ImU32 surface = colorOf(w.color, map);
        const float unit = box.scale;
        switch (w.look) {
            case WidgetLook::None:
                break;
            case WidgetLook::Folded:
                if (w.bands) drawScreenBands(list, ImGui::GetIO().DisplaySize, surface, unit);
                break;
            case WidgetLook::Surface:
                // The helpers are tried in turn, and the first that knows the sprite ends the
                // case. A sprite none of them knows becomes a filled rectangle; without an enabled
                // image nothing is drawn.
                if (const Image* image = enabledComponent<Image>(o)) {
                    if (drawRing(*image, box.rect, surface, list)) break;
                    if (drawVignetteEdge(image->sprite, w.rect, surface, list)) break;
                    if (!drawPicture(image->sprite, w.rect, surface, map, list))
                        list.AddRectFilled(lo(w.rect), hi(w.rect), surface);
                }
                break;
            case WidgetLook::Button: {
                const Image* image = enabledComponent<Image>(o);
                // A widget with this look but no enabled Button component is drawn as usable.
                drawButtonFace(list, lo(w.rect), hi(w.rect), surface,
                               {w.pressed, !button || button->interactable}, unit);
                // "button:NAME" carries an icon at the left of its caption.
                if (image && image->sprite.rfind("button:", 0) == 0) {
                    // The prefix is seven characters long, so "button:play" asks for "play_icon".
                    // The icon takes half the button's height, up to 30 units, and moves down 2
                    // units while pressed.
                    const float side = std::min(w.rect.height * 0.5f, 30 * unit);
                    drawIcon(image->sprite.substr(7) + "_icon",
                             {w.rect.x + side * 0.6f + 10 * unit,
                              w.rect.y + w.rect.height * 0.5f + (w.pressed ? 2 * unit : 0)},
                             side, colorOf({1, 1, 1, 0.95f}, map), map, list);
                }
                break;
            }
            case WidgetLook::Panel: {
                // Only panels at least 200 units high get a header: at scale 2 that means 400
                // pixels, with a header of 112.
                const float header = w.rect.height >= 200 * unit ? 56 * unit : 0;
                drawPanel(list, lo(w.rect), hi(w.rect), surface, header, unit);
                break;
            }
            case WidgetLook::Glow:
                drawGlow(list, lo(w.rect), hi(w.rect), surface, unit);
                break;
            case WidgetLook::Control: {
                const ImVec2 c{w.rect.x + w.rect.width * 0.5f, w.rect.y + w.rect.height * 0.5f};
                const float radius = std::min(w.rect.width, w.rect.height) * 0.5f;
                drawControlDisc(list, c, radius, surface, w.pressed);
                const Image* image = enabledComponent<Image>(o);
                const std::string icon = image ? controlIcon(image->sprite) : std::string();
                // A caption needs room below the icon: with a radius of 50 the icon moves up 9 and
                // shrinks from 50 to 40.
                const bool captioned = !icon.empty() && captionShareOf(o, icon) > 0;
                if (!icon.empty())
                    drawIcon(icon, {c.x, c.y - (captioned ? radius * 0.18f : 0)},
                             radius * (captioned ? 0.8f : 1.f),
                             colorOf({1, 1, 1, w.pressed ? 1.f : 0.9f}, map), map, list);
                break;
            }
            case WidgetLook::Bar:
                // The trough spans the whole box, while the fill takes the plan's rectangle.
                drawBarTrough(list, lo(box.rect), hi(box.rect), unit);
                drawBarFill(list, lo(w.rect), hi(w.rect), surface);
                break;
            case WidgetLook::ModelStand:
                drawModelStand(w, surface, font, list);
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
        // From here on the look no longer matters: these components are drawn even for a widget
        // whose look is None, and text comes last, on top.
        if (const Slider* slider = enabledComponent<Slider>(o)) drawSlider(*slider, box, map, list);
        if (const Dropdown* d = enabledComponent<Dropdown>(o)) {
            float alpha = d->interactable ? 1.f : 0.5f;
            list.AddRectFilled(lo(box.rect), hi(box.rect), colorOf({0.92f, 0.92f, 0.9f, 1}, map, alpha), 3);
            ScreenRect label = box.rect;
            // Keeps a square at the right end for the arrow: a box 200 by 40 leaves 160 for the
            // label and centres the arrow at 180.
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
            ScreenRect at = box.rect;
            // The label is centred in its rectangle, so moving that down by 30% of its height
            // moves the text by the same amount.
            if (w.caption < 1) at.y += at.height * 0.3f;  // under the control's icon
            // The caption share also scales the size. A share of 0 gives size 0, for which
            // drawLabel draws nothing.
            drawLabel(font, list, text->text, colorOf(c, map),
                      typeStep(static_cast<float>(text->fontSize)) * w.caption * box.scale * textSizeScale(),
                      at, box.clip, map);
        }
        list.PopClipRect();
    }
}

// Drawn outside the button by fixed pixel amounts, whatever the interface scale. It sets no clip
// of its own, so the list's current one applies.
void drawFocusRing(const ScreenRect& button, ImDrawList& list) {
    constexpr float kOut = 4, kThick = 3;
    const ImVec2 a{button.x - kOut, button.y - kOut},
        b{button.x + button.width + kOut, button.y + button.height + kOut};
    // A soft glow outside, a dark edge and the bright ring: it shows on light and dark alike.
    list.AddRect({a.x - 4, a.y - 4}, {b.x + 4, b.y + 4}, IM_COL32(255, 214, 40, 70), 10, 0, 6);
    // One pixel further out and two thicker than the bright ring, so the inner edges coincide and
    // two dark pixels show outside.
    list.AddRect({a.x - 1, a.y - 1}, {b.x + 1, b.y + 1}, IM_COL32(20, 20, 10, 200), 8, 0, kThick + 2);
    list.AddRect(a, b, IM_COL32(255, 214, 40, 255), 8, 0, kThick);
}

}  // namespace fo::desktop
