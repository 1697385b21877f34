#pragma once
// Bobs an icon up and down along one of its local axes, for ever.
#include "effects/Sway.h"

namespace fo {

class VerticalMovement : public Sway {
    FO_COMPONENT(VerticalMovement, Sway)
public:
    void onStart() override;
};

}  // namespace fo
