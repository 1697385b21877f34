#pragma once
// Marks the player as the target of the tactical enemies: while this component (on the camera) is
// enabled and live, enemies that need a marker take its target; otherwise they hold their fire.
#include <vector>

#include "platform/core/Component.h"

namespace fo {

class AiTargetMarker : public Component {
    FO_COMPONENT(AiTargetMarker, Component)
public:
    Ref<SceneObject> targetObj;  // the marked target (the object tagged "Player" when empty)

    // The marked target of the live, enabled marker, or null when no marker is on.
    static SceneObject* markedTarget();

    void onEnable() override;
    void onDisable() override;

private:
    static inline std::vector<Ref<AiTargetMarker>> on_;  // live, enabled markers, oldest first
};

}  // namespace fo
