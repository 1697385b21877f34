/*
 * Starts a coroutine for each praise request, which waits, takes the SoundManager from the object
 * found by tag in onStart, and hands it that praise's fixed sound id.
 */
#include "audio/SOundControllerL1.h"

#include "audio/SoundManager.h"
#include "platform/core/Engine.h"
#include "state/Tags.h"

namespace fo {

FO_DEFINE(SOundControllerL1, FO_FIELD(SoundManager_), FO_OP(GreatSound), FO_OP(goodJobSound),
          FO_OP(ExcellentSound))

void SOundControllerL1::onStart() {
    SoundManager_ = Engine::get().findWithTag(tags::kSound);
}

void SOundControllerL1::GreatSound() {
    startSequence("GreatSound", praiseAfterASecond(6));
}
void SOundControllerL1::goodJobSound() {
    startSequence("goodJobSound", praiseAfterASecond(5));
}
void SOundControllerL1::ExcellentSound() {
    startSequence("ExcellentSound", praiseAfterASecond(7));
}

Sequence SOundControllerL1::praiseAfterASecond(int soundId) {
    // Real seconds keep the delay at one second even when game time is slowed or paused.
    co_await waitRealSeconds(1);
    SoundManager* sounds = require(SoundManager_, "SoundManager_").getComponent<SoundManager>();
    if (!sounds) throw FaultError("the object tagged \"Sound\" has no SoundManager");
    sounds->PlaySound(soundId);
}

}  // namespace fo
