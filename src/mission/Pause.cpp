/*
 * Fills in the kills and the time spent whenever the panel is enabled, then runs a coroutine that
 * moves the parts into place. The figures are read once, before the animation starts, so they stay
 * as they were at that moment while the panel is open. The waits count real seconds, since game
 * time may be standing still during a pause.
 */
#include "mission/Pause.h"

#include "mission/Complete.h"
#include "mission/GameManager.h"
#include "mission/LevelFailed.h"
#include "mission/TimeController.h"
#include "platform/tween/Tweener.h"
#include "state/Keys.h"

namespace fo {

FO_DEFINE(Pause, FO_FIELD(Skull), FO_FIELD(killzombiesTitle), FO_FIELD(killzombies), FO_FIELD(TimeTitle),
          FO_FIELD(Timetext), FO_FIELD(EarningTextTitle), FO_FIELD(EarningText), FO_FIELD(Restart),
          FO_FIELD(Resume), FO_FIELD(Home), FO_FIELD(coinsounds), FO_FIELD(source))

void Pause::onEnable() {
    const TimeController& clock = require(TimeController::Instance, "the mission clock");
    require(killzombies, "killzombies").text = std::to_string(peer::kills());
    require(Timetext, "Timetext").text = timeSpentText(clock.minutes(), clock.seconds());
    source = getComponent<AudioSource>();
    startSequence("Animatebutton", Animatebutton());
}

// Skull moves first, the four labels follow 0.3, 0.6, 0.9 and 1.2 s later, and the three buttons
// come together at 2 s.
Sequence Pause::Animatebutton() {
    // The panel comes alive before its parts do: they move once they are live.
    if (!require(Skull, "Skull").isLive()) co_await nextFrame();
    moveIntoPlace(Skull);
    co_await waitRealSeconds(0.3);
    for (Ref<Text>* label : {&killzombiesTitle, &killzombies, &TimeTitle, &Timetext}) {
        // The labels are Text components; what gets moved is the scene object that owns each one.
        Ref<SceneObject> element(&require(*label, "a pause panel label").object());
        moveIntoPlace(element);
        co_await waitRealSeconds(0.3);
    }
    Tweener::valueTo(object(), {{"from", 0.f},
                                {"to", static_cast<float>(keys::TotalEarning.get())},
                                {"time", 0.5f},
                                {"ignoretimescale", true},
                                {"onupdate", [](float) {}}});
    co_await waitRealSeconds(0.5);
    moveIntoPlace(Restart, true);
    moveIntoPlace(Resume, true);
    moveIntoPlace(Home, true);
}

}  // namespace fo
