#include "platform/audio/AudioListener.h"

#include <cmath>

namespace fo {

float AudioListener::effectiveVolume() {
    return std::isfinite(volume) ? std::clamp(volume, 0.f, 1.f) : 0.f;
}

FO_DEFINE(AudioListener, FO_STATIC(volume), FO_STATIC_OP(effectiveVolume))

}  // namespace fo
