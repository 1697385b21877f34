#pragma once
// Removes its object a few seconds after its first frame.
#include "platform/core/Component.h"

namespace fo {

class DestroyItt : public Component {
    FO_COMPONENT(DestroyItt, Component)
public:
    float time = 4;

    void onStart() override;
};

}  // namespace fo
