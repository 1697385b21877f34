#include "platform/kit/NpcCombat.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/kit/DamageReceiver.h"
#include "platform/kit/EnemyLinks.h"
#include "platform/kit/ImpactEffects.h"
#include "platform/kit/NpcBrain.h"
#include "platform/kit/PositionalSound.h"
#include "platform/physics/Physics.h"

namespace fo {

namespace {

// Easy reacts late and misses more; hard is quick and sure. Classic shooters wait about 0.9 s plus a
// 0.3 s wind-up: Easy stands there, Normal a little quicker, Hard quicker still.
constexpr CombatTuning kTunings[] = {
    {0.9f, 0.015f, 0.4f, 0.65f, 0.6f},  // Easy
    {0.6f, 0.01f, 0.3f, 1.f, 1.f},      // Normal
    {0.4f, 0.006f, 0.2f, 1.25f, 1.4f},  // Hard
};
constexpr float kBestChance = 0.8f;     // a standing target at point-blank range
constexpr float kSightGrace = 0.3f;     // a glimpse lost for less than this keeps the reaction
constexpr float kMaxTrackedSpeed = 12;  // faster than this is a teleport, not a run

// Every enemy shot logs its clip's name: short enough to be held without an allocation.
const AudioClip kShotClip{"enemy shot", 0.35f};
const AudioClip kCrackClip{"bullet crack", 0.12f};

bool partOf(const SceneObject* o, const SceneObject& root) {
    for (; o; o = o->parentObject())
        if (o == &root) return true;
    return false;
}

}  // namespace

const CombatTuning& NpcCombat::tuning(Difficulty d) {
    return kTunings[std::clamp(static_cast<int>(d), 0, 2)];
}

Difficulty NpcCombat::fromIndex(int index) {
    return index >= 0 && index <= 2 ? static_cast<Difficulty>(index) : Difficulty::Normal;
}

float NpcCombat::reactionTime(Difficulty d, float distance) {
    const CombatTuning& t = tuning(d);
    return t.reactionBase + t.reactionPerMetre * std::max(0.f, distance - 10);
}

float NpcCombat::hitChance(Difficulty d, float distance, float targetSpeed, float reach) {
    if (!std::isfinite(distance) || !(reach > 0)) return 0;
    const float r = std::max(0.f, distance) / reach;
    const float moving = 1 / (1 + 0.12f * std::clamp(targetSpeed, 0.f, kMaxTrackedSpeed));
    // Halves to 40 % at `reach`, falling with the square of the distance beyond.
    return std::clamp(kBestChance * tuning(d).accuracy * moving / (1 + r * r), 0.f, 0.95f);
}

void NpcCombat::holdFire(double seconds) {
    holdUntil_ = Engine::get().clock().time + seconds;
    holdLength_ = seconds;
}

// A hold longer than it was given belongs to an engine whose clock has since started over.
bool NpcCombat::holding() {
    const double now = Engine::get().clock().time;
    return now < holdUntil_ && holdUntil_ - now <= holdLength_;
}

void NpcBrain::trackTarget(const SceneObject* target, bool sees, bool inRange) {
    const Clock& clock = Engine::get().clock();
    const double now = clock.time;
    CombatMemory& m = combat_;
    if (target) {
        Vec3 at = target->transform().position();
        if (m.hasTargetPos && clock.deltaTime > 0) {
            Vec3 step = at - m.targetPos;
            step.y = 0;
            const float speed = step.magnitude() / clock.deltaTime;
            if (speed <= kMaxTrackedSpeed)
                m.targetSpeed += (speed - m.targetSpeed) * std::min(1.f, clock.deltaTime * 8);
        }
        m.targetPos = at;
        m.hasTargetPos = true;
    } else {
        m.hasTargetPos = false;
        m.targetSpeed = 0;
    }
    if (sees) {
        // A fresh sighting, or one back after a real loss, starts the reaction over.
        if (m.spottedAt < 0 && (m.lostAt < 0 || now - m.lostAt > kSightGrace || !m.readied)) {
            m.spottedAt = now;
            m.readied = false;
        } else if (m.spottedAt < 0) {
            m.spottedAt = m.lostAt;  // a blink: the aim it had stands
        }
        m.lostAt = -1;
    } else if (m.spottedAt >= 0) {
        m.lostAt = now;
        m.spottedAt = -1;
    }
    if (inRange) {
        if (m.aimFrom < 0) m.aimFrom = now;
    } else {
        m.aimFrom = -1;
    }
    spottedTime = m.spottedAt;
}

void NpcBrain::alertTo(const Vec3& point) {
    hasLastSeen_ = true;
    lastSeen_ = point;
}

void NpcBrain::fireAt(SceneObject& target, const Vec3& eye, const Vec3& aim, float dist) {
    const double now = Engine::get().clock().time;
    const CombatMemory& m = combat_;
    const CombatTuning& rules = NpcCombat::tuning(NpcCombat::difficulty);
    if (NpcCombat::holding() || m.spottedAt < 0 || m.aimFrom < 0) return;
    if (!combat_.readied) {
        // The first shot waits for the reaction and for the aim to show.
        if (now < m.spottedAt + NpcCombat::reactionTime(NpcCombat::difficulty, dist)) return;
        if (now < m.aimFrom + rules.windUp) return;
    } else if (now < nextShotTime_) {
        return;
    }
    combat_.readied = true;
    nextShotTime_ = now + std::max(fireInterval, 0.05f);
    ++shotsFired;
    lastShotTime = now;
    spendRound(aim);

    // The gun at the shoulder, the flash big enough to read from where the target stands.
    const Vec3 gun = eye + transform().forward() * 0.7f - Vec3{0, 0.45f, 0};
    const Vec3 chest = aim + Vec3{0, 0.9f, 0};
    ImpactEffects::flash(gun, 0.25f + 0.012f * dist);
    PositionalSound::playClipAt(kShotClip, gun, 0.8f, 1, Random::range(0.92f, 1.08f), 1, 300);

    const float chance = NpcCombat::hitChance(NpcCombat::difficulty, dist, m.targetSpeed, aimReach);
    if (Random::value() < chance) {
        ++shotsHit;
        ImpactEffects::tracer(gun, Vec3::lerp(gun, chest, std::max(0.f, 1 - 1.5f / std::max(dist, 1.5f))));
        const float damage = shotDamage * rules.damage;
        const Vec3 dir = (chest - gun).normalized();
        if (!enemylinks::applyDamage(target, damage, &object(), false))
            if (auto* r = target.getComponentInParent<DamageReceiver>())
                r->applyDamage(damage, dir, eye, &object(), false, false, nullptr, 0);
        return;
    }
    // A miss goes by on one side, high or low, and on into whatever lies behind.
    Vec3 dir = chest - gun;
    const float along = dir.magnitude();
    if (!(along > 1e-3f)) return;
    dir = dir / along;
    Vec3 side = Vec3::up().cross(dir);
    side = side.sqrMagnitude() > 1e-6f ? side.normalized() : Vec3{1, 0, 0};
    const float sign = Random::value() < 0.5f ? -1.f : 1.f;
    const Vec3 passing =
        chest + side * (sign * Random::range(0.7f, 1.8f)) + Vec3{0, Random::range(-0.9f, 0.7f), 0};
    const Vec3 path = (passing - gun).normalized();
    constexpr float kBeyond = 60;
    Vec3 end = gun + path * (along + kBeyond);
    RaycastHit hit;
    if (Physics::get().raycast(gun, path, hit, along + kBeyond, Physics::kDefaultRaycastLayers,
                               QueryTriggers::Ignore) &&
        !partOf(hit.object(), target)) {
        end = hit.point;
        // The player's effects, looked up again only once the ones kept are gone.
        static Ref<ImpactEffects> effects;
        if (!effects) effects = enemylinks::playerEffects();
        if (ImpactEffects* fx = effects.get()) fx->impactOn(hit.point, hit.normal, Surface::Ground);
    }
    ImpactEffects::tracer(gun, end);
    // The crack of the bullet from the side it passed on, when it passed near.
    const float passDistance = (passing - chest).magnitude();
    if ((end - gun).magnitude() > along - 1 && passDistance < 4)
        PositionalSound::playClipAt(kCrackClip, passing, 0.9f, 1, Random::range(0.9f, 1.1f), 1, 60);
}

}  // namespace fo
