#pragma once
// A clip player: named clips with a length, each with its own speed (negative plays backward) and
// playhead; one clip plays at a time. Like the animator it keeps time only.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"

namespace fo {

struct AnimationState {
    FO_RECORD(AnimationState)
public:
    std::string name;
    float length = 1;  // seconds
    float speed = 1;
    float time = 0;  // playhead, 0 to length
    bool loop = false;
};

class Animation : public Component {
    FO_COMPONENT(Animation, Component)
public:
    std::vector<AnimationState> clips;
    std::string clip;               // the clip play() starts; empty: the first
    bool playAutomatically = true;  // play that clip whenever the player becomes enabled and live

    void addClip(std::string_view name, float length, bool loop = false);
    // Plays from the clip's playhead at its speed; a clip that ends without looping stops and its
    // playhead goes back to 0. Unknown names write one log line.
    bool play();
    bool play(std::string_view name);
    void stop();
    bool isPlaying() const { return playing_ >= 0; }
    bool isPlayingClip(std::string_view name) const;

    // A clip's settings by name: nullptr (and one log line) when there is none.
    AnimationState* state(std::string_view name);
    // The same for scene-configured clips that must be there: a fault when it is missing.
    AnimationState& at(std::string_view name);

    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;

private:
    int index(std::string_view name) const;
    int playing_ = -1;
    uint64_t startFrame_ = 0;
};

}  // namespace fo
