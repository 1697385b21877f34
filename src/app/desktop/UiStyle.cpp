/*
 * Adds the interface's surfaces to a draw list: button faces, panels, screen bands, glows, bars,
 * ellipses and the round control disc. Each is built up from a few overlapping shapes, back to
 * front, in tints that shade and fade derive from one base colour. Sizes are mostly multiples of
 * unit, the caller's scale. The disc is the one part with state: addControlDisc paints it into the
 * font atlas and records where it lies, and drawControlDisc uses that picture, or plain circles
 * while there is none.
 */
#include "app/desktop/UiStyle.h"

#include <algorithm>
#include <cmath>

namespace fo::desktop {
namespace {

constexpr float kSteps[] = {type::kCaption, type::kSmall,   type::kBody,  type::kHeading,
                            type::kTitle,   type::kDisplay, type::kBanner};

int channel(ImU32 c, int shift) {
    return static_cast<int>((c >> shift) & 0xff);
}

ImU32 alphaOf(ImU32 c) {
    return (c >> IM_COL32_A_SHIFT) & 0xff;
}

ImVec2 inset(ImVec2 p, float dx, float dy) {
    return {p.x + dx, p.y + dy};
}

}  // namespace

// Picks the nearest step of the type scale. On a tie the later entry wins because of the <=:
// between steps of 20 and 24, in that order, 22 gives 24.
float typeStep(float size) {
    float best = kSteps[0];
    for (float s : kSteps)
        if (std::fabs(s - size) <= std::fabs(best - size)) best = s;
    return best;
}

// Scales red, green and blue and leaves alpha alone. Above 1 it brightens, with a clamp at full:
// at 1.25, 200 becomes 250 and 220 stops at 255.
ImU32 shade(ImU32 color, float k) {
    auto ch = [&](int shift) {
        return static_cast<ImU32>(std::clamp(static_cast<float>(channel(color, shift)) * k, 0.f, 255.f));
    };
    return IM_COL32(ch(IM_COL32_R_SHIFT), ch(IM_COL32_G_SHIFT), ch(IM_COL32_B_SHIFT), alphaOf(color));
}

// Scales alpha alone; a factor above 1 makes the colour more solid, up to 255.
ImU32 fade(ImU32 color, float k) {
    const auto a = static_cast<ImU32>(std::clamp(static_cast<float>(alphaOf(color)) * k, 0.f, 255.f));
    return (color & ~IM_COL32_A_MASK) | (a << IM_COL32_A_SHIFT);
}

void drawButtonFace(ImDrawList& list, ImVec2 lo, ImVec2 hi, ImU32 color, ButtonState state, float unit) {
    // Low buttons get smaller corners: at unit 1, a height of 20 gives 6 instead of 7.
    const float round = std::min(7.f * unit, (hi.y - lo.y) * 0.3f);
    // The fixed black and white strokes are multiplied by this, so shadow and highlights fade
    // together with the button.
    const float alpha = static_cast<float>(alphaOf(color)) / 255.f;
    // Pressed is tested first and wins over enabled: the face moves down 2 units and loses its
    // shadow. A disabled button gets no shadow either, but stays in place.
    if (state.pressed) {
        const float sink = 2 * unit;
        lo.y += sink;
        hi.y += sink;
    } else if (state.enabled) {
        list.AddRectFilled(inset(lo, 0, 3 * unit), inset(hi, 0, 3 * unit), IM_COL32(0, 0, 0, 90 * alpha),
                           round);
    }
    const ImU32 body = state.pressed ? shade(color, 0.82f) : color;
    // Lit from above: light at the top edge, darker toward the foot.
    const ImU32 top = shade(body, state.pressed ? 0.92f : 1.1f),
                foot = shade(body, state.pressed ? 0.98f : 0.8f);
    // A colour gradient can't have rounded corners in Dear ImGui, so two rounded caps carry the
    // corners and the gradient goes over their inner parts. At height 40 and radius 7 the caps
    // cover 0 to 14 and 26 to 40, the gradient 7 to 33, clear of the curves.
    list.AddRectFilled(lo, {hi.x, lo.y + round * 2}, top, round, ImDrawFlags_RoundCornersTop);
    list.AddRectFilled({lo.x, hi.y - round * 2}, hi, foot, round, ImDrawFlags_RoundCornersBottom);
    list.AddRectFilledMultiColor({lo.x, lo.y + round}, {hi.x, hi.y - round}, top, top, foot, foot);
    if (state.pressed)
        list.AddLine(inset(lo, round, 1.5f * unit), {hi.x - round, lo.y + 1.5f * unit},
                     IM_COL32(0, 0, 0, 110 * alpha), 2 * unit);
    else
        list.AddLine(inset(lo, round, 1.5f * unit), {hi.x - round, lo.y + 1.5f * unit},
                     IM_COL32(255, 255, 255, 70 * alpha), 1.5f * unit);
    // At least one pixel wide, so the outline holds at small scales.
    list.AddRect(lo, hi, shade(body, 0.45f), round, 0, std::max(1.f, 1.5f * unit));
}

// A header of 0 leaves the title strip out. The strip and the rule under it come before the
// borders and corner marks, which stay on top.
void drawPanel(ImDrawList& list, ImVec2 lo, ImVec2 hi, ImU32 color, float header, float unit) {
    const float round = 6 * unit, a = static_cast<float>(alphaOf(color)) / 255.f;
    list.AddRectFilledMultiColor(lo, hi, shade(color, 1.25f), shade(color, 1.25f), shade(color, 0.8f),
                                 shade(color, 0.8f));
    if (header > 0) {
        // Keeps the strip inside a panel that is lower than its header.
        const float bottom = std::min(hi.y, lo.y + header);
        list.AddRectFilledMultiColor(lo, {hi.x, bottom}, IM_COL32(0, 0, 0, 110 * a),
                                     IM_COL32(0, 0, 0, 110 * a), IM_COL32(0, 0, 0, 40 * a),
                                     IM_COL32(0, 0, 0, 40 * a));
        list.AddLine({lo.x + round, bottom}, {hi.x - round, bottom}, fade(kAccent, 0.75f * a), 2 * unit);
    }
    list.AddRect(inset(lo, -1, -1), inset(hi, 1, 1), IM_COL32(0, 0, 0, 170 * a), round, 0, 2 * unit);
    list.AddRect(inset(lo, 2 * unit, 2 * unit), inset(hi, -2 * unit, -2 * unit),
                 IM_COL32(255, 255, 255, 34 * a), round, 0, unit);
    // Brass marks on the corners.
    const float arm = std::min({14 * unit, (hi.x - lo.x) * 0.2f, (hi.y - lo.y) * 0.2f}), t = 2.5f * unit;
    const ImU32 brass = fade(kAccent, a);
    for (const ImVec2 c : {lo, ImVec2{hi.x, lo.y}, ImVec2{lo.x, hi.y}, hi}) {
        // Points the arms inward. Exact comparison works because the corners are copied from lo
        // and hi; the right-hand ones get sx = -1 and the bottom ones sy = -1.
        const float sx = c.x == lo.x ? 1.f : -1.f, sy = c.y == lo.y ? 1.f : -1.f;
        list.AddLine(c, {c.x + sx * arm, c.y}, brass, t);
        list.AddLine(c, {c.x, c.y + sy * arm}, brass, t);
    }
}

// Darkens the top and bottom edges, fading to clear toward the middle. The accent rule spans the
// middle three fifths, 384 to 1536 on a width of 1920.
void drawScreenBands(ImDrawList& list, ImVec2 size, ImU32 color, float unit) {
    const float a = static_cast<float>(alphaOf(color)) / 255.f;
    const float header = 84 * unit, footer = 70 * unit;
    const ImU32 dark = IM_COL32(0, 0, 0, 120 * a), clear = IM_COL32(0, 0, 0, 0);
    list.AddRectFilledMultiColor({0, 0}, {size.x, header}, dark, dark, clear, clear);
    list.AddLine({size.x * 0.2f, header - 6 * unit}, {size.x * 0.8f, header - 6 * unit},
                 fade(kAccent, 0.5f * a), 2 * unit);
    list.AddRectFilledMultiColor({0, size.y - footer}, size, clear, clear, dark, dark);
}

// A faint fill, a wide soft stroke 2 units outside and a crisp edge, laid in that order. The
// edge's alpha is raised by 1.4, so 200 ends at the limit of 255.
void drawGlow(ImDrawList& list, ImVec2 lo, ImVec2 hi, ImU32 color, float unit) {
    const float round = 8 * unit;
    list.AddRectFilled(lo, hi, fade(color, 0.25f), round);
    list.AddRect(inset(lo, -2 * unit, -2 * unit), inset(hi, 2 * unit, 2 * unit), fade(color, 0.45f), round, 0,
                 5 * unit);
    list.AddRect(lo, hi, fade(color, 1.4f), round, 0, 2 * unit);
}

namespace {

constexpr int kDiscPixels = 128;
// Set last by addControlDisc; until then the two texture corners below hold no usable place.
bool discReady = false;
ImVec2 discUv0, discUv1;

float smooth(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.f, 1.f);
    return t * t * (3 - 2 * t);
}

}  // namespace

void addControlDisc(ImFontAtlas& atlas) {
    // The space has to be reserved before the atlas is built, which the pixel request below does
    // if it hasn't happened yet. In an atlas already built the rectangle stays unpacked.
    const int id = atlas.AddCustomRectRegular(kDiscPixels, kDiscPixels);
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    atlas.GetTexDataAsRGBA32(&pixels, &width, &height);
    const ImFontAtlasCustomRect* rect = atlas.GetCustomRectByIndex(id);
    // Without a place in the atlas discReady stays false, and the control is drawn with circles.
    if (!pixels || !rect->IsPacked()) return;
    // A body of the control's colour, darker and lighter toward the top, inside a bright rim and a
    // dark halo: the vertex colour tints it, so the rim takes the control's own colour.
    const float half = kDiscPixels * 0.5f;
    for (int y = 0; y < kDiscPixels; ++y)
        for (int x = 0; x < kDiscPixels; ++x) {
            // Measured at pixel centres, from -1 to 1 across the square, so d is 1 at the middle
            // of a side and about 1.41 in the corners, where all three masks are 0.
            const float dx = (static_cast<float>(x) + 0.5f - half) / half,
                        dy = (static_cast<float>(y) + 0.5f - half) / half;
            const float d = std::sqrt(dx * dx + dy * dy), px = 1.f / half;
            // The rim lies between 0.84 and 0.93 of the radius. Body, rim and halo hand over to
            // each other across the same soft edges, a pixel to either side, so no seam shows
            // between them.
            const float rim = smooth(0.84f - px, 0.84f + px, d) * (1 - smooth(0.93f - px, 0.93f + px, d));
            const float halo = smooth(0.93f - px, 0.93f + px, d) * (1 - smooth(1 - 2 * px, 1, d));
            const float body = 1 - smooth(0.84f - px, 0.84f + px, d);
            const float lift = 0.08f * std::clamp(-dy, 0.f, 1.f);  // lighter toward the top
            // The halo adds nothing here, which makes it black. At the centre grey is 0.42, stored
            // as 107, and alpha 0.62, stored as 158.
            const float grey = body * (0.42f + lift) + rim;
            const float alpha = body * 0.62f + rim * 0.95f + halo * 0.45f;
            // Four bytes a pixel, with rows as wide as the whole atlas and not the disc.
            unsigned char* p = pixels + ((rect->Y + y) * width + rect->X + x) * 4;
            p[0] = p[1] = p[2] = static_cast<unsigned char>(std::clamp(grey, 0.f, 1.f) * 255.f + 0.5f);
            p[3] = static_cast<unsigned char>(std::clamp(alpha, 0.f, 1.f) * 255.f + 0.5f);
        }
    // These corners hold for the atlas as packed now; a rebuild could move the disc and leave them
    // stale.
    atlas.CalcCustomRectUV(rect, &discUv0, &discUv1);
    discReady = true;
}

void drawControlDisc(ImDrawList& list, ImVec2 centre, float radius, ImU32 tint, bool pressed) {
    // Limits the tint's alpha to 0.3 to 0.8 and stretches it so that 0.8 counts as full. An alpha
    // of 0 therefore still gives 0.375, and a press raises the result by a quarter, up to 1.
    const float a = std::clamp(static_cast<float>(alphaOf(tint)) / 255.f, 0.3f, 0.8f) / 0.8f;
    const float r = pressed ? radius * 0.94f : radius;
    const ImU32 color =
        (shade(tint, pressed ? 1.3f : 1.f) & ~IM_COL32_A_MASK) |
        (static_cast<ImU32>(std::min(1.f, a * (pressed ? 1.25f : 1.f)) * 255) << IM_COL32_A_SHIFT);
    // The disc shares the font's texture, so it can go into the same draw command as text.
    if (discReady) {
        list.AddImage(ImGui::GetIO().Fonts->TexID, {centre.x - r, centre.y - r}, {centre.x + r, centre.y + r},
                      discUv0, discUv1, color);
        return;
    }
    // Imitates the picture: 0.9 of the radius falls within its rim, and the alphas of 0.62 and
    // 0.95 are the ones used there.
    list.AddCircleFilled(centre, r * 0.9f, fade(shade(color, 0.45f), 0.62f), 28);
    list.AddCircle(centre, r * 0.9f, fade(color, 0.95f), 28, 2.5f);
}

void drawEllipse(ImDrawList& list, ImVec2 centre, ImVec2 r, ImU32 color, float thickness) {
    constexpr int kSteps = 40;
    // Stops one step short of the full circle, 9 degrees, since the closing flag or the fill joins
    // the last point to the first.
    for (int k = 0; k < kSteps; ++k) {
        const float a = static_cast<float>(k) * 6.2831853f / kSteps;
        list.PathLineTo({centre.x + std::cos(a) * r.x, centre.y + std::sin(a) * r.y});
    }
    // A thickness of 0 or less asks for a filled ellipse. Either call empties the path for the
    // next user.
    if (thickness > 0)
        list.PathStroke(color, ImDrawFlags_Closed, thickness);
    else
        list.PathFillConvex(color);
}

// Reaches 2 units beyond the bar on all sides, so a fill drawn from lo to hi sits inside it. The
// radius grows by the same 2 units to keep the curves parallel.
void drawBarTrough(ImDrawList& list, ImVec2 lo, ImVec2 hi, float unit) {
    const float round = std::min(4 * unit, (hi.y - lo.y) * 0.5f);
    list.AddRectFilled(inset(lo, -2 * unit, -2 * unit), inset(hi, 2 * unit, 2 * unit), IM_COL32(0, 0, 0, 150),
                       round + 2 * unit);
    list.AddRect(inset(lo, -2 * unit, -2 * unit), inset(hi, 2 * unit, 2 * unit), IM_COL32(255, 255, 255, 60),
                 round + 2 * unit, 0, unit);
}

void drawBarFill(ImDrawList& list, ImVec2 lo, ImVec2 hi, ImU32 color) {
    // A bar with less than a pixel to show is left out, which also covers an empty or reversed
    // one.
    if (hi.x - lo.x < 1) return;
    const float round = std::min(4.f, (hi.y - lo.y) * 0.5f);
    list.AddRectFilled(lo, hi, shade(color, 0.85f), round);
    // The lighter upper 45 percent goes over the darker body as a gloss, with its lower edge left
    // square.
    list.AddRectFilled(lo, {hi.x, lo.y + (hi.y - lo.y) * 0.45f}, shade(color, 1.2f), round,
                       ImDrawFlags_RoundCornersTop);
}

}  // namespace fo::desktop
