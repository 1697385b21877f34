// Damage receivers dying once and reporting it, bodies removed, kills by tag; pickups; fades and
// readouts; NPCs following and taking move orders.
#include "KitFixture.h"
#include "platform/audio/AudioLog.h"
#include "platform/kit/ImpactEffects.h"
#include "platform/kit/ItemPickup.h"
#include "platform/kit/NpcBrain.h"
#include "platform/kit/NpcRoster.h"
#include "platform/kit/ScreenFade.h"
#include "platform/kit/VitalReadout.h"
#include "platform/nav/NavAgent.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace fo::test {
namespace {

using DamageTest = KitTest;

// The enemy starts with 50 hit points and takes three hits of 30. The first leaves 20, the second
// kills at -10, and the third finds it dead already, so hitPoints stays at -10 and the listener
// hears one death.
TEST_F(DamageTest, DeathIsReportedOnceAndTheBodyGoesLater) {
    SceneObject& enemy = block("Enemy", {0, 1, 5}, {1, 2, 1}, 50);
    auto& r = *enemy.getComponent<DamageReceiver>();
    r.bodyRemoveDelay = 1;
    // The Ref turns false once its object is destroyed, so it can still be tested when the plain
    // references to the enemy would dangle.
    Ref<SceneObject> body = &enemy;
    std::vector<std::string> heard;
    listen([&](DamageReceiver& d) { heard.push_back(d.object().name); });
    SaveStore::current().setInt("DogBtnValue", 5);
    frames(1);
    r.applyDamage(30, {0, 0, 1}, {}, nullptr, true, false, nullptr, 0);
    EXPECT_FALSE(r.dead);
    EXPECT_TRUE(heard.empty());
    r.applyDamage(30, {0, 0, 1}, {}, nullptr, true, false, nullptr, 0);
    r.applyDamage(30, {0, 0, 1}, {}, nullptr, true, false, nullptr, 0);
    EXPECT_TRUE(r.dead);
    EXPECT_TRUE(r.killedByPlayer);
    EXPECT_FLOAT_EQ(r.hitPoints, -10);
    EXPECT_EQ(heard, std::vector<std::string>{"Enemy"});
    // A frame is 0.02 s, as the half-way fade check further down shows (25 frames for half of one
    // second). So 45 frames make 0.9 s, inside the bodyRemoveDelay of 1, and 10 more make 1.1 s,
    // past it.
    frames(45);
    EXPECT_TRUE(body);
    frames(10);
    EXPECT_FALSE(body);
    // The default of -1 tells a missing key from a stored 0.
    EXPECT_EQ(SaveStore::current().getInt("DogBtnValue", -1), 0);
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(DamageTest, BadHitsAreLoggedAndChangeNothing) {
    auto& r = *block("Target", {0, 1, 5}, {1, 2, 1}, 50).getComponent<DamageReceiver>();
    frames(1);
    // Subtracting a NaN would turn hitPoints into NaN, and no comparison with zero would then see
    // a death. The hit has to be dropped before it reaches the sum.
    r.applyDamage(std::nanf(""), {0, 0, 1}, {}, nullptr, false, false, nullptr, 0);
    EXPECT_EQ(Log::lines().size(), 1u);
    EXPECT_FLOAT_EQ(r.hitPoints, 50);
}

TEST_F(DamageTest, KillByTagGoesThroughReceiversAndThePlayersVitals) {
    makePlayer();
    for (int i = 0; i < 3; ++i)
        block("Enemy" + std::to_string(i), {i * 2.f, 1, 8}, {1, 2, 1}, 80).tag = "Enemy";
    block("Crate", {0, 1, -8}, {1, 1, 1}).tag = "Enemy";  // nothing to kill in it
    int kills = 0;
    listen([&](DamageReceiver&) { ++kills; });
    frames(1);
    // The last argument caps the kills, and -1 lifts the cap. No frame runs between the calls, so
    // the second one must pass over the two enemies already dead and count just the third. The
    // crate shares the tag but is never counted as a kill, which is why the next call returns 0.
    EXPECT_EQ(killTagged(engine, "Enemy", 2), 2);
    EXPECT_EQ(kills, 2);
    EXPECT_TRUE(Log::contains("kill: 2 object(s) tagged \"Enemy\" killed"));
    EXPECT_EQ(killTagged(engine, "Enemy", -1), 1);
    EXPECT_TRUE(Log::contains("kill: 1 object(s) tagged \"Enemy\" killed (1 without a damage receiver)"));
    EXPECT_EQ(killTagged(engine, "Enemy", -1), 0);
    EXPECT_EQ(kills, 3);
    // The player has no receiver: its vitals take the lethal hit through their own operation.
    EXPECT_EQ(killTagged(engine, "Player", -1), 1);
    EXPECT_FLOAT_EQ(probe->hitPoints, 0);
    EXPECT_EQ(killTagged(engine, "Player", -1), 0);
}

using PickupTest = KitTest;

TEST_F(PickupTest, WeaponAmmoAndHealthPickups) {
    makePlayer();
    WeaponState& pistol = rig.addWeapon("Pistol", 2);
    WeaponState& shotgun = rig.addWeapon("Shotgun", 3, false);
    shotgun.ammo = 10;
    shotgun.maxAmmo = 40;
    // Puts the ItemPickup on the root and the collider on a child, so a message sent from the
    // collider has to climb to reach it. The returned Ref shows later whether the pickup was
    // removed.
    auto pickup = [&](const std::string& name, PickupType type, int slot,
                      bool removeOnUse = true) -> Ref<SceneObject> {
        SceneObject& root = engine.createObject(name);
        root.tag = "Usable";
        auto& p = root.addComponent<ItemPickup>();
        p.pickupType = type;
        p.weaponNumber = slot;
        p.removeOnUse = removeOnUse;
        p.ammoToAdd = 20;
        engine.createObject("Collider", &root).addComponent<BoxCollider>();
        return &root;
    };
    Ref<SceneObject> gun = pickup("Shotgun Pickup", PickupType::Weapon, 3);
    Ref<SceneObject> rack = pickup("Shotgun Rack", PickupType::Weapon, 3, false);
    Ref<SceneObject> box = pickup("Ammo Box", PickupType::Ammo, -1);
    Ref<SceneObject> kit = pickup("Med Kit", PickupType::Health, 0);
    frames(1);
    EXPECT_EQ(rig.inventory->current(), &pistol);

    // The player's use sends the message upward from the collider it points at.
    gun->findChild("Collider")->sendMessageUpwards("PickUpItem", Ref<Object>(rig.player));
    frames(1);
    EXPECT_TRUE(shotgun.haveWeapon);
    EXPECT_EQ(rig.inventory->current(), &shotgun);
    EXPECT_FALSE(gun);
    // The rack has removeOnUse off and stays. The shotgun's ammo is still 10 after both weapon
    // pickups, so neither handed out its ammoToAdd of 20.
    rack->findChild("Collider")->sendMessageUpwards("PickUpItem", Ref<Object>(rig.player));
    frames(1);
    EXPECT_TRUE(rack);
    EXPECT_EQ(shotgun.ammo, 10);

    // The box names slot -1, and its 20 rounds land in the shotgun, the current weapon: 10 + 20 =
    // 30, under the maximum of 40. Ammo and health change inside the call; removal is checked a
    // frame later.
    box->getComponent<ItemPickup>()->PickUpItem(rig.player);
    EXPECT_EQ(shotgun.ammo, 30);
    kit->getComponent<ItemPickup>()->PickUpItem(rig.player);
    EXPECT_FLOAT_EQ(probe->hitPoints, 125);
    frames(1);
    EXPECT_FALSE(box);
    EXPECT_FALSE(kit);

    // A pickup naming a slot with no weapon: one line, nothing taken.
    Log::clear();
    Ref<SceneObject> bad = pickup("Odd Pickup", PickupType::Weapon, 7);
    bad->getComponent<ItemPickup>()->PickUpItem(rig.player);
    EXPECT_EQ(Log::lines().size(), 1u);
    EXPECT_EQ(rig.inventory->current(), &shotgun);
    frames(1);
    EXPECT_TRUE(bad);
}

using ScreenTest = KitTest;

TEST_F(ScreenTest, FadesRunInRealTimeAndStopWhereTheyAre) {
    SceneObject& overlay = engine.createObject("Fade");
    Image& img = overlay.addComponent<Image>();
    ScreenFade& fade = overlay.addComponent<ScreenFade>();
    frames(1);
    engine.clock().timeScale = 0;  // paused: fades go on
    fade.fade({0, 0, 0, 1}, 1, true);
    // Game time stands still at timeScale 0, so alpha gets to 0.5 only if the fade counts unscaled
    // time.
    frames(25);
    EXPECT_NEAR(img.color.a, 0.5f, 0.03f);
    fade.stopFade();
    const float held = img.color.a;
    frames(25);
    // An exact compare, since a stopped fade must not write the color again.
    EXPECT_EQ(img.color.a, held);
    EXPECT_FALSE(fade.fading());
    // A flash shows its full color at once, then lowers alpha alone to 0, leaving the red in
    // place. The 30 frames cover 0.6 s of its 0.5 s.
    fade.flash({1, 0, 0, 0.8f}, 0.5f);
    EXPECT_EQ(img.color, (Color{1, 0, 0, 0.8f}));
    frames(30);
    EXPECT_EQ(img.color, (Color{1, 0, 0, 0}));
    fade.fade({0, 0, 0, 1}, 1.2f, false);
    frames(70);
    EXPECT_EQ(img.color, (Color{0, 0, 0, 1}));

    SceneObject& label = engine.createObject("Health");
    label.addComponent<Text>().color = {0.2f, 0.9f, 0.2f, 1};
    VitalReadout& readout = label.addComponent<VitalReadout>();
    frames(1);
    EXPECT_EQ(readout.textColor, (Color{0.2f, 0.9f, 0.2f, 1}));
    // At most two decimals are shown, without trailing zeros, and negative zero loses its sign.
    for (auto [value, shown] : {std::pair{50.f, "50"}, {50.5f, "50.5"}, {33.333f, "33.33"}, {-0.f, "0"}}) {
        readout.valueToShow = value;
        frames(1);
        EXPECT_EQ(label.getComponent<Text>()->text, shown);
    }
}

TEST_F(ScreenTest, ExplosionLeavesAnEffectForItsLifetimeAndASound) {
    SceneObject& holder = engine.createObject("Weapons");
    ImpactEffects& fx = holder.addComponent<ImpactEffects>();
    AudioLog::clear();
    fx.explosionSound = AudioClip("boom", 1.5f);
    frames(1);
    fx.explosionAt({3, 0, 4});
    Ref<SceneObject> blast = engine.find("Explosion");
    ASSERT_TRUE(blast);
    EXPECT_EQ(blast->transform().position(), (Vec3{3, 0, 4}));
    EXPECT_EQ(AudioLog::playsOf("boom"), 1);
    // These 90 frames make 1.8 s and the next 20 bring it to 2.2 s, so the effect's lifetime must
    // end between the two.
    frames(90);
    EXPECT_TRUE(blast);
    frames(20);
    EXPECT_FALSE(blast);
    EXPECT_EQ(fx.explosions, 1);
}

// Effects far out (a body flung off the map) are drawn like any other; the sanitizer build
// catches a seed taken from the point by a float-to-integer conversion that overflows.
TEST_F(ScreenTest, EffectsFarFromTheOriginStillBurst) {
    SceneObject& holder = engine.createObject("Weapons");
    ImpactEffects& fx = holder.addComponent<ImpactEffects>();
    frames(1);
    // The first point fits a 32-bit integer as it is but passes the limit of about 2.1e9 once
    // multiplied by 8. The second is beyond 64-bit integers too, and squaring it overflows a
    // float.
    for (Vec3 at : {Vec3{3e8f, 0, 0}, Vec3{-1e38f, 2e37f, 5e37f}}) {
        fx.explosionAt(at);
        fx.impactAt(at, {0, 1, 0});
    }
    frames(2);
    EXPECT_EQ(fx.explosions, 2);
    EXPECT_EQ(fx.impacts, 2);
}

using NpcTest = KitTest;

TEST_F(NpcTest, FollowersWalkToThePlayerAndToOrderedPoints) {
    makePlayer();
    engine.createObject("NPC Manager").addComponent<NpcRoster>();
    auto npc = [&](const std::string& name, const Vec3& at) -> NpcBrain& {
        SceneObject& o = engine.createObject(name);
        o.transform().setPosition(at);
        o.addComponent<DamageReceiver>();
        o.addComponent<NavAgent>().speed = 4;
        NpcBrain& b = o.addComponent<NpcBrain>();
        b.factionNum = 1;
        b.followOnUse = true;
        return b;
    };
    NpcBrain& a = npc("Ally A", {10, 0, 0});
    NpcBrain& b = npc("Ally B", {-10, 0, 0});
    frames(1);
    EXPECT_EQ(NpcRoster::instance->npcs.size(), 2u);
    // Only a is told to follow, so b must stay at x = -10. At speed 4 the 150 frames (3 s) allow
    // up to 12 units of walking, and a stops 3 units short of the player.
    a.commandNpc();
    frames(150);
    EXPECT_NEAR(Vec3::distance(a.transform().position(), playerAt()), 3, 0.1f);
    EXPECT_NEAR(b.transform().position().x, -10, 1e-4f);
    // Orders reach only NPCs that are following, so b gets none although the roster holds both. On
    // arrival a keeps hasOrder and stays at the point until commandNpc sends it back to the
    // player.
    NpcRoster::instance->moveFollowersTo({0, 0, 20});
    EXPECT_TRUE(a.hasOrder);
    EXPECT_FALSE(b.hasOrder);
    frames(300);
    EXPECT_NEAR(Vec3::distance(a.transform().position(), {0, 0, 20}), 0, 0.05f);
    EXPECT_TRUE(a.hasOrder);
    a.commandNpc();  // follow again
    frames(300);
    EXPECT_NEAR(Vec3::distance(a.transform().position(), playerAt()), 3, 0.1f);
    EXPECT_TRUE(a.following);
    // A dead follower takes no orders.
    killTagged(engine, "Untagged", -1);
    // Death has to end following and clear the order, or the roster would still count a and send
    // it to the new point.
    NpcRoster::instance->moveFollowersTo({0, 0, -20});
    EXPECT_FALSE(a.hasOrder);
    EXPECT_EQ(NpcRoster::instance->followerCount(), 0);
}

}  // namespace
}  // namespace fo::test
