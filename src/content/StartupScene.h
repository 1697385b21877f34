#pragma once
// The start-up scene (first in the build): the consent panel, the loading bar, and the ad object
// that lives on for the rest of the game.
#include "platform/core/Scene.h"

namespace fo::content {

void buildStartupScene(Scene& scene);

}  // namespace fo::content
