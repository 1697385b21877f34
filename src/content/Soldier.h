#pragma once
// The soldier as the small scenes set it up: the vital readouts, health bar, overlays, crosshair and
// revival meter on a canvas, and the player's input and FPSPlayer on a rig, linked to them.
#include "platform/core/Scene.h"
#include "platform/kit/PlayerRig.h"

namespace fo {
class FPSPlayer;
}

namespace fo::content {

struct SoldierHud {
    SceneObject* canvas = nullptr;
    SceneObject *health = nullptr, *healthShadow = nullptr, *hunger = nullptr, *hungerShadow = nullptr;
    SceneObject *thirst = nullptr, *thirstShadow = nullptr, *bar = nullptr;
    SceneObject *pain = nullptr, *fade = nullptr, *crosshair = nullptr, *hitmarker = nullptr;
    SceneObject* revival = nullptr;  // off until the revival countdown runs
};

// The readouts and overlays under `canvas`.
SoldierHud buildSoldierHud(Scene& s, SceneObject& canvas);
// InputControl and FPSPlayer (with its two sound sources) on the rig's player, linked to the
// readouts and overlays, with the kit's reticles and the player's sounds named.
FPSPlayer& addSoldier(PlayerRig& rig, const SoldierHud& hud);

}  // namespace fo::content
