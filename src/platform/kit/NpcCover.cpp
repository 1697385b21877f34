// Cover for engaging characters: the low cover they shoot over, on their way in and once in range,
// and the high cover they hide behind to reload.
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/kit/NpcBrain.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavWorld.h"

namespace fo {

namespace {

float flatDistance(const Vec3& a, const Vec3& b) {
    Vec3 d = a - b;
    d.y = 0;
    return d.magnitude();
}

}  // namespace

// Low cover (a prop or wall it can shoot over) within range of the target, within reach of where it
// stands and on its way in, looked for every few seconds; true while it walks into the cover it
// chose.
bool NpcBrain::takeCover(NavAgent& a, const Vec3& target, float reach) {
    if (!a.onMesh() || a.isStopped || !(a.speed > 0)) return false;
    const Vec3 at = transform().position();
    if (walkingIntoCover(target)) return true;
    if (inCover) return false;  // it holds the cover it reached
    const double now = Engine::get().clock().time;
    if (now < nextCoverLook_) return false;
    nextCoverLook_ = now + kCoverLookInterval;
    Vec3 spot;
    if (!NavWorld::get().findCover(a.agentTypeID, at, target, attackRange * 0.3f, attackRange * 0.9f, true,
                                   spot))
        return false;
    // Only cover on its way in: a detour round the field to reach one keeps it out of the fight.
    const float there = flatDistance(spot, at);
    if (there > reach || there + flatDistance(spot, target) > flatDistance(at, target) * kCoverDetour + 2)
        return false;
    cover_ = spot;
    hasCover_ = true;
    a.stoppingDistance = 0;
    a.setDestination(cover_);
    return walkingIntoCover(target);
}

// Still on its way to cover that is in range of the target; once there it is in cover until it
// leaves the spot or the target moves out of range of it.
bool NpcBrain::walkingIntoCover(const Vec3& target) {
    hasCover_ = hasCover_ && Vec3::distance(cover_, target) < attackRange;
    const float left = hasCover_ ? flatDistance(cover_, transform().position()) : 1e9f;
    inCover = hasCover_ && left <= kInCover + 0.2f;
    return hasCover_ && left > kInCover;
}

// A shot spent; the last of the magazine starts a reload, hidden from the threat where high cover
// stands within reach (the reload begins once it is there), else where it stands.
void NpcBrain::spendRound(const Vec3& threat) {
    if (magazineSize <= 0) return;
    if (roundsLeft <= 0 || roundsLeft > magazineSize) roundsLeft = magazineSize;
    if (--roundsLeft > 0) return;
    reloading = true;
    hiding_ = false;
    reloadFrom_ = Engine::get().clock().time;
    reloadDone_ = -1;
    NavAgent* a = agent.get();
    if (!a || !a->isActiveAndEnabled() || !a->onMesh() || a->isStopped || !(a->speed > 0)) return;
    const Vec3 at = transform().position();
    Vec3 spot;
    if (!NavWorld::get().findCover(a->agentTypeID, at, threat, 2, sightRange, false, spot) ||
        flatDistance(spot, at) > reloadCoverReach)
        return;
    hide_ = spot;
    firedFrom_ = at;
    hiding_ = true;
    hasCover_ = inCover = false;
    a->stoppingDistance = 0;
    a->setDestination(hide_);
}

// True while the reload holds it: on its way to hide, reloading, then on its way back out to where
// it fired from (a glimpse on the way is no place to stand), for a few seconds at most; it fires no
// shot meanwhile.
bool NpcBrain::reloadStep(bool canWalk) {
    NavAgent* a = agent.get();
    if (returning_) {
        const bool late = Engine::get().clock().time > reloadDone_ + kMaxHideWalk;
        returning_ = canWalk && !late && flatDistance(firedFrom_, transform().position()) > kInCover;
        if (returning_) {
            a->setDestination(firedFrom_);
            return true;
        }
        reloading = false;
        return false;
    }
    const double now = Engine::get().clock().time;
    if (reloadDone_ < 0) {
        const bool arrived = !hiding_ || !canWalk || flatDistance(hide_, transform().position()) <= kInCover;
        if (!arrived && now < reloadFrom_ + kMaxHideWalk) return true;
        reloadDone_ = now + reloadTime;
    }
    if (now < reloadDone_) return true;
    roundsLeft = magazineSize;
    returning_ = hiding_ && canWalk;
    hiding_ = false;
    reloading = returning_;
    return returning_ && reloadStep(canWalk);
}

}  // namespace fo
