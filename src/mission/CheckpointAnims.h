#pragma once
// The checkpoint banner: a punch of text with its sound, then a second banner sliding in, and the
// whole banner gone after two seconds of real time.
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Render.h"

namespace fo {

class CheckpointAnims : public Component {
    FO_COMPONENT(CheckpointAnims, Component)
public:
    Ref<SceneObject> punchobj, tweenobj;
    AudioClip punchsound, tweensound;
    Ref<Camera> m_Camera;    // the main camera, found on activation
    Ref<AudioSource> audio;  // its audio source

    void onEnable() override;

private:
    Sequence Show();
    void play(const AudioClip& clip);
};

}  // namespace fo
