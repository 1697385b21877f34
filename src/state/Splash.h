#pragma once
// Start-up without the consent gate: the lobby loads two seconds after start.
#include "platform/core/Component.h"

namespace fo {

class Splash : public Component {
    FO_COMPONENT(Splash, Component)
public:
    void onStart() override;
    void LoadMainMenu();
};

}  // namespace fo
