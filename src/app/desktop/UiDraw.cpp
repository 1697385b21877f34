#include "app/desktop/UiDraw.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>

#include "app/desktop/UiLayout.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace fo::desktop {
namespace {

template <class T>
const T* enabledComponent(const SceneObject& o) {
    const T* t = o.getComponent<T>();
    return t && t->enabled() ? t : nullptr;
}

ImU32 colorOf(const Color& c, float shade = 1, float alpha = 1) {
    auto ch = [](float v) { return static_cast<int>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
    return IM_COL32(ch(c.r * shade), ch(c.g * shade), ch(c.b * shade), ch(c.a * alpha));
}

ImVec2 lo(const ScreenRect& r) {
    return {r.x, r.y};
}
ImVec2 hi(const ScreenRect& r) {
    return {r.x + r.width, r.y + r.height};
}

// The shade of a button's surface: dimmed when it cannot be pressed, darker while pressed,
// lighter under the mouse.
float buttonShade(const Button* b, bool pressed, bool hover) {
    if (!b) return 1;
    if (!b->interactable) return 0.55f;
    if (pressed) return 0.75f;
    return hover ? 1.12f : 1;
}

void drawSlider(const Slider& s, const WidgetBox& box, ImDrawList& list) {
    const ScreenRect& r = box.rect;
    float alpha = s.interactable ? 1.f : 0.5f;
    float cy = r.y + r.height * 0.5f, half = std::max(2.f, r.height * 0.18f);
    float fillX = r.x + r.width * s.normalizedValue();
    list.AddRectFilled({r.x, cy - half}, {r.x + r.width, cy + half},
                       colorOf({0.15f, 0.15f, 0.15f, 0.9f}, 1, alpha), half);
    list.AddRectFilled({r.x, cy - half}, {fillX, cy + half}, colorOf({0.45f, 0.75f, 0.35f, 1}, 1, alpha),
                       half);
    list.AddCircleFilled({fillX, cy}, std::max(4.f, r.height * 0.42f),
                         colorOf({0.92f, 0.92f, 0.92f, 1}, 1, alpha));
}

void drawLabel(const ImFont* font, ImDrawList& list, const std::string& text, const Color& color, float size,
               const ScreenRect& r, const ScreenRect& clip) {
    if (text.empty() || size < 1) return;
    ImFont* f = const_cast<ImFont*>(font);
    float wrap = std::max(r.width, size);
    ImVec2 extent = f->CalcTextSizeA(size, FLT_MAX, wrap, text.c_str());
    ImVec2 at{r.x + (r.width - extent.x) * 0.5f, r.y + (r.height - extent.y) * 0.5f};
    ImVec4 c{clip.x, clip.y, clip.x + clip.width, clip.y + clip.height};
    list.AddText(f, size, at, colorOf(color), text.c_str(), nullptr, wrap, &c);
}

}  // namespace

void drawWidgets(const UiLayout& layout, const UiPointer& pointer, ImDrawList& list, ImFont* font,
                 float mouseX, float mouseY) {
    for (const WidgetBox& box : layout.boxes()) {
        if (box.clip.width <= 0 || box.clip.height <= 0) continue;
        const SceneObject& o = *box.object;
        list.PushClipRect(lo(box.clip), hi(box.clip), false);
        const Button* button = enabledComponent<Button>(o);
        bool hover = box.rect.contains(mouseX, mouseY);
        float shade = buttonShade(button, button && pointer.pressedButton() == button && hover, hover);
        if (const Image* image = enabledComponent<Image>(o)) {
            ScreenRect filled = box.rect;
            filled.width *= image->fillAmount();
            if (button && !button->interactable)
                list.AddRectFilled(lo(filled), hi(filled), colorOf(image->color, shade, 0.7f));
            else
                list.AddRectFilled(lo(filled), hi(filled), colorOf(image->color, shade));
        } else if (button) {
            list.AddRectFilled(lo(box.rect), hi(box.rect), colorOf({0.2f, 0.24f, 0.2f, 0.85f}, shade), 4);
            list.AddRect(lo(box.rect), hi(box.rect), colorOf({0.8f, 0.85f, 0.75f, 1}, shade), 4);
        }
        if (const Slider* slider = enabledComponent<Slider>(o)) drawSlider(*slider, box, list);
        if (const Dropdown* d = enabledComponent<Dropdown>(o)) {
            float alpha = d->interactable ? 1.f : 0.5f;
            list.AddRectFilled(lo(box.rect), hi(box.rect),
                               colorOf({0.92f, 0.92f, 0.9f, 1}, hover ? 1.05f : 1, alpha), 3);
            ScreenRect label = box.rect;
            label.width -= box.rect.height;
            drawLabel(font, list, d->selectedText(), {0.1f, 0.1f, 0.1f, alpha}, box.rect.height * 0.45f,
                      label, box.clip);
            float s = box.rect.height * 0.2f, cx = box.rect.x + box.rect.width - box.rect.height * 0.5f;
            float cy = box.rect.y + box.rect.height * 0.5f;
            list.AddTriangleFilled({cx - s, cy - s * 0.5f}, {cx + s, cy - s * 0.5f}, {cx, cy + s * 0.6f},
                                   colorOf({0.2f, 0.2f, 0.2f, alpha}));
        }
        if (const Text* text = enabledComponent<Text>(o)) {
            Color c = text->color;
            if (button && !button->interactable) c.a *= 0.6f;
            drawLabel(font, list, text->text, c, static_cast<float>(text->fontSize) * box.scale, box.rect,
                      box.clip);
        }
        list.PopClipRect();
    }
}

}  // namespace fo::desktop
