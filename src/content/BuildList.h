#pragma once
// The scenes of the build, in build order: index 0 is the start-up scene.
#include <vector>

#include "platform/core/Engine.h"

namespace fo::content {

std::vector<BuildEntry> buildList();
// The same scenes as the game loads them: the saved settings applied first, every button's click
// added after.
std::vector<BuildEntry> withSceneSetup(std::vector<BuildEntry> list);

}  // namespace fo::content
