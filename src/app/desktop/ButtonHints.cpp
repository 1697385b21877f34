/*
 * Draws a small picture of the bound input at the corner of each on-screen control that can be
 * pressed. drawButtonHints walks the frame's widgets and asks buttonHint for a shape and text,
 * which come from the fixed table of controls and the current bindings. hintSize then measures the
 * box, covered drops a hint whose spot lies under another widget, and drawHint paints it. Bindings
 * and InputMap::padInUse are read anew on each call, so a rebinding or a change of device shows
 * the next time the hints are drawn.
 */
#include "app/desktop/ButtonHints.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <utility>

#include "app/desktop/InputMap.h"
#include "app/desktop/Overlays.h"
#include "app/desktop/WidgetPlan.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "state/Bindings.h"

namespace fo::desktop {
namespace {

using bindings::Device;

// The mission's on-screen controls and the controls (named by their default inputs) that press
// them from the keyboard and from the pad; "" where the pad has none of its own.
struct OnScreen {
    std::string_view button;
    const char* key;
    const char* pad;
};
// Button names must match the scene objects' names exactly, since a control without a row gets no
// hint. Two buttons may share an input, as AutoOn and AutoOff do.
constexpr OnScreen kOnScreen[] = {
    {"HealthBtn", "H", "dpright"},
    {"WeaponsBtn", "I", "y"},
    {"MissionBtn", "Y", "dpleft"},
    {"AutoOn", "U", "back"},
    {"AutoOff", "U", "back"},
    {"pausedbt", "P", "start"},
    {"Grenadeimage", "G", "rightshoulder"},
    {"AgressiveDog", "J", "dpdown"},
    {"TrackerDog", "J", "dpdown"},
    {"ViewBtn", "F5", "misc1"},
    {"FireBtn", "Mouse Left", "righttrigger"},
    {"JumpBtn", "Space", "a"},
    {"RunBtn", "Left Shift", "leftstick"},
    {"ReloadBtn", "R", "x"},
    {"ForwardArrow", "W", ""},
    {"BackArrow", "S", ""},
    {"LeftArrow", "A", ""},
    {"RightArrow", "D", ""},
};

// A key or mouse button as a key cap says it.
std::string keyCap(const std::string& input) {
    static const std::pair<std::string_view, const char*> caps[] = {
        {"Left Shift", "Shift"}, {"Right Shift", "R Shift"}, {"Left Ctrl", "Ctrl"}, {"Right Ctrl", "R Ctrl"},
        {"Left Alt", "Alt"},     {"Right Alt", "Alt Gr"},    {"Mouse Left", "LMB"}, {"Mouse Right", "RMB"},
        {"Mouse Middle", "MMB"}, {"Mouse X1", "M4"},         {"Mouse X2", "M5"},    {"Return", "Enter"},
        {"Backspace", "Bksp"},   {"CapsLock", "Caps"},
    };
    for (const auto& [name, cap] : caps)
        if (name == input) return cap;
    return input;
}

// Turns a pad input's name into its shape and text. The face letters are only raised to capitals,
// x to X; a name in neither list, such as start, becomes a pill with its display name.
ButtonHint padGlyph(const std::string& input) {
    if (input == "a" || input == "b" || input == "x" || input == "y")
        return {HintShape::Face, std::string(1, static_cast<char>(input[0] - 'a' + 'A'))};
    static const std::pair<std::string_view, ButtonHint> glyphs[] = {
        {"leftshoulder", {HintShape::Bumper, "LB"}}, {"rightshoulder", {HintShape::Bumper, "RB"}},
        {"lefttrigger", {HintShape::Bumper, "LT"}},  {"righttrigger", {HintShape::Bumper, "RT"}},
        {"leftstick", {HintShape::Stick, "LS"}},     {"rightstick", {HintShape::Stick, "RS"}},
        {"Left stick", {HintShape::Stick, "L"}},     {"Right stick", {HintShape::Stick, "R"}},
        {"dpup", {HintShape::Dpad, "up"}},           {"dpdown", {HintShape::Dpad, "down"}},
        {"dpleft", {HintShape::Dpad, "left"}},       {"dpright", {HintShape::Dpad, "right"}},
    };
    for (const auto& [name, glyph] : glyphs)
        if (name == input) return glyph;
    return {HintShape::Pill, bindings::displayName(Device::Pad, input)};
}

// Where a hint goes: a small box at the control's lower right corner, just inside it.
ImVec2 hintSize(const ButtonHint& h, ImFont& font, float size) {
    const float text = font.CalcTextSizeA(size, FLT_MAX, 0, h.text.c_str()).x;
    switch (h.shape) {
        case HintShape::Face:
        case HintShape::Stick:
            return {std::max(size * 1.6f, text + size * 0.6f), size * 1.6f};
        case HintShape::Dpad:
            return {size * 1.7f, size * 1.7f};
        default:
            return {text + size * 0.7f, size * 1.2f};
    }
}

void drawHint(const ButtonHint& h, ImVec2 a, ImVec2 b, ImFont& font, float size, ImDrawList& list) {
    const ImVec2 c{(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f};
    const ImU32 dark = IM_COL32(25, 25, 25, 225), light = IM_COL32(245, 245, 240, 255);
    ImU32 ink = light;
    switch (h.shape) {
        case HintShape::None:
            return;
        case HintShape::Key:
            // A light key cap with a darker lower lip.
            list.AddRectFilled(a, b, IM_COL32(90, 90, 85, 235), size * 0.25f);
            // The light face stops short of the bottom by 0.12 of the size, which leaves the
            // darker rectangle showing as the lip.
            list.AddRectFilled(a, {b.x, b.y - size * 0.12f}, IM_COL32(235, 235, 228, 240), size * 0.25f);
            ink = IM_COL32(20, 20, 20, 255);
            break;
        case HintShape::Face: {
            // The pad's face buttons in their usual colours: A green, B red, X blue, Y yellow.
            static const ImU32 colours[] = {IM_COL32(110, 200, 80, 255), IM_COL32(235, 80, 65, 255),
                                            IM_COL32(80, 150, 245, 255), IM_COL32(245, 205, 50, 255)};
            list.AddCircleFilled(c, (b.y - a.y) * 0.5f, dark, 24);
            // The colours must stay in the order of the letters ABXY. A letter not found gives
            // npos, which the mask turns into 3, so the index stays inside the array.
            ink = colours[std::string_view("ABXY").find(h.text[0]) & 3];
            // The ring is 2 thick, so a radius 1.5 smaller keeps it within the dark disc.
            list.AddCircle(c, (b.y - a.y) * 0.5f - 1.5f, ink, 24, 2);
            break;
        }
        case HintShape::Stick:
            list.AddCircleFilled(c, (b.y - a.y) * 0.5f, dark, 20);
            list.AddCircle(c, (b.y - a.y) * 0.5f - 1.5f, IM_COL32(170, 170, 165, 255), 20, 2);
            break;
        case HintShape::Dpad: {
            // A cross with the arm that plays the control lit.
            const float half = (b.x - a.x) * 0.5f, thick = half * 0.7f;
            list.AddRectFilled({c.x - thick * 0.5f, a.y}, {c.x + thick * 0.5f, b.y}, dark, 2);
            list.AddRectFilled({a.x, c.y - thick * 0.5f}, {b.x, c.y + thick * 0.5f}, dark, 2);
            // The text names an arm here and is not drawn. One of dx and dy is set, and the other
            // stays 0.
            const float dx = h.text == "left" ? -1.f : h.text == "right" ? 1.f : 0.f;
            const float dy = h.text == "up" ? -1.f : h.text == "down" ? 1.f : 0.f;
            const float in = thick * 0.5f - 1.5f, out = half - 1.5f, side = thick * 0.5f - 1.5f;
            // From the middle's edge to the arm's end, a little inside the dark cross.
            const ImVec2 p0{c.x + dx * in - (dx ? 0 : side), c.y + dy * in - (dy ? 0 : side)};
            const ImVec2 p1{c.x + dx * out + (dx ? 0 : side), c.y + dy * out + (dy ? 0 : side)};
            list.AddRectFilled({std::min(p0.x, p1.x), std::min(p0.y, p1.y)},
                               {std::max(p0.x, p1.x), std::max(p0.y, p1.y)}, light, 1);
            // Returns instead of breaking, so the arm's name is not written over the cross.
            return;
        }
        case HintShape::Bumper:
        case HintShape::Pill:
            list.AddRectFilled(a, b, dark, h.shape == HintShape::Pill ? (b.y - a.y) * 0.5f : size * 0.3f);
            break;
    }
    const ImVec2 t = font.CalcTextSizeA(size, FLT_MAX, 0, h.text.c_str());
    // The text is centred in the box by its measured size. On a key cap it sits 1 higher, because
    // the lip takes up the bottom edge.
    list.AddText(&font, size, {c.x - t.x * 0.5f, c.y - t.y * 0.5f - (h.shape == HintShape::Key ? 1.f : 0.f)},
                 ink, h.text.c_str());
}

// A later widget that takes the pointer over the point hides the control there: no hint on it.
bool covered(const FramePlan& plan, size_t at, ImVec2 p) {
    const SceneObject* control = plan.widgets[at].box->object;
    // Only widgets after this one in the plan can hide it, so the search starts at the next index.
    for (size_t i = at + 1; i < plan.widgets.size(); ++i) {
        const WidgetBox& box = *plan.widgets[i].box;
        const Image* image = box.object->getComponent<Image>();
        // An image that does not take the pointer leaves the control below it pressable, so it
        // does not count as a cover.
        if (!image || !image->enabled() || !image->pointerTarget) continue;
        const ScreenRect& r = box.rect;
        if (p.x < r.x || p.y < r.y || p.x > r.x + r.width || p.y > r.y + r.height) continue;
        // Climbs the parents to see whether the image belongs to the control itself. A button's
        // own icon lies over it without hiding it.
        bool inside = false;
        for (const Transform* t = box.object->transform().parent(); t && !inside; t = t->parent())
            inside = &t->object() == control;
        if (!inside) return true;
    }
    return false;
}

}  // namespace

// The table's default input serves as the name of the role, and boundTo gives what plays it now.
// If R has been rebound to T, ReloadBtn still looks up R and gets T.
ButtonHint buttonHint(std::string_view button, bool pad) {
    for (const OnScreen& s : kOnScreen) {
        if (s.button != button) continue;
        const Device d = pad ? Device::Pad : Device::Keys;
        const char* role = pad ? s.pad : s.key;
        // The arrows have no pad input of their own, so with a pad they get the empty hint, whose
        // shape None makes drawButtonHints pass over them.
        if (!*role) return {};
        const std::string input = bindings::boundTo(d, role);
        return pad ? padGlyph(input) : ButtonHint{HintShape::Key, keyCap(input)};
    }
    return {};
}

void drawButtonHints(const FramePlan& plan, ImDrawList& list, ImFont* font) {
    if (!font) return;
    for (size_t i = 0; i < plan.widgets.size(); ++i) {
        const WidgetBox& box = *plan.widgets[i].box;
        const Button* button = box.object->getComponent<Button>();
        // A control that cannot be pressed, or whose clip has no width left, gets no hint.
        if (!button || !button->enabled() || !button->interactable || box.clip.width <= 0) continue;
        const ButtonHint hint = buttonHint(box.object->name, InputMap::padInUse);
        if (hint.shape == HintShape::None) continue;
        // The size follows both the widget's scale and the player's text size: scale 2 with text
        // size 1 gives 26, and an inset of 6.
        const float size = 13 * box.scale * textSizeScale();
        const ImVec2 extent = hintSize(hint, *font, size), inset{3 * box.scale, 3 * box.scale};
        const ScreenRect& r = box.rect;
        // b is the lower right corner, set in by the inset, and a is measured back from it, so
        // longer text grows to the left. For x 100, width 60 and scale 1, b.x is 157, and a hint
        // 20.8 wide starts at 136.2.
        const ImVec2 b{r.x + r.width - inset.x, r.y + r.height - inset.y}, a{b.x - extent.x, b.y - extent.y};
        // Tests the centre of the hint, not of the control, so a control covered elsewhere keeps
        // its hint. This comes before PushClipRect, so skipping leaves no clip rectangle on the
        // list's stack.
        if (covered(plan, i, {(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f})) continue;
        // The last argument intersects this with the clip already in force, so a hint on a
        // half-scrolled control is cut off along with it.
        list.PushClipRect({box.clip.x, box.clip.y},
                          {box.clip.x + box.clip.width, box.clip.y + box.clip.height}, true);
        drawHint(hint, a, b, *font, size, list);
        list.PopClipRect();
    }
}

}  // namespace fo::desktop
