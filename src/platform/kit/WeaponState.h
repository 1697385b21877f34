#pragma once
// One weapon of the inventory: fires ray casts from the camera along its look direction while
// fireHold is set, at its fire rate; keeps a magazine and a reserve and reloads; swings melee
// weapons; carries the blocking values and zoom flags the player reads.
#include <functional>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/kit/ShooterInput.h"
#include "platform/physics/Physics.h"

namespace fo {

class CharacterMotor;
class LookControl;
class ViewCameraRig;
class WeaponInventory;

class WeaponState : public Component {
    FO_COMPONENT(WeaponState, Component)
public:
    // Ownership and the inventory's count.
    bool haveWeapon = false;
    bool dropWillDupe = false;     // dropping it would leave a copy behind
    bool addsToTotalWeaps = true;  // counts toward the inventory's total
    bool unarmed = false;          // the empty-handed weapon
    int weaponNumber = -1;         // its slot in the inventory, set by the inventory

    // Shooting.
    float damage = 25;
    float range = 200;
    float force = 2;  // push given to a body that is hit
    int hitMask = Physics::kDefaultRaycastLayers;
    float fireRate = 0.1f;  // seconds between shots
    bool semiAuto = false;  // one shot per press of fire
    bool fireModeSelectable = true;
    float shootStartTime = -100;  // time of the last shot (or swing)
    bool shooting = false;        // fire is held and the weapon is trying to shoot

    // Magazine and reserve.
    int bulletsPerClip = 30;
    int bulletsLeft = 30;  // in the magazine
    int ammo = 90;         // in reserve
    int maxAmmo = 300;
    int bulletsToReload = 30;  // loaded per reload step (fewer than a magazine: one shell at a time)
    float reloadTime = 1.5f;
    float reloadStartTime = -100;
    bool reloading = false;
    bool lastReload = false;  // the reload step running is the one that fills the magazine
    bool autoReload = true;   // reload on trying to fire an empty magazine

    // Melee.
    float meleeSwingDelay = 0;  // above 0: a melee weapon, the hit lands this long after the swing
    bool meleeActive = false;   // a swing is under way
    float meleeRange = 2.2f;
    float backstabMultiplier = 3;  // damage factor against an enemy the player stands behind

    // Zoom and crosshair.
    bool canZoom = true;
    float zoomFov = 40;
    bool showAimingCrosshair = true;
    bool showZoomedCrosshair = false;

    // Blocking (for weapons whose zoom raises a guard).
    bool zoomIsBlock = false;
    float blockDefense = 0;  // share of a blocked hit taken away
    bool onlyBlockMelee = false;
    float blockCoverage = 0.5f;  // a hit is blocked when facing·(attacker direction) exceeds this
    AudioClip blockSound;
    bool hitCancelsBlock = false;

    // Where it shoots from and toward, updated each frame from the camera.
    Vec3 lookDirection{0, 0, 1};
    Vec3 origin{};

    AudioClip fireSound, reloadSound, emptySound, meleeSound;
    int shotsFired = 0;              // shots and swings since the weapon was made
    int hitsConfirmed = 0;           // of those, hits on a damage receiver
    Ref<SceneObject> lastHitObject;  // what the last shot or swing met
    Vec3 lastHitPoint{};

    Ref<ShooterInput> input;

    // Starts a reload when the magazine is not full and there is reserve ammunition.
    void reload();
    // Ends a reload at once without loading.
    void cancelReload();
    // Adds reserve ammunition up to maxAmmo.
    void addAmmo(int amount);
    bool isMelee() const { return meleeSwingDelay > 0; }
    bool readyToFire() const;

    // A reload started on any weapon (the mission's reload ring and sounds listen here).
    static inline std::function<void(WeaponState&)> onReloadStart;
    // A reload ended on any weapon: loaded, or cut short by a switch.
    static inline std::function<void(WeaponState&)> onReloadEnd;

    void onStart() override;
    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;

private:
    void aim();
    void fireShot();
    void swing();
    void landSwing();
    void hitAlong(float distance, float dmg, bool melee);
    Vec3 muzzle() const;
    void finishReloadStep();
    void findParts();
    WeaponInventory* inventory() const { return inventory_.get(); }
    SceneObject* owner() const;  // the player holding it
    void sound(const AudioClip& clip);
    // The parts around it, found when it starts.
    Ref<WeaponInventory> inventory_;
    Ref<ViewCameraRig> rig_;
    Ref<LookControl> look_;
    Ref<CharacterMotor> motor_;
    bool firePressedBefore_ = false;
    double swingDue_ = -1;
};

}  // namespace fo
