/*
 * When enabled, asks the mission controller for the time-up title if an enabled clock stands below
 * zero; exactly zero doesn't count.
 */
#include "mission/TimeUpTitle.h"

#include "mission/GameManager.h"
#include "mission/TimeController.h"

namespace fo {

FO_DEFINE(TimeUpTitle)

void TimeUpTitle::onEnable() {
    const TimeController* clock = TimeController::Instance.get();
    if (!clock || !clock->enabled() || clock->timeToCompleteLevel >= 0) return;
    if (GameManager* gm = GameManager::instance.get()) gm->OnTimesup();
}

}  // namespace fo
