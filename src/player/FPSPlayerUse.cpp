/*
 * Works out what the soldier is looking at, lets the use button act on it, and draws the crosshair
 * and hit marker to match. updateUse casts a ray into the member hit, then takes a pickup,
 * commands an NPC or sends followers to a spot on the ground. It picks the icon through pickupTex,
 * and crosshairTextureState remembers which kind of icon is up. onLateUpdate computes the aim
 * point, runs autoFire, which writes the fire state of InputControl after the frame's updates, and
 * then moves both markers to that point.
 */
#include <cmath>
#include <string>

#include "platform/core/SceneObject.h"
#include "platform/kit/AimControl.h"
#include "platform/kit/CharacterMotor.h"
#include "platform/kit/DamageReceiver.h"
#include "platform/kit/HitZone.h"
#include "platform/kit/ItemPickup.h"
#include "platform/kit/LookControl.h"
#include "platform/kit/NpcBrain.h"
#include "platform/kit/NpcRoster.h"
#include "platform/kit/ViewCameraRig.h"
#include "platform/kit/WeaponInventory.h"
#include "platform/kit/WeaponMount.h"
#include "platform/kit/WeaponState.h"
#include "platform/render/Render.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player/FPSPlayer.h"
#include "player/FPSPlayerShared.h"
#include "player/InputControl.h"
#include "state/Keys.h"
#include "state/Tags.h"

namespace fo {

using namespace fpsplayer;

namespace {

// The screen's width over its height, for placing the crosshair in the view.
constexpr float kViewAspect = 16.f / 9.f;
constexpr int kNpcLayer = 13;
constexpr int kGroundLayer = 0;

// The brain behind a collider: on its object, or through a body part.
NpcBrain* brainOf(SceneObject& o) {
    if (auto* b = o.getComponent<NpcBrain>()) return b;
    if (auto* z = o.getComponent<HitZone>()) return z->brain.get();
    return nullptr;
}

// Gives a world point as fractions of the view, with 0.5, 0.5 at the centre. With a 60 degree
// field of view, half the view is 5.77 high at a depth of 10, so a point 2.89 up gets y = 0.5 +
// 0.5 * 0.5 = 0.75.
Vec3 viewportPoint(const Transform& cam, const Camera* camera, const Vec3& world) {
    Vec3 local = cam.rotation().inverse() * (world - cam.position());
    // A point level with the camera would divide by zero and one behind it would come out
    // mirrored, so both map to the centre.
    if (local.z <= 1e-4f) return {0.5f, 0.5f, local.z};
    float fov = camera ? camera->fieldOfView : 60.f;
    float halfH = std::tan(fov * 0.5f * kDeg2Rad);
    float halfW = halfH * kViewAspect;
    return {0.5f + 0.5f * local.x / (local.z * halfW), 0.5f + 0.5f * local.y / (local.z * halfH), local.z};
}

}  // namespace

void FPSPlayer::UpdateHitmarker() {
    Image* marker = hitmarkerImage.get();
    if (now() - hitTime < 0.3f) {
        WeaponState* w = currentWeapon();
        bool melee = w && (w->meleeSwingDelay != 0 || w->meleeActive);
        // hitMarkerState lets the sound play once per showing. A further hit that renews hitTime
        // within the 0.3 seconds prolongs the marker without a second sound.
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
        // A weapon that loads its whole clip at once does not count as mid-reload here. One that
        // loads smaller amounts counts until reloadTime has passed since reloadStartTime.
        bool midReload =
            w && !(w->bulletsPerClip == w->bulletsToReload || w->reloadStartTime + w->reloadTime < t);
        if (!midReload && t - zoomStopTime > 0.2f && !crosshairVisibleState) {
            cross->setEnabled(true);
            crosshairVisibleState = true;
        }
    } else if (w && (w->meleeSwingDelay == 0 || blocking) && !w->unarmed && crosshairVisibleState) {
        // Bare hands, and melee weapons that do not block, don't reach this, so their crosshair
        // stays as it was.
        cross->setEnabled(false);
        crosshairVisibleState = false;
    }

    // Alpha works as a second switch beside the enabled flag. It stays 0 without a weapon, with
    // crosshairs turned off, or when the weapon has showAimingCrosshair off, so even an enabled
    // image is then invisible.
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
        // False stands for the aiming sprite, true for a pickup icon. It is kept up to date even
        // without an image, and aimingReticleBack relies on it to skip needless changes.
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
    // While there is room, or for a gun outside the weapon total, the one refusal is a gun already
    // owned whose pickup is not removed on use. With a full inventory, a new gun that counts gets
    // the swap icon if useSwapReticle is on.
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
        // The cast comes further down, so hit still holds what an earlier frame found. The pickup
        // test compares this collider with the current one, so a tap begun on one object does not
        // take another.
        objToPickup = hit.collider;
        useState = true;
    } else if (!in->useHold && useState) {
        useReleaseTime = t;
        useState = false;
    }
    if (!in->useHold) pressButtonUpState = false;

    // Use is blocked while reloading, switching weapons, carrying an object or running, and for
    // 0.4 seconds after a sprint stops. The button state is still recorded on the way out, so a
    // press held through this does not count as new afterwards.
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
        // In third person the ray starts ahead of the camera by the rig's distances plus 0.5, so
        // the reach is not used up on the gap between camera and soldier.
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
            // This ray starts at the camera itself in both views, and the order is given only if
            // the first thing it meets is on the ground layer. Orders are spaced more than half a
            // second apart.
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

    if (target.compareTag(tags::kUsable)) {
        // Taking needs a quick tap or a quick second press. Pressed at 10.0 and released at 10.2,
        // the tap counts on the next frame if that comes before 10.4. Held longer than that, it
        // takes nothing. pickUpBtnState is true here only if use was up at the end of the previous
        // pass.
        if (pickUpBtnState && usePressTime - useReleaseTime < 0.4f && t < usePressTime + 0.4f &&
            objToPickup.get() == hit.collider.get()) {
            // Kept so that the reference can be tested after the pickup has been handled;
            // ActivateObject is not sent if it has become empty.
            Ref<Collider> used = hit.collider;
            // A supply is taken the same way as by walking into it (a kit goes to the stock).
            if (ItemPickup* pickup = target.getComponentInParent<ItemPickup>())
                takePickup(*pickup, target);
            else
                target.sendMessageUpwards("PickUpItem", Ref<Object>(&object()));
            if (used) target.sendMessageUpwards("ActivateObject");
            pickUpBtnState = false;
            if (motor) motor->cancelSprint = true;
            // Puts the press far in the past, so the same tap cannot pass the 0.4 second test
            // again on the next frame.
            usePressTime = -8;
            objToPickup = nullptr;
        }
        // The icon is chosen anew only while use is up and nothing was taken this frame; otherwise
        // the previous icon stays.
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
            // With nothing within 100 units, a point 200 ahead of the weapon's origin stands in,
            // which keeps the crosshair on the line of aim under open sky.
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
        // walk is true while the crosshair is at its small resting size, so a tween starts only
        // when movement begins or ends and not on each frame.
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
    // With auto shooting off, the hold is dropped at the end of the frame, and the next
    // InputControl update raises it again if a fire button is still down. With it on, the result
    // of the ray replaces whatever the buttons asked for.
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
        if (o.compareTag(tags::kFlesh) || o.compareTag(tags::kHitBox)) {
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
