#pragma once
// A route marker: reaching it shows the next leg of the route and hides this one.
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

namespace fo {

class FinalDestination : public Component {
    FO_COMPONENT(FinalDestination, Component)
public:
    Ref<SceneObject> NextPath;

    void onStart() override;
    void onTriggerEnter(Collider& other) override;
};

}  // namespace fo
