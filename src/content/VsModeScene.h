#pragma once
// The skirmish scene: a walled arena where the player fights as many enemy groups as were chosen
// on the alternate menu, starting from the matching start point, with companions for the larger
// fights. EnemiesGen_PPvsMode switches the groups on before the first frame.
#include "platform/core/Scene.h"

namespace fo::content {

// Layout of the skirmish arena.
struct VsModeLayout {
    static constexpr int kEnemyGroups = 13;
    static constexpr int kEnemiesPerGroup = 2;
    static constexpr int kStartMarkers = 12;
    static constexpr int kCompanionGroups = 3;
    static constexpr float kHalfSize = 40;  // the arena spans -40..40 on x and z
};

void buildVsModeScene(Scene& s);

}  // namespace fo::content
