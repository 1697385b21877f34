#include "platform/kit/WeaponState.h"

#include "platform/kit/WeaponInventory.h"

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
          FO_FIELD(input), FO_OP(reload), FO_OP(cancelReload), FO_OP(addAmmo))

void WeaponState::reload() {}
void WeaponState::cancelReload() {}
void WeaponState::addAmmo(int amount) {
    ammo = std::min(ammo + amount, maxAmmo);
}
bool WeaponState::readyToFire() const {
    return false;
}
void WeaponState::onStart() {}
void WeaponState::onEnable() {}
void WeaponState::onDisable() {}
void WeaponState::onUpdate() {}
void WeaponState::aim() {}
void WeaponState::fireShot() {}
void WeaponState::swing() {}
void WeaponState::landSwing() {}
void WeaponState::hitAlong(float, float, bool) {}
void WeaponState::finishReloadStep() {}
WeaponInventory* WeaponState::inventory() const {
    return object().getComponentInParent<WeaponInventory>();
}

}  // namespace fo
