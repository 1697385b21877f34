/*
 * Runs the attacking dog frame by frame: it checks the target, measures the distance, walks, and
 * on arrival either turns and bites or settles facing the player's way. FollowTarget points
 * Target_ at the chosen EnemyTarget and MoveToPlayer points it back, while the stored
 * DogBtnValuetwo goes to 0 and back to 5. Delayed calls by name end the sniffing and switch the
 * bite volume, so those strings must match the operations' names.
 */
#include "companions/AggrasiveDogPet.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/kit/DamageReceiver.h"
#include "platform/store/SaveStore.h"
#include "state/Tags.h"

namespace fo {

FO_DEFINE(AggrasiveDogPet, FO_FIELD(YPrevAngle), FO_FIELD(m_Yaw), FO_FIELD(DogCamera), FO_OP(FollowTarget),
          FO_OP(FollowTargetForTrailerScene), FO_OP(ChangeCamera), FO_OP(UpdateRotation),
          FO_OP(ChangeAnimation))

namespace {
constexpr const char* kAtSide = "DogBtnValuetwo";

bool isEnemy(const SceneObject& o) {
    return o.tag == tags::kEnemy;
}
}  // namespace

bool AggrasiveDogPet::checkTarget() {
    if (!Target_) {
        Target_ = tps_player;
        SaveStore::current().setInt(kAtSide, 5);
        return false;
    }
    SceneObject& target = *Target_.get();
    // An object of this name skips the hit-point check, so a DamageReceiver of its own at zero
    // changes nothing here.
    if (target.name == "TPSObject") return true;
    if (auto* r = target.getComponent<DamageReceiver>(); r && r->hitPoints <= 0) {
        // Target_ is replaced before the method returns true, so the rest of this frame already
        // heads for the player.
        Target_ = tps_player;
        SaveStore::current().setInt(kAtSide, 5);
    }
    return true;
}

void AggrasiveDogPet::onUpdate() {
    if (!checkTarget()) return;
    if (measureAndHalt()) {
        followStep(!isEnemy(*Target_.get()));
        if (distance <= require(navAgent, "the dog's navigation agent").stoppingDistance)
            arrive(isEnemy(*Target_.get()));
        else
            canPunch = false;
        Animator& anim = require(animator, "the dog's animator");
        anim.setBool("canPunch", canPunch);
        // Taken after any turn made this frame and before YPrevAngle is renewed: from 350 to 10
        // degrees gives 20, not -340.
        m_Yaw = wrapDegrees(heading(), YPrevAngle);
        anim.setFloat("yaw", m_Yaw);
        if (canPunch)
            biteCadence(0.3f);
        else
            punch = false;
    }
    YPrevAngle = heading();
}

void AggrasiveDogPet::arrive(bool atEnemy) {
    if (atEnemy) {
        canPunch = true;
        UpdateRotation();
    } else {
        UpdateRotation();
        // If PlayerTarget has a parent, its heading replaces the turn just made; otherwise the
        // turn towards the target stands.
        faceLikePlayer();
    }
    scheduleIdle();
}

void AggrasiveDogPet::UpdateRotation() {
    const Vec3 to = require(Target_, "the dog's target").transform().position() - transform().position();
    const float a = std::atan2(to.x, to.z) * kRad2Deg;
    const float b = heading();
    // The share of the remaining turn made this frame: at 1/60 s it is 0.1, so 90 degrees off
    // turns 9. The clamp stops frames longer than 1/6 s from overshooting.
    const float t = std::clamp(6.f * static_cast<float>(Engine::get().clock().deltaTime), 0.f, 1.f);
    setHeading(b + t * wrapDegrees(a, b));
}

void AggrasiveDogPet::sniff(float agentSpeed) {
    isEnemyMood = true;
    // While this is set followStep leaves the gait alone, so agentSpeed lasts until
    // ChangeAnimation clears it two seconds later.
    snifmood = true;
    require(animator, "the dog's animator").setBool("Snif", true);
    require(navAgent, "the dog's navigation agent").speed = agentSpeed;
    invoke("ChangeAnimation", 2);
}

void AggrasiveDogPet::FollowTarget() {
    SaveStore::current().setInt(kAtSide, 0);
    sniff(10);
    EnemyDescision();
    if (SceneObject* control = FollowEnemy.get()) control->setActive(false);
    navstopdistance = 3;
    Target_ = EnemyTarget;
}

void AggrasiveDogPet::FollowTargetForTrailerScene() {
    sniff(5);
    navstopdistance = 3;
}

void AggrasiveDogPet::ChangeAnimation() {
    snifmood = false;
    require(animator, "the dog's animator").setBool("Snif", false);
    // The agent speed of 20 holds until followStep next sets a gait, which it does not do for an
    // enemy beyond max_followdistance.
    setGait(1, 20);
}

void AggrasiveDogPet::ChangeCamera() {
    if (SceneObject* cam = DogCamera.get()) cam->setActive(false);
    navstopdistance = 1;
}

void AggrasiveDogPet::re_offcollider() {
    if (CapsuleCollider* bite = enemycol.get()) bite->setEnabled(false);
    voice(barksound, isEnemyMood);
}

void AggrasiveDogPet::MoveToPlayer() {
    Target_ = PlayerTarget;
    re_offcollider();
    Log::line("Move to Player Call");
    SaveStore::current().setInt(kAtSide, 5);
    // Must come after re_offcollider, which starts the bark looping whenever isEnemyMood is set.
    require(audio, "the dog's voice").loop = false;
}

}  // namespace fo
