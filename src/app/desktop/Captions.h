#pragma once
// Captions for a player who plays without sound: the sounds that carry play (gunfire and its
// side, explosions, the dog's bark, a bomber's fuse close by, footsteps close behind) in words for
// a few seconds, and the mission statement being typed.
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "app/desktop/Mixer.h"

namespace fo::desktop {

// The words for a sound as the player hears it, or nothing for one that carries no play (the
// player's own shots and steps, music, clicks) or is too far off to matter.
std::optional<std::string> captionOf(const MixVoice& voice);

class Captions {
public:
    static constexpr double kShownSeconds = 3;
    static constexpr size_t kMostLines = 4;

    // This frame's voices: each one new since the last frame gets its caption.
    void heard(const std::vector<MixVoice>& voices, double now);
    // A statement on screen (typed or being typed), shown while it is there; empty when none.
    void statement(std::string text) { statement_ = std::move(text); }
    // The lines to show now, oldest first, the statement last.
    std::vector<std::string> shown(double now);

private:
    struct Line {
        std::string text;
        double until;
    };
    std::unordered_set<uint64_t> last_;
    std::vector<Line> lines_;
    std::string statement_;
};

}  // namespace fo::desktop
