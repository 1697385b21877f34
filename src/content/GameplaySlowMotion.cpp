/*
 * Passes a bullet-time request on to the FPSPlayer on the same object, or logs a line when there
 * is none.
 */
#include "content/GameplaySlowMotion.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "player/FPSPlayer.h"

namespace fo::content {

FO_DEFINE(GameplaySlowMotion, FO_OP(ActivateBulletTime))

void GameplaySlowMotion::ActivateBulletTime(float duration) {
    FPSPlayer* player = getComponent<FPSPlayer>();
    if (!player) {
        Log::line("GameplaySlowMotion on \"" + object().name + "\": no player to slow the time for");
        return;
    }
    // A request during a running slow motion is dropped, neither restarting nor extending it.
    if (!player->bulletTimeActive) player->StartBulletTime(duration);
}

}  // namespace fo::content
