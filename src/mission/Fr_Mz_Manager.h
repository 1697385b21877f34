#pragma once
// Spins and shakes its object again each time it appears.
#include "platform/core/Component.h"

namespace fo {

class Fr_Mz_Manager : public Component {
    FO_COMPONENT(Fr_Mz_Manager, Component)
public:
    void onEnable() override;
};

}  // namespace fo
