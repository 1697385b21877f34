#pragma once
// The stand-alone weapon screen, a scene of its own: ten weapons, a lock on those not owned, buy,
// play and back (both lead on to level selection).
#include "platform/core/Scene.h"
#include "state/SceneNames.h"

namespace fo::content {

inline constexpr const char* kGunSelectionScene = scenes::kWeaponSelection;
inline constexpr int kStandAloneWeapons = 10;

void buildGunSelectionScene(Scene& s);

}  // namespace fo::content
