/*
 * Turns the raw volume settings into the gains applied to sound, clamping each one separately
 * before they are multiplied.
 */
#include "platform/audio/AudioListener.h"

#include <cmath>

namespace fo {

namespace {
float sane01(float v) {
    // The finite test comes first because std::clamp would let NaN through.
    return std::isfinite(v) ? std::clamp(v, 0.f, 1.f) : 0.f;
}
}  // namespace

float AudioListener::effectiveVolume() {
    return sane01(volume);
}

float AudioListener::heardVolume(bool music) {
    return sane01(volume) * sane01(music ? musicVolume : effectsVolume);
}

FO_DEFINE(AudioListener, FO_STATIC(volume), FO_STATIC(effectsVolume), FO_STATIC(musicVolume),
          FO_STATIC_OP(effectiveVolume), FO_STATIC_OP(heardVolume))

}  // namespace fo
