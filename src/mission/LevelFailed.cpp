/*
 * Fills in the failure panel whenever it is enabled, then starts a sequence that brings the skull,
 * the six labels and the two buttons into place. The sequence is paced in real time and slows the
 * game clock as its last step.
 */
#include "mission/LevelFailed.h"

#include <cstdio>

#include "mission/Complete.h"
#include "mission/GameManager.h"
#include "mission/TimeController.h"
#include "platform/core/Engine.h"

namespace fo {

FO_DEFINE(LevelFailed, FO_FIELD(Skull), FO_FIELD(killzombiesTitle), FO_FIELD(killzombies),
          FO_FIELD(TimeTitle), FO_FIELD(TimeText), FO_FIELD(EarningTextTitle), FO_FIELD(EarningText),
          FO_FIELD(Restart), FO_FIELD(Home))

std::string timeSpentText(int minutes, int seconds) {
    char buf[32];
    // 2 and 5 give "02:05"; longer numbers are not cut, so 125 minutes give "125:05".
    std::snprintf(buf, sizeof buf, "%02d:%02d", minutes, seconds);
    return buf;
}

void LevelFailed::onEnable() {
    const TimeController& clock = require(TimeController::Instance, "the mission clock");
    require(killzombies, "killzombies").text = std::to_string(peer::kills());
    require(TimeText, "TimeText").text = timeSpentText(clock.minutes(), clock.seconds());
    require(EarningText, "EarningText")
        .text.assign(1, '0');  // assign(): sidesteps a false -Wrestrict in GCC 12
    startSequence("Animatebutton", Animatebutton());
}

Sequence LevelFailed::Animatebutton() {
    // The panel comes alive before its parts do: they move once they are live.
    if (!require(Skull, "Skull").isLive()) co_await nextFrame();
    moveIntoPlace(Skull);
    // Real seconds keep the pace whatever the time scale is. Seven such waits, one for the skull
    // and six for the labels, put the buttons about 2.1 seconds after the start.
    co_await waitRealSeconds(0.3);
    for (Ref<Text>* label :
         {&killzombiesTitle, &killzombies, &TimeTitle, &TimeText, &EarningTextTitle, &EarningText}) {
        Ref<SceneObject> element(&require(*label, "a failure panel label").object());
        moveIntoPlace(element);
        co_await waitRealSeconds(0.3);
    }
    moveIntoPlace(Restart, true);
    moveIntoPlace(Home, true);
    Engine::get().clock().timeScale = 0.001f;
}

}  // namespace fo
