#pragma once
// A button's click: asks the interface-sound object (tagged "Sound") for sound 0 on every press.
#include "platform/core/Component.h"
#include "platform/core/Scene.h"

namespace fo {

class ClickSound : public Component {
    FO_COMPONENT(ClickSound, Component)
public:
    // Plays the click through the sound object; quiet where the game has none.
    void Play();

    // Gives every button of a freshly built scene that has press bindings its click, first in line.
    // Touch controls that act only while held have no press bindings and stay quiet.
    static void addToButtons(Scene& scene);
};

}  // namespace fo
