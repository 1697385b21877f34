#include "content/GameplayScene.h"

namespace fo::content {

void addStoryMissions(Gameplay&) {}

}  // namespace fo::content
