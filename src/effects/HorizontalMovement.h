#pragma once
// Sways an icon back and forth along one of its local axes, for ever.
#include "effects/Sway.h"

namespace fo {

class HorizontalMovement : public Sway {
    FO_COMPONENT(HorizontalMovement, Sway)
public:
    void onStart() override;
};

}  // namespace fo
