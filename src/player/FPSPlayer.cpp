#include "player/FPSPlayer.h"

namespace fo {

FO_DEFINE(FPSPlayer, FO_FIELD(restarting))

void FPSPlayer::onCreate() {}
void FPSPlayer::onStart() {}
void FPSPlayer::onUpdate() {}
void FPSPlayer::onLateUpdate() {}
void FPSPlayer::onTriggerEnter(Collider&) {}

}  // namespace fo
