#pragma once
// Every sound the game started, in order: what the tests and scenario scripts check and what the
// desktop front end mixes.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace fo {

class SceneObject;

struct AudioPlay {
    AudioClip clip;
    Ref<SceneObject> source;  // empty for a sound played at a point
    std::string sourceName;
    Vec3 position;
    float volume = 1;  // the source's volume times the one-shot scale, before the listener's
    float pitch = 1;
    float spatialBlend = 0;
    bool loop = false;
    bool oneShot = false;
    double time = 0;  // unscaled seconds
    uint64_t frame = 0;
};

class AudioLog {
    FO_STATICS(AudioLog)
public:
    static void record(AudioPlay play);
    // The newest plays (a long run keeps the newest half of the last many thousands).
    static const std::vector<AudioPlay>& entries();
    // How many of the kept plays were of that clip.
    static int playsOf(std::string_view clipName);
    static void clear();

    // Plays since start-up or the last clear, and the latest one.
    static inline int count = 0;
    static inline std::string lastClip;
    static inline std::string lastSource;
};

}  // namespace fo
