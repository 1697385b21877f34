#pragma once
// The game's icon, drawn rather than loaded: an olive badge with a pale crosshair, at any size.
#include <cstdint>
#include <vector>

namespace fo::app {

// size × size pixels, rows from the top, each pixel R, G, B, A from the lowest byte up.
std::vector<uint32_t> drawIcon(int size);

}  // namespace fo::app
