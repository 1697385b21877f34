#pragma once
// The on-screen auto-fire switch: stores the preference and shows its on or off face.
#include "platform/core/Component.h"

namespace fo {

class AutoShooting : public Component {
    FO_COMPONENT(AutoShooting, Component)
public:
    Ref<SceneObject> GreenButton;
    Ref<SceneObject> RedButton;

    void onEnable() override;
    void AutoShootingOn();
    void AutoShootingOff();

private:
    void refresh();
};

}  // namespace fo
