#pragma once
// The interface's one look: its palette, its type scale, and the framed panels, bevelled buttons,
// round on-screen controls and glows every screen is drawn with.
#include <imgui.h>

#include <string>

namespace fo::desktop {

// The steps every text is drawn at, in pixels at 1280x720 and the normal text size.
namespace type {
inline constexpr float kCaption = 14, kSmall = 18, kBody = 22, kHeading = 28, kTitle = 36, kDisplay = 48,
                       kBanner = 64;
}
// The step of the type scale nearest to `size` (a tie goes to the larger).
float typeStep(float size);

// The accent of frames, headers and focus: a warm brass.
inline constexpr ImU32 kAccent = IM_COL32(226, 170, 62, 255);

// What state a button is drawn in.
struct ButtonState {
    bool pressed = false;
    bool enabled = true;
};

// A colour times `k` in brightness, alpha kept.
ImU32 shade(ImU32 color, float k);
// A colour with its alpha times `k`.
ImU32 fade(ImU32 color, float k);

// A button's face: a drop shadow, a bevelled, rounded body in its colour with a lit top edge and a
// frame; pressed, it sinks and loses the shadow.
void drawButtonFace(ImDrawList& list, ImVec2 lo, ImVec2 hi, ImU32 color, ButtonState state, float unit);
// A panel or card: a backdrop shaded from top to bottom, a two-line frame with brass corner marks,
// and a header band across its top when `header` is over zero (its height in pixels).
void drawPanel(ImDrawList& list, ImVec2 lo, ImVec2 hi, ImU32 color, float header, float unit);
// A panel that covers the window: a header band and a footer shade along its edges.
void drawScreenBands(ImDrawList& list, ImVec2 size, ImU32 color, float unit);
// A highlight around a chosen or hovered item: a soft glowing rim.
void drawGlow(ImDrawList& list, ImVec2 lo, ImVec2 hi, ImU32 color, float unit);
// Paints the on-screen controls' disc into the font atlas before it is first built and uploaded,
// so that a disc is one textured square instead of many thin triangles (software drivers pay for
// each); without it the disc is drawn from triangles.
void addControlDisc(ImFontAtlas& atlas);
// An on-screen control: a round translucent disc with a rim in its colour, its icon in the middle.
void drawControlDisc(ImDrawList& list, ImVec2 centre, float radius, ImU32 tint, bool pressed);
// An ellipse of radii `r`, filled where `thickness` is 0, else its outline.
void drawEllipse(ImDrawList& list, ImVec2 centre, ImVec2 r, ImU32 color, float thickness = 0);
// A bar's trough behind its fill, and the fill with a lit top half.
void drawBarTrough(ImDrawList& list, ImVec2 lo, ImVec2 hi, float unit);
void drawBarFill(ImDrawList& list, ImVec2 lo, ImVec2 hi, ImU32 color);

}  // namespace fo::desktop
