#pragma once
// The mission clock: counts down the time a level allows, turns red in the last seconds, and when
// it runs out removes the player, types the time-up message and fails the mission.
#include <string>

#include "platform/core/Component.h"
#include "platform/ui/Text.h"

namespace fo {

class TimeController : public Component {
    FO_COMPONENT(TimeController, Component)
public:
    static inline Ref<TimeController> Instance;
    // The clock can no longer fail the mission: it ran out, or the mission was won.
    static inline bool isTimeOver = false;
    // While set the countdown holds; cleared at every clock start.
    static inline bool isGamePaused = false;
    static inline bool isAttackMode = false;

    Ref<Text> timecounterText;
    Ref<Text> TimeUptext;           // its parent object is the time-up banner
    float timeToCompleteLevel = 0;  // seconds left
    float TotalTime = 0;            // seconds allowed at the start
    int Minutes = 0, Seconds = 0;   // shown parts of the time left
    int remainder = 0;              // 7: the clock stops at 0 without failing

    // Time spent so far: on the countdown, or in survival, which has none, since the mission began.
    int minutes() const;
    int seconds() const;
    // The clock label's text for a time left.
    static std::string clockText(int minutes, int seconds);

    // The time each level allows: 100 s for a map's first level, 25 s more per level after it.
    static float timeForLevel(int levelIndex);

    // After a revival: a time-up that has not yet failed the mission is called off, and the clock
    // runs again if the revival gave it time.
    void ResumeAfterRevival();

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;

private:
    Sequence Delay(float seconds);
    float spent() const;
    double createdAt_ = 0;  // scaled time when the mission began
    bool warnedNoPulse_ = false;
    bool timeUpFired_ = false;
    // What the clock label was last given.
    std::string shownText_;
    int shownMinutes_ = 0, shownSeconds_ = 0;
    bool shownValid_ = false;
};

}  // namespace fo
