// The tracker and attacker dogs: the nearest-enemy choice, following and arriving, the bite and
// its cadence, the recall after a kill, the heading change, the bark.
#include "companions/DogFixture.h"
#include "player/damageGiver.h"

namespace fo::dog_test {
namespace {

using DogTest = DogFixture;

TEST_F(DogTest, TheNearestPresentEnemyIsChosenAndTiesGoToTheEarlierEntry) {
    DogPet& dog = makeDog<DogPet>({0, 0, 0});
    SceneObject& far = enemy("Far", {0, 0, 12});
    SceneObject& tieA = enemy("TieA", {6, 0, 0});
    SceneObject& tieB = enemy("TieB", {-6, 0, 0});
    SceneObject& gone = enemy("Gone", {1, 0, 0});
    SceneObject& asleep = enemy("Asleep", {0, 0, 2});
    asleep.setActive(false);  // an enemy of a later objective, not yet switched on
    frames(1);
    engine.destroy(gone);
    frames(1);
    dog.FollowTarget();
    EXPECT_EQ(dog.EnemyTarget.get(), &tieA);
    EXPECT_EQ(dog.Target_.get(), &tieA);
    EXPECT_TRUE(dog.isEnemyMood);
    EXPECT_TRUE(dog.snifmood);
    EXPECT_TRUE(anim->getBool("Snif"));
    EXPECT_FLOAT_EQ(agent->speed, 1);
    EXPECT_TRUE(dog.isInvoking("ChangeAnimation"));
    (void)far;
    (void)tieB;
}

TEST_F(DogTest, WithNoEnemyLeftTheDogSniffsAndComesBackToThePlayer) {
    DogPet& dog = makeDog<DogPet>({0, 0, 5});
    SceneObject& e = enemy("Only", {0, 0, 10});
    frames(1);
    engine.destroy(e);
    frames(1);
    dog.FollowTarget();
    EXPECT_EQ(dog.Target_.get(), tps);
    EXPECT_TRUE(dog.snifmood);
    frames(110);  // "ChangeAnimation" after 2 s ends the sniffing
    EXPECT_FALSE(dog.snifmood);
    EXPECT_FALSE(anim->getBool("Snif"));
    EXPECT_LE(distanceTo(*tps), 3.f);
}

TEST_F(DogTest, AnEnemyBeyondFollowDistanceNeverBecomesTheDestination) {
    AggrasiveDogPet& dog = makeDog<AggrasiveDogPet>({0, 0, 4});
    enemy("Far", {0, 0, 34});  // 30 away
    frames(2);
    const Vec3 before = agent->destination();
    dog.FollowTarget();
    frames(30);
    EXPECT_EQ(dog.Target_->name, "Far");
    EXPECT_TRUE(agent->destination() == before);
    EXPECT_FALSE(dog.canPunch);
}

// Its player is another matter: the dog keeps after it at any distance, running to catch up once it
// is beyond its follow distance, and never jumps to it; only a player the level puts elsewhere in
// one frame (a start point far off) is joined at once.
TEST_F(DogTest, ADogLeftBehindRunsAfterItsPlayerAndJoinsOnlyAPlacedOne) {
    DogPet& dog = makeDog<DogPet>({0, 0, 0});
    tps->transform().setPosition({0, 0, 10});
    frames(1);
    EXPECT_FLOAT_EQ(agent->speed, 5);
    for (float z = 10; z <= 90; z += 2) {  // a sprint of 7 units a second, at 60 frames
        tps->transform().setPosition({0, 0, z});
        frames(17);
    }
    EXPECT_TRUE(agent->destination() == (Vec3{0, 0, 90}));
    EXPECT_GT(distanceTo(*tps), 1.f) << "it runs, it does not jump";
    EXPECT_EQ(dog.Target_.get(), tps);
    const Vec3 dogAt = dog.transform().position();
    for (float ahead : {20.f, 40.f}) {  // a vehicle's pace: far ahead, never placed in one frame
        tps->transform().setPosition(dogAt + Vec3{0, 0, ahead});
        frames(1);
    }
    EXPECT_FLOAT_EQ(agent->speed, DogCompanion::kCatchUpSpeed);
    EXPECT_GT(distanceTo(*tps), 30.f);
    tps->transform().setPosition({200, 0, 0});
    frames(1);
    EXPECT_LT(distanceTo(*tps), 0.5f);
}

// Arrival widths: the tracker arrives one unit beyond its stopping distance, the attacker exactly at
// it (2 before the first send, 3 after a send, 1 after a kill). The agent is held still, so the
// distance is the one set.
struct Arrival {
    bool attacker;
    float stop;
    float distance;
    bool arrived;
};

TEST_F(DogTest, ArrivalWidthsOfBothDogs) {
    const Arrival cases[] = {
        {false, 2, 2.95f, true}, {false, 2, 3.05f, false}, {true, 2, 1.99f, true}, {true, 2, 2.05f, false},
        {true, 3, 2.99f, true},  {true, 3, 3.05f, false},  {true, 1, 0.99f, true}, {true, 1, 1.05f, false},
    };
    for (const Arrival& c : cases) {
        SCOPED_TRACE(std::to_string(c.attacker) + " stop " + std::to_string(c.stop) + " at " +
                     std::to_string(c.distance));
        SetUp();
        DogCompanion* dog = c.attacker ? static_cast<DogCompanion*>(&makeDog<AggrasiveDogPet>({0, 0, 0}))
                                       : &makeDog<DogPet>({0, 0, 0});
        dog->navstopdistance = c.stop;
        agent->isStopped = true;
        tps->transform().setPosition({0, 0, c.distance});
        anim->setFloat("speed", 1);
        frames(1);
        EXPECT_EQ(anim->getFloat("speed") == 0, c.arrived);
        // On arrival at the player the dog takes the player's facing.
        EXPECT_EQ(std::abs(dogObj->transform().rotation().eulerAngles().y - 90) < 0.5f, c.arrived);
        engine.destroy(*dogObj);
        frames(1);
    }
}

TEST_F(DogTest, SendingAndKillChangeTheAttackersStoppingDistance) {
    AggrasiveDogPet& dog = makeDog<AggrasiveDogPet>({0, 0, 0});
    enemy("Target", {0, 0, 10});
    frames(1);
    EXPECT_FLOAT_EQ(dog.navstopdistance, 2);
    EXPECT_EQ(key("DogBtnValuetwo"), 5);
    dog.FollowTarget();
    EXPECT_FLOAT_EQ(dog.navstopdistance, 3);
    EXPECT_EQ(key("DogBtnValuetwo"), 0);
    EXPECT_FLOAT_EQ(agent->speed, 10);
    dog.ChangeCamera();
    EXPECT_FLOAT_EQ(dog.navstopdistance, 1);
}

TEST_F(DogTest, HeadingChangeWrapsIntoAHalfTurnEitherWay) {
    const struct {
        float from, to, yaw;
    } cases[] = {{350, 10, 20}, {10, 350, -20}, {0, 180, 180}, {180, 0, 180}, {90, 90, 0}, {0, 181, -179}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(DogCompanion::wrapDegrees(c.to, c.from), c.yaw) << c.from;

    // And the animator hears it: a turn from 350 to 10 degrees between two frames is +20.
    AggrasiveDogPet& dog = makeDog<AggrasiveDogPet>({0, 0, 0});
    agent->isStopped = true;
    tps->transform().setPosition({0, 0, 10});  // not arrived: nothing turns the dog
    dogObj->transform().setRotation(Quat::euler({0, 350, 0}));
    frames(1);
    dogObj->transform().setRotation(Quat::euler({0, 10, 0}));
    frames(1);
    EXPECT_NEAR(dog.m_Yaw, 20, 1e-3);
    EXPECT_NEAR(anim->getFloat("yaw"), 20, 1e-3);
}

TEST_F(DogTest, IdleBlendsStayStrictlyBetweenZeroAndOne) {
    DogPet& dog = makeDog<DogPet>({0, 0, 0});
    frames(1);
    for (int i = 0; i < 500; ++i) {
        dog.changeAnimation();
        const float b = anim->getFloat("Idles");
        ASSERT_GE(b, 0.01f);
        ASSERT_LE(b, 0.99f);
        ASSERT_NEAR(b * 100, std::round(b * 100), 1e-3);
    }
    EXPECT_FALSE(dog.changed);
}

TEST_F(DogTest, TheTrackerStaysWithItsEnemyUntilItIsRemoved) {
    DogPet& dog = makeDog<DogPet>({0, 0, 0});
    SceneObject& e = enemy("Target", {0, 0, 12});
    frames(1);
    dog.FollowTarget();
    frames(5);
    dog.FpsPlayer();  // a view switch while tracking changes only where it will return to
    EXPECT_EQ(dog.Target_.get(), &e);
    EXPECT_EQ(dog.PlayerTarget.get(), fps);
    EXPECT_TRUE(Log::contains("Fps Payer True"));
    engine.destroy(e);
    frames(2);
    EXPECT_EQ(dog.Target_.get(), fps);
    EXPECT_TRUE(Log::contains("Move to Player Call"));
}

TEST_F(DogTest, AnAttackerSentAtADeadEnemyComesStraightBack) {
    AggrasiveDogPet& dog = makeDog<AggrasiveDogPet>({0, 0, 0});
    SceneObject& e = enemy("Dead", {0, 0, 6}, 0);
    frames(1);
    dog.FollowTarget();
    EXPECT_EQ(dog.Target_.get(), &e);
    EXPECT_EQ(key("DogBtnValuetwo"), 0);
    frames(1);
    EXPECT_EQ(dog.Target_.get(), tps);
    EXPECT_EQ(key("DogBtnValuetwo"), 5);
}

// The whole bite: the dog charges, bites every second while in reach, kills the enemy through its
// bite volume and 2 s later comes back to the player it belongs to.
TEST_F(DogTest, TheAttackerBitesAnEnemyToDeathAndIsCalledBack) {
    AggrasiveDogPet& dog = makeDog<AggrasiveDogPet>({0, 0, 0});
    dogObj->getComponentInChildren<CapsuleCollider>(true)->object().addComponent<damageGiver>().DamageToGive =
        40;
    SceneObject& e = enemy("Victim", {0, 0, 14}, 100);
    DamageReceiver& r = *e.getComponent<DamageReceiver>();
    frames(1);
    dog.FpsPlayer();  // the first-person view is current
    dog.FollowTarget();
    SaveStore::current().setInt("DogBtnValue", 5);
    int bites = 0;
    bool loopedInEnemyMode = false;
    for (int i = 0; i < 1000 && !r.dead; ++i) {
        frames(1);
        if (dog.canPunch && !anim->getBool("canPunch")) ADD_FAILURE() << "the animator mirrors canPunch";
        if (voice->clip.name == "dog bark" && voice->loop) loopedInEnemyMode = true;
        bites = static_cast<int>(r.maxHitPoints - r.hitPoints) / 40;
    }
    ASSERT_TRUE(r.dead);
    EXPECT_GE(bites, 2);
    EXPECT_EQ(key("DogBtnValue"), 0);  // each bite drops the engagement signal
    EXPECT_TRUE(loopedInEnemyMode);
    frames(1);
    EXPECT_EQ(dog.Target_.get(), tps);  // a dead target sends it to the third-person object at once
    EXPECT_TRUE(dog.isEnemyMood);
    frames(105);  // the recall, 2 s after the killing bite
    EXPECT_FALSE(dog.isEnemyMood);
    EXPECT_EQ(dog.Target_.get(), fps);
    EXPECT_FLOAT_EQ(dog.navstopdistance, 1);
    EXPECT_EQ(key("DogBtnValuetwo"), 5);
    EXPECT_EQ(voice->clip.name, "dog bark");
    EXPECT_FALSE(voice->loop);  // after the recall the bark plays once
    EXPECT_FALSE(biteVolume->enabled());
}

TEST_F(DogTest, AHaltedDogStopsAndSwitchesItsAgentOff) {
    DogPet& dog = makeDog<DogPet>({0, 0, 0});
    tps->transform().setPosition({0, 0, 10});
    frames(2);
    dog.dead = true;
    frames(1);
    EXPECT_FALSE(agent->enabled());
    const Vec3 at = dogObj->transform().position();
    frames(20);
    EXPECT_TRUE(dogObj->transform().position() == at);
    dog.dead = false;
    frames(250);
    EXPECT_TRUE(agent->enabled());
    EXPECT_LT(distanceTo(*tps), 4.f);
}

}  // namespace
}  // namespace fo::dog_test
