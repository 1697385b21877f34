#pragma once
// The lobby's trailer button: the trailer plays and leads into the first level of the first map.
#include "platform/core/Component.h"

namespace fo {

class WatchTrailer : public Component {
    FO_COMPONENT(WatchTrailer, Component)
public:
    void Watch();
};

}  // namespace fo
