#pragma once
// The parking zone: the truck standing in it fills a gauge, and a full gauge counts as a kill
// for the mission; driving out empties it.
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

namespace fo {

class ParksDetector : public Component {
    FO_COMPONENT(ParksDetector, Component)
public:
    Ref<SceneObject> Background, Foreground;  // the gauge; Foreground carries the fill image
    Ref<AudioSource> audioSource;
    AudioClip carParkedAudio;
    bool loopcheck = false;

    void onStart() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerStay(Collider& other) override;
    void onTriggerExit(Collider& other) override;

private:
    void showGauge(bool on);
    void setFill(float f);
    float fill() const;
};

}  // namespace fo
