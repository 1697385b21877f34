// The level dressing: the level's enemy list, the dog choice and the on-screen dog controls.
#include "companions/DogFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace fo::dog_test {
namespace {

class LeveLManagerTest : public DogFixture {
protected:
    // A dog carrying both dogs (off) and the two controls, set up for level `level` whose record
    // chooses `type`; the scene is not yet running.
    void dress(int level, DogType type) {
        LevelManegs::Levelindex = level;
        engine.destroy(*gm);
        frames(1);
        gm = &engine.createObject("GameManager");
        gm->tag = "GameManger";
        dressing = &gm->addComponent<LeveLManager>();
        tracker = &makeDog<DogPet>({0, 0, 0});
        attacker = &dogObj->addComponent<AggrasiveDogPet>();
        attacker->tps_player = tps;
        tracker->setEnabled(false);
        attacker->setEnabled(false);
        dressing->Dog = dogObj;
        attackControl = &control("AgressiveDog", *attacker);
        trackControl = &control("TrackerDog", *tracker);
        attacker->FollowEnemy = attackControl;
        tracker->FollowEnemy = trackControl;
        dressing->AgressiveDog = attackControl;
        dressing->TrackerDog = trackControl;
        dressing->LevelWiseAnimals_.resize(static_cast<size_t>(level) + 1);
        dressing->LevelWiseAnimals_.back().SelectDog = type;
    }
    SceneObject& control(const std::string& name, Component& dog) {
        SceneObject& c = engine.createObject(name);
        c.addComponent<Image>("button");
        c.addComponent<Button>().bind(dog, "FollowTarget");
        return c;
    }
    bool imageOn(SceneObject& c) { return c.getComponent<Image>()->enabled(); }
    void engage(bool on) { SaveStore::current().setInt("DogBtnValue", on ? 5 : 0); }

    DogPet* tracker = nullptr;
    AggrasiveDogPet* attacker = nullptr;
    SceneObject *attackControl = nullptr, *trackControl = nullptr;
};

TEST_F(LeveLManagerTest, TheLevelArrayBecomesTheEnemyListInOrderAndOtherIndicesGiveNone) {
    const struct {
        int index;
        size_t listed;
    } cases[] = {{0, 2}, {5, 1}, {35, 1}, {36, 0}, {-1, 0}, {71, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        LeveLManager m;
        SceneObject& a = engine.createObject("A");
        SceneObject& b = engine.createObject("B");
        m.Level01 = {&b, &a};
        m.Level06 = {&a};
        m.Level36 = {&b};
        m.CurrentMission = c.index;
        m.setting();
        ASSERT_EQ(m.ThisLevelEnemies.size(), c.listed);
        if (c.index == 0) {
            EXPECT_EQ(m.ThisLevelEnemies[0].get(), &b);
            EXPECT_EQ(m.ThisLevelEnemies[1].get(), &a);
        }
    }
}

TEST_F(LeveLManagerTest, CreationResetsTheSignalsAndTakesTheLevel) {
    SaveStore::current().setInt("DogBtnValue", 5);
    SaveStore::current().setInt("DogBtnValuetwo", 0);
    dress(7, DogType::Attacker);
    frames(1);
    EXPECT_EQ(dressing->CurrentMission, 7);
    EXPECT_EQ(key("DogBtnValue"), 0);
    EXPECT_EQ(key("DogBtnValuetwo"), 5);
}

// The attacker-dog control is on screen exactly while an enemy engages and the dog is at the
// player's side; a send hides it by the next frame, and so does a landed bite.
TEST_F(LeveLManagerTest, TheAttackerControlFollowsBothSignals) {
    dress(0, DogType::Attacker);
    enemy("Foe", {0, 0, 12});
    frames(1);
    EXPECT_TRUE(attacker->enabled());
    EXPECT_FALSE(tracker->enabled());
    EXPECT_TRUE(Log::contains("Its Attacker Dog"));
    EXPECT_FALSE(attackControl->activeSelf());  // nothing engages yet
    EXPECT_TRUE(imageOn(*attackControl));
    engage(true);
    frames(1);
    EXPECT_TRUE(attackControl->activeSelf());
    EXPECT_FALSE(trackControl->activeSelf());
    attackControl->getComponent<Button>()->click();
    EXPECT_EQ(key("DogBtnValuetwo"), 0);
    frames(1);
    EXPECT_FALSE(attackControl->activeSelf());
    EXPECT_EQ(attacker->Target_->name, "Foe");

    // Back at the side, the control returns while the enemy engages; a bite hides it again.
    attacker->MoveToPlayer();
    frames(1);
    EXPECT_TRUE(attackControl->activeSelf());
    engage(false);
    frames(1);
    EXPECT_FALSE(attackControl->activeSelf());
}

TEST_F(LeveLManagerTest, LevelFourHidesBothControlsBeforeTheFirstFrame) {
    dress(3, DogType::Tracker);
    attackControl->setActive(true);
    trackControl->setActive(true);
    engage(true);
    dressing->onCreate();  // as the scene makes it
    dressing->onStart();
    EXPECT_FALSE(attackControl->activeSelf());
    EXPECT_FALSE(trackControl->activeSelf());
    EXPECT_TRUE(tracker->enabled());
}

// In a tracker level the tracker's own control takes the attacker's place under the same rule, with
// its image; the attacker's control stays off, so no invisible button lies on the screen.
TEST_F(LeveLManagerTest, ATrackerLevelShowsTheTrackerControlAndItSendsTheTracker) {
    dress(1, DogType::Tracker);
    SceneObject& foe = enemy("Foe", {0, 0, 12});
    dressing->Level02.emplace_back(&foe);
    frames(1);
    EXPECT_TRUE(tracker->enabled());
    EXPECT_FALSE(attacker->enabled());
    EXPECT_TRUE(imageOn(*trackControl));
    EXPECT_FALSE(imageOn(*attackControl));
    EXPECT_FALSE(trackControl->activeSelf());
    engage(true);
    frames(1);
    EXPECT_TRUE(trackControl->activeSelf());
    EXPECT_FALSE(attackControl->activeSelf());
    trackControl->getComponent<Button>()->click();
    EXPECT_EQ(tracker->Target_.get(), &foe);
    EXPECT_FALSE(trackControl->getComponent<Button>()->interactable);  // while it sniffs
}

TEST_F(LeveLManagerTest, NoCompanionSwitchesTheDogOffAndAMissingRecordChoosesNothing) {
    dress(2, DogType::Simple);
    frames(1);
    EXPECT_FALSE(dogObj->activeSelf());
    EXPECT_FALSE(imageOn(*attackControl));
    EXPECT_FALSE(imageOn(*trackControl));
    EXPECT_TRUE(Log::contains("Its Simple Dog"));

    dress(9, DogType::Attacker);
    dressing->LevelWiseAnimals_.resize(4);  // no record for level index 9
    frames(1);
    EXPECT_TRUE(dogObj->activeSelf());
    EXPECT_FALSE(attacker->enabled());
    EXPECT_FALSE(tracker->enabled());
}

// Enemies the level places while it runs (a spawner's waves) join the list after the scene's own.
TEST_F(LeveLManagerTest, EnemiesPlacedDuringTheLevelJoinTheList) {
    dress(40, DogType::Attacker);
    frames(1);
    EXPECT_TRUE(dressing->ThisLevelEnemies.empty());
    SceneObject& late = engine.createObject("Wave");
    late.tag = "Enemy";
    frames(1);
    ASSERT_EQ(dressing->ThisLevelEnemies.size(), 1u);
    EXPECT_EQ(dressing->ThisLevelEnemies[0].get(), &late);
    frames(3);
    EXPECT_EQ(dressing->ThisLevelEnemies.size(), 1u);  // listed once
}

}  // namespace
}  // namespace fo::dog_test
