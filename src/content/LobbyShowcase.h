#pragma once
// The lobby's world behind its panels: the gliding camera and its showcase, the weapon stand the
// shop shows, a flickering lamp and the turning sky.
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

namespace fo::content {

// Builds the world; the shop panel switches the weapon stand's fixed camera on while it shows.
void buildLobbyShowcase(Scene& s, SceneObject& shopPanel);

// Where the weapon stand shows its models, in front of the stand's camera.
inline constexpr Vec3 kWeaponStand{0, 1.6f, -2.3f};
// Shop weapon k as a model for the stand, built from the same parts as the weapon in the hands,
// about 1.3 units long.
SceneObject& shopWeaponModel(Scene& s, SceneObject& parent, int k);

}  // namespace fo::content
