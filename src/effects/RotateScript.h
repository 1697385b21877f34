#pragma once
// Spins its object by a rotation in degrees per second about its own axes.
#include "platform/core/Component.h"

namespace fo {

class RotateScript : public Component {
    FO_COMPONENT(RotateScript, Component)
public:
    Vec3 rotations{};

    void onUpdate() override;
};

}  // namespace fo
