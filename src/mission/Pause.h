#pragma once
// The pause panel: shows the kills and the time spent when the game is paused and brings its parts
// in one after the other in real time.
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"

namespace fo {

class Pause : public Component {
    FO_COMPONENT(Pause, Component)
public:
    Ref<SceneObject> Skull;
    Ref<Text> killzombiesTitle, killzombies, TimeTitle, Timetext, EarningTextTitle, EarningText;
    Ref<SceneObject> Restart, Resume, Home;
    AudioClip coinsounds;
    Ref<AudioSource> source;  // its own, taken on activation

    void onEnable() override;

private:
    Sequence Animatebutton();
};

}  // namespace fo
