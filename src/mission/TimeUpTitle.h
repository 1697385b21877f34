#pragma once
// On the failure panel: when the panel opens because the clock ran out, it calls the mission
// controller's OnTimesup, which shows the time-up title over the panel's own.
#include "platform/core/Component.h"

namespace fo {

class TimeUpTitle : public Component {
    FO_COMPONENT(TimeUpTitle, Component)
public:
    void onEnable() override;
};

}  // namespace fo
