// Checkpoint zones moving story missions on, the checkpoint banner and the route markers.
#include <gtest/gtest.h>

#include "mission/Checkpoint.h"
#include "mission/CheckpointAnims.h"
#include "mission/FinalDestination.h"
#include "mission/MissionFixture.h"
#include "mission/ObjectivesHandler.h"
#include "platform/path/WaypointPath.h"
#include "platform/physics/Collider.h"
#include "platform/render/Render.h"

namespace fo::missiontest {
namespace {

// Drives the zone, banner and route-marker components on the scene that build() makes, calling
// onTriggerEnter() directly with a collider instead of moving bodies into each other. The three
// zone tests go through buildStory() and then zone(), and read the result from the objective
// index, the statement text and which enemy groups are on. The banner and route-marker tests call
// build() alone, so oh and playerCollider stay null and groups stays empty there.
class CheckpointTest : public MissionTest {
protected:
    // A story scene of `objectives` objectives, each with one enemy group cleared with it.
    void buildStory(int mission, int objectives) {
        // The run must be set before build(), whose last steps wake the controller and the clock.
        test::arrangeRun(mission, test::RunMode::Story);
        build();
        gm->MissionStatement->object().addComponent<Typing>();
        // The root stays inactive while the handler's path, groups and tables are filled, and
        // wakes at the end of this method.
        SceneObject& root = obj("Objectives", nullptr, false);
        oh = &root.addComponent<ObjectivesHandler>();
        SceneObject& pathObj = obj("PlayerPath");
        // Waypoints stand 10 apart along x, from wp0 at 0 to wp13 at 130; the mission 1 test
        // relies on wp0 being the origin.
        for (int i = 0; i < 14; ++i)
            obj("wp" + std::to_string(i), &pathObj).transform().setLocalPosition({10.f * i, 0, 0});
        oh->Player_Path = &pathObj.addComponent<WaypointPath>();
        oh->Player_Path->collectChildren();
        oh->EnemyAnimation = &obj("KillFx", nullptr, false);
        // With five objectives this gives 4 enemies, the count the level six test expects to find
        // unchanged.
        oh->totalenemies.assign(15, objectives - 1);
        // Fifteen entries make mission indices 0 to 14 valid; the one under test is given
        // objectives, the rest stay empty.
        oh->AllMissions.resize(15);
        for (int i = 0; i < objectives; ++i) {
            groups.push_back(&obj("group" + std::to_string(i), nullptr, false));
            Objective o;
            o.AssociatedObjects.resize(1);
            o.AssociatedObjects[0].DeActivateAfterCompletion = true;
            o.AssociatedObjects[0].AssociatedObject = groups.back();
            oh->AllMissions[static_cast<size_t>(mission)].Objectives.push_back(o);
        }
        playerCollider = &gm->Fpsplayer->addComponent<BoxCollider>();
        gm->Fpsplayer->tag = "Player";
        root.setActive(true);
        frames(1);
    }
    // The frame lets the zone's start-up run before a test touches it. In mission 1 that alone
    // moves the objective on, without a trigger.
    Checkpoint& zone(const std::string& name) {
        Checkpoint& c = obj(name).addComponent<Checkpoint>();
        frames(1);
        return c;
    }
    const std::string& statement() const { return gm->MissionStatement->text; }

    ObjectivesHandler* oh = nullptr;
    Collider* playerCollider = nullptr;
    std::vector<SceneObject*> groups;
};

TEST_F(CheckpointTest, LevelSixNamedZoneJumpsToObjectiveThreeAndOthersStepOn) {
    buildStory(6, 5);
    Checkpoint& bombers = zone("CheckPoint (1)");
    Checkpoint& wave = zone("CheckPoint");
    seconds(8);  // the mission statement has come and gone

    wave.onTriggerEnter(*playerCollider);
    EXPECT_EQ(oh->CurrentObjective, 1);
    EXPECT_FALSE(groups[0]->activeSelf());
    EXPECT_EQ(statement(), "Alert! : Enemy wave is coming..");

    // From objective 1 this zone goes straight to 3, skipping 2, while the plain zone above
    // stepped from 0 to 1.
    bombers.onTriggerEnter(*playerCollider);
    EXPECT_EQ(oh->CurrentObjective, 3);
    EXPECT_FALSE(groups[1]->activeSelf());
    EXPECT_TRUE(groups[3]->activeSelf());
    EXPECT_EQ(statement(), "Alert! : Suicide Bombers wave coming your way");
    seconds(3.6);
    // The statement is cleared to a single space, so a check for an empty string would fail here.
    EXPECT_EQ(statement(), " ");

    // Still armed: the same zone jumps back to objective 3 from further on.
    oh->InitObjective(4);
    bombers.onTriggerEnter(*playerCollider);
    EXPECT_EQ(oh->CurrentObjective, 3);
    EXPECT_EQ(oh->TotalEnemies, 4);  // checkpoints never touch the counts
}

TEST_F(CheckpointTest, OnlyThePlayerTriggersAZone) {
    buildStory(14, 3);
    Checkpoint& c = zone("CheckPoint");
    SceneObject& other = obj("Crate");
    Collider& crate = other.addComponent<BoxCollider>();
    c.onTriggerEnter(crate);
    EXPECT_EQ(oh->CurrentObjective, 0);
    c.onTriggerEnter(*playerCollider);
    EXPECT_EQ(oh->CurrentObjective, 1);
}

TEST_F(CheckpointTest, MissionOneStartsFromTheCheckpoint) {
    buildStory(1, 3);
    // Starting away from the origin makes the move to waypoint 0 visible.
    gm->Fpsplayer->transform().setPosition({55, 0, 0});
    zone("CheckPoint");
    EXPECT_EQ(oh->CurrentObjective, 1);
    EXPECT_EQ(gm->Fpsplayer->transform().position(), (Vec3{0, 0, 0}));  // mission 1: waypoint 0
    seconds(3);
    // Mission indices count from 0, so index 1 is announced as Mission 2.
    EXPECT_NE(statement().find("Mission 2"), std::string::npos);
}

TEST_F(CheckpointTest, BannerPunchesSlidesInAndGoesInRealTime) {
    build();
    SceneObject& camObj = obj("MainCamera");
    camObj.tag = "MainCamera";
    camObj.addComponent<Camera>();
    camObj.addComponent<AudioSource>().playOnAwake = false;
    SceneObject& banner = obj("Banner", nullptr, false);
    auto& anims = banner.addComponent<CheckpointAnims>();
    anims.punchobj = &obj("Punch", &banner, false);
    // The slide is not a child of the banner, so it outlives it and can still be checked at the
    // end, when anims is gone.
    SceneObject& slide = obj("Slide", nullptr, false);
    anims.tweenobj = &slide;
    anims.tweenobj->transform().setLocalPosition({0, -300, 0});
    anims.punchsound = AudioClip("punch", 0.5f);
    anims.tweensound = AudioClip("whoosh", 0.5f);
    Ref<SceneObject> alive(&banner);
    timeScale() = 0;  // the banner runs through a pause
    banner.setActive(true);
    EXPECT_TRUE(anims.punchobj->activeSelf());
    frames(63);
    EXPECT_FALSE(anims.punchobj->activeSelf());
    EXPECT_TRUE(anims.tweenobj->activeSelf());
    // By now 113 frames, about 1.9 seconds, have passed; the slide has covered over nine tenths of
    // the way from -300 to 0 but has not arrived.
    frames(50);  // well into the slide, which eases out
    EXPECT_GT(anims.tweenobj->transform().localPosition().y, -30);
    EXPECT_LT(anims.tweenobj->transform().localPosition().y, 0);
    frames(10);
    EXPECT_FALSE(alive);
    EXPECT_FALSE(slide.activeSelf());
}

TEST_F(CheckpointTest, RouteMarkerShowsTheNextLegWhenReached) {
    build();
    SceneObject& next = obj("NextPath");
    SceneObject& marker = obj("Marker");
    marker.addComponent<FinalDestination>().NextPath = &next;
    frames(1);
    // The next leg was created active, so it is the marker's own start-up that hid it.
    EXPECT_FALSE(next.activeSelf());
    SceneObject& player = obj("Body");
    player.tag = "Player";
    marker.getComponent<FinalDestination>()->onTriggerEnter(player.addComponent<BoxCollider>());
    EXPECT_TRUE(next.activeSelf());
    EXPECT_FALSE(marker.activeSelf());
}

}  // namespace
}  // namespace fo::missiontest
