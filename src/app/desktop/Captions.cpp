#include "app/desktop/Captions.h"

#include <algorithm>

namespace fo::desktop {
namespace {

std::string side(const MixVoice& v) {
    if (v.pan < -0.35f) return "left";
    if (v.pan > 0.35f) return "right";
    return v.ahead >= 0 ? "ahead" : "behind";
}

}  // namespace

std::optional<std::string> captionOf(const MixVoice& v) {
    if (!v.positional) return std::nullopt;  // the player's own weapon, steps and the interface
    switch (v.kind) {
        case SoundKind::Shot:
            // Within arm's length it is the player's own weapon.
            if (v.distance >= 1.5f && v.distance <= 45) return "[Gunfire, " + side(v) + "]";
            break;
        case SoundKind::Explosion:
            if (v.distance <= 80) return "[Explosion, " + side(v) + "]";
            break;
        case SoundKind::Bark:
            if (v.distance <= 35) return "[Dog barks, " + side(v) + "]";
            break;
        case SoundKind::Wind:  // a fuse hissing: a grenade or a bomber close by
            if (v.distance <= 10) return "[Fuse hissing, " + side(v) + "]";
            break;
        case SoundKind::Step:
            if (v.distance <= 8 && v.ahead < -0.3f) return std::string("[Footsteps behind]");
            break;
        default:
            break;
    }
    return std::nullopt;
}

void Captions::heard(const std::vector<MixVoice>& voices, double now) {
    std::unordered_set<uint64_t> current;
    for (const MixVoice& v : voices) {
        current.insert(v.key);
        if (last_.contains(v.key)) continue;
        std::optional<std::string> text = captionOf(v);
        if (!text) continue;
        // The same words again keep their line up instead of adding another.
        auto same =
            std::find_if(lines_.begin(), lines_.end(), [&](const Line& l) { return l.text == *text; });
        if (same != lines_.end()) lines_.erase(same);
        lines_.push_back({std::move(*text), now + kShownSeconds});
        if (lines_.size() > kMostLines) lines_.erase(lines_.begin());
    }
    last_ = std::move(current);
}

std::vector<std::string> Captions::shown(double now) {
    std::erase_if(lines_, [&](const Line& l) { return l.until <= now; });
    std::vector<std::string> out;
    for (const Line& l : lines_) out.push_back(l.text);
    if (!statement_.empty()) out.push_back(statement_);
    return out;
}

}  // namespace fo::desktop
