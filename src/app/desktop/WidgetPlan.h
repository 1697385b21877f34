#pragma once
// What each laid-out widget looks like this frame: plain surfaces, the player's crosshair, hit
// marker and pickup icon, full-screen fades, and full-screen plain layers folded into the colours
// of everything under them so they cost nothing to draw.
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/ui/UiLayout.h"

namespace fo::desktop {

// A change of colour per channel, rgb × scale + offset, alpha kept: what a plain layer over the
// whole window does to everything drawn before it.
struct ColorMap {
    float scale[3] = {1, 1, 1};
    float offset[3] = {0, 0, 0};

    Color apply(const Color& c) const;
    // This map for something that also lies under `layer`, a plain colour drawn over all of it.
    ColorMap under(const Color& layer) const;
};

enum class WidgetLook {
    None,        // no surface of its own (labels, sliders and drop-downs still draw)
    Surface,     // a flat rectangle in its colour
    Folded,      // a plain full-window surface, drawn through the maps of what lies under it
    Reticle,     // the player's aiming crosshair
    PickupIcon,  // the crosshair turned into the use icon
    HitMarker,   // the player's hit marker
    Button,      // a button's bevelled face
    Panel,       // a framed panel or card, with a header band when it is tall
    Glow,        // the highlight around a chosen or hovered item
    Control,     // an on-screen control: a round translucent disc with its icon
    Bar,         // a gauge's fill over its trough
    ModelStand,  // a shop weapon's picture: its model turning on a stand, with its name
};

struct WidgetPlan {
    const WidgetBox* box = nullptr;
    WidgetLook look = WidgetLook::None;
    ScreenRect rect;       // where the surface goes (a fade covers the window; a fill shortens it)
    Color color{};         // the surface's colour, shaded for the pointer, before the map
    bool pressed = false;  // a button held down under the pointer
    bool bands = false;    // a folded menu panel: its header and footer bands still show
    float caption = 1;     // a label's size share: smaller under an on-screen control's icon, 0 hidden
    ColorMap map;          // for every colour this widget draws
};

struct FramePlan {
    std::vector<WidgetPlan> widgets;  // in the layout's order, back to front
    ColorMap world;                   // for the scene under the interface
    bool reticle = false;             // the player's crosshair is on screen
};

// The icon an on-screen control's sprite ("control:NAME") names; empty for any other sprite.
std::string controlIcon(const std::string& sprite);
// The share of its size a control's caption shows at under the icon: 0 where the icon says it all.
float controlCaptionShare(const std::string& icon);

// Nearly clear surfaces are left out.
constexpr float kClearAlpha = 1.f / 255;

FramePlan planFrame(const UiLayout& layout, const UiPointer& pointer, float mouseX, float mouseY,
                    float windowWidth, float windowHeight);

}  // namespace fo::desktop
