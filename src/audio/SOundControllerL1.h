#pragma once
// Plays the praise voices through the sound object one second after it is asked.
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

namespace fo {

class SOundControllerL1 : public Component {
    FO_COMPONENT(SOundControllerL1, Component)
public:
    Ref<SceneObject> SoundManager_;

    void onStart() override;
    void GreatSound();
    void goodJobSound();
    void ExcellentSound();

private:
    Sequence praiseAfterASecond(int soundId);
};

}  // namespace fo
