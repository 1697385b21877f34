#pragma once
// A sound the scenes name: its name and its length in seconds. An empty name is "no clip".
#include <string>

#include "platform/core/Reflect.h"

namespace fo {

class AudioClip {
    FO_RECORD(AudioClip)
public:
    AudioClip() = default;
    AudioClip(std::string clipName, float seconds) : name(std::move(clipName)), length(seconds) {}

    std::string name;
    float length = 0;

    explicit operator bool() const { return !name.empty(); }
    // Playable: named and a finite, positive length.
    bool valid() const;
    friend bool operator==(const AudioClip&, const AudioClip&) = default;
};

}  // namespace fo
