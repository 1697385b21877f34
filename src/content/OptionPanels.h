#pragma once
// The settings screen's own panels for a PC player: look, display and accessibility, each opened
// from a row of buttons on the settings panel and closed by its Back button (or Escape).
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

namespace fo::content {

void buildOptionPanels(Scene& s, SceneObject& settings);

}  // namespace fo::content
