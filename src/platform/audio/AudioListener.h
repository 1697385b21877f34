#pragma once
// The ears of the scene (on the main camera) and the master volume every source is heard through.
#include "platform/core/Component.h"

namespace fo {

class AudioListener : public Component {
    FO_COMPONENT(AudioListener, Component)
public:
    // Master volume, 0 to 1.
    static inline float volume = 1;
    // The player's two volumes, 0 to 1: sound effects (every source not marked as music) and music.
    static inline float effectsVolume = 1;
    static inline float musicVolume = 1;
    // The master volume as it applies: clamped to 0..1, silent when not a number.
    static float effectiveVolume();
    // The master volume times the effects or the music volume, each as it applies.
    static float heardVolume(bool music);
};

}  // namespace fo
