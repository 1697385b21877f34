#pragma once
// The trailer scene: an outpost seen from above, then a soldier and his dog meeting an enemy.
#include "platform/core/Scene.h"

namespace fo::content {

void buildTrailerScene(Scene& s);

}  // namespace fo::content
