#pragma once
// Switches two other objects on and off with its own.
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

namespace fo {

class OnEnableDisable : public Component {
    FO_COMPONENT(OnEnableDisable, Component)
public:
    Ref<SceneObject> TempObj;
    Ref<SceneObject> TempObj2;

    void onEnable() override { show(true); }
    void onDisable() override { show(false); }

private:
    void show(bool on);
};

}  // namespace fo
