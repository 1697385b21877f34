/*
 * Keeps the soldier's health, hunger and thirst, shows them, and runs death and the revival
 * countdown. Damage goes through ApplyDamage, which lets tryBlock reduce it first, then updates
 * the readouts and calls Do_fail once health drops below 1. Healing goes through HealPlayer, which
 * turns a negative amount back into damage unless it comes from hunger or thirst. updateVitals
 * drives the timed changes and has to run regularly. Below 1 hit point, damage, healing, hunger
 * and thirst are ignored, so a revival must set the health directly and then call ShowHealthNow.
 */
#include <algorithm>
#include <cmath>

#include "platform/audio/AudioListener.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/kit/CharacterMotor.h"
#include "platform/kit/ItemPickup.h"
#include "platform/kit/PositionalSound.h"
#include "platform/kit/ScreenFade.h"
#include "platform/kit/ViewCameraRig.h"
#include "platform/kit/WeaponInventory.h"
#include "platform/kit/WeaponState.h"
#include "platform/render/Render.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"
#include "player/FPSPlayer.h"
#include "player/FPSPlayerShared.h"
#include "player/MissionLink.h"
#include "state/Keys.h"
#include "state/Tags.h"

namespace fo {

using namespace fpsplayer;

// ---- Vitals ----

void FPSPlayer::refreshHealthDisplay() {
    healthtemp = healthPercent();
    float shown = std::nearbyint(healthtemp);
    showValue(healthUiObj, shown);
    showValue(healthUiObjShadow, shown);
    // The colour follows the raw hit points and not the percentage shown: 25 is red, 26 to 40
    // yellow, and above that null restores the readout's own colour.
    const Color* c = hitPoints <= 25 ? &kRed : hitPoints <= 40 ? &kYellow : nullptr;
    colorLabel(healthUiObj, c);
}

// Health set from outside (a revival): the readouts and the bar show it at once.
void FPSPlayer::ShowHealthNow() {
    refreshHealthDisplay();
    if (auto* bar = HealthIMG ? HealthIMG->getComponent<Image>() : nullptr)
        bar->setFillAmount(TotalPts > 0 ? hitPoints / TotalPts : 1.f);
}

void FPSPlayer::painFlash(const Color& c, float length) {
    SceneObject& pain = require(painFadeObj, "painFadeObj");
    pain.setActive(true);
    if (auto* fade = pain.getComponent<ScreenFade>()) fade->flash(c, length);
}

// Reduces damage in place and returns true if the guard caught the blow. The weapon must be one
// that blocks, held zoomed, and its own last attack must be over.
bool FPSPlayer::tryBlock(float& damage, const SceneObject& attacker, bool isMeleeAttack) {
    WeaponState* w = currentWeapon();
    if (!w || !w->zoomIsBlock || w->blockDefense <= 0 || !zoomed) return false;
    if (w->onlyBlockMelee && !isMeleeAttack) return false;
    if (!(now() > w->shootStartTime + w->fireRate)) return false;

    Vec3 d = attacker.transform().position() - transform().position();
    float len = d.magnitude();
    d = len > 1e-5f ? d / len : Vec3{};
    // Despite its name this is the cosine of the angle to the attacker: 1 straight ahead, 0 at the
    // side, negative behind. A blockCoverage of 0.5 therefore guards just under 60 degrees to
    // either side.
    blockAngle = d.dot(transform().forward());
    if (!(w->blockCoverage < blockAngle)) return false;

    playOnce(otherfx, w->blockSound, 1);
    if (blockParticles) {
        // The holder goes where the guard meets the blow and each particle system under it bursts.
        Vec3 at;
        Transform* cam = mainCamTransform.get();
        bool third = CameraRigComponent && CameraRigComponent->thirdPerson;
        if (third || !cam) {
            Vec3 fwd = cam ? cam->forward() : transform().forward();
            at = transform().position() + fwd * blockParticlesPos + transform().up() * 0.5f;
        } else {
            float extra = CameraRigComponent
                              ? CameraRigComponent->zoomDistance + CameraRigComponent->currentDistance
                              : 0;
            at = cam->position() + cam->forward() * (blockParticlesPos + extra);
        }
        blockParticles->transform().setPosition(at);
        for (Transform* child : blockParticles->transform().children()) child->object().sendMessage("Emit");
    }
    blockState = true;
    // A blockDefense of 0.75 lets a quarter through, so a blow of 40 becomes 10.
    damage *= 1 - w->blockDefense;
    return true;
}

void FPSPlayer::ApplyDamage(float damage, SceneObject* attacker, bool isMeleeAttack) {
    if (hitPoints < 1) {
        if (!showHpUnderZero) hitPoints = 0;
        return;
    }
    // This has to come first, since it lowers the damage that the steps below subtract and choose
    // a pain sound by. Damage without an attacker, such as a negative heal, cannot be blocked.
    if (attacker) tryBlock(damage, *attacker, isMeleeAttack);

    timeLastDamaged = now();
    lastAttackedAt = Engine::get().clock().time;
    lastHitHadAttacker = attacker != nullptr;
    if (attacker) lastAttackerPos = attacker->transform().position();
    // An invulnerable soldier loses nothing, but the hit still sets the attack times and goes
    // through the same flash and sound steps.
    if (!invulnerable) hitPoints -= damage;
    refreshHealthDisplay();

    if (!blockState) {
        painFadeColor = PainColor;
        painFadeColor.a += Random::range(0.f, 0.1f);
        painFlash(painFadeColor, 0.75f);
    }
    if (auto* bar = require(HealthIMG, "HealthIMG").getComponent<Image>())
        bar->setFillAmount(hitPoints / TotalPts);

    playPainSound(damage);

    WeaponState* w = currentWeapon();
    if (w && w->zoomIsBlock) {
        // Where a hit does not cancel the block, blockState is cleared only now, because the flash
        // and the pain sound above both read it.
        if (w->hitCancelsBlock)
            zoomed = false;
        else
            blockState = false;
    }
    if (hitPoints < 1) Do_fail();
}

void FPSPlayer::playPainSound(float damage) {
    float t = now();
    if (MotorComponent && MotorComponent->holdingBreath) {
        // gotHitTimer is shared by both kinds of pain sound and leaves 0.5 to 0.75 seconds between
        // them, so rapid hits do not pile up.
        if (t > gotHitTimer && painDrown) {
            playOnce(otherfx, painDrown, 1);
            gotHitTimer = t + Random::range(0.5f, 0.75f);
        }
        return;
    }
    if (blockState || !(t > gotHitTimer) || !painBig || !painLittle) return;
    // Health has already been reduced here, so a hit of 20 that takes the soldier from 55 to 35
    // gets the big sound although the blow itself was small.
    const AudioClip& clip = damage > 30 || hitPoints < 40 ? painBig : painLittle;
    playOnce(otherfx, clip, Random::range(0.f, 0.5f));
    gotHitTimer = t + Random::range(0.5f, 0.75f);
}

void FPSPlayer::HealPlayer(float healAmt, bool isHungryThirsty) {
    if (hitPoints < 1) return;
    // The cap is tested first: 30 points healed by 90 with a maximum of 100 ends at 100, not 120.
    if (hitPoints + healAmt > maximumHitPoints) {
        hitPoints = maximumHitPoints;
    } else if (healAmt < 0 && !isHungryThirsty) {
        ApplyDamage(-healAmt, nullptr, false);
        return;
    } else {
        hitPoints += healAmt;
    }
    // The bar follows a heal at once too, not only the next hit.
    ShowHealthNow();
}

void FPSPlayer::AddHealthToPlayer() {
    SceneObject* button = MissionLink::objectField("HealthBtn");
    // Without a kit the press only greys out the button. At full health the kit is kept and a
    // different sound plays.
    if (keys::FirstAidKit.get() <= 0) {
        if (auto* s = button ? button->getComponent<Selectable>() : nullptr) s->interactable = false;
        return;
    }
    AudioClip sound;
    if (hitPoints < maximumHitPoints) {
        keys::FirstAidKit.add(-1);
        MissionLink::call("PlayHealthSprite");
        HealPlayer(90, false);
        sound = MissionLink::clipField("PickupHealth");
    } else {
        sound = MissionLink::clipField("Pickupbeep");
    }
    PositionalSound::playClipAt(sound, transform().position(), 0.9f, 1, 1, 1, 500);
}

void FPSPlayer::UpdateHunger(float hungerAmt) {
    if (hitPoints < 1) return;
    // Hunger counts upwards, so a negative amount is a meal. The result stays between 0 and the
    // maximum, and the colours run the other way from health: yellow above 65, red above 85.
    hungerPoints = std::max(std::min(hungerPoints + hungerAmt, maxHungerPoints), 0.f);
    float shown = std::nearbyint(hungerPoints);
    showValue(hungerUiObj, shown);
    showValue(hungerUiObjShadow, shown);
    colorLabel(hungerUiObj, hungerPoints <= 65 ? nullptr : hungerPoints <= 85 ? &kYellow : &kRed);
    lastHungerTime = now();
}

void FPSPlayer::UpdateThirst(float thirstAmt) {
    if (hitPoints < 1) return;
    thirstPoints = std::max(std::min(thirstPoints + thirstAmt, maxThirstPoints), 0.f);
    float shown = std::nearbyint(thirstPoints);
    showValue(thirstUiObj, shown);
    showValue(thirstUiObjShadow, shown);
    colorLabel(thirstUiObj, thirstPoints <= 65 ? nullptr : thirstPoints <= 85 ? &kYellow : &kRed);
    lastThirstTime = now();
}

void FPSPlayer::updateVitals() {
    float t = now();
    // A hit or a starvation loss renews timeLastDamaged, so regeneration waits the full
    // healthRegenDelay after the latest one.
    if (regenerateHealth && hitPoints < maxRegenHealth && t > timeLastDamaged + healthRegenDelay)
        HealPlayer(healthRegenRate * clock().deltaTime, false);

    if (usePlayerHunger) {
        setActive(hungerUiObj, true);
        setActive(hungerUiObjShadow, true);
        if (t > lastHungerTime + hungerInterval) UpdateHunger(1);
        // The exact comparison of floats works because UpdateHunger clamps to maxHungerPoints
        // itself.
        if (hungerPoints == maxHungerPoints && t > lastStarveTime + starveInterval && hitPoints > 0) {
            // HealPlayer adds this amount, so it has to be negative to hurt. The true flag keeps
            // the loss out of ApplyDamage, which is why the flash and the death check are done
            // here.
            HealPlayer(starveDmgAmt, true);
            painFlash(PainColor, 0.75f);
            if (hitPoints < 1) object().sendMessage("Die");
            timeLastDamaged = lastStarveTime = t;
        }
    } else if (hungerUiObj) {
        hungerUiObj->setActive(false);
        setActive(hungerUiObjShadow, false);
    }

    if (usePlayerThirst) {
        setActive(thirstUiObj, true);
        setActive(thirstUiObjShadow, true);
        if (t > lastThirstTime + thirstInterval) UpdateThirst(1);
        if (thirstPoints == maxThirstPoints && t > lastThirstDmgTime + thirstDmgInterval && hitPoints > 0) {
            HealPlayer(thirstDmgAmt, true);
            painFlash(PainColor, 0.75f);
            if (hitPoints < 1) Die();
            timeLastDamaged = lastThirstDmgTime = t;
        }
    } else if (thirstUiObj) {
        thirstUiObj->setActive(false);
        setActive(thirstUiObjShadow, false);
    }
}

void FPSPlayer::onTriggerEnter(Collider& other) {
    SceneObject& o = other.object();
    if (o.compareTag(tags::kUsable)) {
        if (auto* pickup = o.getComponent<ItemPickup>()) takePickup(*pickup, o);
    } else if (o.compareTag(tags::kDeath)) {
        Do_fail();
    }
}

// ---- Death and revival ----

void FPSPlayer::Do_fail() {
    // Time and volume return to normal before the death is announced, so slowed time or lowered
    // sound does not carry over into what follows.
    clock().timeScale = 1;
    AudioListener::volume = 1;
    object().sendMessage("Die");
    MissionLink::call("fpsweapon_disable");
    invoke("showfail", 2);
}

void FPSPlayer::showfail() {
    MissionLink::call("OnFailedAfter", {5.f});
}

void FPSPlayer::Die() {
    bulletTimeActive = false;
    bool drowned = MotorComponent && MotorComponent->drowning;
    playOnce(otherfx, drowned ? dieDrown : die, 1);
    if (CharacterMotor* m = MotorComponent.get()) {
        // Clears the movement input so the body does not keep walking on the last direction.
        m->inputX = m->inputY = 0;
        m->cancelSprint = true;
    }
    if (auto* fade = require(levelLoadFadeObj, "levelLoadFadeObj").getComponent<ScreenFade>()) {
        fade->stopFade();
        fade->fade(kBlack, 1.2f, false);
    }
}

void FPSPlayer::Do_revival() {
    Do_Revive = true;
    // The handler is looked up by class name at run time, so a scene without one just logs a line
    // and no video is requested.
    auto handlers = Engine::get().findComponentsByClass("RewardedAdHandler");
    if (handlers.empty()) {
        Log::line("revival: no rewarded video handler in this scene");
        return;
    }
    handlers.front()->call("ShowAd");
}

void FPSPlayer::Do_Continue() {
    Do_Revive = false;
    MissionLink::setField("isrevivepanel", true);
    clock().timeScale = 1;
    if (SceneObject* ui = MissionLink::objectField("UiCanvas")) ui->setActive(true);
    MissionLink::call("ShowGamePlayUI");
    if (SceneObject* panel = MissionLink::objectField("Revive_Panel")) panel->setActive(false);
}

Sequence FPSPlayer::Show_revival() {
    SceneObject& widget = require(RevivalObj, "RevivalObj");
    Transform* first = widget.transform().child(0);
    Image* fill = first ? first->object().getComponent<Image>() : nullptr;
    if (!fill) throw FaultError("the revival countdown has no fill image on its first child");
    // Nine steps of 0.2 seconds and a last wait of 0.5 make about 2.3 seconds. They are real
    // seconds, so the countdown also runs while game time is stopped.
    for (float f : {0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.75f, 0.8f, 0.85f}) {
        fill->setFillAmount(f);
        co_await waitRealSeconds(0.2);
    }
    fill->setFillAmount(0.98f);
    co_await waitRealSeconds(0.5);
    // Tested again because the widget may have gone during the waits. If the sequence gets this
    // far without being stopped, the mission is failed.
    if (RevivalObj) RevivalObj->setActive(false);
    Do_fail();
}

void FPSPlayer::StartRevivalCountdown() {
    startSequence("Show_revival", Show_revival());
}

}  // namespace fo
