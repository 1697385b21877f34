// The story sequencer: objective by objective to the win, the grenade mission's second stage, and
// survival's endless count.
#include <gtest/gtest.h>

#include "mission/MissionFixture.h"
#include "mission/ObjectivesHandler.h"
#include "platform/path/WaypointPath.h"

namespace fo::missiontest {
namespace {

// Drives the objective sequencer by hand and checks which groups are on, where the player stands,
// what the counter reads and whether the run has ended. buildMission() arranges the run and fills
// the sequencer while its object is still inactive, a test may then adjust markers, and start()
// activates the object and steps one frame. From there kill() is the only source of progress: it
// reports one kill and lets time pass before anything is read. groups and markers share the
// objective's index, so groups[k] belongs to objective k.
class ObjectivesTest : public MissionTest {
protected:
    // A story (or survival) scene: mission `mission` with `objectives` objectives, each an enemy
    // group cleared with it and a marker that stays; `n` kills before the final one. Survival takes
    // its templates from mission 0. start() brings the sequencer to life.
    void buildMission(int mission, int n, int objectives, bool survival = false) {
        test::arrangeRun(mission, survival ? test::RunMode::Survival : test::RunMode::Story);
        build();
        gm->MissionStatement->object().addComponent<Typing>();
        gm->GrenadeHand = &obj("GrenadeHand", nullptr, false);
        gm->Grenadeimage = &obj("Grenadeimage", nullptr, false);

        // Built inactive so that the path, kill counts and objectives are in place before the
        // sequencer first runs in start().
        root = &obj("Objectives", nullptr, false);
        // Off every waypoint, so a player placed here cannot be mistaken for one placed on the
        // path.
        root->transform().setLocalPosition({-5, 0, -5});
        oh = &root->addComponent<ObjectivesHandler>();
        SceneObject& pathObj = obj("PlayerPath");
        // Waypoint i lies at x = 10 * i, so a position names its waypoint: x = 130 is waypoint 13.
        for (int i = 0; i < 14; ++i)
            obj("wp" + std::to_string(i), &pathObj).transform().setLocalPosition({10.f * i, 0, 0});
        auto& path = pathObj.addComponent<WaypointPath>();
        path.collectChildren();
        oh->Player_Path = &path;
        oh->EnemyAnimation = &obj("KillFx", nullptr, false);
        // All 15 slots get the same count, so the result does not depend on which slot the run
        // reads.
        oh->totalenemies.assign(15, n);
        oh->AllMissions.resize(15);
        // Survival fills slot 0 even when the run was arranged with another mission number, as the
        // survival test does with 8.
        Mission& m = oh->AllMissions[survival ? 0 : static_cast<size_t>(mission)];
        for (int i = 0; i < objectives; ++i) {
            SceneObject& group = obj("group" + std::to_string(i), nullptr, false);
            group.tag = "Enemy";
            SceneObject& marker = obj("marker" + std::to_string(i), nullptr, false);
            groups.push_back(&group);
            markers.push_back(&marker);
            Objective o;
            o.ObjectiveType = ObjectiveTypes::kill;
            o.AssociatedObjects.resize(2);
            // Only the group is marked; the marker keeps the default and must stay on when its
            // objective completes.
            o.AssociatedObjects[0].DeActivateAfterCompletion = true;
            o.AssociatedObjects[0].AssociatedObject = &group;
            o.AssociatedObjects[1].AssociatedObject = &marker;
            m.Objectives.push_back(o);
        }
    }
    void start() {
        root->setActive(true);
        frames(1);
    }
    // The 2.5 seconds let the delayed parts of a kill play out, so checks see the settled state.
    void kill() {
        oh->Progressed();
        seconds(2.5);
    }
    Vec3 playerAt() const { return gm->Fpsplayer->transform().position(); }
    const std::string& counter() const { return gm->TotalEnemyCount->text; }

    SceneObject* root = nullptr;
    ObjectivesHandler* oh = nullptr;
    std::vector<SceneObject*> groups, markers;
};

// With n = 5 the counter's denominator is n + 1 = 6. Kills one to five each move the objective on,
// and the sixth wins without raising the count, so the text stays at 5 / 6.
TEST_F(ObjectivesTest, StoryMissionClearsAnObjectivePerKillAndWinsOnTheKillAfterN) {
    buildMission(3, 5, 6);
    start();
    EXPECT_EQ(ObjectivesHandler::instance.get(), oh);
    EXPECT_EQ(counter(), "0 / 6");
    EXPECT_EQ(playerAt(), (Vec3{0, 0, 0}));  // mission 3 starts on waypoint 0
    EXPECT_TRUE(groups[0]->activeSelf());
    // After kill k, group k - 1 is off and group k is on. The last pass reads groups[5], which is
    // why five kills need six objectives.
    for (int k = 1; k <= 5; ++k) {
        kill();
        EXPECT_EQ(oh->CurrentObjective, k);
        EXPECT_FALSE(groups[static_cast<size_t>(k - 1)]->activeSelf());
        EXPECT_TRUE(markers[static_cast<size_t>(k - 1)]->activeSelf());  // not cleared with its objective
        EXPECT_TRUE(groups[static_cast<size_t>(k)]->activeSelf());
    }
    EXPECT_EQ(counter(), "5 / 6");
    EXPECT_FALSE(TimeController::isTimeOver);
    kill();
    EXPECT_TRUE(TimeController::isTimeOver);  // the success ending is under way
    EXPECT_EQ(counter(), "5 / 6");
    EXPECT_EQ(oh->TotalEnemies3, 5);
}

// The lower limit: n = 0 gives a denominator of 1, and the very first kill wins with the counter
// still at 0.
TEST_F(ObjectivesTest, MissionWithNoCountedKillsEndsOnTheFirst) {
    buildMission(5, 0, 1);
    start();
    EXPECT_EQ(counter(), "0 / 1");
    kill();
    EXPECT_TRUE(TimeController::isTimeOver);
    EXPECT_EQ(counter(), "0 / 1");
}

TEST_F(ObjectivesTest, GrenadeMissionSecondObjectiveStopsTheMarkerAndHidesTheGrenade) {
    buildMission(8, 1, 2);
    TweenAnimation& pulse = markers[0]->addComponent<TweenAnimation>();
    pulse.amount = {1.5f, 1.5f, 1.5f};
    pulse.loopType = LoopType::pingPong;
    // Starts disabled, so finding it enabled after start() shows that the sequencer switched it
    // on.
    pulse.setEnabled(false);
    start();
    EXPECT_EQ(playerAt(), (Vec3{130, 0, 0}));  // waypoint 13
    EXPECT_TRUE(pulse.enabled());
    EXPECT_TRUE(gm->GrenadeHand->activeSelf());
    EXPECT_TRUE(gm->Grenadeimage->activeSelf());
    // Typing must be finished first, otherwise a half-typed statement could overwrite the blank
    // text expected after the kill.
    seconds(4);  // the statement is typed
    kill();
    EXPECT_EQ(oh->CurrentObjective, 1);
    EXPECT_EQ(gm->MissionStatement->text, " ");
    EXPECT_FALSE(pulse.enabled());
    EXPECT_EQ(markers[0]->transform().localScale(), (Vec3{1, 1, 1}));
    EXPECT_FALSE(gm->GrenadeHand->activeSelf());
}

// One objective but n = 2: the first kill moves past the only entry, so the index returns to 0 and
// the player to waypoint 0, while the kill count is kept and reads 1 / 3.
TEST_F(ObjectivesTest, ObjectivePastTheEndRerunsTheMissionStart) {
    buildMission(3, 2, 1);
    start();
    // Moved far off the path, so that the return to waypoint 0 can be seen.
    gm->Fpsplayer->transform().setPosition({99, 0, 0});
    kill();
    EXPECT_EQ(oh->CurrentObjective, 0);
    EXPECT_EQ(playerAt(), (Vec3{0, 0, 0}));
    EXPECT_EQ(counter(), "1 / 3");
}

TEST_F(ObjectivesTest, SurvivalCountsWithoutDenominatorAndSpawnsAnEnemyPerKill) {
    buildMission(8, 3, 1, true);
    markers[0]->tag = "Enemy";  // both objects of objective 0 are templates here
    start();
    EXPECT_EQ(playerAt(), (Vec3{-5, 0, -5}));  // the sequencer's own position
    EXPECT_EQ(counter(), " 0 ");
    EXPECT_EQ(clock->timecounterText->text, " ");
    EXPECT_FALSE(clock->enabled());
    EXPECT_FALSE(groups[0]->activeSelf());  // a template, never switched on itself
    // Adds one for each tagged object that is live; after two kills it must be two.
    auto liveEnemies = [&] {
        int live = 0;
        for (SceneObject* o : engine.findObjectsWithTag("Enemy")) live += o->isLive();
        return live;
    };
    kill();
    EXPECT_EQ(counter(), "1");
    kill();
    EXPECT_EQ(counter(), "2");
    EXPECT_EQ(liveEnemies(), 2);
    seconds(200);  // no clock in survival
    EXPECT_FALSE(TimeController::isTimeOver);
}

}  // namespace
}  // namespace fo::missiontest
