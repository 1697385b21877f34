#pragma once
// Draws the planned widgets into a Dear ImGui draw list: surfaces with colour and fill, buttons
// with their state, the crosshair, hit marker and pickup icon, sliders, drop-downs and text labels.
#include <functional>
#include <string>

#include "platform/ui/UiLayout.h"

struct ImDrawList;
struct ImFont;

namespace fo::desktop {

struct FramePlan;

// A shop weapon's model to draw into a box of the window, between the widgets under and over it.
struct StandRequest {
    ScreenRect rect;
    std::string label;  // the weapon's row in the shop
};
// Draws one; set by the window once it can draw models, called while the interface is drawn.
using StandPainter = std::function<void(const StandRequest&)>;
extern StandPainter standPainter;

// `font` is drawn at each label's font size times the canvas scale.
void drawWidgets(const FramePlan& plan, ImDrawList& list, ImFont* font);

// The keyboard and pad focus: a bright ring just outside the focused button.
void drawFocusRing(const ScreenRect& button, ImDrawList& list);

}  // namespace fo::desktop
