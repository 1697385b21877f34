#include <algorithm>
#include <cmath>

#include "app/Autopilot.h"
#include "app/AutopilotParts.h"
#include "platform/core/Random.h"
#include "platform/kit/DamageReceiver.h"
#include "platform/kit/LookControl.h"
#include "platform/kit/NpcBrain.h"
#include "platform/kit/ViewCameraRig.h"
#include "platform/kit/WeaponInventory.h"
#include "platform/kit/WeaponState.h"
#include "platform/physics/Physics.h"
#include "player/FPSPlayer.h"

// The autopilot playing as a person would: what it knows of the enemies, its reaction, its hand
// on the look and its aim.
namespace fo {

using namespace autopilot;

namespace {

constexpr float kHalfViewYaw = 45, kHalfViewPitch = 30;  // the window's view, a little inside its edges
constexpr float kHearingReach = 120;                     // metres a shot is heard from
constexpr float kSpring = 16, kDamping = 0.55f;          // the hand: how hard it pulls, how it settles
constexpr double kStrayTime = 0.6;                       // seconds one aim error lasts
constexpr float kSweep = 50, kSweepPeriod = 3.5f;        // looking about: degrees either way, seconds

}  // namespace

Autopilot::Memory& Autopilot::memoryOf(const Enemy& e) {
    for (Memory& m : memory_)
        if (m.receiver == e.receiver) return m;
    std::erase_if(memory_, [](const Memory& m) { return !m.receiver || m.receiver->dead; });
    memory_.push_back(Memory{e.receiver});
    return memory_.back();
}

bool Autopilot::onScreen(const Vec3& eye, const Vec3& point) const {
    const LookControl& look = *look_;
    const Vec3 d = point - eye;
    const float flat = std::sqrt(d.x * d.x + d.z * d.z);
    const float yaw = std::atan2(d.x, d.z) * kRad2Deg, pitch = std::atan2(-d.y, flat) * kRad2Deg;
    return std::fabs(signedAngle(yaw - (look.yaw + look.aimYaw))) <= kHalfViewYaw &&
           std::fabs(pitch - (look.pitch + look.aimPitch)) <= kHalfViewPitch;
}

void Autopilot::chooseKnownTarget(const Vec3& eye) {
    const double now = Engine::get().clock().time;
    const int n = static_cast<int>(enemies_.size());
    for (Enemy& e : enemies_)
        if (usable(e)) e.aim = aimPoint(e);
    // Sight: the target and two others in turn, each on screen and not behind a wall.
    auto look = [&](int i) {
        Enemy& e = enemies_[i];
        if (!usable(e)) return;
        e.visible = onScreen(eye, e.aim) && lineOfSight(eye, e.aim, *e.root);
        Memory& m = memoryOf(e);
        if (e.visible) {
            m.knownAt = now;
            if (m.inViewSince < 0) m.inViewSince = now;
        } else {
            m.inViewSince = -1;
        }
    };
    if (current_ >= 0 && current_ < n) look(current_);
    for (int k = 0; k < 2 && n > 0; ++k)
        if (const int i = static_cast<int>(nextCheck_++ % n); i != current_) look(i);
    // Hearing: a shot within earshot makes its shooter known.
    for (Enemy& e : enemies_) {
        if (!usable(e)) continue;
        const NpcBrain* b = e.root->getComponent<NpcBrain>();
        if (b && now - b->lastShotTime < hearingTime && (e.aim - eye).magnitude() < kHearingReach)
            memoryOf(e).knownAt = std::max(memoryOf(e).knownAt, b->lastShotTime);
    }
    // The nearest enemy in view, else the nearest known; knowing none, the nearest, to walk toward.
    int best = -1;
    float bestD = 0;
    int bestRank = -1;  // 2 in view, 1 known, 0 unknown
    for (int i = 0; i < n; ++i) {
        const Enemy& e = enemies_[i];
        if (!usable(e)) continue;
        const int rank = e.visible ? 2 : now - memoryOf(e).knownAt < memoryTime ? 1 : 0;
        const float d = (e.aim - eye).sqrMagnitude();
        if (rank > bestRank || (rank == bestRank && d < bestD)) {
            best = i;
            bestD = d;
            bestRank = rank;
        }
    }
    // A target in view is kept until another in view is clearly nearer.
    if (current_ >= 0 && current_ < n && usable(enemies_[current_]) && enemies_[current_].visible &&
        best != current_ && bestRank == 2 && bestD > (enemies_[current_].aim - eye).sqrMagnitude() * 0.5f)
        best = current_;
    current_ = best;
    target = best >= 0 ? enemies_[best].root.get() : nullptr;
    targetVisible = best >= 0 && enemies_[best].visible;
    targetKnown = best >= 0 && bestRank >= 1;
}

// In view: only once its reaction time has passed. Known but out of view: at once (it turns to
// where it knows the enemy is).
bool Autopilot::reacted(const Enemy& e) {
    if (!e.visible) return true;
    const Memory& m = memoryOf(e);
    return m.inViewSince >= 0 && Engine::get().clock().time - m.inViewSince >= reactionTime;
}

// Knowing no enemy, it looks to either side of the way it walks, level.
Vec3 Autopilot::lookAbout(FPSPlayer& player, const Vec3& eye) const {
    Vec3 ahead{0, 0, 1};
    if (current_ >= 0) {
        ahead = enemies_[current_].root->transform().position() - player.transform().position();
        ahead.y = 0;
        ahead = ahead.sqrMagnitude() > 1e-6f ? ahead.normalized() : Vec3{0, 0, 1};
    }
    const float t = static_cast<float>(Engine::get().clock().time);
    const float yaw = std::atan2(ahead.x, ahead.z) * kRad2Deg + kSweep * std::sin(t * 2 * kPi / kSweepPeriod);
    return eye + Vec3{std::sin(yaw * kDeg2Rad), 0, std::cos(yaw * kDeg2Rad)} * 10;
}

// A spring on each axis that pulls the view toward where it wants it and settles a little past it,
// its speed held to the turn rate.
Autopilot::View Autopilot::handTurn(float wantYaw, float wantPitch, float viewYaw, float viewPitch,
                                    Controls& c) const {
    const float dt = Engine::get().clock().deltaTime;
    const float limit = std::fabs(turnRate);
    auto step = [&](float error, float& speed) {
        if (!(dt > 0)) return 0.f;
        const float pull = kSpring * kSpring * error - 2 * kDamping * kSpring * speed;
        speed = std::clamp(speed + pull * dt, -limit, limit);
        return speed * dt;
    };
    const float turnYaw = step(signedAngle(wantYaw - viewYaw), yawSpeed_);
    const float turnPitch = step(wantPitch - viewPitch, pitchSpeed_);
    const float sens = std::max(std::fabs(look_->sensitivity), 1e-3f);
    c.lookX = turnYaw / sens;
    c.lookY = -turnPitch / sens;
    return View{viewYaw + turnYaw, viewPitch + turnPitch};
}

// The aim point with the hand's error: a new one now and then and for each new target, across the
// line of sight, larger the farther the enemy.
Vec3 Autopilot::strayedAim(const Enemy& e, const Vec3& eye) {
    const double now = Engine::get().clock().time;
    const Vec3 d = e.aim - eye;
    const float dist = d.magnitude();
    if (now >= nextStray_ || strayFor_.get() != e.root.get()) {
        nextStray_ = now + kStrayTime;
        strayFor_ = e.root;
        const Vec2 r = Random::insideUnitCircle();
        const float size = aimErrorBase + aimErrorPerMetre * dist;
        aimStray_ = Vec3{r.x * size, r.y * size, 0};
    }
    Vec3 across = dist > 1e-4f ? Vec3::up().cross(d / dist) : Vec3{1, 0, 0};
    across = across.sqrMagnitude() > 1e-6f ? across.normalized() : Vec3{1, 0, 0};
    return e.aim + across * aimStray_.x + Vec3{0, aimStray_.y, 0};
}

// It pulls the trigger when the crosshair is where it means to shoot, whatever the shot then meets.
void Autopilot::humanFire(const Enemy& enemy, const WeaponState* weapon, const Vec3& eye, View view,
                          Controls& c) {
    const Vec3 aim = strayedAim(enemy, eye), d = aim - eye;
    const float flat = std::sqrt(d.x * d.x + d.z * d.z);
    const float wantYaw = std::atan2(d.x, d.z) * kRad2Deg, wantPitch = std::atan2(-d.y, flat) * kRad2Deg;
    const float cone =
        std::max(0.5f, std::min(fireCone, std::atan2(0.3f, std::max(flat, 1.f)) * kRad2Deg * 2));
    onTarget = enemy.visible && weapon && !weapon->unarmed && d.magnitude() <= weapon->range &&
               std::fabs(signedAngle(wantYaw - view.yaw)) <= cone &&
               std::fabs(wantPitch - view.pitch) <= cone;
    c.fire = onTarget && !(weapon && weapon->semiAuto && sent_.fire);
}

}  // namespace fo
