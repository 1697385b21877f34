#pragma once
// A stand-alone countdown label in minutes and seconds.
#include "platform/core/Component.h"
#include "platform/ui/Text.h"

namespace fo {

class TimerScript : public Component {
    FO_COMPONENT(TimerScript, Component)
public:
    float timeRemaining = 90;
    bool timerIsRunning = false;
    Ref<Text> timeText;

    void onStart() override;
    void onUpdate() override;
    // Shows t as "mm:ss", counting the second under way.
    void DisplayTime(float timeToDisplay);
};

}  // namespace fo
