#pragma once
// What the window draws over the game besides its widgets: the controls help (F1), the notices,
// the FPS overlay and the captions.
#include <imgui.h>

#include <string>
#include <vector>

namespace fo::desktop {

// The interface's scale at a window size (1 at 1280x720), times the chosen text size.
float interfaceScale(float width, float height);
float textSizeScale();

// The controls table, with the bindings in effect, in the interface's type size; it fills the
// window less a margin at any size and scrolls what does not fit.
void drawHelp(bool& open, float width, float height, float scale);
// The notices in a box at the top of the screen until OK is pressed.
void drawNotices(std::vector<std::string>& notices, float width);
// Frames per second and the frame's length at the bottom right.
void drawFps(double frameSeconds, ImFont* font, float width, float height, float scale);
// The captions in a dark box at the bottom middle, above the on-screen controls.
void drawCaptions(const std::vector<std::string>& lines, ImFont* font, float width, float height,
                  float scale);

}  // namespace fo::desktop
