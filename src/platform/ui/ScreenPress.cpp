/*
 * Finds the buttons and sliders a player could really use on a window of a given size, and presses
 * buttons through a pointer. The public functions each build a fresh UiLayout and run widgets
 * through judge, which ranks them from 0 to 4; only rank 4 is acted on. Lookups by name go through
 * chooseNamed and choose, which want exactly one such button, and presses end in pressAt. No
 * layout outlives its call, so a returned point or rect holds only while the scene stays as it
 * was.
 */
#include "platform/ui/ScreenPress.h"

#include <algorithm>
#include <optional>
#include <type_traits>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"

namespace fo {
namespace {

std::string quoted(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

// Buttons with the object name `name`, and those whose label (a text on them or under them)
// reads `name`.
struct Candidates {
    std::vector<Button*> byName, byLabel;
};
Candidates candidates(const Engine& engine, std::string_view name) {
    Candidates found;
    for (Component* c : engine.findComponentsByClass("Button", false))
        if (c->object().name == name) found.byName.push_back(static_cast<Button*>(c));
    for (Component* c : engine.findComponentsByClass("Text", false)) {
        if (static_cast<Text*>(c)->text != name) continue;
        // Climbs from the text's own object to the nearest button and stops at a canvas, so a
        // label outside a button counts for none.
        for (SceneObject* o = &c->object(); o && !o->getComponent<Canvas>(); o = o->parentObject())
            if (Button* b = o->getComponent<Button>()) {
                std::vector<Button*>& l = found.byLabel;
                // Two texts under one button may both read the name; listed twice, that button
                // would count as two and choose would find it ambiguous.
                if (std::find(l.begin(), l.end(), b) == l.end()) l.push_back(b);
                break;
            }
    }
    return found;
}

// The panel a widget belongs to: its uppermost holder under the canvas.
const SceneObject& panelOf(const SceneObject& o) {
    // For a canvas holding Shop, Row and Buy nested in that order, the panel of Buy is Shop; a
    // widget directly under the canvas is its own panel.
    const SceneObject* panel = &o;
    for (const SceneObject* p = o.parentObject(); p && !p->getComponent<Canvas>(); p = p->parentObject())
        panel = p;
    return *panel;
}

struct Verdict {
    Selectable* widget = nullptr;
    float x = 0, y = 0;  // where a press reaches it
    std::string why;     // empty when it can be pressed
    int rank = 0;        // how far it got: 0 not live, 1 not interactable, 2 hidden, 3 covered, 4 pressable
};

// The checks stop at the first that fails, so rank and why describe the same obstacle.
Verdict judge(Selectable& b, const UiLayout& layout, float width, float height) {
    Verdict v{&b};
    if (!b.object().isLive()) {
        const SceneObject* off = &b.object();
        // Runs on to the root without a break, so the outermost switched-off object is named:
        // while it is off, switching on an inner one would not make the button live.
        for (const SceneObject* o = off; o; o = o->parentObject())
            if (!o->activeSelf()) off = o;
        v.why = "not live (" + quoted(off->name) + " is switched off)";
        return v;
    }
    if (!b.enabled()) {
        v.why = "not live (its button is switched off)";
        return v;
    }
    v.rank = 1;
    if (!b.interactable) {
        v.why = "not interactable";
        return v;
    }
    v.rank = 2;
    const WidgetBox* box = nullptr;
    for (const WidgetBox& w : layout.boxes())
        if (w.object == &b.object()) box = &w;
    if (!box) {
        v.why = "hidden (it is on no live canvas)";
        return v;
    }
    // Cuts the box to what shows: a box at x 1270, 40 wide, on a 1280 window leaves 10 pixels, and
    // the points below are taken from those.
    ScreenRect seen = box->rect.intersect(box->clip).intersect({0, 0, width, height});
    if (seen.width < 1 || seen.height < 1) {
        v.why = "hidden (no part of it is on the screen)";
        return v;
    }
    v.rank = 3;
    // The centre first, then a grid over what is seen: a player presses wherever it shows.
    std::optional<UiLayout::Hit> first;
    // The middle factor leads both lists so that the centre is tried first. For a part 100 wide at
    // x 200, the columns are 250, 220 and 280.
    for (float fy : {0.5f, 0.2f, 0.8f})
        for (float fx : {0.5f, 0.2f, 0.8f}) {
            float x = seen.x + seen.width * fx, y = seen.y + seen.height * fy;
            UiLayout::Hit h = layout.hit(x, y);
            // Compares the handler, not the target: the topmost widget may be a label or picture
            // on the button, which passes the press up to it.
            if (h.handler == &b.object()) {
                v.x = x;
                v.y = y;
                v.why.clear();
                v.rank = 4;
                return v;
            }
            // Keeps the centre's hit, so the reason below tells what lies over the middle.
            if (!first) first = h;
        }
    if (!first->target) {
        v.why = "hidden (nothing at its place catches the pointer)";
        return v;
    }
    const SceneObject& over = *first->target;
    const SceneObject& panel = panelOf(over);
    v.why = "covered by " + quoted(over.name) + (&panel != &over ? " of " + quoted(panel.name) : "");
    return v;
}

// The one button of the list a player could press, or why there is none.
struct Choice {
    std::optional<Verdict> pick;
    std::string why;
    // Below every real rank, so even a button that is not live supplies a reason; it stays -1 for
    // an empty list.
    int rank = -1;
};
Choice choose(const std::vector<Button*>& buttons, std::string_view name, const UiLayout& layout, float width,
              float height) {
    Choice c;
    std::vector<Verdict> pressable;
    for (Button* b : buttons) {
        Verdict v = judge(*b, layout, width, height);
        if (v.rank == 4) pressable.push_back(v);
        // Reports the button that got furthest; among equals the earlier one stands.
        if (v.rank > c.rank) {
            c.rank = v.rank;
            c.why = v.why;
        }
    }
    // With several, pick stays empty while rank is 4, which chooseNamed reads as ambiguous.
    if (pressable.size() == 1) {
        c.pick = pressable[0];
    } else if (pressable.size() > 1) {
        std::string where;
        for (const Verdict& v : pressable)
            where += (where.empty() ? "" : ", ") + quoted(panelOf(v.widget->object()).name);
        c.why = std::to_string(pressable.size()) + " buttons called " + quoted(name) +
                " can be pressed (in " + where + ")";
    }
    return c;
}

PressOutcome pressAt(Engine& engine, UiLayout& layout, const Verdict& v, float width, float height) {
    UiPointer pointer;
    pointer.down(layout, v.x, v.y);
    // The release finds the screen as the press left it.
    layout.build(engine, width, height);
    pointer.up(layout, v.x, v.y);
    return {true, "", v.widget->object().name};
}

// The one button called `name` a player could press: by name, else by label.
Choice chooseNamed(const Engine& engine, std::string_view name, const UiLayout& layout, float width,
                   float height) {
    Candidates found = candidates(engine, name);
    if (found.byName.empty() && found.byLabel.empty())
        return {std::nullopt, "no button named or labelled " + quoted(name)};
    // A name says which button is meant; a label serves when no button of that name can be pressed.
    Choice c = choose(found.byName, name, layout, width, height);
    // Rank 4 without a pick means several buttons of that name can be pressed; labels must not
    // settle that.
    if (!c.pick && c.rank < 4 && !found.byLabel.empty()) {
        Choice byLabel = choose(found.byLabel, name, layout, width, height);
        // Otherwise the named button's reason is kept over the labelled one's.
        if (byLabel.pick || byLabel.rank == 4 || found.byName.empty()) c = byLabel;
    }
    return c;
}

}  // namespace

PressPoint findPressPoint(const Engine& engine, std::string_view name, float width, float height) {
    UiLayout layout;
    layout.build(engine, width, height);
    Choice c = chooseNamed(engine, name, layout, width, height);
    if (!c.pick) return {false, 0, 0, c.why};
    return {true, c.pick->x, c.pick->y, ""};
}

PressOutcome pressOnScreen(Engine& engine, std::string_view name, float width, float height) {
    UiLayout layout;
    layout.build(engine, width, height);
    Choice c = chooseNamed(engine, name, layout, width, height);
    if (!c.pick) return {false, c.why};
    return pressAt(engine, layout, *c.pick, width, height);
}

PressOutcome pressAny(Engine& engine, uint32_t pick, float width, float height) {
    UiLayout layout;
    layout.build(engine, width, height);
    std::vector<Verdict> pressable;
    for (Component* c : engine.findComponentsByClass("Button", false))
        if (Verdict v = judge(*static_cast<Button*>(c), layout, width, height); v.rank == 4)
            pressable.push_back(v);
    if (pressable.empty()) return {false, "no button can be pressed"};
    // Counts round: pick 7 among 3 buttons gives index 1. The empty check above also keeps the
    // modulo from dividing by zero.
    return pressAt(engine, layout, pressable[pick % pressable.size()], width, height);
}

namespace {

// The widgets of class W (buttons or sliders) a player could use on a window of that size.
template <class W>
std::vector<PressableButton> usable(const Engine& engine, float width, float height, const char* className) {
    UiLayout layout;
    layout.build(engine, width, height);
    std::vector<PressableButton> out;
    for (Component* c : engine.findComponentsByClass(className, false)) {
        W& widget = *static_cast<W*>(c);
        Verdict v = judge(widget, layout, width, height);
        if (v.rank != 4) continue;
        for (const WidgetBox& w : layout.boxes()) {
            if (w.object != &widget.object()) continue;
            PressableButton p{nullptr, w.rect.intersect(w.clip).intersect({0, 0, width, height}), v.x, v.y};
            // Decided at compile time, since a slider pointer would not compile as a button. The
            // other pointer stays null, which widget() relies on.
            if constexpr (std::is_same_v<W, Button>)
                p.button = &widget;
            else
                p.slider = &widget;
            out.push_back(p);
        }
    }
    return out;
}

}  // namespace

std::vector<PressableButton> pressableButtons(const Engine& engine, float width, float height) {
    return usable<Button>(engine, width, height, "Button");
}

std::vector<PressableButton> settableSliders(const Engine& engine, float width, float height) {
    return usable<Slider>(engine, width, height, "Slider");
}

PressOutcome pressButton(Engine& engine, Button& button, float width, float height) {
    UiLayout layout;
    layout.build(engine, width, height);
    // Judges this very button, so others sharing its name do not matter.
    Verdict v = judge(button, layout, width, height);
    if (v.rank != 4) return {false, v.why};
    return pressAt(engine, layout, v, width, height);
}

}  // namespace fo
