#pragma once
// Rocks an icon to an angle about one of its local axes and back, for ever.
#include "effects/Sway.h"

namespace fo {

class HorizontalRotation : public Sway {
    FO_COMPONENT(HorizontalRotation, Sway)
public:
    void onStart() override;
};

}  // namespace fo
