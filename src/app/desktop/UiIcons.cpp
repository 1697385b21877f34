/*
 * Paints a named pictogram from a handful of filled and stroked primitives. drawIcon builds a Pen
 * that ties the caller's centre, size and colours together, then compares the name against a chain
 * of known ones and hands the pen to a shape function, or draws one of two map markers on the
 * spot. Shapes are written in grid units, x to the right and y down as on the screen, and the pen
 * turns them into pixels. Later primitives cover earlier ones, so the order of calls inside a
 * shape matters. Nothing is kept between calls.
 */
#include "app/desktop/UiIcons.h"

#include <algorithm>
#include <cmath>

#include "app/desktop/WidgetPlan.h"

namespace fo::desktop {
namespace {

constexpr float kPi = 3.14159265f;

// Runs the colour through the map, then packs it into bytes. The clamp keeps a channel above 1
// from spilling into its neighbour's bits, and the added half rounds: 0.5 becomes 127.5 + 0.5 =
// 128.
ImU32 mapped(const Color& c, const ColorMap& map) {
    const Color m = map.apply(c);
    auto ch = [](float v) { return static_cast<ImU32>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
    return IM_COL32(ch(m.r), ch(m.g), ch(m.b), ch(m.a));
}

// One icon's pen: points on the grid, the icon's colour, a dark shade for details.
struct Pen {
    // The list and the map are held by reference, so a pen must not outlive them.
    ImDrawList& list;
    ImVec2 c;
    // Pixels per grid unit: an icon 40 pixels across gives 4, so at(-4.5, 0) lies 18 pixels left
    // of the centre.
    float u;
    // The caller's colour is used as it comes; the dark shade has already been through the map.
    ImU32 color, dark;
    const ColorMap& map;
    ImVec2 at(float x, float y) const { return {c.x + x * u, c.y + y * u}; }
    // For parts that keep their own hue. They take on the icon's alpha so that they fade with it:
    // 0.6 on an icon at 51 of 255 gives 0.6 * 0.2 = 0.12.
    ImU32 fixed(Color k) const {
        k.a *= static_cast<float>((color >> IM_COL32_A_SHIFT) & 0xff) / 255.f;
        return mapped(k, map);
    }
    // Widths are in grid units as well, so strokes keep their proportion to the shape at any icon
    // size.
    void line(float x0, float y0, float x1, float y1, float w, ImU32 col) const {
        list.AddLine(at(x0, y0), at(x1, y1), col, w * u);
    }
    void box(float x0, float y0, float x1, float y1, ImU32 col, float round = 0) const {
        list.AddRectFilled(at(x0, y0), at(x1, y1), col, round * u);
    }
    void disc(float x, float y, float r, ImU32 col) const { list.AddCircleFilled(at(x, y), r * u, col, 20); }
    void ring(float x, float y, float r, float w, ImU32 col) const {
        list.AddCircle(at(x, y), r * u, col, 28, w * u);
    }
    void tri(float x0, float y0, float x1, float y1, float x2, float y2, ImU32 col) const {
        list.AddTriangleFilled(at(x0, y0), at(x1, y1), at(x2, y2), col);
    }
    // Angles are in radians and, with y down, grow clockwise: kPi to 2 * kPi is the upper half.
    // PathStroke also empties the list's path, ready for the next shape.
    void arc(float x, float y, float r, float from, float to, float w, ImU32 col) const {
        list.PathArcTo(at(x, y), r * u, from, to, 20);
        list.PathStroke(col, 0, w * u);
    }
};

void clock(const Pen& p) {
    p.ring(0, 0, 4.3f, 1.2f, p.color);
    p.line(0, 0, 0, -3, 1, p.color);
    p.line(0, 0, 2.2f, 0, 1, p.color);
}

void skull(const Pen& p) {
    p.disc(0, -1, 4, p.color);
    p.box(-2.5f, 1.5f, 2.5f, 4.5f, p.color, 0.8f);
    p.disc(-1.6f, -0.8f, 1.2f, p.dark);
    p.disc(1.6f, -0.8f, 1.2f, p.dark);
    p.line(0, 2.5f, 0, 4.5f, 0.6f, p.dark);
}

void grenade(const Pen& p) {
    p.disc(0, 1, 3.8f, p.color);
    // The dark bands reach 3.4 and 3.6 from the body's middle, short of its radius of 3.8, so they
    // stay inside the outline.
    p.line(-3.4f, 1, 3.4f, 1, 0.5f, p.dark);
    p.line(0, -2.6f, 0, 4.6f, 0.5f, p.dark);
    p.box(-1.2f, -4.5f, 1.2f, -2, p.color);
    p.line(1.2f, -3.8f, 3.2f, -1.8f, 0.8f, p.color);
    p.ring(3.4f, -1.5f, 0.8f, 0.5f, p.color);
}

void medkit(const Pen& p) {
    p.box(-4.5f, -3.5f, 4.5f, 4, p.color, 1);
    p.box(-1.5f, -4.6f, 1.5f, -3.5f, p.color, 0.3f);
    // The cross stays red whatever colour the case is drawn in; it follows the icon's alpha alone.
    const ImU32 red = p.fixed({0.8f, 0.15f, 0.15f, 1});
    p.box(-0.9f, -2.3f, 0.9f, 2.8f, red);
    p.box(-2.6f, -0.6f, 2.6f, 1.1f, red);
}

// Health: a bold cross.
void health(const Pen& p) {
    p.box(-1.6f, -4.5f, 1.6f, 4.5f, p.color, 0.6f);
    p.box(-4.5f, -1.6f, 4.5f, 1.6f, p.color, 0.6f);
}

void ammo(const Pen& p) {
    // Three cartridges, 2 wide with middles 3 apart, which leaves a gap of 1 between neighbours.
    for (float x : {-3.f, 0.f, 3.f}) {
        p.box(x - 1, -2, x + 1, 4.5f, p.color);
        p.tri(x - 1, -2, x + 1, -2, x, -4.5f, p.color);
        p.line(x - 1, 3.3f, x + 1, 3.3f, 0.4f, p.dark);
    }
}

void lock(const Pen& p) {
    // The shackle: a half circle whose ends at (-2.6, -1.5) and (2.6, -1.5) are carried down by
    // two straight legs to the body's top at y = 0.
    p.arc(0, -1.5f, 2.6f, kPi, 2 * kPi, 1.2f, p.color);
    p.line(-2.6f, -1.5f, -2.6f, 0, 1.2f, p.color);
    p.line(2.6f, -1.5f, 2.6f, 0, 1.2f, p.color);
    p.box(-4, 0, 4, 4.8f, p.color, 0.8f);
    p.disc(0, 1.8f, 0.9f, p.dark);
    p.box(-0.35f, 1.8f, 0.35f, 3.6f, p.dark);
}

void coin(const Pen& p) {
    p.disc(0, 0, 4.6f, p.color);
    p.ring(0, 0, 3.5f, 0.6f, p.dark);
    p.box(-0.5f, -2.2f, 0.5f, 2.2f, p.dark);
    p.disc(-1.2f, -1.6f, 0.7f, p.fixed({1, 1, 1, 0.6f}));
}

void settings(const Pen& p) {
    // Eight teeth, 45 degrees apart. They start at 2.5, under the ring drawn next, which covers
    // 2.1 to 3.7, so no gap shows at their roots.
    for (int k = 0; k < 8; ++k) {
        const float a = static_cast<float>(k) * kPi / 4, s = std::sin(a), c = std::cos(a);
        p.line(c * 2.5f, s * 2.5f, c * 4.6f, s * 4.6f, 1.6f, p.color);
    }
    p.ring(0, 0, 2.9f, 1.6f, p.color);
}

void play(const Pen& p) {
    p.tri(-2.6f, -4, -2.6f, 4, 4, 0, p.color);
}

void pause(const Pen& p) {
    p.box(-3, -3.8f, -0.9f, 3.8f, p.color, 0.4f);
    p.box(0.9f, -3.8f, 3, 3.8f, p.color, 0.4f);
}

// Fire: a target's ring and cross with a dot.
void fire(const Pen& p) {
    p.ring(0, 0, 3.4f, 0.9f, p.color);
    for (float s : {-1.f, 1.f}) {
        p.line(s * 2, 0, s * 4.8f, 0, 0.9f, p.color);
        p.line(0, s * 2, 0, s * 4.8f, 0.9f, p.color);
    }
    p.disc(0, 0, 0.9f, p.color);
}

void jump(const Pen& p) {
    p.tri(-3.6f, 0.2f, 3.6f, 0.2f, 0, -4.2f, p.color);
    p.box(-1.3f, 0, 1.3f, 2.8f, p.color);
    p.line(-3.8f, 4.2f, 3.8f, 4.2f, 0.9f, p.color);
}

// Run: two chevrons pointing ahead.
void run(const Pen& p) {
    for (float x : {-2.6f, 1.2f}) {
        p.line(x - 1.4f, -3.6f, x + 1.8f, 0, 1.3f, p.color);
        p.line(x + 1.8f, 0, x - 1.4f, 3.6f, 1.3f, p.color);
    }
}

// Reload: an arrow going round.
void reload(const Pen& p) {
    p.arc(0, 0, 3.4f, -kPi * 0.35f, kPi * 1.3f, 1.1f, p.color);
    // The arrowhead sits on the arc's starting end, at -63 degrees, or about (1.5, -3.0). The arc
    // covers 297 degrees and leaves the rest open as the gap in front of the head.
    const float a = -kPi * 0.35f, x = std::cos(a) * 3.4f, y = std::sin(a) * 3.4f;
    p.tri(x - 1.9f, y - 0.6f, x + 1.4f, y - 1.6f, x + 0.6f, y + 1.9f, p.color);
}

// Both weapons share the body, grip and trigger part; a rifle gets a longer barrel, to 4.8 instead
// of 3.5, and a sight on top.
void gun(const Pen& p, bool rifle) {
    p.box(-4.8f, -1.5f, rifle ? 4.8f : 3.5f, 0.3f, p.color);
    p.box(-4.8f, -1.5f, -2.6f, 3.5f, p.color);
    p.box(-1, 0.3f, 0.2f, 2, p.color);
    if (rifle) p.box(-1.5f, -3.2f, 2, -1.9f, p.color);
}

// The mission brief: a clipboard with lines.
void brief(const Pen& p) {
    p.box(-3.5f, -3.6f, 3.5f, 4.6f, p.color, 0.6f);
    p.box(-1.6f, -4.6f, 1.6f, -2.8f, p.dark, 0.3f);
    for (float y : {-1.2f, 0.8f, 2.8f}) p.line(-2.2f, y, 2.2f, y, 0.6f, p.dark);
}

// Auto-fire: a ring with three shots going out.
void autoFire(const Pen& p) {
    p.ring(-1.5f, 0, 2.4f, 0.9f, p.color);
    for (float y : {-2.2f, 0.f, 2.2f}) p.box(2.2f, y - 0.5f, 4.6f, y + 0.5f, p.color, 0.4f);
}

// The dog's command: a paw print.
void paw(const Pen& p) {
    p.disc(0, 1.6f, 2.6f, p.color);
    p.disc(-3.2f, -1.2f, 1.2f, p.color);
    p.disc(-1.2f, -3.4f, 1.2f, p.color);
    p.disc(1.2f, -3.4f, 1.2f, p.color);
    p.disc(3.2f, -1.2f, 1.2f, p.color);
}

// The view switch: an eye.
void eye(const Pen& p) {
    // Two shallow arcs with centres 3.2 below and above the middle make the lids. Their ends fall
    // at about x = -4.5 and 4.5 close to y = 0, where they meet as the corners.
    p.arc(0, 3.2f, 5.6f, -kPi * 0.8f, -kPi * 0.2f, 0.9f, p.color);
    p.arc(0, -3.2f, 5.6f, kPi * 0.2f, kPi * 0.8f, 0.9f, p.color);
    p.disc(0, 0, 1.7f, p.color);
}

void tick(const Pen& p) {
    p.line(-3.8f, 0.2f, -1, 3.2f, 1.6f, p.color);
    p.line(-1, 3.2f, 4, -3.4f, 1.6f, p.color);
}

// The direction must have length 1, as it serves as the cosine and sine of the turn; another
// length would also scale the wedge. For up, (0, -1), the tip (3.6, 0) becomes (0, -3.6), above
// the centre.
void arrow(const Pen& p, float dx, float dy) {
    // A solid wedge pointing along (dx, dy).
    auto rot = [&](float x, float y) { return ImVec2{x * dx - y * dy, x * dy + y * dx}; };
    const ImVec2 a = rot(3.6f, 0), b = rot(-2.4f, -3.4f), c = rot(-2.4f, 3.4f);
    p.tri(a.x, a.y, b.x, b.y, c.x, c.y, p.color);
}

// The face has its own colours, so the caller's colour matters here for its alpha alone.
void taunt(const Pen& p) {
    p.disc(0, 0, 4.6f, p.fixed({1, 0.8f, 0.2f, 1}));
    p.disc(-1.7f, -1.3f, 0.8f, p.dark);
    p.disc(1.7f, -1.3f, 0.8f, p.dark);
    p.box(-2.5f, 1.2f, 2.5f, 1.9f, p.dark, 0.3f);
    p.disc(0.8f, 2.4f, 1, p.fixed({0.85f, 0.2f, 0.25f, 1}));
}

}  // namespace

bool drawIcon(const std::string& name, ImVec2 centre, float side, ImU32 color, const ColorMap& map,
              ImDrawList& list) {
    const Pen p{list, centre, side / 10, color, mapped({0.1f, 0.1f, 0.1f, 1}, map), map};
    // Names are matched whole, except that whatever begins with "taunt" gets the same face.
    if (name == "clock_icon")
        clock(p);
    else if (name == "skull_icon")
        skull(p);
    else if (name == "grenade_icon")
        grenade(p);
    else if (name == "medkit_icon")
        medkit(p);
    else if (name == "health_icon")
        health(p);
    else if (name == "ammo_icon")
        ammo(p);
    else if (name == "lock")
        lock(p);
    else if (name == "coin" || name == "coin_icon")
        coin(p);
    else if (name == "settings_icon")
        settings(p);
    else if (name == "play_icon")
        play(p);
    else if (name == "pause_icon")
        pause(p);
    else if (name == "fire_icon")
        fire(p);
    else if (name == "jump_icon")
        jump(p);
    else if (name == "run_icon")
        run(p);
    else if (name == "reload_icon")
        reload(p);
    else if (name == "gun_icon" || name == "sniper_icon")
        gun(p, name == "sniper_icon");
    else if (name == "brief_icon")
        brief(p);
    else if (name == "auto_icon")
        autoFire(p);
    else if (name == "paw_icon")
        paw(p);
    else if (name == "view_icon")
        eye(p);
    else if (name == "tick")
        tick(p);
    else if (name == "arrow_up")
        arrow(p, 0, -1);
    else if (name == "arrow_down")
        arrow(p, 0, 1);
    else if (name == "arrow_left")
        arrow(p, -1, 0);
    else if (name == "arrow_right")
        arrow(p, 1, 0);
    else if (name.rfind("taunt", 0) == 0)
        taunt(p);
    else if (name == "radar_mark") {
        p.tri(-3.5f, -3, 3.5f, -3, 0, 3.5f, p.color);
        // The pen has no outlined triangle, so this goes straight to the list and has to convert
        // the points and the width itself.
        list.AddTriangle(p.at(-3.5f, -3), p.at(3.5f, -3), p.at(0, 3.5f), p.dark, 0.5f * p.u);
    } else if (name == "edge_mark") {
        p.ring(0, 0, 3.8f, 1.2f, p.color);
        p.disc(0, 0, 1.8f, p.color);
    } else
        return false;
    return true;
}

}  // namespace fo::desktop
