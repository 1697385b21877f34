#pragma once
// The truck of the parking mission: used by the player, it drives its route into the parking zone.
#include "platform/core/Component.h"

namespace fo::content {

class StoryTruck : public Component {
    FO_COMPONENT(StoryTruck, Component)
public:
    bool started = false;

    // The player's use interaction.
    void ActivateObject();
};

}  // namespace fo::content
