// Enemies seeing, closing in on and shooting the player; the target marker; enemy health by level;
// deaths reported once and the engagement signal; squads; explosive objects.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameHooks.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/kit/AiTargetMarker.h"
#include "platform/kit/DamageReceiver.h"
#include "platform/kit/EnemyHealth.h"
#include "platform/kit/ExplosiveObject.h"
#include "platform/kit/KitFixture.h"
#include "platform/kit/NpcBrain.h"
#include "platform/kit/SquadFollower.h"
#include "platform/kit/SquadLeader.h"
#include "platform/kit/SquadMemberSetter.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/store/SaveStore.h"

namespace fo::enemy_test {

// Stands in for the player's vitals: takes hits through its damage entry.
class TargetDummy : public Component {
    FO_COMPONENT(TargetDummy, Component)
public:
    float hitPoints = 100;
    int hits = 0;
    Ref<SceneObject> lastAttacker;
    void ApplyDamage(float damage, SceneObject* attacker, bool) {
        hitPoints -= damage;
        ++hits;
        lastAttacker = attacker;
    }
};
FO_DEFINE(TargetDummy, FO_FIELD(hitPoints), FO_FIELD(hits), FO_FIELD(lastAttacker), FO_OP(ApplyDamage))

namespace {

// The kit's ground and engine, with a plain player body of its own instead of the kit's rig.
class EnemyTest : public test::KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        Random::seed(7);
        player = &engine.createObject("Player");
        player->tag = "Player";
        player->transform().setPosition({0, 1, 0});
        player->addComponent<BoxCollider>(Vec3{1, 2, 1});
        dummy = &player->addComponent<TargetDummy>();
    }
    void TearDown() override {
        KitTest::TearDown();
        GameHooks::enemyStartHealth = gameHealth;
    }
    NpcBrain& enemy(const std::string& name, const Vec3& at, float hp = 100) {
        SceneObject& o = engine.createObject(name);
        o.tag = "Enemy";
        o.transform().setPosition(at);
        o.addComponent<BoxCollider>(Vec3{1, 2, 1});
        auto& r = o.addComponent<DamageReceiver>();
        r.hitPoints = r.maxHitPoints = hp;
        o.addComponent<NavAgent>().speed = 5;
        NpcBrain& b = o.addComponent<NpcBrain>();
        b.engages = true;
        b.attackRange = 10;
        b.fireInterval = 0.5f;
        return b;
    }
    float distanceToPlayer(const NpcBrain& b) const {
        return (b.transform().position() - player->transform().position()).magnitude();
    }
    int dogSignal() const { return SaveStore::current().getInt("DogBtnValue", -1); }

    SceneObject* player = nullptr;
    TargetDummy* dummy = nullptr;
    std::function<float()> gameHealth = GameHooks::enemyStartHealth;  // put back after each test
};

// The engagement signal is the level's: one enemy in range holds it whatever the others measure,
// in either order of their updates, and it drops once none is in range.
TEST_F(EnemyTest, OneEnemyInRangeHoldsTheSignalAgainstFartherOnes) {
    for (bool nearFirst : {true, false}) {
        SCOPED_TRACE(nearFirst);
        SetUp();
        NpcBrain* near = nullptr;
        for (int i = 0; i < 2; ++i) {
            NpcBrain& b = (i == 0) == nearFirst ? enemy("Near", {0, 1, 6}) : enemy("Far", {40, 1, 0});
            b.object().getComponent<NavAgent>()->isStopped = true;
            if (b.object().name == "Near") near = &b;
        }
        for (int i = 0; i < 8; ++i) {
            frames(1);
            EXPECT_EQ(dogSignal(), 5) << "frame " << i;
        }
        near->object().setActive(false);
        frames(3);
        EXPECT_EQ(dogSignal(), 0);
    }
}

TEST_F(EnemyTest, SeesThePlayerWalksIntoRangeAndShoots) {
    NpcBrain& b = enemy("Rifleman", {0, 1, 30});
    frames(5);
    EXPECT_TRUE(b.seesTarget);
    EXPECT_FALSE(b.inAttackRange);
    EXPECT_EQ(dogSignal(), 0);  // beyond attack range
    EXPECT_EQ(dummy->hits, 0);
    EXPECT_LT(distanceToPlayer(b), 30);  // closing in
    frames(250);
    EXPECT_TRUE(b.inAttackRange);
    EXPECT_LT(distanceToPlayer(b), 10);
    EXPECT_GT(distanceToPlayer(b), 5);  // stops inside range, does not walk into the player
    EXPECT_EQ(dogSignal(), 5);
    EXPECT_GT(dummy->hits, 0);
    EXPECT_FLOAT_EQ(dummy->hitPoints, 100 - 5.f * dummy->hits);
    EXPECT_EQ(dummy->lastAttacker.get(), &b.object());
    EXPECT_EQ(b.shotsHit, dummy->hits);  // misses fly past
    // One shot per fire interval: from one shot, none for 0.48 s, the next by 0.52 s.
    const int before = b.shotsFired;
    for (int i = 0; i < 30 && b.shotsFired == before; ++i) frames(1);
    ASSERT_EQ(b.shotsFired, before + 1);
    frames(24);
    EXPECT_EQ(b.shotsFired, before + 1);
    frames(2);
    EXPECT_EQ(b.shotsFired, before + 2);
    // The player steps away beyond range: the signal drops, the enemy follows.
    player->transform().setPosition({0, 1, -40});
    frames(2);
    EXPECT_EQ(dogSignal(), 0);
    EXPECT_FALSE(b.inAttackRange);
}

TEST_F(EnemyTest, AWallBlocksSightAndShots) {
    NpcBrain& b = enemy("Rifleman", {0, 1, 8});
    SceneObject& wall = engine.createObject("Wall");
    wall.transform().setPosition({0, 1.5f, 4});
    wall.addComponent<BoxCollider>(Vec3{6, 3, 0.5f});
    frames(60);
    EXPECT_FALSE(b.seesTarget);
    EXPECT_EQ(dummy->hits, 0);
    EXPECT_FLOAT_EQ(b.transform().position().z, 8);
    engine.destroy(wall);
    frames(3);
    EXPECT_TRUE(b.seesTarget);
    frames(60);  // its reaction, then shots that mostly hit at 7 m
    EXPECT_GT(dummy->hits, 0);
    // A downed player is left alone.
    dummy->hitPoints = 0;
    const int hits = dummy->hits;
    frames(60);
    EXPECT_EQ(dummy->hits, hits);
}

TEST_F(EnemyTest, PlacedInsideScenery_ItStepsOutOntoTheFloorBeforeItLooks) {
    // Inside a shed within attack range of the player: the navigation mesh puts it on the floor
    // beside the shed, and it fights from there.
    SceneObject& shed = engine.createObject("Shed");
    shed.transform().setPosition({0, 1.5f, 7});
    shed.addComponent<BoxCollider>(Vec3{6, 3, 4});
    NpcBrain& b = enemy("Rifleman", {0, 0, 7});
    b.eyeHeight = 1.6f;
    const float stop = b.getComponent<NavAgent>()->stoppingDistance;
    frames(2);
    const Vec3 at = b.transform().position();
    EXPECT_FALSE(std::fabs(at.x) < 3 && at.z > 5 && at.z < 9) << at.x << ", " << at.z;
    EXPECT_TRUE(b.getComponent<NavAgent>()->onMesh());
    frames(5);
    EXPECT_TRUE(b.seesTarget);
    EXPECT_GT(distanceToPlayer(b), 2);
    EXPECT_FLOAT_EQ(b.getComponent<NavAgent>()->stoppingDistance, stop);
    frames(60);  // its reaction, then shots
    EXPECT_GT(b.shotsFired, 0);
}

TEST_F(EnemyTest, NeedsTheTargetMarkerToTarget) {
    NpcBrain& b = enemy("Tactical", {0, 1, 6});
    b.needsTargetMarker = true;
    SceneObject& cam = engine.createObject("Main Camera");
    auto& marker = cam.addComponent<AiTargetMarker>();
    marker.setEnabled(false);
    frames(60);
    EXPECT_EQ(dummy->hits, 0);
    EXPECT_FALSE(b.seesTarget);
    EXPECT_EQ(dogSignal(), -1);  // never measured a target
    marker.setEnabled(true);
    frames(2);
    EXPECT_TRUE(b.inAttackRange);
    frames(40);  // its reaction and wind-up take 0.6 s, then one shot
    EXPECT_EQ(b.shotsFired, 1);
    marker.setEnabled(false);
    frames(60);
    EXPECT_EQ(b.shotsFired, 1);
}

TEST_F(EnemyTest, HealthIsSetOnCreationFromTheGamesLevelRule) {
    GameHooks::enemyStartHealth = [] { return 158.f; };
    NpcBrain& a = enemy("A", {20, 1, 20});
    auto& ha = a.object().addComponent<EnemyHealth>();
    GameHooks::enemyStartHealth = nullptr;
    NpcBrain& b = enemy("B", {-20, 1, 20});
    b.object().addComponent<EnemyHealth>();
    frames(1);
    EXPECT_FLOAT_EQ(ha.health, 158);
    EXPECT_FLOAT_EQ(a.damageReceiver->hitPoints, 158);
    EXPECT_FLOAT_EQ(a.damageReceiver->maxHitPoints, 158);
    EXPECT_FLOAT_EQ(b.damageReceiver->hitPoints, EnemyHealth::kDefaultHealth) << "without the game's rule";
}

TEST_F(EnemyTest, DeathIsReportedOnceAndTheSignalEndsWithTheBody) {
    GameHooks::enemyStartHealth = [] { return 50.f; };  // the first level's
    NpcBrain& b = enemy("Rifleman", {0, 1, 6});
    b.object().addComponent<EnemyHealth>();
    Ref<SceneObject> body = &b.object();
    DamageReceiver& r = *b.object().getComponent<DamageReceiver>();
    r.bodyRemoveDelay = 2;
    int reports = 0;
    listeners.push_back(DamageReceiver::addKillListener([&](DamageReceiver& d) {
        if (&d == &r) ++reports;
    }));
    frames(3);
    EXPECT_EQ(dogSignal(), 5);
    const int shots = dummy->hits;
    r.applyDamage(60, {0, 0, -1}, {}, player, true, false, nullptr, 0);
    r.applyDamage(60, {0, 0, -1}, {}, player, true, false, nullptr, 0);
    EXPECT_EQ(killTagged(engine, "Enemy", -1), 0);
    EXPECT_EQ(reports, 1);
    frames(90);
    EXPECT_EQ(dummy->hits, shots);  // the dead do not shoot
    EXPECT_TRUE(body);
    EXPECT_EQ(dogSignal(), 5);  // held until the body goes
    frames(20);
    EXPECT_FALSE(body);
    EXPECT_EQ(dogSignal(), 0);
    EXPECT_EQ(reports, 1);
}

TEST_F(EnemyTest, SquadMembersKeepFormationBehindTheirCaptain) {
    SceneObject& lead = engine.createObject("Captain");
    lead.transform().setPosition({10, 1, 10});
    auto& leader = lead.addComponent<SquadLeader>();
    std::vector<SquadFollower*> followers;
    for (int i = 0; i < 3; ++i) {
        SceneObject& m = engine.createObject("Member" + std::to_string(i));
        m.transform().setPosition({-10.f - i, 1, -10});
        m.addComponent<NavAgent>().speed = 6;
        followers.push_back(&m.addComponent<SquadFollower>());
    }
    SquadFollower& stray = engine.createObject("Stray").addComponent<SquadFollower>();
    leader.members.push_back(&stray);  // replaced by the setter's list
    SceneObject& setterObj = engine.createObject("Squad");
    setterObj.setActive(false);  // created once its list is filled
    auto& setter = setterObj.addComponent<SquadMemberSetter>();
    setter.captain = &leader;
    for (auto* f : followers) setter.squadMembers.push_back(f);
    setterObj.setActive(true);
    EXPECT_EQ(leader.members.size(), 3u);
    frames(300);
    for (int i = 0; i < 3; ++i) {
        const Vec3 place = leader.formationPoint(i);
        EXPECT_LT((followers[i]->transform().position() - place).magnitude(), 1.f) << i;
        EXPECT_LT(place.z, 10.f) << i;  // behind the captain
    }
    EXPECT_FALSE(stray.leader);
}

TEST_F(EnemyTest, AnExplosiveGoesOffOnceAndHurtsWhatIsNear) {
    SceneObject& barrel = engine.createObject("Barrel");
    barrel.transform().setPosition({0, 0.5f, 3});
    barrel.addComponent<BoxCollider>(Vec3{1, 1, 1});
    auto& br = barrel.addComponent<DamageReceiver>();
    br.hitPoints = 10;
    br.removeBody = false;
    Ref<SceneObject> barrelRef = &barrel;
    auto& bomb = barrel.addComponent<ExplosiveObject>();
    bomb.blastRadius = 5;
    bomb.blastDamage = 40;
    NpcBrain& near = enemy("Near", {3, 1, 3});
    near.engages = false;
    NpcBrain& far = enemy("Far", {30, 1, 3});
    far.engages = false;
    frames(1);
    br.applyDamage(20, {0, 0, 1}, {}, player, true, false, nullptr, 0);
    frames(1);
    EXPECT_FALSE(barrelRef);  // blown apart at the end of the blast's frame
    const float nearHp = near.damageReceiver->hitPoints;
    EXPECT_FLOAT_EQ(nearHp, 70);  // 2.5 m out of 5: three quarters of the blast
    EXPECT_FLOAT_EQ(far.damageReceiver->hitPoints, 100);
    EXPECT_FLOAT_EQ(dummy->hitPoints, 85);  // the player takes half of that
    EXPECT_EQ(dummy->hits, 1);
    frames(30);
    EXPECT_FLOAT_EQ(near.damageReceiver->hitPoints, nearHp);
    EXPECT_EQ(dummy->hits, 1);
}

}  // namespace
}  // namespace fo::enemy_test
