#include "platform/audio/AudioLog.h"

namespace fo {

namespace {
constexpr size_t kMaxPlays = 20000;
std::vector<AudioPlay>& plays() {
    static std::vector<AudioPlay> p;
    return p;
}
}  // namespace

void AudioLog::record(AudioPlay play) {
    auto& p = plays();
    // The room for the whole log is taken at once (its pages are only touched as plays come), so
    // a play in a long fight never moves the log.
    if (p.capacity() < kMaxPlays) p.reserve(kMaxPlays);
    if (p.size() >= kMaxPlays) p.erase(p.begin(), p.begin() + kMaxPlays / 2);
    ++count;
    lastClip = play.clip.name;
    lastSource = play.sourceName;
    p.push_back(std::move(play));
}

const std::vector<AudioPlay>& AudioLog::entries() {
    return plays();
}

int AudioLog::playsOf(std::string_view clipName) {
    int n = 0;
    for (const auto& p : plays())
        if (p.clip.name == clipName) ++n;
    return n;
}

void AudioLog::clear() {
    plays().clear();
    count = 0;
    lastClip.clear();
    lastSource.clear();
}

FO_DEFINE_RECORD(AudioLog, FO_STATIC(count), FO_STATIC(lastClip), FO_STATIC(lastSource),
                 FO_STATIC_OP(playsOf), FO_STATIC_OP(clear))

}  // namespace fo
