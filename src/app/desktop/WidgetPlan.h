#pragma once
// What each laid-out widget looks like this frame: plain surfaces, the player's crosshair, hit
// marker and pickup icon, full-screen fades, and full-screen plain layers folded into the colours
// of everything under them so they cost nothing to draw.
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
};

struct WidgetPlan {
    const WidgetBox* box = nullptr;
    WidgetLook look = WidgetLook::None;
    ScreenRect rect;       // where the surface goes (a fade covers the window; a fill shortens it)
    Color color{};         // the surface's colour, shaded for the pointer, before the map
    bool pressed = false;  // a button held down under the pointer
    ColorMap map;          // for every colour this widget draws
};

struct FramePlan {
    std::vector<WidgetPlan> widgets;  // in the layout's order, back to front
    ColorMap world;                   // for the scene under the interface
    bool reticle = false;             // the player's crosshair is on screen
};

// Nearly clear surfaces are left out.
constexpr float kClearAlpha = 1.f / 255;

FramePlan planFrame(const UiLayout& layout, const UiPointer& pointer, float mouseX, float mouseY,
                    float windowWidth, float windowHeight);

}  // namespace fo::desktop
