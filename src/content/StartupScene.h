#pragma once
// The start-up scene (first in the build): the consent panel, the loading bar, and the ad object
// that lives on for the rest of the game.
#include "platform/core/Scene.h"

namespace fo::content {

// The address the consent panel's policy link opens.
inline constexpr const char* kPrivacyPolicyUrl = "https://fieldops-game.example/privacy-policy";

void buildStartupScene(Scene& scene);

}  // namespace fo::content
