#pragma once
// Where the window draws things between two steps of the game. The game steps at a fixed length
// and the window draws at its own pace, so each thing is drawn part way from where it stood before
// the last step to where it stands now, as far as real time has gone on toward the next step.
#include <cstdint>
#include <unordered_map>

#include "platform/core/Math.h"

namespace fo {
class Engine;
}

namespace fo::desktop {

class DrawnPoses {
public:
    struct Pose {
        Vec3 position;
        Quat rotation;
    };
    // Just before the game's last step of a drawn frame: where everything drawn stands.
    void capture(const Engine& engine);
    // After the steps: how far real time has gone on toward the next step (0 to 1); 1 draws
    // everything where it stands.
    void setBlend(float blend) { blend_ = blend; }
    // The pose to draw a thing at (a shape, a camera), given where it stands now.
    Pose shown(const void* thing, uint64_t frame, const Pose& now) const;

    // Further than this in one step is a jump (a respawn, a new thing in an old one's place), drawn at once.
    static constexpr float kJump = 3;

private:
    struct Before {
        Pose pose;
        uint64_t frame;  // the frame count its step leads to
    };
    void keep(const void* thing, const Pose& pose, uint64_t frame);
    std::unordered_map<const void*, Before> before_;
    float blend_ = 1;
};

}  // namespace fo::desktop
