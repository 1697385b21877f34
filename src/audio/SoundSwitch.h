#pragma once
// A settings control that turns the sound or the music off and on again through the sound object,
// its caption saying which way it stands.
#include "platform/core/Component.h"
#include "platform/ui/Text.h"

namespace fo {

class SoundSwitch : public Component {
    FO_COMPONENT(SoundSwitch, Component)
public:
    bool music = false;  // the music switch; otherwise the sound switch
    Ref<Text> caption;

    void onUpdate() override;
    // Off when on, on when off; the choice is saved at once.
    void Toggle();
    bool isOn() const;
};

}  // namespace fo
