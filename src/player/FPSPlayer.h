#pragma once
// The first-person soldier: vitals, damage and death, pause and slow motion, aiming, the crosshair
// and hit marker, and the use interaction with what lies within reach.
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/Physics.h"

namespace fo {

class AudioSource;
class Image;
class RectTransform;
class InputControl;
class AimControl;
class CharacterMotor;
class LookControl;
class ViewCameraRig;
class ImpactEffects;
class WeaponInventory;
class WeaponState;
class OverlayMenu;
class NpcRoster;
class NpcBrain;
class WeaponMount;
class ItemPickup;
class Text;

class FPSPlayer : public Component {
    FO_COMPONENT(FPSPlayer, Component)
public:
    // Set by the first player created; a later one does not replace it while it is set.
    static inline Ref<FPSPlayer> instance;

    // Health.
    float hitPoints = 100;
    float maximumHitPoints = 200;
    float TotalPts = 0;
    float healthtemp = 0;
    bool showHealth = true;
    bool showHpUnderZero = true;
    bool invulnerable = false;
    bool regenerateHealth = false;
    float maxRegenHealth = 100;
    float healthRegenDelay = 7;
    float healthRegenRate = 25;
    float timeLastDamaged = 0;
    // Where the last hit came from, for the display's damage arc (no attacker: an explosion).
    Vec3 lastAttackerPos{};
    double lastAttackedAt = -10;
    bool lastHitHadAttacker = false;

    // Hunger and thirst.
    bool usePlayerHunger = false;
    float maxHungerPoints = 100;
    float hungerInterval = 7;
    float hungerPoints = 0;
    float lastHungerTime = 0;
    float lastStarveTime = 0;
    float starveInterval = 3;
    float starveDmgAmt = -5;
    bool usePlayerThirst = false;
    float maxThirstPoints = 100;
    float thirstInterval = 7;
    float thirstPoints = 0;
    float lastThirstTime = 0;
    float lastThirstDmgTime = 0;
    float thirstDmgInterval = 3;
    float thirstDmgAmt = -5;

    // Pain and block feedback.
    float gotHitTimer = -1;
    Color PainColor{1, 1, 1, 1};
    Color painFadeColor{1, 1, 1, 1};
    bool blockState = false;
    float blockAngle = 0;
    Ref<SceneObject> blockParticles;
    float blockParticlesPos = 0.5f;
    AudioClip painLittle, painBig, painDrown, die, dieDrown;
    Ref<AudioSource> otherfx, hitmarkfx;

    // Revival and interface objects.
    bool Do_Revive = false;
    Ref<SceneObject> RevivalObj;
    Ref<SceneObject> HealthIMG;
    Ref<SceneObject> healthUiObj, healthUiObjShadow;
    Ref<SceneObject> hungerUiObj, hungerUiObjShadow;
    Ref<SceneObject> thirstUiObj, thirstUiObjShadow;
    Ref<SceneObject> painFadeObj;
    Ref<SceneObject> levelLoadFadeObj;
    Ref<Transform> myTransform;
    Ref<Transform> mainCamTransform;
    // A short line under the crosshair saying what a supply gave ("+30 rounds", "+1 first aid").
    Ref<Text> pickupLine;
    float pickupLineUntil = 0;

    // Pause, menu and slow motion.
    bool removePrefabRoot = true;
    // Gates the clock handling of slow motion, so with it off bulletTimeActive can be set without
    // any slowing.
    bool allowBulletTime = true;
    bool bulletTimeActive = false;
    // Whether the enter sound has been started; it makes each sound play once per change although
    // the check runs every frame.
    bool bullettimefxstate = false;
    float bulletTimeSpeed = 0.35f;
    float sloMoMoveSpeed = 2;
    float initialFixedTime = 0.02f;
    // Also gates the pause input: when false, that input neither stops nor restarts the clock.
    bool pauseHidesCursor = true;
    bool paused = false;
    // The time scale to return to when the pause input ends a pause.
    float pauseTime = 1;
    bool menuDisplayed = false;
    // The kit menu's own saved scale, apart from pauseTime because the menu can open during a
    // pause.
    float menuTime = 1;
    bool restarting = false;

    // Aiming.
    bool zoomed = false;
    // Rewritten every frame from AimComponent's zoomMode for modes 0 to 2, so a value set here
    // does not last with those.
    float zoomDelay = 0.4f;
    // Starts in the past, so a first update without aim input passes the release test and leaves
    // zoomed off: at time 0, 2 exceeds 0.4.
    float zoomStart = -2;
    float zoomEnd = 0;
    // This and zoomEndState track one press: the start flag is set while an allowed press lasts,
    // the end flag once its release has been handled.
    bool zoomStartState = false;
    bool zoomEndState = false;
    bool zoomBtnState = true;
    float zoomStopTime = 0;
    bool dzAiming = false;

    // Crosshair and hit marker.
    bool crosshairEnabled = true;
    bool crosshairVisibleState = true;
    std::string aimingReticle, hitmarkerReticle;
    Color reticleColor{1, 1, 1, 1};
    Color hitmarkerColor{1, 1, 1, 1};
    // The crosshair image's colour at start; reticleColor takes its alpha when the crosshair is
    // enabled.
    Color initialReticleColor{1, 1, 1, 1};
    float hitTime = -10;
    bool hitMarkerState = false;
    AudioClip hitMarker;
    AudioClip enterBulletTimeFx, exitBulletTimeFx;
    int rayMask = Physics::kDefaultRaycastLayers;
    Vec3 camCrosshairPos{0.5f, 0.5f, 0};
    bool raycastCrosshair = false;
    bool walk = false;
    bool showHelpText = true;
    Ref<SceneObject> helpGuiObj, helpGuiObjShadow, waveUiObj, waveUiObjShadow, warmupUiObj, warmupUiObjShadow;
    Ref<SceneObject> canvasObj, crosshairUiObj, hitmarkerUiObj;

    // Use interaction.
    float reachDistance = 2.1f;
    RaycastHit hit, hit2;
    float usePressTime = 0;
    float useReleaseTime = -8;
    bool useState = false;
    bool pressButtonUpState = false;
    bool pickUpBtnState = true;
    Ref<Collider> objToPickup;
    bool canBackstab = false;
    float moveCommandedTime = 0;
    std::string pickupReticle, swapReticle, noPickupReticle, pickupTex;
    bool useSwapReticle = true;
    // The alpha is set to 0.95 at start, whatever is given here.
    Color pickupReticleColor{1, 1, 1, 1};
    bool crosshairTextureState = false;

    // The parts found before the first frame.
    Ref<InputControl> InputComponent;
    // May be null: updateZoom then assumes no reload is running, and zoomDelay keeps its value.
    Ref<AimControl> AimComponent;
    Ref<CharacterMotor> MotorComponent;
    Ref<LookControl> LookComponent;
    Ref<ViewCameraRig> CameraRigComponent;
    Ref<ImpactEffects> WeaponEffectsComponent;
    Ref<WeaponInventory> PlayerWeaponsComponent;
    Ref<OverlayMenu> MenuComponent;
    Ref<NpcRoster> NPCMgrComponent;
    Ref<WeaponMount> WeaponMountComponent;
    Ref<Image> crosshairImage, hitmarkerImage;
    Ref<RectTransform> crosshairRect, hitmarkerRect;

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void onLateUpdate() override;
    void onTriggerEnter(Collider& other) override;

    // Vitals.
    // attacker may be none: only a hit with an attacker can be blocked.
    void ApplyDamage(float damage, SceneObject* attacker, bool isMeleeAttack);
    void HealPlayer(float healAmt, bool isHungryThirsty);
    void ShowHealthNow();
    void AddHealthToPlayer();
    void UpdateHunger(float hungerAmt);
    void UpdateThirst(float thirstAmt);
    void Die();
    void Do_fail();
    void showfail();
    void Do_revival();
    void Do_Continue();
    Sequence Show_revival();
    // Starts the revival countdown on this component (for on-screen controls).
    void StartRevivalCountdown();

    // Per-frame control.
    Sequence ActivateBulletTime(float duration);
    // Runs ActivateBulletTime on this component, as the mission's last kill and the kit do.
    void StartBulletTime(float duration);
    void UpdateHitTime();
    void UpdateHitmarker();
    void UpdateReticle(bool reticleType);
    void RestartMap();

    // Hit points as a percentage of the maximum, for the readouts.
    float healthPercent() const { return hitPoints / maximumHitPoints * 100; }

private:
    void refreshHealthDisplay();
    void painFlash(const Color& c, float length);
    bool tryBlock(float& damage, const SceneObject& attacker, bool isMeleeAttack);
    void playPainSound(float damage);
    void updateVitals();
    static bool panelHolds();
    void toggleKitMenu();
    void updateBulletTime();
    void updateZoom();
    void updateCrosshair();
    void aimingReticleBack();
    std::string pickupIconFor(SceneObject& o) const;
    // Takes a supply walked into or used (through `from`, the collider's object): a weapon, rounds,
    // or a first-aid kit for the stock.
    void takePickup(ItemPickup& pickup, SceneObject& from);
    void showPickupLine(const std::string& line);
    void updatePickupLine();
    void updateUse();
    void autoFire();
    WeaponState* currentWeapon() const;
};

}  // namespace fo
