#pragma once
// The scenes of the build, in build order: index 0 is the start-up scene.
#include <vector>

#include "platform/core/Engine.h"

namespace fo::content {

std::vector<BuildEntry> buildList();

}  // namespace fo::content
