/*
 * Moves a dog after Target_ and supplies the steps its subclasses string together each frame.
 * measureAndHalt comes first, because it refreshes the distance that followStep and the arrival
 * test read, and may bring the dog straight to a player who was placed elsewhere. PlayerTarget is
 * the embodiment to return to, EnemyTarget the last prey chosen, and Target_ whichever of them is
 * being followed now. Idle changes and the bite volume run on delayed calls by name, with changed
 * and rate keeping their pace between frames.
 */
#include "companions/DogCompanion.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "companions/LeveLManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "state/Tags.h"

namespace fo {

FO_DEFINE(DogCompanion, FO_FIELD(animator), FO_FIELD(navAgent), FO_FIELD(audio), FO_FIELD(distance),
          FO_FIELD(Target_), FO_FIELD(EnemyTarget), FO_FIELD(tps_player), FO_FIELD(fps_player),
          FO_FIELD(FollowEnemy), FO_FIELD(dead), FO_FIELD(PlayerTarget), FO_FIELD(navstopdistance),
          FO_FIELD(canPunch), FO_FIELD(punch), FO_FIELD(punchRate), FO_FIELD(rate),
          FO_FIELD(max_followdistance), FO_FIELD(enemycol), FO_FIELD(barksound), FO_FIELD(attacksound),
          FO_FIELD(isEnemyMood), FO_FIELD(changed), FO_FIELD(snifmood), FO_OP(MoveToPlayer),
          FO_OP(EnemyDescision), FO_OP(TpsPlayer), FO_OP(FpsPlayer), FO_OP(changeAnimation),
          FO_OP(re_oncollider), FO_OP(re_offcollider))

SceneObject* nearestOf(const std::vector<Ref<SceneObject>>& list, const Vec3& from, bool log) {
    SceneObject* best = nullptr;
    float bestDistance = 0;
    for (const Ref<SceneObject>& entry : list) {
        SceneObject* e = entry.get();
        // Removed enemies read as absent; one not yet switched on is not there to find either.
        if (!e || !e->isLive()) continue;
        const float d = Vec3::distance(e->transform().position(), from);
        if (log) Log::line(std::to_string(d));
        // bestDistance means nothing until best is set, so the first live entry is taken whatever
        // its distance.
        if (!best || d < bestDistance) {
            best = e;
            bestDistance = d;
        }
    }
    return best;
}

float DogCompanion::wrapDegrees(float to, float from) {
    // fmod keeps the sign of the difference, hence the two corrections. To 10 from 350 gives -340,
    // then 20; to 350 from 10 gives 340, then -20; a difference of -180 becomes 180.
    float d = std::fmod(to - from, 360.f);
    if (d < 0) d += 360.f;
    if (d > 180.f) d -= 360.f;
    return d;
}

void DogCompanion::onStart() {
    navAgent = getComponent<NavAgent>();
    audio = getComponent<AudioSource>();
    animator = getComponent<Animator>();
    // Both targets begin as the third-person body. DogViewSwitch waits until the dog has started,
    // so a first-person choice it makes is not overwritten here.
    PlayerTarget = tps_player;
    Target_ = tps_player;
}

float DogCompanion::heading() const {
    return transform().rotation().eulerAngles().y;
}

void DogCompanion::setHeading(float degrees) {
    Vec3 e = transform().rotation().eulerAngles();
    e.y = degrees;
    transform().setRotation(Quat::euler(e));
}

void DogCompanion::faceLikePlayer() {
    SceneObject* player = PlayerTarget.get();
    SceneObject* body = player ? player->parentObject() : nullptr;
    if (body) setHeading(body->transform().rotation().eulerAngles().y);
}

bool DogCompanion::targetIsPlayer() const {
    const SceneObject* t = Target_.get();
    return t && (t == PlayerTarget.get() || t == tps_player.get() || t == fps_player.get());
}

bool DogCompanion::measureAndHalt() {
    const Vec3 at = require(Target_, "the dog's target").transform().position();
    distance = Vec3::distance(transform().position(), at);
    if (dead) {
        // Testing enabled makes the stop happen once rather than on each halted frame. If dead is
        // cleared later, followStep switches the agent on again.
        if (NavAgent* agent = navAgent.get(); agent && agent->enabled()) {
            agent->stop();
            agent->setEnabled(false);
        }
        return false;
    }
    joinPlacedPlayer(at);
    return true;
}

// The dog walks after its player however far he runs; only when the level itself puts the player
// somewhere else (a mission's start point), farther than the follow distance in one frame, does the
// dog come to heel there at once.
void DogCompanion::joinPlacedPlayer(const Vec3& at) {
    if (!targetIsPlayer()) {
        // Forgetting the last position during a hunt keeps the player's walk in the meantime from
        // counting as one jump on return.
        playerSeen_ = false;
        return;
    }
    // With a follow distance of 25, a player who shifts 30 between two frames counts as placed,
    // while a dog 30 behind a running player does not. On the first frame with the player as
    // target there is no earlier position, so the dog's own distance decides, and 25 or more
    // brings it over.
    const bool placed =
        playerSeen_ ? Vec3::distance(at, lastPlayerAt_) > max_followdistance : distance >= max_followdistance;
    playerSeen_ = true;
    lastPlayerAt_ = at;
    if (!placed) return;
    NavAgent* agent = navAgent.get();
    if (agent && agent->isActiveAndEnabled())
        agent->warp(at);
    else
        transform().setPosition(at);
    // The steps that follow in this frame read distance, so they must see the dog as already
    // arrived.
    distance = 0;
}

void DogCompanion::setGait(float animSpeed, float agentSpeed) {
    require(animator, "the dog's animator").setFloat("speed", animSpeed);
    require(navAgent, "the dog's navigation agent").speed = agentSpeed;
}

void DogCompanion::setFollowInteractable(bool on) {
    SceneObject* control = FollowEnemy.get();
    if (!control) return;
    if (auto* b = control->getComponent<Button>()) b->interactable = on;
}

void DogCompanion::followStep(bool walkNear) {
    // Beyond follow distance it keeps its last destination and speed, unless it is its player.
    if (!(distance < max_followdistance) && !targetIsPlayer()) return;
    NavAgent& agent = require(navAgent, "the dog's navigation agent");
    if (!agent.enabled()) agent.setEnabled(true);
    agent.stoppingDistance = navstopdistance;
    agent.setDestination(Target_.get()->transform().position());
    // Sniffing still updates the destination but leaves speed and animation as the sniff set them.
    if (snifmood) return;
    if (!(distance < max_followdistance)) {
        setGait(1, kCatchUpSpeed);  // left far behind: it runs faster than the soldier until it is near
    } else if (distance < 3 * agent.stoppingDistance && walkNear) {
        // With a stopping distance of 2 the walk begins under 6; from there up to the follow
        // distance the dog runs at 5. A false walkNear keeps it running right up to its target.
        setGait(0.5f, 1);
        setFollowInteractable(true);
    } else {
        setGait(1, 5);
    }
}

void DogCompanion::scheduleIdle() {
    require(animator, "the dog's animator").setFloat("speed", 0);
    // changed marks an idle change already booked. Without it, each frame of standing would book
    // another; changeAnimation clears it so the next can be booked.
    if (changed) return;
    changed = true;
    invoke("changeAnimation", 3);
}

void DogCompanion::biteCadence(float volume) {
    // With punchRate 1 and frames of 0.25 s, five frames bring rate to 1.25 and the sixth bites
    // and starts again from 0. A punch that is already set bites without waiting for the rate.
    if (rate > punchRate) {
        rate = 0;
        punch = true;
    } else {
        rate += static_cast<float>(Engine::get().clock().deltaTime);
        if (!punch) return;
    }
    punch = false;
    AudioSource& voiceOf = require(audio, "the dog's voice");
    voiceOf.clip = AudioClip{};
    voiceOf.loop = false;
    // The bark is silenced before the attack sound starts on the same source; re_offcollider
    // brings the bark back.
    voiceOf.stop();
    require(animator, "the dog's animator").setTrigger("Attack");
    // The bite volume is on from 0.5 s to 1.5 s after the trigger, so about one second for each
    // bite.
    invoke("re_offcollider", 1.5);
    invoke("re_oncollider", 0.5);
    voiceOf.playOneShot(attacksound, volume);
}

void DogCompanion::voice(const AudioClip& clip, bool loop) {
    AudioSource& voiceOf = require(audio, "the dog's voice");
    voiceOf.clip = clip;
    voiceOf.loop = loop;
    voiceOf.play();
}

void DogCompanion::MoveToPlayer() {
    Target_ = PlayerTarget;
    Log::line("Move to Player Call");
}

void DogCompanion::EnemyDescision() {
    SceneObject* gm = Engine::get().findWithTag(tags::kGameManger);
    LeveLManager* dressing = gm ? gm->getComponent<LeveLManager>() : nullptr;
    const std::vector<Ref<SceneObject>> enemies =
        dressing ? dressing->ThisLevelEnemies : std::vector<Ref<SceneObject>>{};
    SceneObject* best = nearestOf(enemies, transform().position(), logsDecisions());
    // With no live enemy, or no LeveLManager to list them, the player stands in as the prey, so a
    // send leads back to him.
    EnemyTarget = best ? Ref<SceneObject>(best) : PlayerTarget;
}

void DogCompanion::TpsPlayer() {
    PlayerTarget = tps_player;
    // A dog in enemy mood keeps its current target and only learns whom to return to. MoveToPlayer
    // is virtual, so the attacker's own version runs here.
    if (!isEnemyMood) MoveToPlayer();
}

void DogCompanion::FpsPlayer() {
    PlayerTarget = fps_player;
    if (!isEnemyMood) MoveToPlayer();
}

void DogCompanion::changeAnimation() {
    // Cleared first so that a dog still standing can book its next change; a draw of 50 gives a
    // blend of 0.5.
    changed = false;
    const int n = Random::range(1, 100);
    const float blend = static_cast<float>(n) / 100.f;
    require(animator, "the dog's animator").setFloat("Idles", blend);
    if (logsDecisions()) Log::line(std::to_string(blend));
}

void DogCompanion::re_oncollider() {
    if (CapsuleCollider* bite = enemycol.get()) bite->setEnabled(true);
}

void DogCompanion::re_offcollider() {
    if (CapsuleCollider* bite = enemycol.get()) bite->setEnabled(false);
    voice(barksound, true);
}

}  // namespace fo
