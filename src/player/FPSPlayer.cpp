/*
 * Sets up the first-person player and drives its time scale, zoom and per-frame steps. onStart
 * finds the camera first and reaches the look, menu and weapon parts through it, then prepares the
 * interface; the frame code works from those stored references. onUpdate handles menu and pause
 * input before slow motion, vitals, zoom, crosshair and use. The menu, the pause input, slow
 * motion and a restart share one clock, so each stop saves the scale it interrupts and slow motion
 * leaves a stopped clock alone.
 */
#include "player/FPSPlayer.h"

#include <cmath>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/kit/AimControl.h"
#include "platform/kit/CharacterMotor.h"
#include "platform/kit/ImpactEffects.h"
#include "platform/kit/LookControl.h"
#include "platform/kit/NpcCombat.h"
#include "platform/kit/NpcRoster.h"
#include "platform/kit/OverlayMenu.h"
#include "platform/kit/ScreenFade.h"
#include "platform/kit/ViewCameraRig.h"
#include "platform/kit/WeaponInventory.h"
#include "platform/kit/WeaponMount.h"
#include "platform/kit/WeaponState.h"
#include "platform/render/Render.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player/FPSPlayerShared.h"
#include "player/InputControl.h"
#include "player/MissionLink.h"
#include "state/Keys.h"

namespace fo {

using namespace fpsplayer;

// The name "ActivateBulletTime" is bound to StartBulletTime, so a call by that name starts the
// sequence on this component instead of merely creating one.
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
          FO_FIELD(painFadeObj), FO_FIELD(levelLoadFadeObj), FO_FIELD(pickupLine), FO_FIELD(pickupLineUntil),
          FO_FIELD(removePrefabRoot), FO_FIELD(allowBulletTime), FO_FIELD(bulletTimeActive),
          FO_FIELD(bullettimefxstate), FO_FIELD(bulletTimeSpeed), FO_FIELD(sloMoMoveSpeed),
          FO_FIELD(initialFixedTime), FO_FIELD(pauseHidesCursor), FO_FIELD(paused), FO_FIELD(pauseTime),
          FO_FIELD(menuDisplayed), FO_FIELD(menuTime), FO_FIELD(restarting), FO_FIELD(zoomed),
          FO_FIELD(zoomDelay), FO_FIELD(zoomStart), FO_FIELD(zoomEnd), FO_FIELD(zoomStartState),
          FO_FIELD(zoomEndState), FO_FIELD(zoomBtnState), FO_FIELD(zoomStopTime), FO_FIELD(dzAiming),
          FO_FIELD(crosshairEnabled), FO_FIELD(crosshairVisibleState), FO_FIELD(aimingReticle),
          FO_FIELD(hitmarkerReticle), FO_FIELD(reticleColor), FO_FIELD(hitmarkerColor),
          FO_FIELD(initialReticleColor), FO_FIELD(hitTime), FO_FIELD(hitMarkerState), FO_FIELD(hitMarker),
          FO_FIELD(enterBulletTimeFx), FO_FIELD(exitBulletTimeFx), FO_FIELD(rayMask),
          FO_FIELD(camCrosshairPos), FO_FIELD(raycastCrosshair), FO_FIELD(walk), FO_FIELD(showHelpText),
          FO_FIELD(helpGuiObj), FO_FIELD(helpGuiObjShadow), FO_FIELD(waveUiObj), FO_FIELD(waveUiObjShadow),
          FO_FIELD(warmupUiObj), FO_FIELD(warmupUiObjShadow), FO_FIELD(canvasObj), FO_FIELD(crosshairUiObj),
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
          FO_OP(UpdateHitmarker), FO_OP(UpdateReticle), FO_OP(RestartMap), FO_OP(healthPercent),
          FO_OP(ShowHealthNow))

WeaponState* FPSPlayer::currentWeapon() const {
    // Null means no inventory or no weapon in hand; callers have to test for it.
    return PlayerWeaponsComponent ? PlayerWeaponsComponent->current() : nullptr;
}

// ---- Set-up ----

void FPSPlayer::onCreate() {
    // The first player created keeps the shared reference; a later one does not replace it while
    // it is set.
    if (!instance) instance = this;
}

void FPSPlayer::onStart() {
    TotalPts = hitPoints;
    // The player's own view camera, from the prefab it came in: a story scene's intro camera may be
    // the main camera while it plays.
    Camera* cam = nullptr;
    if (SceneObject* root = object().parentObject()) cam = root->getComponentInChildren<Camera>(true);
    if (!cam) cam = Camera::main();
    // The children are detached before the root is destroyed, or this player would go with it.
    // They are copied to a list first because setParent changes the root's own children. The
    // camera search above has to come earlier, since it starts from the root that is given up
    // here.
    if (removePrefabRoot) {
        if (SceneObject* root = object().parentObject()) {
            std::vector<Transform*> children = root->transform().children();
            for (Transform* c : children) c->setParent(nullptr);
            Engine::get().destroy(*root);
        }
    }
    // Each start of a player adds one kit to the stored stock.
    keys::FirstAidKit.add(1);

    mainCamTransform = cam ? &cam->transform() : nullptr;
    myTransform = &transform();
    AimComponent = getComponent<AimControl>();
    InputComponent = getComponent<InputControl>();
    MotorComponent = getComponent<CharacterMotor>();
    if (cam) {
        // The look control and the menu are taken from the camera's parent, the rig from the
        // camera itself. Without a camera these stay as they were, and so do the weapon parts,
        // which are reached through the rig.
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
    // The colour set on the pain image is kept as PainColor before the overlay is hidden again.
    if (auto* img = pain.getComponent<Image>()) PainColor = img->color;
    pain.setActive(false);

    menuDisplayed = false;
    setActive(canvasObj, true);

    if (SceneObject* npcs = Engine::get().find("NPC Manager"))
        NPCMgrComponent = npcs->getComponent<NpcRoster>();

    auto sources = object().getComponents<AudioSource>();
    // The order of the audio sources on the object matters: the first plays general effects, the
    // second the hit mark. Either may be absent, so later uses test for null.
    otherfx = sources.size() > 0 ? sources[0] : nullptr;
    hitmarkfx = sources.size() > 1 ? sources[1] : nullptr;
    // A blend of 0 plays these sounds flat, without position in the world.
    if (otherfx) otherfx->spatialBlend = 0;
    if (hitmarkfx) hitmarkfx->spatialBlend = 0;

    clock().timeScale = 1;
    // This is the physics step at normal speed. updateBulletTime scales from it each time, so slow
    // motion does not compound from frame to frame.
    initialFixedTime = clock().fixedDeltaTime;
    usePressTime = 0;
    useReleaseTime = -8;

    Physics& physics = Physics::get();
    for (auto [a, b] : {std::pair{11, 12}, {12, 12}, {8, 2}, {8, 13}, {8, 12}, {8, 11}, {8, 10}})
        physics.ignoreLayerCollision(a, b);

    if (auto* fade = require(levelLoadFadeObj, "levelLoadFadeObj").getComponent<ScreenFade>())
        fade->fade(kBlack, 1.5f, true);
    // Enemies hold their fire while the view fades in, and fight at the chosen difficulty.
    NpcCombat::holdFire(kFireHoldAtStart);
    NpcCombat::difficulty = NpcCombat::fromIndex(keys::Difficulty.get());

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
    // The image's own colour is read before anything overwrites it. A disabled crosshair is hidden
    // by an alpha of 0, applied to the hit marker too, while the image objects stay active.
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
    // With the default 100 points out of 200, the readout shows 50.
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

    // The wave and warm-up texts are shown only when the stored game type is 2.
    bool waves = keys::GameType.get() == 2;
    for (auto* o : {&waveUiObj, &waveUiObjShadow, &warmupUiObj, &warmupUiObjShadow}) setActive(*o, waves);
}

// ---- Per-frame control ----

Sequence FPSPlayer::ActivateBulletTime(float duration) {
    // A request made while slow motion is already running is dropped; it does not extend the time.
    // The end is tested every 0.1 seconds, so it can come slightly late. Only the flag changes
    // here: updateBulletTime does the easing of the clock and the sounds.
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
    // A restart may come from a paused or slowed game, so the clock goes back to 1 first. The
    // restarting flag then keeps updateBulletTime from changing the scale again, and the input,
    // sprint and firing are cleared so that the player does not carry on by itself.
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

// A panel of the mission holds the game: pause, weapon screen, briefing, revival or a result.
bool FPSPlayer::panelHolds() {
    for (const char* name : {"Pausedpanel", "GunsCanvas", "Missionpanel", "Revive_Panel", "Sucesspanel",
                             "Failedpanel", "Timeuppanel"})
        if (SceneObject* o = MissionLink::objectField(name); o && o->activeInHierarchy()) return true;
    return false;
}

void FPSPlayer::toggleKitMenu() {
    Clock& c = clock();
    if (!MenuComponent->enabled()) {
        MenuComponent->setEnabled(true);
        menuDisplayed = true;
    } else {
        MenuComponent->setEnabled(false);
        menuDisplayed = false;
        paused = false;
    }
    // Opening the menu stops the clock and keeps its scale, so a menu opened at 0.35 returns to
    // 0.35. If the pause input had already stopped play, opening changes nothing here. Closing has
    // cleared paused above, so play resumes at menuTime in that case as well.
    if (c.timeScale > 0) {
        if (!paused) menuTime = c.timeScale;
        c.timeScale = 0;
    } else if (!paused) {
        c.timeScale = menuTime;
    }
}

void FPSPlayer::onUpdate() {
    InputControl* in = InputComponent.get();
    Clock& c = clock();

    // The kit's in-game menu; where it has nothing to show, the mission's pause panel.
    if (in && in->menuPress && MenuComponent && MenuComponent->inUse) {
        if (MenuComponent->menuObj)
            toggleKitMenu();
        else if (!panelHolds()) {
            MissionLink::call("set_slidervalue");
            MissionLink::call("OnPause");
        }
    }

    // The pause input stops and restarts play, but never restarts it behind a panel.
    if (in && in->pausePress && pauseHidesCursor && !panelHolds()) {
        // The running scale is saved, so a pause during slow motion resumes in slow motion.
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
        // zoomDelay decides what letting go of the button means in updateZoom. At 0 every release
        // ends the zoom, so it must be held; at 999 a release practically never does, so each
        // press toggles. At 0.4 a short tap toggles and a longer press acts as a hold. It is set
        // before updateZoom runs, so a changed mode counts in the same frame.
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
    updatePickupLine();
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
        // The multiplier is never below 1, so a small sloMoMoveSpeed cannot slow the player
        // further.
        if (motor) motor->speedMult = bulletTimeActive ? std::max(sloMoMoveSpeed, 1.f) : 1.f;
    }
    // Pitch follows the clock so that sounds drop with slow motion. It is set ahead of the return
    // below, so it also follows the scale to 0 in a pause.
    if (otherfx) otherfx->pitch = c.timeScale;
    if (hitmarkfx) hitmarkfx->pitch = c.timeScale;
    // Easing the scale while play is stopped would undo the pause, so nothing below runs then.
    if (!(c.timeScale > 0) || restarting) return;

    // Shrinking the physics step with the clock keeps the number of steps per real second steady:
    // 0.02 at a scale of 0.35 becomes 0.007.
    c.fixedDeltaTime = initialFixedTime * c.timeScale;
    const float maxStep = 3 * c.deltaTime;
    if (bulletTimeActive) {
        // bullettimefxstate remembers which sound was played last, so each change of state is
        // heard once however it was started, by input or by the sequence.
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
        // Within 0.05 of normal the scale snaps to exactly 1: 0.9 still eases, 0.96 jumps. A scale
        // above 1 is brought to 1 at once.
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
    // Reloading, a prone move, a hidden weapon or a block all bar the zoom. A button still held is
    // then treated as released, and once the bar lifts it counts as a new press.
    bool allowed = w && w->canZoom && !blockState && !(AimComponent && AimComponent->reloading) &&
                   !(motor && (motor->proneMove || motor->hideWeapon));
    bool held = InputComponent && InputComponent->zoomHold;
    // A block lasts until the zoom button is up, so keeping it held does not bring the zoom back.
    if (!held) blockState = false;

    if (held && allowed) {
        // zoomStartState lets one press act once, however many frames it is held. With a delay of
        // 0.4, a press of 0.2 seconds switches the zoom on and leaves it on, and the next press
        // switches it off.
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
        // A press longer than the delay ends the zoom on release. The delay shrinks with the
        // clock: 0.4 at a scale of 0.35 is 0.14.
        if (t - zoomStart > zoomDelay * scale) zoomed = false;
    }

    // A prone move ends the zoom in every mode; a toggled zoom would otherwise survive, since the
    // release branch clears only long presses.
    if (motor && motor->proneMove) {
        zoomEndState = true;
        zoomStartState = false;
        zoomed = false;
    }
    // zoomStopTime is stamped once, on the frame the zoom ends. zoomBtnState starts true, so no
    // stamp is made before the first zoom.
    if (!zoomed && !zoomBtnState) {
        zoomStopTime = t;
        zoomBtnState = true;
    }
    if (zoomed) zoomBtnState = false;
}

}  // namespace fo
