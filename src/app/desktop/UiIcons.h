#pragma once
// The interface's icons, drawn as vector shapes on a 10 x 10 grid around their middle: health,
// ammunition, grenade, clock, kills, coins, lock, settings, play and the on-screen controls' own.
#include <imgui.h>

#include <string>

namespace fo::desktop {

struct ColorMap;

// Draws icon `name` in `color` (details in a dark shade, fixed colours through `map`) centred on
// `centre`, `side` pixels across; false for a name that is no icon.
bool drawIcon(const std::string& name, ImVec2 centre, float side, ImU32 color, const ColorMap& map,
              ImDrawList& list);

}  // namespace fo::desktop
