#pragma once
// The fog and fire the lobby passes through when a play choice changes its panel.
#include "menus/MainMenuScript.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

namespace fo::content {

// Builds "MenuFog" over the lobby canvas: a veil of smoke that thickens over half a second, a
// fire glowing and flickering up from the bottom edge ("FireParticle") with embers rising out of
// it, and the loading tip over them all. Both start hidden and are handed to the menu.
void buildMenuTransition(Scene& s, SceneObject& canvas, MainMenuScript& menu);

}  // namespace fo::content
