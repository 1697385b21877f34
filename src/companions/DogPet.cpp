/*
 * Drives the tracker dog each frame: it falls back to the player when Target_ is null, measures
 * the distance, walks, and idles once close. Being sent puts an enemy in Target_ and starts a
 * short slow sniff, which a delayed call ends by bringing back the full gait.
 */
#include "companions/DogPet.h"

#include "platform/core/Log.h"

namespace fo {

FO_DEFINE(DogPet, FO_OP(FollowTarget), FO_OP(TpsPlayer), FO_OP(FpsPlayer), FO_OP(ChangeAnimation))

namespace {
const char* trueFalse(bool b) {
    return b ? "True" : "False";
}
}  // namespace

void DogPet::onUpdate() {
    if (!Target_) MoveToPlayer();
    if (!measureAndHalt()) return;
    followStep(true);
    if (distance <= require(navAgent, "the dog's navigation agent").stoppingDistance + 1) {
        faceLikePlayer();
        scheduleIdle();
    } else {
        canPunch = false;
    }
    if (canPunch)
        biteCadence(0.6f);
    else
        punch = false;
}

void DogPet::FollowTarget() {
    snifmood = true;
    require(animator, "the dog's animator").setBool("Snif", true);
    require(navAgent, "the dog's navigation agent").speed = 1;
    // Resolved by name against the FO_OP list, so the capital matters: the base class has its own
    // changeAnimation.
    invoke("ChangeAnimation", 2);
    isEnemyMood = true;
    setFollowInteractable(false);
    EnemyDescision();
    Target_ = EnemyTarget;
}

void DogPet::ChangeAnimation() {
    snifmood = false;
    require(animator, "the dog's animator").setBool("Snif", false);
    setGait(1, 5);
}

void DogPet::TpsPlayer() {
    Log::line(std::string("TPS Payer ") + trueFalse(isEnemyMood));
    DogCompanion::TpsPlayer();
}

void DogPet::FpsPlayer() {
    Log::line(std::string("Fps Payer ") + trueFalse(isEnemyMood));
    DogCompanion::FpsPlayer();
}

}  // namespace fo
