#include "player/FPSPlayer.h"

#include <cmath>
#include <vector>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/kit/AimControl.h"
#include "platform/kit/CharacterMotor.h"
#include "platform/kit/DamageReceiver.h"
#include "platform/kit/HitZone.h"
#include "platform/kit/ImpactEffects.h"
#include "platform/kit/ItemPickup.h"
#include "platform/kit/LookControl.h"
#include "platform/kit/NpcBrain.h"
#include "platform/kit/NpcRoster.h"
#include "platform/kit/OverlayMenu.h"
#include "platform/kit/PositionalSound.h"
#include "platform/kit/ScreenFade.h"
#include "platform/kit/ViewCameraRig.h"
#include "platform/kit/VitalReadout.h"
#include "platform/kit/WeaponInventory.h"
#include "platform/kit/WeaponMount.h"
#include "platform/kit/WeaponState.h"
#include "platform/render/Render.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "player/InputControl.h"
#include "player/MissionLink.h"
#include "state/Keys.h"

namespace fo {

FO_DEFINE(FPSPlayer, FO_STATIC(instance), FO_FIELD(hitPoints), FO_FIELD(maximumHitPoints), FO_FIELD(TotalPts),
          FO_FIELD(healthtemp), FO_FIELD(showHealth), FO_FIELD(showHpUnderZero), FO_FIELD(invulnerable),
          FO_FIELD(regenerateHealth), FO_FIELD(maxRegenHealth), FO_FIELD(healthRegenDelay),
          FO_FIELD(healthRegenRate), FO_FIELD(timeLastDamaged), FO_FIELD(usePlayerHunger),
          FO_FIELD(maxHungerPoints), FO_FIELD(hungerInterval), FO_FIELD(hungerPoints),
          FO_FIELD(lastHungerTime), FO_FIELD(lastStarveTime), FO_FIELD(starveInterval),
          FO_FIELD(starveDmgAmt), FO_FIELD(usePlayerThirst), FO_FIELD(maxThirstPoints),
          FO_FIELD(thirstInterval), FO_FIELD(thirstPoints), FO_FIELD(lastThirstTime),
          FO_FIELD(lastThirstDmgTime), FO_FIELD(thirstDmgInterval), FO_FIELD(thirstDmgAmt),
          FO_FIELD(gotHitTimer), FO_FIELD(PainColor), FO_FIELD(painFadeColor), FO_FIELD(blockState),
          FO_FIELD(blockAngle), FO_FIELD(blockParticles), FO_FIELD(blockParticlesPos), FO_FIELD(painLittle),
          FO_FIELD(painBig), FO_FIELD(painDrown), FO_FIELD(die), FO_FIELD(dieDrown), FO_FIELD(otherfx),
          FO_FIELD(hitmarkfx), FO_FIELD(Do_Revive), FO_FIELD(RevivalObj), FO_FIELD(HealthIMG),
          FO_FIELD(healthUiObj), FO_FIELD(healthUiObjShadow), FO_FIELD(hungerUiObj),
          FO_FIELD(hungerUiObjShadow), FO_FIELD(thirstUiObj), FO_FIELD(thirstUiObjShadow),
          FO_FIELD(painFadeObj), FO_FIELD(levelLoadFadeObj), FO_FIELD(removePrefabRoot),
          FO_FIELD(allowBulletTime), FO_FIELD(bulletTimeActive), FO_FIELD(bullettimefxstate),
          FO_FIELD(bulletTimeSpeed), FO_FIELD(sloMoMoveSpeed), FO_FIELD(initialFixedTime),
          FO_FIELD(pauseHidesCursor), FO_FIELD(paused), FO_FIELD(pauseTime), FO_FIELD(menuDisplayed),
          FO_FIELD(menuTime), FO_FIELD(restarting), FO_FIELD(zoomed), FO_FIELD(zoomDelay),
          FO_FIELD(zoomStart), FO_FIELD(zoomEnd), FO_FIELD(zoomStartState), FO_FIELD(zoomEndState),
          FO_FIELD(zoomBtnState), FO_FIELD(zoomStopTime), FO_FIELD(dzAiming), FO_FIELD(crosshairEnabled),
          FO_FIELD(crosshairVisibleState), FO_FIELD(aimingReticle), FO_FIELD(hitmarkerReticle),
          FO_FIELD(reticleColor), FO_FIELD(hitmarkerColor), FO_FIELD(initialReticleColor), FO_FIELD(hitTime),
          FO_FIELD(hitMarkerState), FO_FIELD(hitMarker), FO_FIELD(enterBulletTimeFx),
          FO_FIELD(exitBulletTimeFx), FO_FIELD(rayMask), FO_FIELD(camCrosshairPos),
          FO_FIELD(raycastCrosshair), FO_FIELD(walk), FO_FIELD(showHelpText), FO_FIELD(helpGuiObj),
          FO_FIELD(helpGuiObjShadow), FO_FIELD(waveUiObj), FO_FIELD(waveUiObjShadow), FO_FIELD(warmupUiObj),
          FO_FIELD(warmupUiObjShadow), FO_FIELD(canvasObj), FO_FIELD(crosshairUiObj),
          FO_FIELD(hitmarkerUiObj), FO_FIELD(reachDistance), FO_FIELD(hit), FO_FIELD(hit2),
          FO_FIELD(usePressTime), FO_FIELD(useReleaseTime), FO_FIELD(useState), FO_FIELD(pressButtonUpState),
          FO_FIELD(pickUpBtnState), FO_FIELD(objToPickup), FO_FIELD(canBackstab), FO_FIELD(moveCommandedTime),
          FO_FIELD(pickupReticle), FO_FIELD(swapReticle), FO_FIELD(noPickupReticle), FO_FIELD(pickupTex),
          FO_FIELD(useSwapReticle), FO_FIELD(pickupReticleColor), FO_FIELD(crosshairTextureState),
          FO_FIELD(InputComponent), FO_FIELD(AimComponent), FO_FIELD(MotorComponent), FO_FIELD(LookComponent),
          FO_FIELD(CameraRigComponent), FO_FIELD(WeaponEffectsComponent), FO_FIELD(PlayerWeaponsComponent),
          FO_FIELD(MenuComponent), FO_FIELD(NPCMgrComponent), FO_FIELD(WeaponMountComponent),
          FO_OP(ApplyDamage), FO_OP(HealPlayer), FO_OP(AddHealthToPlayer), FO_OP(UpdateHunger),
          FO_OP(UpdateThirst), FO_OP(Die), FO_OP(Do_fail), FO_OP(showfail), FO_OP(Do_revival),
          FO_OP(Do_Continue), FO_OP(StartRevivalCountdown), FO_OP(StartBulletTime),
          ::fo::op<&FPSPlayer::StartBulletTime>("ActivateBulletTime"), FO_OP(UpdateHitTime),
          FO_OP(UpdateHitmarker), FO_OP(UpdateReticle), FO_OP(RestartMap), FO_OP(healthPercent))

namespace {

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kYellow{1, 235.f / 255, 4.f / 255, 1};
constexpr Color kBlack{0, 0, 0, 1};
// The screen's width over its height, for placing the crosshair in the view.
constexpr float kViewAspect = 16.f / 9.f;
constexpr int kNpcLayer = 13;
constexpr int kGroundLayer = 0;

float now() {
    return static_cast<float>(Engine::get().clock().time);
}
Clock& clock() {
    return Engine::get().clock();
}

void setActive(const Ref<SceneObject>& o, bool on) {
    if (o) o->setActive(on);
}

// The label a readout writes into: its own, or the text on its object.
Text* labelOf(SceneObject* o) {
    if (!o) return nullptr;
    if (auto* r = o->getComponent<VitalReadout>(); r && r->label) return r->label.get();
    return o->getComponent<Text>();
}

void showValue(const Ref<SceneObject>& o, float v) {
    VitalReadout& r = require(Ref<VitalReadout>(o ? o->getComponent<VitalReadout>() : nullptr),
                              "the readout on " + (o ? o->name : std::string("a vital readout object")));
    r.valueToShow = v;
}

void colorLabel(const Ref<SceneObject>& o, const Color* c) {
    Text* t = labelOf(o.get());
    if (!t) return;
    auto* r = o->getComponent<VitalReadout>();
    t->color = c ? *c : (r ? r->textColor : Color{});
}

void playOnce(const Ref<AudioSource>& src, const AudioClip& clip, float volume) {
    if (src && clip) src->playOneShot(clip, volume);
}

// The brain behind a collider: on its object, or through a body part.
NpcBrain* brainOf(SceneObject& o) {
    if (auto* b = o.getComponent<NpcBrain>()) return b;
    if (auto* z = o.getComponent<HitZone>()) return z->brain.get();
    return nullptr;
}

Vec3 viewportPoint(const Transform& cam, const Camera* camera, const Vec3& world) {
    Vec3 local = cam.rotation().inverse() * (world - cam.position());
    if (local.z <= 1e-4f) return {0.5f, 0.5f, local.z};
    float fov = camera ? camera->fieldOfView : 60.f;
    float halfH = std::tan(fov * 0.5f * kDeg2Rad);
    float halfW = halfH * kViewAspect;
    return {0.5f + 0.5f * local.x / (local.z * halfW), 0.5f + 0.5f * local.y / (local.z * halfH), local.z};
}

}  // namespace

WeaponState* FPSPlayer::currentWeapon() const {
    return PlayerWeaponsComponent ? PlayerWeaponsComponent->current() : nullptr;
}

// ---- Set-up ----

void FPSPlayer::onCreate() {
    if (!instance) instance = this;
}

void FPSPlayer::onStart() {
    TotalPts = hitPoints;
    // The player's own view camera, from the prefab it came in: a story scene's intro camera may be
    // the main camera while it plays.
    Camera* cam = nullptr;
    if (SceneObject* root = object().parentObject()) cam = root->getComponentInChildren<Camera>(true);
    if (!cam) cam = Camera::main();
    if (removePrefabRoot) {
        if (SceneObject* root = object().parentObject()) {
            std::vector<Transform*> children = root->transform().children();
            for (Transform* c : children) c->setParent(nullptr);
            Engine::get().destroy(*root);
        }
    }
    keys::FirstAidKit.set(keys::FirstAidKit.get() + 1);

    mainCamTransform = cam ? &cam->transform() : nullptr;
    myTransform = &transform();
    AimComponent = getComponent<AimControl>();
    InputComponent = getComponent<InputControl>();
    MotorComponent = getComponent<CharacterMotor>();
    if (cam) {
        SceneObject* pivot = cam->object().parentObject();
        LookComponent = pivot ? pivot->getComponent<LookControl>() : nullptr;
        MenuComponent = pivot ? pivot->getComponent<OverlayMenu>() : nullptr;
        CameraRigComponent = cam->getComponent<ViewCameraRig>();
    }
    if (CameraRigComponent && CameraRigComponent->weaponObj) {
        SceneObject& weapons = *CameraRigComponent->weaponObj;
        WeaponEffectsComponent = weapons.getComponent<ImpactEffects>();
        PlayerWeaponsComponent = weapons.getComponent<WeaponInventory>();
        WeaponMountComponent = weapons.getComponentInParent<WeaponMount>();
    }

    SceneObject& pain = require(painFadeObj, "painFadeObj");
    pain.setActive(true);
    if (auto* img = pain.getComponent<Image>()) PainColor = img->color;
    pain.setActive(false);

    menuDisplayed = false;
    setActive(canvasObj, true);

    if (SceneObject* npcs = Engine::get().find("NPC Manager"))
        NPCMgrComponent = npcs->getComponent<NpcRoster>();

    auto sources = object().getComponents<AudioSource>();
    otherfx = sources.size() > 0 ? sources[0] : nullptr;
    hitmarkfx = sources.size() > 1 ? sources[1] : nullptr;
    if (otherfx) otherfx->spatialBlend = 0;
    if (hitmarkfx) hitmarkfx->spatialBlend = 0;

    clock().timeScale = 1;
    initialFixedTime = clock().fixedDeltaTime;
    usePressTime = 0;
    useReleaseTime = -8;

    Physics& physics = Physics::get();
    for (auto [a, b] : {std::pair{11, 12}, {12, 12}, {8, 2}, {8, 13}, {8, 12}, {8, 11}, {8, 10}})
        physics.ignoreLayerCollision(a, b);

    if (auto* fade = require(levelLoadFadeObj, "levelLoadFadeObj").getComponent<ScreenFade>())
        fade->fade(kBlack, 1.5f, true);

    setActive(helpGuiObj, showHelpText);
    setActive(helpGuiObjShadow, showHelpText);

    if (crosshairUiObj) {
        crosshairImage = crosshairUiObj->getComponent<Image>();
        crosshairRect = crosshairUiObj->getComponent<RectTransform>();
    }
    if (hitmarkerUiObj) {
        hitmarkerImage = hitmarkerUiObj->getComponent<Image>();
        hitmarkerRect = hitmarkerUiObj->getComponent<RectTransform>();
    }
    Image& cross = require(crosshairImage, "the crosshair image");
    Image& marker = require(hitmarkerImage, "the hit-marker image");
    cross.sprite = aimingReticle;
    marker.sprite = hitmarkerReticle;
    marker.setEnabled(false);
    pickupReticleColor.a = 0.95f;
    initialReticleColor = cross.color;
    if (crosshairEnabled) {
        reticleColor.a = initialReticleColor.a;
        marker.color = hitmarkerColor;
    } else {
        reticleColor.a = 0;
        cross.color = reticleColor;
        marker.color = reticleColor;
    }

    // The readouts start on the exact percentage; later refreshes round it.
    showValue(healthUiObj, healthPercent());
    showValue(healthUiObjShadow, healthPercent());
    if (auto* bar = require(HealthIMG, "HealthIMG").getComponent<Image>()) bar->setFillAmount(1);
    if (!showHealth) healthUiObj->setActive(false);
    showValue(hungerUiObj, hungerPoints);
    showValue(hungerUiObjShadow, hungerPoints);
    showValue(thirstUiObj, thirstPoints);
    showValue(thirstUiObjShadow, thirstPoints);
    hungerUiObj->setActive(usePlayerHunger);
    setActive(hungerUiObjShadow, usePlayerHunger);
    thirstUiObj->setActive(usePlayerThirst);
    setActive(thirstUiObjShadow, usePlayerThirst);

    bool waves = keys::GameType.get() == 2;
    for (auto* o : {&waveUiObj, &waveUiObjShadow, &warmupUiObj, &warmupUiObjShadow}) setActive(*o, waves);
}

// ---- Vitals ----

void FPSPlayer::refreshHealthDisplay() {
    healthtemp = healthPercent();
    float shown = std::nearbyint(healthtemp);
    showValue(healthUiObj, shown);
    showValue(healthUiObjShadow, shown);
    const Color* c = hitPoints <= 25 ? &kRed : hitPoints <= 40 ? &kYellow : nullptr;
    colorLabel(healthUiObj, c);
}

void FPSPlayer::painFlash(const Color& c, float length) {
    SceneObject& pain = require(painFadeObj, "painFadeObj");
    pain.setActive(true);
    if (auto* fade = pain.getComponent<ScreenFade>()) fade->flash(c, length);
}

bool FPSPlayer::tryBlock(float& damage, const SceneObject& attacker, bool isMeleeAttack) {
    WeaponState* w = currentWeapon();
    if (!w || !w->zoomIsBlock || w->blockDefense <= 0 || !zoomed) return false;
    if (w->onlyBlockMelee && !isMeleeAttack) return false;
    if (!(now() > w->shootStartTime + w->fireRate)) return false;

    Vec3 d = attacker.transform().position() - transform().position();
    float len = d.magnitude();
    d = len > 1e-5f ? d / len : Vec3{};
    blockAngle = d.dot(transform().forward());
    if (!(w->blockCoverage < blockAngle)) return false;

    playOnce(otherfx, w->blockSound, 1);
    if (blockParticles) {
        // The engine draws no particles: the holder is placed where the guard meets the blow.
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
    damage *= 1 - w->blockDefense;
    return true;
}

void FPSPlayer::ApplyDamage(float damage, SceneObject* attacker, bool isMeleeAttack) {
    if (hitPoints < 1) {
        if (!showHpUnderZero) hitPoints = 0;
        return;
    }
    if (attacker) tryBlock(damage, *attacker, isMeleeAttack);

    timeLastDamaged = now();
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
        if (t > gotHitTimer && painDrown) {
            playOnce(otherfx, painDrown, 1);
            gotHitTimer = t + Random::range(0.5f, 0.75f);
        }
        return;
    }
    if (blockState || !(t > gotHitTimer) || !painBig || !painLittle) return;
    const AudioClip& clip = damage > 30 || hitPoints < 40 ? painBig : painLittle;
    playOnce(otherfx, clip, Random::range(0.f, 0.5f));
    gotHitTimer = t + Random::range(0.5f, 0.75f);
}

void FPSPlayer::HealPlayer(float healAmt, bool isHungryThirsty) {
    if (hitPoints < 1) return;
    if (hitPoints + healAmt > maximumHitPoints) {
        hitPoints = maximumHitPoints;
    } else if (healAmt < 0 && !isHungryThirsty) {
        ApplyDamage(-healAmt, nullptr, false);
        return;
    } else {
        hitPoints += healAmt;
    }
    refreshHealthDisplay();
}

void FPSPlayer::AddHealthToPlayer() {
    SceneObject* button = MissionLink::objectField("HealthBtn");
    if (keys::FirstAidKit.get() <= 0) {
        if (auto* s = button ? button->getComponent<Selectable>() : nullptr) s->interactable = false;
        return;
    }
    AudioClip sound;
    if (hitPoints < maximumHitPoints) {
        keys::FirstAidKit.set(keys::FirstAidKit.get() - 1);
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
    if (regenerateHealth && hitPoints < maxRegenHealth && t > timeLastDamaged + healthRegenDelay)
        HealPlayer(healthRegenRate * clock().deltaTime, false);

    if (usePlayerHunger) {
        setActive(hungerUiObj, true);
        setActive(hungerUiObjShadow, true);
        if (t > lastHungerTime + hungerInterval) UpdateHunger(1);
        if (hungerPoints == maxHungerPoints && t > lastStarveTime + starveInterval && hitPoints > 0) {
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
    if (o.compareTag("Usable")) {
        auto* pickup = o.getComponent<ItemPickup>();
        if (!pickup) return;
        if (pickup->pickupType == PickupType::Weapon) {
            MissionLink::call("PlayGunSprite");
            pickup->PickUpItem(&object());
        } else if (pickup->pickupType == PickupType::Health) {
            MissionLink::call("PlayHealthSprite");
            keys::FirstAidKit.set(keys::FirstAidKit.get() + 1);
            SceneObject* button = MissionLink::objectField("HealthBtn");
            if (auto* s = button ? button->getComponent<Selectable>() : nullptr) s->interactable = true;
            Engine::get().destroy(o);
        }
    } else if (o.compareTag("Death")) {
        Do_fail();
    }
}

// ---- Death and revival ----

void FPSPlayer::Do_fail() {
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
    for (float f : {0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.75f, 0.8f, 0.85f}) {
        fill->setFillAmount(f);
        co_await waitRealSeconds(0.2);
    }
    fill->setFillAmount(0.98f);
    co_await waitRealSeconds(0.5);
    if (RevivalObj) RevivalObj->setActive(false);
    Do_fail();
}

void FPSPlayer::StartRevivalCountdown() {
    startSequence("Show_revival", Show_revival());
}

// ---- Per-frame control ----

Sequence FPSPlayer::ActivateBulletTime(float duration) {
    if (bulletTimeActive) co_return;
    bulletTimeActive = true;
    const float start = now();
    while (true) {
        co_await waitSeconds(0.1);
        if (now() > start + duration) {
            bulletTimeActive = false;
            co_return;
        }
    }
}

void FPSPlayer::StartBulletTime(float duration) {
    startSequence("ActivateBulletTime", ActivateBulletTime(duration));
}

void FPSPlayer::UpdateHitTime() {
    hitTime = now();
    hitMarkerState = false;
}

void FPSPlayer::RestartMap() {
    clock().timeScale = 1;
    if (auto* fade = levelLoadFadeObj ? levelLoadFadeObj->getComponent<ScreenFade>() : nullptr) {
        fade->stopFade();
        fade->fade(kBlack, 1.2f, false);
    }
    restarting = true;
    if (CharacterMotor* m = MotorComponent.get()) {
        m->inputX = m->inputY = 0;
        m->cancelSprint = true;
    }
    if (WeaponState* w = currentWeapon()) w->shooting = false;
}

void FPSPlayer::onUpdate() {
    InputControl* in = InputComponent.get();
    Clock& c = clock();

    // The kit's in-game menu.
    if (in && in->menuPress && MenuComponent && MenuComponent->inUse) {
        if (!MenuComponent->enabled()) {
            MenuComponent->setEnabled(true);
            menuDisplayed = true;
        } else {
            MenuComponent->setEnabled(false);
            menuDisplayed = false;
            paused = false;
        }
        if (c.timeScale > 0) {
            if (!paused) menuTime = c.timeScale;
            c.timeScale = 0;
        } else if (!paused) {
            c.timeScale = menuTime;
        }
    }

    if (in && in->pausePress && pauseHidesCursor) {
        if (c.timeScale > 0) {
            paused = true;
            pauseTime = c.timeScale;
            c.timeScale = 0;
        } else {
            c.timeScale = pauseTime;
            paused = false;
        }
    }

    if (allowBulletTime) updateBulletTime();

    if (AimComponent) {
        switch (AimComponent->zoomMode) {
            case 0:
                zoomDelay = 0;
                break;
            case 1:
                zoomDelay = 999;
                break;
            case 2:
                zoomDelay = 0.4f;
                break;
            default:
                break;
        }
    }

    updateVitals();
    updateZoom();
    UpdateHitmarker();
    updateCrosshair();
    updateUse();
}

void FPSPlayer::updateBulletTime() {
    Clock& c = clock();
    CharacterMotor* motor = MotorComponent.get();
    if (InputComponent && InputComponent->bulletTimePress) {
        bulletTimeActive = !bulletTimeActive;
        if (motor) motor->speedMult = bulletTimeActive ? std::max(sloMoMoveSpeed, 1.f) : 1.f;
    }
    if (otherfx) otherfx->pitch = c.timeScale;
    if (hitmarkfx) hitmarkfx->pitch = c.timeScale;
    if (!(c.timeScale > 0) || restarting) return;

    c.fixedDeltaTime = initialFixedTime * c.timeScale;
    const float maxStep = 3 * c.deltaTime;
    if (bulletTimeActive) {
        if (!bullettimefxstate) {
            playOnce(otherfx, enterBulletTimeFx, 1);
            bullettimefxstate = true;
        }
        c.timeScale = moveTowards(c.timeScale, bulletTimeSpeed, maxStep);
    } else {
        if (bullettimefxstate) {
            playOnce(otherfx, exitBulletTimeFx, 1);
            if (motor) motor->speedMult = 1;
            bullettimefxstate = false;
        }
        if (1 - std::fabs(c.timeScale) > 0.05f)
            c.timeScale = moveTowards(c.timeScale, 1, maxStep);
        else
            c.timeScale = 1;
    }
}

void FPSPlayer::updateZoom() {
    const float t = now();
    const float scale = clock().timeScale;
    WeaponState* w = currentWeapon();
    CharacterMotor* motor = MotorComponent.get();
    bool allowed = w && w->canZoom && !blockState && !(AimComponent && AimComponent->reloading) &&
                   !(motor && (motor->proneMove || motor->hideWeapon));
    bool held = InputComponent && InputComponent->zoomHold;
    if (!held) blockState = false;

    if (held && allowed) {
        if (!zoomStartState) {
            zoomStart = t;
            zoomStartState = true;
            zoomEndState = false;
            if (zoomEnd - t < zoomDelay * scale) zoomed = !zoomed;
        }
    } else if (!zoomEndState) {
        zoomEnd = t;
        zoomEndState = true;
        zoomStartState = false;
        if (t - zoomStart > zoomDelay * scale) zoomed = false;
    }

    if (motor && motor->proneMove) {
        zoomEndState = true;
        zoomStartState = false;
        zoomed = false;
    }
    if (!zoomed && !zoomBtnState) {
        zoomStopTime = t;
        zoomBtnState = true;
    }
    if (zoomed) zoomBtnState = false;
}

void FPSPlayer::UpdateHitmarker() {
    Image* marker = hitmarkerImage.get();
    if (now() - hitTime < 0.3f) {
        WeaponState* w = currentWeapon();
        bool melee = w && (w->meleeSwingDelay != 0 || w->meleeActive);
        if (!hitMarkerState && !melee) {
            if (marker) marker->setEnabled(true);
            playOnce(hitmarkfx, hitMarker, 1);
            hitMarkerState = true;
        }
    } else {
        hitMarkerState = false;
        if (marker) marker->setEnabled(false);
    }
}

void FPSPlayer::updateCrosshair() {
    Image* cross = crosshairImage.get();
    if (!cross) return;
    const float t = now();
    WeaponState* w = currentWeapon();
    bool reloading = AimComponent && AimComponent->reloading;
    bool third = CameraRigComponent && CameraRigComponent->thirdPerson;
    bool blocking = w && w->zoomIsBlock;

    bool wanted =
        (!reloading && (!zoomed || (dzAiming && !blocking) || (w && w->showZoomedCrosshair))) || third;
    if (wanted) {
        bool midReload =
            w && !(w->bulletsPerClip == w->bulletsToReload || w->reloadStartTime + w->reloadTime < t);
        if (!midReload && t - zoomStopTime > 0.2f && !crosshairVisibleState) {
            cross->setEnabled(true);
            crosshairVisibleState = true;
        }
    } else if (w && (w->meleeSwingDelay == 0 || blocking) && !w->unarmed && crosshairVisibleState) {
        cross->setEnabled(false);
        crosshairVisibleState = false;
    }

    float alpha = 0;
    if (crosshairEnabled && w && w->showAimingCrosshair) {
        WeaponMount* mount = WeaponMountComponent.get();
        if (mount && mount->deadzoneZooming)
            alpha = third                    ? initialReticleColor.a
                    : zoomed                 ? 1.f
                    : mount->swayLeadingMode ? initialReticleColor.a
                                             : 0.f;
        else if (mount && mount->deadzoneLooking)
            alpha = 1;
        else
            alpha = initialReticleColor.a;
    }
    reticleColor.a = alpha;
    cross->color = reticleColor;
}

void FPSPlayer::UpdateReticle(bool reticleType) {
    Image* cross = crosshairImage.get();
    if (reticleType) {
        if (cross) {
            cross->sprite = aimingReticle;
            cross->color = reticleColor;
        }
        crosshairTextureState = false;
    } else {
        if (cross) {
            cross->sprite = pickupTex;
            cross->color = pickupReticleColor;
        }
        crosshairTextureState = true;
    }
}

void FPSPlayer::aimingReticleBack() {
    if (crosshairTextureState) UpdateReticle(true);
}

std::string FPSPlayer::pickupIconFor(SceneObject& o) const {
    ItemPickup* pickup = o.getComponentInParent<ItemPickup>();
    if (!pickup) return pickupReticle;
    const std::string own = pickup->hasIcon() ? pickup->pickupIcon : pickupReticle;
    if (pickup->pickupType != PickupType::Weapon) return own;

    WeaponInventory* inv = PlayerWeaponsComponent.get();
    WeaponState* ws = inv ? inv->weaponAt(pickup->weaponNumber) : nullptr;
    if (!ws) return own;
    bool has = ws->haveWeapon || ws->dropWillDupe;
    if (!inv->full() || !ws->addsToTotalWeaps) return has && !pickup->removeOnUse ? noPickupReticle : own;
    if (has) return pickup->removeOnUse ? own : noPickupReticle;
    return useSwapReticle ? swapReticle : own;
}

void FPSPlayer::updateUse() {
    InputControl* in = InputComponent.get();
    if (!in) return;
    const float t = now();
    WeaponState* w = currentWeapon();
    CharacterMotor* motor = MotorComponent.get();
    Transform* cam = mainCamTransform.get();

    if (in->useHold && !useState) {
        usePressTime = t;
        objToPickup = hit.collider;
        useState = true;
    } else if (!in->useHold && useState) {
        useReleaseTime = t;
        useState = false;
    }
    if (!in->useHold) pressButtonUpState = false;

    bool busy = (AimComponent && AimComponent->reloading) || (w && w->lastReload) ||
                (PlayerWeaponsComponent && PlayerWeaponsComponent->switching) ||
                (motor && (motor->holdingObject || (motor->canRun && motor->inputY != 0) ||
                           t - motor->sprintStopTime < 0.4f));
    if (busy || !cam) {
        canBackstab = false;
        aimingReticleBack();
        pickUpBtnState = !in->useHold;
        return;
    }

    bool third = CameraRigComponent && CameraRigComponent->thirdPerson;
    Vec3 lookDir = w ? w->lookDirection : cam->forward();
    Vec3 origin = cam->position();
    Vec3 dir = lookDir;
    if (third) {
        float back = CameraRigComponent->zoomDistance + CameraRigComponent->currentDistance + 0.5f;
        origin = cam->position() + cam->forward() * back;
        dir = cam->forward();
    }
    float reach = reachDistance + (motor ? motor->heightModifier : 0);
    Physics& physics = Physics::get();

    if (!physics.raycast(origin, dir, hit, reach, rayMask)) {
        canBackstab = false;
        aimingReticleBack();
        // The long ray can only matter on the frame use goes down, so it is cast only then.
        if (t - moveCommandedTime > 0.5f && pickUpBtnState && in->useHold) {
            Vec3 orderDir = third ? cam->forward() : lookDir;
            if (physics.raycast(cam->position(), orderDir, hit2, 500, rayMask) &&
                hit2.object()->layer == kGroundLayer) {
                if (NPCMgrComponent) NPCMgrComponent->moveFollowersTo(hit2.point);
                moveCommandedTime = t;
                pickUpBtnState = false;
            }
        }
        pickUpBtnState = !in->useHold;
        return;
    }

    SceneObject& target = *hit.object();
    NpcBrain* brain = target.layer == kNpcLayer ? brainOf(target) : nullptr;
    canBackstab = w && w->isMelee() && brain && brain->playerIsBehind && brain->damageReceiver &&
                  brain->damageReceiver->hitPoints > 0;

    if (target.compareTag("Usable")) {
        if (pickUpBtnState && usePressTime - useReleaseTime < 0.4f && t < usePressTime + 0.4f &&
            objToPickup.get() == hit.collider.get()) {
            Ref<Collider> used = hit.collider;
            target.sendMessageUpwards("PickUpItem", Ref<Object>(&object()));
            if (used) target.sendMessageUpwards("ActivateObject");
            pickUpBtnState = false;
            if (motor) motor->cancelSprint = true;
            usePressTime = -8;
            objToPickup = nullptr;
        }
        if (pickUpBtnState && hit.collider) pickupTex = pickupIconFor(target);
        UpdateReticle(false);
    } else {
        objToPickup = nullptr;
        if (brain) {
            if (brain->factionNum == 1 && brain->followOnUse && brain->enabled()) {
                pickupTex = pickupReticle;
                UpdateReticle(false);
                if (pickUpBtnState && in->useHold) {
                    brain->commandNpc();
                    pickUpBtnState = false;
                    if (motor) motor->cancelSprint = true;
                }
            } else {
                UpdateReticle(true);
            }
        } else {
            aimingReticleBack();
        }
    }
    pickUpBtnState = !in->useHold;
}

// ---- After the frame's updates ----

void FPSPlayer::onLateUpdate() {
    Transform* cam = mainCamTransform.get();
    WeaponState* w = currentWeapon();

    camCrosshairPos = {0.5f, 0.5f, 0};
    bool lookDz = LookComponent && LookComponent->dzAiming;
    if (cam && (lookDz || raycastCrosshair) && w && !w->unarmed) {
        Camera* camera = cam->object().getComponent<Camera>();
        RaycastHit h;
        if (Physics::get().raycast(cam->position(), w->lookDirection, h, 100, rayMask)) {
            camCrosshairPos = viewportPoint(*cam, camera, h.point);
        } else {
            Vec3 fwd = WeaponMountComponent ? WeaponMountComponent->childForward() : w->lookDirection;
            camCrosshairPos = viewportPoint(*cam, camera, w->origin + fwd * 200);
        }
    }

    autoFire();

    for (RectTransform* r : {crosshairRect.get(), hitmarkerRect.get()}) {
        if (!r) continue;
        r->anchorMin = r->anchorMax = Vec2{camCrosshairPos.x, camCrosshairPos.y};
    }
    hitmarkerColor.a = 0.7f;
    if (hitmarkerImage) hitmarkerImage->color = hitmarkerColor;

    if (CharacterMotor* motor = MotorComponent.get(); motor && crosshairUiObj) {
        auto scaleTo = [&](float s) {
            Tweener::scaleTo(crosshairUiObj, {{"scale", Vec3{s, s, s}},
                                              {"time", 0.1f},
                                              {"easetype", "easeOutQuad"},
                                              {"ignoretimescale", true}});
        };
        if (motor->moving && walk) {
            walk = false;
            scaleTo(1);
        } else if (!motor->moving && !walk) {
            walk = true;
            scaleTo(0.6f);
        }
    }
}

void FPSPlayer::autoFire() {
    InputControl* in = InputComponent.get();
    if (!in) return;
    if (keys::AutoShootingValue.get() != 1) {
        in->FirepressUp();
        return;
    }
    Transform* cam = mainCamTransform.get();
    if (!cam) {
        in->FirepressUp();
        return;
    }
    WeaponState* w = currentWeapon();
    RaycastHit h;
    Vec3 dir = w ? w->lookDirection : cam->forward();
    if (Physics::get().raycast(cam->position(), dir, h, 30, Physics::kDefaultRaycastLayers)) {
        SceneObject& o = *h.object();
        if (o.compareTag("Flesh") || o.compareTag("HitBox")) {
            Transform* root = o.transform().root();
            if (root && root->find("companion"))
                in->FirepressUp();  // never shoot a friend
            else
                in->FirepressDown();
            return;
        }
    }
    in->FirepressUp();
}

}  // namespace fo
