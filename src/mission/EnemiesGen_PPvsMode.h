#pragma once
// The skirmish scene's set-up: as many enemy groups as the player chose, a start point to match,
// and companions for the larger fights.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

namespace fo {

class EnemiesGen_PPvsMode : public Component {
    FO_COMPONENT(EnemiesGen_PPvsMode, Component)
public:
    std::vector<Ref<SceneObject>> EnimiesSpawnArray;    // enemy groups
    std::vector<Ref<SceneObject>> P_PosvsMod;           // 12 player start markers
    std::vector<Ref<SceneObject>> CompanionSpawnArray;  // 3 companion groups
    Ref<SceneObject> PlayervsMod;

    // Companion groups that come with n enemy groups (0 to 3).
    static int companionsFor(int n);

    void onStart() override;
};

}  // namespace fo
