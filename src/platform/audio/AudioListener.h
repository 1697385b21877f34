#pragma once
// The ears of the scene (on the main camera) and the master volume every source is heard through.
#include "platform/core/Component.h"

namespace fo {

class AudioListener : public Component {
    FO_COMPONENT(AudioListener, Component)
public:
    // Master volume, 0 to 1.
    static inline float volume = 1;
    // The master volume as it applies: clamped to 0..1, silent when not a number.
    static float effectiveVolume();
};

}  // namespace fo
