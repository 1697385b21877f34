/*
 * Counts timeRemaining down and writes it to a label until it reaches zero, then stops itself. The
 * frame that crosses zero still updates the label; the next one sets the value to exactly 0, logs
 * and clears timerIsRunning.
 */
#include "mission/TimerScript.h"

#include <cmath>
#include <cstdio>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace fo {

FO_DEFINE(TimerScript, FO_FIELD(timeRemaining), FO_FIELD(timerIsRunning), FO_FIELD(timeText),
          FO_OP(DisplayTime))

void TimerScript::onStart() {
    timerIsRunning = true;
}

void TimerScript::onUpdate() {
    if (!timerIsRunning) return;
    if (timeRemaining > 0) {
        timeRemaining -= Engine::get().clock().deltaTime;
        DisplayTime(timeRemaining);
    } else {
        Log::line("Time has run out!");
        timeRemaining = 0;
        timerIsRunning = false;
    }
}

void TimerScript::DisplayTime(float timeToDisplay) {
    // The added second makes a started second count as whole: 89.5 becomes 90.5 and shows 01:30,
    // 0.4 shows 00:01, and a slightly negative last value shows 00:00.
    const float u = timeToDisplay + 1;
    const int minutes = static_cast<int>(std::floor(u / 60));
    const int seconds = static_cast<int>(std::floor(std::fmod(u, 60.f)));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d", minutes, seconds);
    require(timeText, "timeText").text = buf;
}

}  // namespace fo
