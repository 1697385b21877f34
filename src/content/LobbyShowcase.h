#pragma once
// The lobby's world behind its panels: the gliding camera and its showcase, the weapon stand the
// shop shows, a flickering lamp and the turning sky.
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

namespace fo::content {

// Builds the world; the shop panel switches the weapon stand's fixed camera on while it shows.
void buildLobbyShowcase(Scene& s, SceneObject& shopPanel);

}  // namespace fo::content
