#pragma once
// One-off sounds at a point in the world.
#include "platform/audio/AudioClip.h"
#include "platform/core/Math.h"

namespace fo {

class PositionalSound {
public:
    // Plays clip once at position. A missing clip plays nothing.
    static void playClipAt(const AudioClip& clip, const Vec3& position, float volume = 1,
                           float spatialBlend = 1, float pitch = 1, float minDistance = 1,
                           float maxDistance = 500);
};

}  // namespace fo
