// Suicide bombers, the bite and contact-damage volume, and edge-climb triggers.
#include <gtest/gtest.h>

#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/kit/DamageReceiver.h"
#include "platform/kit/KitFixture.h"
#include "platform/kit/NpcBrain.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/store/SaveStore.h"
#include "player/Bomber.h"
#include "player/EdgeClimbTriggerActivate.h"
#include "player/damageGiver.h"

namespace fo::hostile_test {

// Stands in for the player's vitals; counts hits and whether they were melee.
class ContactVictim : public Component {
    FO_COMPONENT(ContactVictim, Component)
public:
    float hitPoints = 100;
    int hits = 0, meleeHits = 0;
    bool lastHadAttacker = false;
    // Hit points are not clamped at zero, and the attacker is only compared with null, never kept,
    // so a test can check it after the attacker is gone.
    void ApplyDamage(float damage, SceneObject* attacker, bool melee) {
        hitPoints -= damage;
        ++hits;
        meleeHits += melee ? 1 : 0;
        lastHadAttacker = attacker != nullptr;
    }
};
// No test calls ApplyDamage itself, so each counted hit comes from a component under test.
FO_DEFINE(ContactVictim, FO_FIELD(hitPoints), FO_FIELD(hits), FO_OP(ApplyDamage))

namespace {

// The kit's ground and engine, with a plain player body of its own instead of the kit's rig.
class HostileContactsTest : public test::KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        player = &engine.createObject("Player");
        player->tag = "Player";
        // Twenty units from the origin, clear of the volumes the tests place, so nothing touches
        // the player until a test moves one of them.
        player->transform().setPosition({0, 1, -20});
        player->addComponent<BoxCollider>(Vec3{1, 2, 1});
        victim = &player->addComponent<ContactVictim>();
    }
    // Teleports the player and steps two frames, so callers can check the effects of the new
    // overlap right after it returns.
    void movePlayer(const Vec3& to) {
        player->transform().setPosition(to);
        frames(2);
    }
    // Body (brain, animator, 30 hit points) with its bomb prop and trigger volume as children.
    Bomber& makeBomber() {
        body = &engine.createObject("BomberBody");
        body->transform().setPosition({0, 1, 0});
        auto& r = body->addComponent<DamageReceiver>();
        r.hitPoints = r.maxHitPoints = 30;
        // A killed body stays in the scene, so its state can still be read after death.
        r.removeBody = false;
        anim = &body->addComponent<Animator>();
        anim->addParameter("SuicidePlay", AnimatorParameterType::Trigger);
        anim->addState("Run", 1, true);
        anim->addState("Suicide", 2);
        anim->addTriggerTransition("Run", "Suicide", "SuicidePlay", 0);
        body->addComponent<NavAgent>();
        NpcBrain& brain = body->addComponent<NpcBrain>();
        brain.engages = true;  // runs at the player and holds there, never shooting
        brain.shoots = false;
        // Shorter than the trigger volume's reach of 2 from the body, so the volume meets the
        // player before the brain stops closing in.
        brain.attackRange = 1;
        prop = &engine.createObject("Bomb", body);
        SceneObject& t = engine.createObject("BomberTrigger", body);
        // The volume is a child of the body and travels with it. It reaches 2 units from the
        // centre and the player's box 0.5, so head-on contact starts about 2.5 units apart.
        t.addComponent<BoxCollider>(Vec3{4, 2, 4}).isTrigger = true;
        auto& audio = t.addComponent<AudioSource>();
        // Starts disabled, so finding it enabled later shows that the trigger switched it on.
        audio.setEnabled(false);
        Bomber& b = t.addComponent<Bomber>();
        b.mainObject = body;
        b.DestroyOnZeroHealth = prop;
        return b;
    }

    SceneObject* player = nullptr;
    ContactVictim* victim = nullptr;
    // The engine owns these objects; body, prop and anim stay null until makeBomber runs.
    SceneObject *body = nullptr, *prop = nullptr;
    Animator* anim = nullptr;
};

TEST_F(HostileContactsTest, ABomberReachingThePlayerExplodesOnce) {
    Bomber& b = makeBomber();
    b.DestroyTime = 2.5f;  // the body outlives the blast a little
    // The Ref turns false once the body is destroyed, which the raw body pointer cannot show.
    Ref<SceneObject> bodyRef = body;
    for (int i = 0; i < 600 && !b.triggered; ++i) frames(1);  // it runs at the player
    ASSERT_TRUE(b.triggered);
    EXPECT_LT((body->transform().position() - player->transform().position()).magnitude(), 3.f);
    EXPECT_FALSE(b.getComponent<BoxCollider>()->enabled());
    EXPECT_TRUE(b.getComponent<AudioSource>()->enabled());
    EXPECT_EQ(anim->stateName(), "Suicide");
    movePlayer({0, 1, -30});
    // Standing on the body puts the player within the blast, so the single hit below does not
    // depend on where the run ended.
    movePlayer(body->transform().position());  // back in: the volume is off
    // With the four frames of the two moves this makes 80 since the trigger, still before the
    // blast; the next 30 take it to 110, past it.
    frames(76);
    EXPECT_EQ(victim->hits, 0);
    frames(30);
    EXPECT_EQ(b.explosions, 1);
    EXPECT_EQ(victim->hits, 1);
    EXPECT_FLOAT_EQ(victim->hitPoints, 90);
    EXPECT_EQ(victim->meleeHits, 1);
    EXPECT_FALSE(victim->lastHadAttacker);  // nothing to block against
    ASSERT_TRUE(bodyRef);
    frames(20);
    // 130 frames after the trigger, past the 2.5 seconds of DestroyTime.
    EXPECT_FALSE(bodyRef);
    frames(100);
    EXPECT_EQ(victim->hits, 1);
}

TEST_F(HostileContactsTest, ABomberShotDeadBeforeItsBlastDoesNotExplode) {
    Bomber& b = makeBomber();
    b.DestroyTime = 3;  // kept past the blast time to look at it
    frames(2);
    // One unit away is already inside the volume, which extends to z = 2, so the countdown starts
    // without a run.
    movePlayer({0, 1, 1});
    ASSERT_TRUE(b.triggered);
    frames(48);  // one second into the run-up
    // 50 damage against 30 hit points kills the bomber while its countdown is still running.
    body->getComponent<DamageReceiver>()->applyDamage(50, {0, 0, 1}, {}, player, true, false, nullptr, 0);
    frames(1);
    EXPECT_FALSE(prop->activeSelf());
    frames(60);  // past the blast time
    EXPECT_EQ(b.explosions, 0);
    // The player has stood one unit away throughout, so the missing hit comes from the bomber's
    // death and not from distance.
    EXPECT_EQ(victim->hits, 0);
    EXPECT_FLOAT_EQ(victim->hitPoints, 100);
}

TEST_F(HostileContactsTest, AContactVolumeHurtsThePlayerAndFlashesTheImage) {
    SceneObject& image = engine.createObject("DamageImage");
    image.setActive(false);
    SceneObject& vol = engine.createObject("ContactVolume");
    vol.transform().setPosition({0, 1, 0});
    vol.addComponent<BoxCollider>(Vec3{1, 1, 1}).isTrigger = true;
    auto& giver = vol.addComponent<damageGiver>();
    giver.DamageImage = &image;
    frames(2);
    // The volume spans z -0.5 to 0.5 and the player 0 to 1, so they overlap by half a unit.
    movePlayer({0, 1, 0.5f});
    // DamageToGive is left at its default here, and the contact costs 10 points.
    EXPECT_FLOAT_EQ(victim->hitPoints, 90);
    EXPECT_EQ(victim->hits, 1);
    EXPECT_EQ(victim->meleeHits, 0);
    EXPECT_TRUE(Log::contains("FPS check"));
    EXPECT_TRUE(image.activeSelf());
    // The player stays inside the volume during these frames, so the hit count also shows that
    // staying in contact does no further damage.
    frames(60);
    EXPECT_FALSE(image.activeSelf());
    EXPECT_EQ(victim->hits, 1);  // one contact, one hit
}

// The receiver sits on the enemy's root while the touched collider is on the arm two levels below,
// so the bite has to find its way up from the tagged part to the receiver.
TEST_F(HostileContactsTest, ABiteKillsAnEnemyAndResetsTheSignal) {
    SceneObject& enemy = engine.createObject("Enemy");
    enemy.transform().setPosition({5, 1, 0});
    auto& r = enemy.addComponent<DamageReceiver>();
    r.hitPoints = r.maxHitPoints = 15;
    r.removeBody = false;
    SceneObject& hips = engine.createObject("Hips", &enemy);
    SceneObject& arm = engine.createObject("Arm", &hips);
    arm.tag = "Flesh";
    arm.addComponent<BoxCollider>(Vec3{0.5f, 0.5f, 0.5f});
    SceneObject& bite = engine.createObject("BiteVolume");
    bite.transform().setPosition({5, 1, -3});
    bite.addComponent<BoxCollider>(Vec3{0.5f, 0.5f, 0.5f}).isTrigger = true;
    auto& giver = bite.addComponent<damageGiver>();
    // More than the enemy's 15 hit points, so one bite kills.
    giver.DamageToGive = 20;
    // A non-zero start makes the reset visible; the -1 fallback in the later read tells a stored 0
    // from a missing key.
    SaveStore::current().setInt("DogBtnValue", 5);
    // The bite is still three units short of the arm, so the contact begins only with the move
    // below.
    frames(2);
    bite.transform().setPosition({5, 1, 0});
    frames(2);
    EXPECT_TRUE(r.dead);
    EXPECT_TRUE(r.killedByPlayer);
    // The volume itself is recorded as the attacker, although the kill is credited to the player.
    EXPECT_EQ(r.lastAttacker.get(), &bite);
    EXPECT_EQ(SaveStore::current().getInt("DogBtnValue", -1), 0);
    EXPECT_TRUE(giver.isInvoking("change"));
    EXPECT_EQ(victim->hits, 0);
}

TEST_F(HostileContactsTest, EnteringAnEdgeVolumeSwitchesOnItsClimbCollider) {
    SceneObject& edge = engine.createObject("EdgeClimb");
    // The climb collider belongs to a separate object ten units from the zone, so only the zone's
    // reference to it can switch it on.
    auto& climb = edge.addComponent<BoxCollider>(Vec3{2, 0.2f, 2});
    climb.setEnabled(false);
    SceneObject& zone = engine.createObject("EdgeZone");
    zone.transform().setPosition({0, 1, 10});
    zone.addComponent<BoxCollider>(Vec3{2, 2, 2}).isTrigger = true;
    zone.addComponent<EdgeClimbTriggerActivate>().triggerToActivate = &climb;
    // Frames without the player in the zone must leave the collider off, which ties the later
    // change to the entry.
    frames(2);
    EXPECT_FALSE(climb.enabled());
    movePlayer({0, 1, 10});
    EXPECT_TRUE(climb.enabled());
}

}  // namespace
}  // namespace fo::hostile_test
