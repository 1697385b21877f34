#pragma once
// Draws the laid-out widgets into a Dear ImGui draw list: images with colour and fill, buttons with
// their state, sliders, drop-downs and text labels.
struct ImDrawList;
struct ImFont;

namespace fo::desktop {

class UiLayout;
class UiPointer;

// `font` is drawn at each label's font size times the canvas scale.
void drawWidgets(const UiLayout& layout, const UiPointer& pointer, ImDrawList& list, ImFont* font,
                 float mouseX, float mouseY);

}  // namespace fo::desktop
