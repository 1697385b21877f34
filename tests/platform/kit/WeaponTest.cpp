// Weapons: ray casts on fireHold at the fire rate, the nearest collider taking the hit, magazines
// and reloads, melee swings; the inventory's slots and the shop weapon.
#include "KitFixture.h"
#include "platform/kit/HitZone.h"
#include "platform/kit/ImpactEffects.h"
#include "platform/kit/NpcBrain.h"

namespace fo::test {
namespace {

class WeaponTest : public KitTest {
protected:
    WeaponState& rifle(int slot = 2) {
        WeaponState& w = rig.addWeapon("Rifle", slot);
        w.fireRate = 0.1f;
        w.damage = 10;
        w.bulletsPerClip = w.bulletsLeft = w.bulletsToReload = 30;
        w.ammo = 90;
        return w;
    }
};

TEST_F(WeaponTest, FiresAtItsRateOnlyWhileFireIsHeldAndHitsTheNearestCollider) {
    makePlayer();
    WeaponState& w = rifle();
    SceneObject& near = block("Near", {0, 1.8f, 10}, {1, 1, 1}, 1000);
    SceneObject& far = block("Far", {0, 1.8f, 20}, {3, 3, 1}, 1000);
    frames(3);
    EXPECT_EQ(w.shotsFired, 0);
    input->fireHold = true;
    frames(50);  // one second
    EXPECT_EQ(w.shotsFired, 10);
    EXPECT_TRUE(w.shooting);
    input->fireHold = false;
    frames(50);
    EXPECT_EQ(w.shotsFired, 10);
    EXPECT_FALSE(w.shooting);
    EXPECT_EQ(w.bulletsLeft, 20);
    EXPECT_EQ(w.lastHitObject.get(), &near);
    EXPECT_NEAR(w.lastHitPoint.z, 9.5f, 1e-3f);
    EXPECT_FLOAT_EQ(near.getComponent<DamageReceiver>()->hitPoints, 900);
    EXPECT_FLOAT_EQ(far.getComponent<DamageReceiver>()->hitPoints, 1000);
    EXPECT_EQ(w.hitsConfirmed, 10);
    EXPECT_EQ(probe->hitTimes, 10);
    EXPECT_EQ(rig.effects->impacts, 10);

    // Semi-automatic: one shot per press, however long it is held.
    w.semiAuto = true;
    for (int press = 0; press < 3; ++press) {
        input->fireHold = true;
        frames(20);
        input->fireHold = false;
        frames(2);
    }
    EXPECT_EQ(w.shotsFired, 13);
}

TEST_F(WeaponTest, MagazineEmptiesReloadsFromTheReserveAndRunsDry) {
    makePlayer();
    WeaponState& w = rifle();
    w.bulletsPerClip = w.bulletsLeft = w.bulletsToReload = 5;
    w.ammo = 7;
    w.reloadTime = 0.5f;
    int reloadsHeard = 0;
    WeaponState::onReloadStart = [&](WeaponState&) { ++reloadsHeard; };
    frames(2);
    input->fireHold = true;
    frames(25);  // five shots, then the reload starts on its own
    EXPECT_EQ(w.shotsFired, 5);
    EXPECT_EQ(w.bulletsLeft, 0);
    EXPECT_TRUE(w.reloading);
    EXPECT_TRUE(w.lastReload);
    EXPECT_TRUE(rig.aim->reloading);
    frames(25);
    EXPECT_EQ(w.bulletsLeft, 5 - (w.shotsFired - 5));
    EXPECT_EQ(w.ammo, 2);
    frames(50);  // the rest of the magazine, a reload of the last two rounds, and those two
    EXPECT_EQ(w.shotsFired, 12);
    frames(50);
    EXPECT_EQ(w.shotsFired, 12);
    EXPECT_EQ(w.ammo, 0);
    EXPECT_EQ(w.bulletsLeft, 0);
    EXPECT_FALSE(w.reloading);
    input->fireHold = false;
    input->reloadPress = true;
    frames(1);
    input->reloadPress = false;
    EXPECT_FALSE(w.reloading);
    EXPECT_EQ(reloadsHeard, 2);
    WeaponState::onReloadStart = nullptr;

    // A manual reload of a part-empty magazine; switching weapons cancels it.
    w.ammo = 10;
    input->reloadPress = true;
    frames(1);
    input->reloadPress = false;
    EXPECT_TRUE(w.reloading);
    WeaponState& pistol = rig.addWeapon("Pistol", 3);
    rig.inventory->selectWeapon(3);
    EXPECT_FALSE(w.reloading);
    EXPECT_EQ(rig.inventory->current(), &pistol);
    EXPECT_TRUE(rig.inventory->switching);
    frames(30);
    EXPECT_FALSE(rig.inventory->switching);
}

TEST_F(WeaponTest, MeleeLandsAfterItsSwingDelayWithinReachAndBackstabsHarder) {
    makePlayer();
    WeaponState& knife = rig.addWeapon("Knife", 2);
    knife.meleeSwingDelay = 0.2f;
    knife.fireRate = 0.6f;
    knife.damage = 10;
    SceneObject& enemy = block("Enemy", {0, 1.8f, 1.5f}, {0.6f, 0.6f, 0.6f}, 100);
    enemy.transform().setEulerAngles({0, 180, 0});  // facing the player
    NpcBrain& brain = enemy.addComponent<NpcBrain>();
    frames(2);
    input->meleePress = true;
    frames(1);
    input->meleePress = false;
    EXPECT_TRUE(knife.meleeActive);
    frames(5);
    auto* hp = enemy.getComponent<DamageReceiver>();
    EXPECT_FLOAT_EQ(hp->hitPoints, 100);
    frames(6);
    EXPECT_FLOAT_EQ(hp->hitPoints, 90);
    EXPECT_FALSE(brain.playerIsBehind);
    frames(30);
    EXPECT_FALSE(knife.meleeActive);
    // The enemy faces away from the player: the player stands behind it.
    enemy.transform().setRotation(Quat::identity());
    frames(1);
    EXPECT_TRUE(brain.playerIsBehind);
    input->meleePress = true;
    frames(1);
    input->meleePress = false;
    frames(15);
    EXPECT_FLOAT_EQ(hp->hitPoints, 60);
    // Out of reach nothing is hit.
    enemy.transform().setPosition({0, 1.8f, 3.5f});
    physics.syncTransforms();
    frames(30);
    input->meleePress = true;
    frames(1);
    input->meleePress = false;
    frames(15);
    EXPECT_FLOAT_EQ(hp->hitPoints, 60);
}

TEST_F(WeaponTest, HitZonesScaleDamageOntoTheirCharacter) {
    makePlayer();
    WeaponState& w = rifle();
    SceneObject& body = engine.createObject("Soldier");
    body.addComponent<DamageReceiver>().hitPoints = 100;
    SceneObject& head = engine.createObject("Head", &body);
    head.transform().setPosition({0, 1.8f, 8});
    head.addComponent<SphereCollider>(0.3f);
    head.addComponent<HitZone>().damageMultiplier = 2.5f;
    frames(2);
    input->fireHold = true;
    frames(1);
    input->fireHold = false;
    EXPECT_EQ(w.shotsFired, 1);
    EXPECT_FLOAT_EQ(body.getComponent<DamageReceiver>()->hitPoints, 75);
}

class InventoryTest : public WeaponTest {};

TEST_F(InventoryTest, ShopWeaponIsTakenOutAtStartAndOnRequestOnlyWhenOwned) {
    SaveStore::current().setInt("GunIndex", 2);
    makePlayer();
    WeaponState& unarmed = rig.addWeapon("Hands", 0);
    unarmed.unarmed = true;
    WeaponState& pistol = rig.addWeapon("Pistol", 2);
    WeaponState& ak = rig.addWeapon("AK", 4);
    WeaponState& sniper = rig.addWeapon("Sniper", 5, false);
    frames(1);
    EXPECT_EQ(rig.inventory->currentWeapon, 4);
    EXPECT_EQ(rig.inventory->current(), &ak);
    EXPECT_TRUE(ak.object().activeSelf());
    EXPECT_FALSE(pistol.object().activeSelf());
    EXPECT_EQ(rig.inventory->totalWeapons, 3);

    // A choice that is not owned is not handed out: the weapon in hand stays.
    SaveStore::current().setInt("GunIndex", 3);
    Log::clear();
    rig.inventory->selectShopWeapon();
    EXPECT_EQ(rig.inventory->current(), &ak);
    EXPECT_FALSE(sniper.haveWeapon);
    EXPECT_EQ(rig.inventory->totalWeapons, 3);
    EXPECT_TRUE(Log::contains("is not owned"));
    SaveStore::current().setInt("GunIndex", 0);
    rig.inventory->selectShopWeapon();
    EXPECT_EQ(rig.inventory->current(), &pistol);

    // Next and previous cycle the owned weapons, leaving out the empty hands.
    input->selectNextPress = true;
    frames(1);
    EXPECT_EQ(rig.inventory->currentWeapon, 4);
    frames(1);
    EXPECT_EQ(rig.inventory->currentWeapon, 2);
    input->selectNextPress = false;
    input->holsterPress = true;
    frames(1);
    input->holsterPress = false;
    EXPECT_EQ(rig.inventory->current(), &unarmed);
}

TEST_F(InventoryTest, BadSlotsGiveOneLineAndChangeNothing) {
    makePlayer();
    rig.addWeapon("Pistol", 2);
    rig.inventory->weaponOrder.resize(6);  // slots 3 to 5 stay empty
    frames(1);
    Log::clear();
    for (int slot : {3, 6, 99, -1}) {
        rig.inventory->selectWeapon(slot);
        EXPECT_EQ(Log::lines().size(), 1u) << slot;
        EXPECT_EQ(rig.inventory->currentWeapon, 2) << slot;
        Log::clear();
    }
    // A shop choice the shop does not have has no slot: the same bad slot.
    SaveStore::current().setInt("GunIndex", 40);
    rig.inventory->selectShopWeapon();
    EXPECT_TRUE(Log::contains("slot -1 is outside the weapon list of 6"));
    EXPECT_EQ(rig.inventory->currentWeapon, 2);
}

}  // namespace
}  // namespace fo::test
