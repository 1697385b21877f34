#include <algorithm>

#include "app/Autopilot.h"
#include "app/AutopilotParts.h"
#include "platform/kit/ItemPickup.h"
#include "platform/kit/LookControl.h"
#include "platform/kit/WeaponInventory.h"
#include "platform/kit/WeaponState.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/ui/Button.h"
#include "player/FPSPlayer.h"
#include "state/Keys.h"
#include "state/Tags.h"

// The autopilot's aim, walk and weapon handling toward the target or a pickup it needs.
namespace fo {

using namespace autopilot;

void Autopilot::steer(FPSPlayer& player, const Vec3& eye) {
    WeaponInventory* inventory = inventory_.get();
    WeaponState* weapon = inventory ? inventory->current() : nullptr;
    Controls c;
    onTarget = false;
    const Enemy* enemy = current_ >= 0 ? &enemies_[current_] : nullptr;
    const Errand job = chooseErrand(player, weapon, eye);
    fetching = job.object != nullptr;
    errand = const_cast<SceneObject*>(job.object);
    if (!enemy && !job.object) {
        stuck = false;
        pointedFrames_ = 0;
        handleWeapon(weapon, false);
        drive(c);
        return;
    }
    const bool seen = enemy && enemy->visible;
    const float dist = enemy ? (enemy->aim - eye).magnitude() : 0;
    // Close in sight with a round to fire, it fights; with none, the errand comes first.
    const bool armed = weapon && (weapon->isMelee() || weapon->bulletsLeft > 0 || weapon->ammo > 0);
    const bool fighting = seen && dist <= engageRange && armed;
    // An errand first unless an enemy stands close in sight; near what it uses, it uses it.
    if (job.object && !fighting && job.body && useErrand(player, job, eye, c)) {
        handleWeapon(weapon, false);
        drive(c);
        return;
    }
    pointedFrames_ = 0;
    // The view goes to the enemy (its aim point as chosen this frame), else ahead to the errand;
    // playing as a person, to an enemy only once it knows of it and has reacted.
    const bool facing = enemy && (!human || (targetKnown && reacted(*enemy)));
    const View view = facing  ? turnToward(human ? strayedAim(*enemy, eye) : enemy->aim, eye, true, c)
                      : human ? turnToward(lookAbout(player, eye), eye, false, c)
                              : turnToward(job.object->transform().position(), eye, false, c);
    if (facing) (human ? humanFire(*enemy, weapon, eye, view, c) : aimFire(*enemy, weapon, eye, view, c));
    if (seen) throwGrenadeAt(*enemy, eye, view);
    handleWeapon(weapon, seen);

    // Walk: on the errand unless an enemy stands close in sight; else toward an enemy that is far
    // or hidden, and back from one that is very near.
    if (job.object && !fighting) {
        Vec3 d = job.object->transform().position() - player.transform().position();
        d.y = 0;
        walkTo(player, *job.object, !job.stayInside || d.magnitude() > kInZone ? 1.f : 0.f, seen, c);
    } else {
        Vec3 d = enemy->aim - eye;
        d.y = 0;
        const float speed = !fighting ? 1.f : d.magnitude() < kBackOffRange ? -1.f : 0.f;
        walkTo(player, *enemy->root, speed, seen, c);
    }
    drive(c);
}

Autopilot::View Autopilot::turnToward(const Vec3& aim, const Vec3& eye, bool pitch, Controls& c) const {
    const LookControl& look = *look_;
    const Vec3 d = aim - eye;
    const float flat = std::sqrt(d.x * d.x + d.z * d.z);
    const float wantYaw = std::atan2(d.x, d.z) * kRad2Deg;
    const float wantPitch = pitch ? std::atan2(-d.y, flat) * kRad2Deg : 0;  // positive looks down
    const float viewYaw = look.yaw + look.aimYaw, viewPitch = look.pitch + look.aimPitch;
    if (human) return handTurn(wantYaw, wantPitch, viewYaw, viewPitch, c);
    // A share of the error each frame, no faster than maxTurn.
    const float gain = std::clamp(aimGain, 0.f, 1.f), limit = std::fabs(maxTurn);
    const float turnYaw = std::clamp(signedAngle(wantYaw - viewYaw) * gain, -limit, limit);
    const float turnPitch = std::clamp((wantPitch - viewPitch) * gain, -limit, limit);
    const float sens = std::max(std::fabs(look.sensitivity), 1e-3f);
    c.lookX = turnYaw / sens;
    c.lookY = -turnPitch / sens;  // looking up lowers the pitch
    return View{viewYaw + turnYaw, viewPitch + turnPitch};
}

void Autopilot::aimFire(const Enemy& enemy, const WeaponState* weapon, const Vec3& eye, View view,
                        Controls& c) {
    // Fire when next frame's shot, along the view after this turn, meets the enemy's body.
    const Vec3 d = enemy.aim - eye;
    const float flat = std::sqrt(d.x * d.x + d.z * d.z);
    const float wantYaw = std::atan2(d.x, d.z) * kRad2Deg;
    const float wantPitch = std::atan2(-d.y, flat) * kRad2Deg;
    const bool inCone = std::fabs(signedAngle(wantYaw - view.yaw)) <= fireCone &&
                        std::fabs(wantPitch - view.pitch) <= fireCone;
    if (enemy.visible && inCone && weapon && !weapon->unarmed && d.magnitude() <= weapon->range) {
        const Vec3 dir = Quat::euler({view.pitch, view.yaw, 0}) * Vec3::forward();
        RaycastHit hit;
        if (Physics::get().raycast(eye, dir, hit, weapon->range, weapon->hitMask, QueryTriggers::Ignore))
            onTarget = within(hit.object(), *enemy.root);
    }
    // A trigger that fires once per press is let go every other frame.
    c.fire = onTarget && !(weapon && weapon->semiAuto && sent_.fire);
}

void Autopilot::throwGrenadeAt(const Enemy& enemy, const Vec3& eye, View view) {
    const double now = realNow();
    if (now < nextGrenade_) return;
    // The mission shows the grenade button only where it asks for grenades, while some are left.
    SceneObject* holder = missionRef("Grenadeimage");
    Button* button = holder ? holder->getComponent<Button>() : nullptr;
    if (!button || !button->isActiveAndEnabled() || !button->interactable) return;
    Vec3 d = enemy.root->transform().position() - eye;
    const float drop = -d.y;  // from the eye down to the enemy's feet
    d.y = 0;
    const float flat = d.magnitude();
    const float yawOff = signedAngle(std::atan2(d.x, d.z) * kRad2Deg - view.yaw);
    if (flat < kThrowNearest || std::fabs(yawOff) > fireCone) return;
    // Where a grenade thrown along this view comes down, as the thrower lobs it.
    const float up = -std::sin(view.pitch * kDeg2Rad), along = std::cos(view.pitch * kDeg2Rad);
    const float vy = kThrowSpeed * up + kThrowLift, vx = kThrowSpeed * along;
    const float fall = drop - kThrowStartDrop + kThrowStartAhead * up;  // the start above the feet
    const float t = (vy + std::sqrt(std::max(vy * vy + 2 * kGravity * fall, 0.f))) / kGravity;
    if (std::fabs(kThrowStartAhead * along + vx * t - flat) > kThrowMiss) return;
    nextGrenade_ = now + kGrenadeRepeat;
    if (pressOnScreen(*button)) ++grenades;
}

void Autopilot::walkTo(FPSPlayer& player, const SceneObject& goal, float speed, bool seen, Controls& c) {
    Vec3 g = goal.transform().position() - player.transform().position();
    g.y = 0;
    const float goalFlat = g.magnitude();
    const float goalYaw = std::atan2(g.x, g.z) * kRad2Deg;
    const float walkYaw =
        signedAngle(goalYaw + (speed > 0 ? detour(player, goal, goalYaw, goalFlat) : 0) - look_->yaw);
    if (speed <= 0) {
        detourUntil_ = nextProgressCheck_ = 0;
        stuck = false;
    }
    c.moveX = std::sin(walkYaw * kDeg2Rad) * speed;
    c.moveY = std::cos(walkYaw * kDeg2Rad) * speed;
    c.sprint = speed > 0 && !seen && !stuck && goalFlat > sprintRange && std::fabs(walkYaw) < 30;
}

bool Autopilot::pathBlocked(const Vec3& from, float yaw, float length, const SceneObject& root) const {
    const Vec3 dir{std::sin(yaw * kDeg2Rad), 0, std::cos(yaw * kDeg2Rad)};
    RaycastHit hit;
    Physics& physics = Physics::get();
    // Walls, and the volumes that kill whoever walks in (pits, deep water).
    if (!physics.raycast(from, dir, hit, length, Physics::kDefaultRaycastLayers, QueryTriggers::Collide))
        return false;
    if (hit.collider->isTrigger) {
        if (hit.object()->compareTag(tags::kDeath)) return true;
        if (!physics.raycast(from, dir, hit, length, Physics::kDefaultRaycastLayers, QueryTriggers::Ignore))
            return false;
    }
    return !within(hit.object(), root);
}

float Autopilot::detour(FPSPlayer& player, const SceneObject& goal, float wantYaw, float flat) {
    const double now = Engine::get().clock().time;
    const Vec3 feet = player.transform().position();
    const Vec3 knee = feet + Vec3{0, kKneeHeight, 0};
    const bool blocked = pathBlocked(knee, wantYaw, std::min(flat, kLookAhead), goal);
    // Walking but getting nowhere: whatever is in the way, go round it the other way.
    if (now >= nextProgressCheck_) {
        if (nextProgressCheck_ > 0 && (feet - lastSpot_).magnitude() < kMinProgress) {
            detourSide_ = -detourSide_;
            detourUntil_ = now + kDetourTime;
        }
        lastSpot_ = feet;
        nextProgressCheck_ = now + kProgressInterval;
    }
    if (blocked && now >= detourUntil_) {
        // Round the side that looks open, else the way last taken. Blocked again soon after a
        // detour, it is the same obstacle: it keeps going round the same way.
        if (now > detourUntil_ + kDetourMemory) {
            const bool leftOpen = !pathBlocked(knee, wantYaw - kProbeAngle, kLookAhead, goal);
            const bool rightOpen = !pathBlocked(knee, wantYaw + kProbeAngle, kLookAhead, goal);
            if (leftOpen != rightOpen) detourSide_ = rightOpen ? 1.f : -1.f;
        }
        detourUntil_ = now + kDetourTime;
    } else if (blocked) {
        detourUntil_ = std::max(detourUntil_, now + kDetourClear);
    } else if (detourUntil_ > now) {
        // The way is open again: a few more steps to clear the corner.
        detourUntil_ = std::min(detourUntil_, now + kDetourClear);
    }
    stuck = now < detourUntil_;
    return stuck ? detourSide_ * kDetourAngle : 0;
}

void Autopilot::handleWeapon(WeaponState* w, bool engaged) {
    if (!w) return;
    const double now = realNow();
    if (w->unarmed || (w->bulletsLeft <= 0 && w->ammo <= 0 && !w->reloading)) {
        // Nothing to shoot with: the next weapon.
        if (now >= nextSwitch_) {
            nextSwitch_ = now + 1;
            tap("Select Next Weapon");
        }
        return;
    }
    if (w->reloading || w->isMelee() || w->ammo <= 0 || now < nextReload_) return;
    // An empty magazine at once; a half-empty one while nothing is in sight.
    if (w->bulletsLeft <= 0 || (!engaged && w->bulletsLeft * 2 < w->bulletsPerClip)) {
        nextReload_ = now + 0.5;
        tap("Reload");
        ++reloads;
    }
}

void Autopilot::heal(FPSPlayer& player) {
    if (player.hitPoints >= healBelow || player.hitPoints >= player.maximumHitPoints) return;
    const double now = realNow();
    if (now < nextHeal_) return;
    nextHeal_ = now + 1;
    const int stock = keys::FirstAidKit.get();
    if (stock <= 0) return;
    SceneObject* holder = missionRef("HealthBtn");
    Button* button = holder ? holder->getComponentInChildren<Button>() : nullptr;
    if (!button || !button->isActiveAndEnabled() || !button->interactable) return;
    if (pressOnScreen(*button) && keys::FirstAidKit.get() < stock) ++kitsUsed;
}

void Autopilot::sendDog() {
    const double now = realNow();
    if (now < nextDog_) return;
    SceneObject* control = missionRef("AgressiveDog");
    Button* button = control ? control->getComponent<Button>() : nullptr;
    if (!button || !button->isActiveAndEnabled() || !button->interactable) return;
    nextDog_ = now + 2;
    if (pressOnScreen(*button)) ++dogSends;
}

}  // namespace fo
