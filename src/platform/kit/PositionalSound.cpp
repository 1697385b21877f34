/*
 * Hands a present clip to AudioSource with its position and volume; the four unnamed arguments are
 * not used.
 */
#include "platform/kit/PositionalSound.h"

#include "platform/audio/AudioSource.h"

namespace fo {

void PositionalSound::playClipAt(const AudioClip& clip, const Vec3& position, float volume, float, float,
                                 float, float) {
    if (clip) AudioSource::playClipAtPoint(clip, position, volume);
}

}  // namespace fo
