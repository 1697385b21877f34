#pragma once
// Presses the on-screen button it sits on when a named touch action goes down (a key or a pad
// button of the desktop, a scenario's tap), while the button is on screen and interactable.
#include <string>

#include "platform/core/Component.h"

namespace fo {

class ControlHotkey : public Component {
    FO_COMPONENT(ControlHotkey, Component)
public:
    std::string action;

    void onUpdate() override;
};

}  // namespace fo
