#pragma once
// Draws the planned widgets into a Dear ImGui draw list: surfaces with colour and fill, buttons
// with their state, the crosshair, hit marker and pickup icon, sliders, drop-downs and text labels.
struct ImDrawList;
struct ImFont;

namespace fo {
struct ScreenRect;
}

namespace fo::desktop {

struct FramePlan;

// `font` is drawn at each label's font size times the canvas scale.
void drawWidgets(const FramePlan& plan, ImDrawList& list, ImFont* font);

// The keyboard and pad focus: a bright ring just outside the focused button.
void drawFocusRing(const ScreenRect& button, ImDrawList& list);

}  // namespace fo::desktop
