#pragma once
// A sound zone: the source on its object plays from the start while the player stands inside.
#include "platform/core/Component.h"

namespace fo {

class SoundManger : public Component {
    FO_COMPONENT(SoundManger, Component)
public:
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;
};

}  // namespace fo
