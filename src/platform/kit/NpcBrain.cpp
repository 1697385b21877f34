#include "platform/kit/NpcBrain.h"

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameHooks.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/kit/AiTargetMarker.h"
#include "platform/kit/DamageReceiver.h"
#include "platform/kit/EnemyLinks.h"
#include "platform/kit/NpcRoster.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/store/SaveStore.h"

namespace fo {

FO_DEFINE(NpcBrain, FO_FIELD(factionNum), FO_FIELD(followOnUse), FO_FIELD(following),
          FO_FIELD(playerIsBehind), FO_FIELD(followDistance), FO_FIELD(behindReach), FO_FIELD(damageReceiver),
          FO_FIELD(animator), FO_FIELD(agent), FO_FIELD(playerObj), FO_FIELD(orderedPoint),
          FO_FIELD(hasOrder), FO_FIELD(engages), FO_FIELD(needsTargetMarker), FO_FIELD(sightRange),
          FO_FIELD(attackRange), FO_FIELD(eyeHeight), FO_FIELD(shoots), FO_FIELD(shotDamage),
          FO_FIELD(fireInterval), FO_FIELD(seesTarget), FO_FIELD(inAttackRange), FO_FIELD(shotsFired),
          FO_FIELD(shotsHit), FO_FIELD(aimReach), FO_FIELD(spottedTime), FO_FIELD(magazineSize),
          FO_FIELD(reloadTime), FO_FIELD(reloadCoverReach), FO_FIELD(roundsLeft), FO_FIELD(reloading),
          FO_FIELD(inCover), FO_OP(commandNpc), FO_OP(goToPosition))

bool NpcBrain::alive() const {
    return !damageReceiver || (!damageReceiver->dead && damageReceiver->hitPoints > 0);
}

namespace {
int nextSightPhase = 0;
}  // namespace

void NpcBrain::onStart() {
    sightPhase_ = nextSightPhase++ % kSightInterval;
    forgetSight();
    if (!damageReceiver) damageReceiver = object().getComponentInParent<DamageReceiver>();
    if (!damageReceiver) damageReceiver = object().getComponentInChildren<DamageReceiver>();
    if (!animator) animator = object().getComponentInChildren<Animator>();
    if (!agent) agent = getComponent<NavAgent>();
    // The mission controller's player comes before the tagged one.
    if (!playerObj && GameHooks::missionPlayer) playerObj = GameHooks::missionPlayer();
    if (!playerObj) playerObj = Engine::get().findWithTag("Player");
    if (NpcRoster* roster = NpcRoster::instance.get()) roster->add(*this);
}

void NpcBrain::onEnable() {
    forgetSight();
    roundsLeft = magazineSize;
    reloading = hiding_ = returning_ = hasCover_ = inCover = false;
    if (NpcRoster* roster = NpcRoster::instance.get()) roster->add(*this);
}

void NpcBrain::commandNpc() {
    // Holding an ordered point: back to following. Otherwise follow, or stop following.
    if (hasOrder)
        following = true;
    else
        following = !following;
    hasOrder = false;
    if (!following)
        if (NavAgent* a = agent.get(); a && a->isActiveAndEnabled()) a->resetPath();
}

void NpcBrain::goToPosition(Vec3 point) {
    NavAgent* a = agent.get();
    if (!a) {
        Log::line("NpcBrain on \"" + object().name + "\": no navigation agent to walk to a point");
        return;
    }
    if (!a->setDestination(point)) return;
    orderedPoint = point;
    hasOrder = true;
}

SceneObject* NpcBrain::currentTarget() const {
    if (needsTargetMarker) return AiTargetMarker::markedTarget();
    return playerObj.get();
}

namespace {
bool within(const SceneObject* o, const SceneObject& root) {
    for (; o; o = o->parentObject())
        if (o == &root) return true;
    return false;
}

// What the look for scenery around an eye found; one list for every brain.
std::vector<Collider*>& aroundEye() {
    static std::vector<Collider*> found;
    return found;
}
}  // namespace

// Walkers go straight through scenery; a brain whose eye is inside a wall or a crate sees nothing
// out of it (a ray would skip what it starts in).
bool NpcBrain::walledIn(const Vec3& eye) const {
    Physics& physics = Physics::get();
    std::vector<Collider*>& found = aroundEye();
    physics.overlapSphere(eye, kWallProbe, found, Physics::kDefaultRaycastLayers, QueryTriggers::Ignore);
    for (Collider* c : found)
        if (physics.isStillScenery(*c) && !within(&c->object(), object())) return true;
    return false;
}

void NpcBrain::forgetSight() {
    sightKnown_ = false;
    sightTarget_.reset();
    blocker_.reset();
}

// The line to the target is cast again on this brain's turn, at once for a new target or when what
// blocked the last look is gone; in between the last answer stands.
bool NpcBrain::lineOfSight(SceneObject& target, const Vec3& eye, const Vec3& dir, float dist) {
    const uint64_t frame = Engine::get().clock().frameCount;
    const bool due = !sightKnown_ || sightTarget_.get() != &target ||
                     (frame + static_cast<uint64_t>(sightPhase_)) % kSightInterval == 0;
    const Collider* blocker = blocker_.get();
    const bool blockerGone = !lineClear_ && (!blocker || !blocker->isActiveAndEnabled());
    if (!due && !blockerGone) return lineClear_;
    RaycastHit hit;
    if (Physics::get().raycast(eye, dir, hit, dist + 0.5f, Physics::kDefaultRaycastLayers,
                               QueryTriggers::Ignore))
        lineClear_ = within(hit.object(), target);
    else
        lineClear_ = true;  // nothing in the way (a target without a collider)
    blocker_ = lineClear_ ? Ref<Collider>() : hit.collider;
    sightTarget_ = &target;
    sightKnown_ = true;
    return lineClear_;
}

bool NpcBrain::engage(SceneObject& target) {
    const Vec3 eye = transform().position() + Vec3{0, eyeHeight, 0};
    const Vec3 aim = target.transform().position();
    Vec3 to = aim - eye;
    const float dist = to.magnitude();
    seesTarget = false;
    if (std::isfinite(dist) && dist > 1e-4f && dist <= sightRange) {
        // Walled in, it walks on straight at the target, out of the scenery, before it stops.
        // Looked for when it looks, and every frame while it walks out.
        const uint64_t turn = Engine::get().clock().frameCount + static_cast<uint64_t>(sightPhase_);
        if (walkingOut_ || !sightKnown_ || sightTarget_.get() != &target || turn % kSightInterval == 0)
            walled_ = walledIn(eye);
        if (walled_) return walkOutToward(aim);
        seesTarget = lineOfSight(target, eye, to / dist, dist);
    } else {
        sightKnown_ = false;  // out of sight range: look again as soon as it is back in
    }
    // The engagement signal the dog controls follow.
    inAttackRange = seesTarget && dist < attackRange;
    trackTarget(&target, seesTarget, inAttackRange);
    // It is one signal for the whole level: a brain out of range does not drop it while another
    // brain held its target in range this frame or the last (brains take turns within a frame).
    const uint64_t frame = Engine::get().clock().frameCount;
    if (inAttackRange) {
        engagedFrame_ = frame;
        if (GameHooks::engagement) GameHooks::engagement(true);
    } else if (!(dist < attackRange) && !(engagedFrame_ <= frame && frame - engagedFrame_ <= 1)) {
        if (GameHooks::engagement) GameHooks::engagement(false);
    }

    NavAgent* a = agent.get();
    const bool canWalk = a && a->isActiveAndEnabled();
    if (walkingOut_ && canWalk) {
        a->stoppingDistance = keptStop_;  // out in the open again
        walkingOut_ = false;
    }
    if (seesTarget) {
        hasLastSeen_ = true;
        lastSeen_ = aim;
    }
    if (reloading && reloadStep(canWalk)) return true;
    if (inAttackRange) {
        // In range it stands, unless it is on its way into low cover near it.
        const bool toCover = canWalk && shoots && takeCover(*a, aim, kCoverStep);
        if (canWalk && a->hasPath() && !toCover) a->resetPath();
        Vec3 flat = aim - transform().position();
        flat.y = 0;
        faceToward(flat);
        if (shoots) fireAt(target, eye, aim, dist);
        return true;
    }
    // Seen but out of range, it makes for low cover within range, where the mesh offers one.
    if (seesTarget && canWalk && shoots && takeCover(*a, aim, 1e9f)) return true;
    if (hasLastSeen_ && canWalk) {
        // Close in on where the target was last seen, stopping inside attack range.
        a->stoppingDistance =
            std::min(a->stoppingDistance > 0 ? a->stoppingDistance : attackRange * 0.8f, attackRange * 0.8f);
        a->setDestination(lastSeen_);
        if (!seesTarget && (transform().position() - lastSeen_).magnitude() <= a->stoppingDistance + 0.1f)
            hasLastSeen_ = false;
        return true;
    }
    return false;
}

// Turning places the whole figure and its hit zones again, so a brain that already faces within a
// degree of where it should, and has not been turned by anything else since, stays as it is.
void NpcBrain::faceToward(const Vec3& flat) {
    const float len2 = flat.sqrMagnitude();
    if (len2 <= 1e-8f) return;
    Transform& t = transform();
    if (faced_ && t.localRotation() == facedRotation_) {
        const float d = flat.dot(facing_);
        if (d > 0 && d * d >= kFacingCos2 * len2) return;
    }
    facing_ = flat / std::sqrt(len2);
    t.setRotation(Quat::lookRotation(facing_));
    facedRotation_ = t.localRotation();
    faced_ = true;
}

bool NpcBrain::walkOutToward(const Vec3& aim) {
    seesTarget = inAttackRange = false;
    NavAgent* a = agent.get();
    if (!a || !a->isActiveAndEnabled()) return false;
    if (!walkingOut_) keptStop_ = a->stoppingDistance;
    walkingOut_ = true;
    a->stoppingDistance = 0;
    a->setDestination(aim);
    hasLastSeen_ = true;
    lastSeen_ = aim;
    return true;
}

// Whether the target's damage entry reads as down; the entry and its hit points field are looked
// up once per target rather than by name every frame.
bool NpcBrain::targetDown(SceneObject& target) {
    if (downTarget_.get() != &target || !downEntry_) {
        downTarget_ = &target;
        downEntry_ = enemylinks::damageEntry(target);
        downField_ = nullptr;
        if (Component* c = downEntry_.get())
            if (const FieldInfo* f = c->classInfo().field("hitPoints");
                f && f->addr && f->type && f->type->kind == Kind::Float)
                downField_ = f;
    }
    Component* c = downEntry_.get();
    if (!c || !downField_) return false;
    return *static_cast<const float*>(downField_->addr(static_cast<Object*>(c))) <= 0;
}

void NpcBrain::onUpdate() {
    if (!alive()) return;
    const SceneObject* player = playerObj.get();
    if (player) {
        Vec3 to = player->transform().position() - transform().position();
        to.y = 0;
        Vec3 fwd = transform().forward();
        fwd.y = 0;
        const float dist = to.magnitude();
        playerIsBehind = dist <= behindReach && dist > 1e-4f && fwd.normalized().dot(to / dist) < -0.5f;
    } else {
        playerIsBehind = false;
    }
    if (engages && factionNum != 1) {
        if (SceneObject* target = currentTarget();
            target && !target->pendingDestroy() && !targetDown(*target)) {
            if (engage(*target)) return;
        } else {
            seesTarget = inAttackRange = false;
            hasLastSeen_ = false;
            forgetSight();
            trackTarget(nullptr, false, false);
        }
    }
    NavAgent* a = agent.get();
    if (!a || !a->isActiveAndEnabled()) return;
    if (hasOrder) return;  // walking to, or holding, the ordered point
    if (following && player) {
        Vec3 to = player->transform().position() - transform().position();
        to.y = 0;
        if (to.magnitude() > followDistance)
            a->setDestination(player->transform().position());
        else if (a->hasPath())
            a->resetPath();
    }
}

}  // namespace fo
