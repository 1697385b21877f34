#pragma once
// Sways an icon along one of its local axes, for ever (a move, like the others).
#include "effects/Sway.h"

namespace fo {

class VerticalRotation : public Sway {
    FO_COMPONENT(VerticalRotation, Sway)
public:
    void onStart() override;
};

}  // namespace fo
