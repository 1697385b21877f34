/*
 * Each frame the weapon takes its aim from the camera, moves a running reload along, lands a swing
 * that has come due and only then looks at the trigger, so a magazine filled this frame can be
 * fired this frame. Shots and swings end in the same ray cast, which finds the damage receiver,
 * scales the damage and plays the impact. Both are paced by the time of the last shot or swing.
 * Parts found at start supply the camera, the look direction and the player's state, and each may
 * be absent.
 */
#include "platform/kit/WeaponState.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameHooks.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Tags.h"
#include "platform/kit/CharacterMotor.h"
#include "platform/kit/DamageReceiver.h"
#include "platform/kit/EnemyLinks.h"
#include "platform/kit/HitZone.h"
#include "platform/kit/ImpactEffects.h"
#include "platform/kit/LookControl.h"
#include "platform/kit/NpcBrain.h"
#include "platform/kit/PositionalSound.h"
#include "platform/kit/ViewCameraRig.h"
#include "platform/kit/WeaponInventory.h"
#include "platform/path/PathFollower.h"
#include "platform/physics/Rigidbody.h"

namespace fo {

FO_DEFINE(WeaponState, FO_FIELD(haveWeapon), FO_FIELD(dropWillDupe), FO_FIELD(addsToTotalWeaps),
          FO_FIELD(unarmed), FO_FIELD(weaponNumber), FO_FIELD(damage), FO_FIELD(range), FO_FIELD(force),
          FO_FIELD(hitMask), FO_FIELD(fireRate), FO_FIELD(semiAuto), FO_FIELD(fireModeSelectable),
          FO_FIELD(shootStartTime), FO_FIELD(shooting), FO_FIELD(bulletsPerClip), FO_FIELD(bulletsLeft),
          FO_FIELD(ammo), FO_FIELD(maxAmmo), FO_FIELD(bulletsToReload), FO_FIELD(reloadTime),
          FO_FIELD(reloadStartTime), FO_FIELD(reloading), FO_FIELD(lastReload), FO_FIELD(autoReload),
          FO_FIELD(meleeSwingDelay), FO_FIELD(meleeActive), FO_FIELD(meleeRange),
          FO_FIELD(backstabMultiplier), FO_FIELD(canZoom), FO_FIELD(zoomFov), FO_FIELD(showAimingCrosshair),
          FO_FIELD(showZoomedCrosshair), FO_FIELD(zoomIsBlock), FO_FIELD(blockDefense),
          FO_FIELD(onlyBlockMelee), FO_FIELD(blockCoverage), FO_FIELD(blockSound), FO_FIELD(hitCancelsBlock),
          FO_FIELD(lookDirection), FO_FIELD(origin), FO_FIELD(fireSound), FO_FIELD(reloadSound),
          FO_FIELD(emptySound), FO_FIELD(meleeSound), FO_FIELD(shotsFired), FO_FIELD(hitsConfirmed),
          FO_FIELD(lastHitObject), FO_FIELD(lastHitPoint), FO_FIELD(input), FO_OP(reload),
          FO_OP(cancelReload), FO_OP(addAmmo))

namespace {
// Shot times are kept as floats; a hair of slack keeps a shot from slipping a frame.
constexpr double kTimeSlack = 1e-4;

double now() {
    return Engine::get().clock().time;
}
}  // namespace

// The searches go up from the weapon, so it has to hang under the inventory and the camera rig.
// rig_ must be set before owner() is called, because owner() reads it.
void WeaponState::findParts() {
    inventory_ = object().getComponentInParent<WeaponInventory>();
    rig_ = object().getComponentInParent<ViewCameraRig>();
    look_ = object().getComponentInParent<LookControl>();
    SceneObject* player = owner();
    motor_ = player ? player->getComponent<CharacterMotor>() : nullptr;
}

SceneObject* WeaponState::owner() const {
    if (const ViewCameraRig* rig = rig_.get(); rig && rig->playerObj) return rig->playerObj.get();
    return Engine::get().findWithTag(tags::kPlayer);
}

void WeaponState::sound(const AudioClip& clip) {
    if (!clip) return;
    if (auto src = getComponent<AudioSource>())
        src->playOneShot(clip);
    else
        PositionalSound::playClipAt(clip, transform().position());
}

void WeaponState::addAmmo(int amount) {
    // A negative amount takes ammunition away, down to zero. The inner max keeps the upper bound
    // from falling below the lower one, which std::clamp does not allow. With 290 in reserve, a
    // maximum of 300 and 30 added, the result is 300.
    ammo = std::clamp(ammo + amount, 0, std::max(maxAmmo, 0));
}

// Repeats the main trigger checks of onUpdate, but leaves out sprinting, switching and the
// semi-automatic press. It also reports false during a shell-by-shell reload, although the trigger
// could interrupt that.
bool WeaponState::readyToFire() const {
    if (unarmed && !isMelee()) return false;
    if (now() + kTimeSlack < shootStartTime + fireRate) return false;
    if (isMelee()) return true;
    return bulletsLeft > 0 && !reloading;
}

void WeaponState::reload() {
    if (reloading || isMelee() || unarmed || bulletsLeft >= bulletsPerClip || ammo <= 0) return;
    const int need = bulletsPerClip - bulletsLeft;
    // The step is used here only to set lastReload; the rounds move in finishReloadStep. With 12
    // of 30 loaded and 10 in reserve, need is 18 and the step is 10, which counts as the last one
    // because it empties the reserve.
    const int step = std::min({std::max(bulletsToReload, 1), need, ammo});
    reloading = true;
    lastReload = step >= need || step >= ammo;
    reloadStartTime = static_cast<float>(now());
    sound(reloadSound);
    if (onReloadStart) onReloadStart(*this);
}

// Listeners hear an end only if a reload was running, so onDisable can call this unconditionally.
void WeaponState::cancelReload() {
    const bool was = reloading;
    reloading = false;
    lastReload = false;
    if (was && onReloadEnd) onReloadEnd(*this);
}

void WeaponState::finishReloadStep() {
    // Worked out again because the reserve may have changed since the reload began. The max with 0
    // below keeps an overfull magazine from handing rounds back to the reserve.
    const int step = std::min({std::max(bulletsToReload, 1), bulletsPerClip - bulletsLeft, ammo});
    bulletsLeft += std::max(step, 0);
    ammo -= std::max(step, 0);
    // Must be cleared before the reload() below, which refuses to start while it is set. A
    // magazine of 8 with 5 loaded, filled one at a time, takes three steps, each with its own
    // start and end callback.
    reloading = false;
    lastReload = false;
    if (onReloadEnd) onReloadEnd(*this);
    // Weapons loaded a shell at a time go on until full.
    if (bulletsToReload < bulletsPerClip) reload();
}

void WeaponState::onStart() {
    if (!input) input = findShooterInput(*this);
    findParts();
    if (bulletsToReload <= 0) bulletsToReload = bulletsPerClip;
    bulletsLeft = std::clamp(bulletsLeft, 0, std::max(bulletsPerClip, 0));
}

// shootStartTime is left alone, so putting a weapon away and taking it out again does not shorten
// the wait between shots.
void WeaponState::onEnable() {
    shooting = false;
    meleeActive = false;
    swingDue_ = -1;
    firePressedBefore_ = true;  // a fire held through the switch does not count as a new press
}

void WeaponState::onDisable() {
    cancelReload();
    shooting = false;
    meleeActive = false;
    swingDue_ = -1;
}

void WeaponState::aim() {
    const ViewCameraRig* rig = rig_.get();
    const Transform& cam = rig ? rig->transform() : transform();
    const LookControl* look = look_.get();
    lookDirection = look ? look->aimRotation() * Vec3::forward() : cam.forward();
    origin = cam.position();
    // In third person the ray starts level with the player, not behind it.
    if (rig && rig->thirdPerson)
        origin += cam.forward() * std::max(rig->currentDistance + rig->zoomDistance, 0.f);
}

void WeaponState::onUpdate() {
    aim();
    const ShooterInput& in = inputOf(input, *this);
    const double t = now();
    const WeaponInventory* inv = inventory();
    const CharacterMotor* motor = motor_.get();
    // Blocking holds back only the trigger: a running reload and a swing already due still go on.
    const bool blocked = (inv && inv->switching) || (motor && (motor->hideWeapon || motor->sprinting));

    if (in.fireModePress && fireModeSelectable && !isMelee() && !unarmed) semiAuto = !semiAuto;

    if (reloading) {
        if (t + kTimeSlack >= reloadStartTime + reloadTime) finishReloadStep();
    } else if (in.reloadPress) {
        reload();
    }

    if (swingDue_ >= 0 && t + kTimeSlack >= swingDue_) landSwing();
    // The swing lasts until its hit has landed and the fire interval is over. With a delay of 0.3
    // and a fireRate of 0.5, the hit lands at 0.3 s and the flag drops at 0.5 s.
    if (meleeActive && swingDue_ < 0 && t + kTimeSlack >= shootStartTime + fireRate) meleeActive = false;

    const bool pressed = in.fireHold && !firePressedBefore_;
    // Stored before the early returns, so a fire held through a sprint is not taken for a new
    // press afterwards.
    firePressedBefore_ = in.fireHold;
    const bool swingPress = in.meleePress && isMelee();
    shooting = (in.fireHold || swingPress) && !blocked && !(unarmed && !isMelee());
    if (!shooting) return;
    if (semiAuto && !pressed && !swingPress) return;
    // Checked before the reload is interrupted, so a shell-by-shell reload is cut short only when
    // a shot follows in the same frame.
    if (t + kTimeSlack < shootStartTime + fireRate) return;
    if (isMelee()) return swing();
    if (reloading) {
        // A shell-by-shell reload gives way to the trigger once something is loaded.
        if (bulletsToReload < bulletsPerClip && bulletsLeft > 0)
            cancelReload();
        else
            return;
    }
    if (bulletsLeft <= 0) {
        if (autoReload && ammo > 0) {
            reload();
        } else if (pressed) {
            // Tied to a fresh press, so holding fire on an empty weapon does not click every
            // frame.
            sound(emptySound);
        }
        return;
    }
    fireShot();
}

void WeaponState::fireShot() {
    shootStartTime = static_cast<float>(now());
    --bulletsLeft;
    ++shotsFired;
    sound(fireSound);
    hitAlong(range, damage, false);
    if (bulletsLeft <= 0 && autoReload) reload();
}

// Only schedules the hit. onUpdate lands it in a later frame, along the aim of that moment.
void WeaponState::swing() {
    shootStartTime = static_cast<float>(now());
    meleeActive = true;
    swingDue_ = now() + meleeSwingDelay;
    ++shotsFired;
    sound(meleeSound);
}

void WeaponState::landSwing() {
    swingDue_ = -1;
    hitAlong(meleeRange, damage, true);
}

// Where a shot seems to leave the barrel: a little right of and below the line of sight.
Vec3 WeaponState::muzzle() const {
    const Vec3 f = lookDirection.normalized();
    Vec3 right = Vec3::up().cross(f);
    right = right.sqrMagnitude() > 1e-8f ? right.normalized() : Vec3::right();
    // Looking along +z, right is +x and the last cross product is +y, so the muzzle sits at origin
    // + (0.18, -0.12, 0.8).
    return origin + f * 0.8f + right * 0.18f - f.cross(right) * 0.12f;
}

void WeaponState::hitAlong(float distance, float dmg, bool melee) {
    RaycastHit hit;
    if (lookDirection.sqrMagnitude() < 1e-12f) return;
    if (!Physics::get().raycast(origin, lookDirection, hit, distance, hitMask, QueryTriggers::Ignore)) {
        if (!melee)
            ImpactEffects::tracer(muzzle(), origin + lookDirection.normalized() * std::min(distance, 80.f));
        return;
    }
    SceneObject* target = hit.object();
    lastHitObject = target;
    lastHitPoint = hit.point;
    Rigidbody* body = hit.rigidbody();
    HitZone* zone = HitZone::of(*target);
    DamageReceiver* receiver =
        zone && zone->receiver ? zone->receiver.get() : target->getComponentInParent<DamageReceiver>();
    // The factors multiply: 25 damage on a zone of 2, struck from behind with a backstab factor of
    // 3, gives 150.
    if (zone) dmg *= zone->damageMultiplier;
    if (melee) {
        const NpcBrain* brain =
            zone && zone->brain ? zone->brain.get() : target->getComponentInParent<NpcBrain>();
        if (brain && brain->playerIsBehind) dmg *= backstabMultiplier;
    }
    if (WeaponInventory* inv = inventory())
        if (auto fx = inv->getComponent<ImpactEffects>()) {
            fx->impactOn(hit.point, hit.normal, ImpactEffects::surfaceOf(*target));
            if (!melee) ImpactEffects::tracer(muzzle(), hit.point);
        }
    // A shot into an enemy vehicle stops it and makes its crew jump off a second later.
    if (Component* vehicle = GameHooks::vehicleOf ? GameHooks::vehicleOf(*target) : nullptr) {
        if (auto* driver = vehicle->getComponent<PathFollower>()) driver->stop();
        vehicle->invoke("LoadingDelayFunction", 1);
    }
    // A living receiver is handed the body and force along with the damage. The direct push below
    // is for bodies without a receiver or with a dead one.
    if (receiver && !receiver->dead) {
        SceneObject* player = owner();
        receiver->applyDamage(dmg, lookDirection, origin, player, true, false, body, force);
        ++hitsConfirmed;
        // The hit marker: every component of the player with the operation hears it.
        if (player) player->sendMessage("UpdateHitTime");
    } else if (body) {
        body->addForce(lookDirection.normalized() * force, ForceMode::Impulse);
    }
}

}  // namespace fo
