/*
 * Rejects unnamed clips and zero, negative, infinite or NaN lengths before playback.
 */
#include "platform/audio/AudioClip.h"

#include <cmath>

namespace fo {

bool AudioClip::valid() const {
    return !name.empty() && std::isfinite(length) && length > 0;
}

FO_DEFINE_RECORD(AudioClip, FO_FIELD(name), FO_FIELD(length))

}  // namespace fo
