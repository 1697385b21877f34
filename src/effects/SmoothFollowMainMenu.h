#pragma once
// The lobby camera: glides behind one showcase target after another.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Transform.h"

namespace fo {

class SmoothFollowMainMenu : public Component {
    FO_COMPONENT(SmoothFollowMainMenu, Component)
public:
    std::vector<Ref<Transform>> target;
    float distance = 20;
    float height = 12;
    float heightDamping = 2;
    float rotationDamping = 3;
    int targetIndex = 0;
    float targetSwitchTime = 5;
    float switchTime = 0;
    Ref<Transform> extraTarget;

    void onUpdate() override;
    void onLateUpdate() override;
    void switchTarget();
};

}  // namespace fo
