#pragma once
// Base of the widgets the player can operate; a widget that is not interactable ignores the player.
#include "platform/core/Component.h"

namespace fo {

class Selectable : public Component {
    FO_COMPONENT(Selectable, Component)
public:
    bool interactable = true;
};

}  // namespace fo
