#pragma once
// Shows a showcase object when a scene event asks for it.
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

namespace fo {

class showcube : public Component {
    FO_COMPONENT(showcube, Component)
public:
    Ref<SceneObject> cube;

    void sShowcube();
};

}  // namespace fo
