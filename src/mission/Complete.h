#pragma once
// The success panel: grants the random coin bonus and brings the banner, the coin count and the
// buttons in one after the other, in real time behind the frozen game.
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

namespace fo {

// Moves a panel element to its place at the anchored origin in half a second of real time.
void moveIntoPlace(Ref<SceneObject>& element, bool spring = false);

class Complete : public Component {
    FO_COMPONENT(Complete, Component)
public:
    Ref<SceneObject> Skull;
    AudioClip completesound, coinsounds;
    Ref<SceneObject> Restart, Next, Home;
    Ref<SceneObject> Coinscountingobject;  // made on each activation for the coin sound
    Ref<AudioSource> sourcecoins;
    int Earning = 0;  // the bonus of this success

    void onEnable() override;

private:
    Sequence Animatebutton();
};

}  // namespace fo
