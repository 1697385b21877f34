// The scripted moments of the story missions: the cinematic camera handing the player back, enemy
// vehicles dropping their crew or blowing apart, and the parking zone's gauge.
#include <gtest/gtest.h>

#include "mission/AnimationCamera.h"
#include "mission/JeepController.h"
#include "mission/MissionFixture.h"
#include "mission/ObjectivesHandler.h"
#include "mission/ParksDetector.h"
#include "platform/anim/Animator.h"
#include "platform/kit/DamageReceiver.h"
#include "platform/kit/ExplosiveObject.h"
#include "platform/kit/PlayerRig.h"
#include "platform/kit/ShooterInput.h"
#include "platform/kit/WeaponInventory.h"
#include "platform/kit/WeaponState.h"
#include "platform/path/PathFollower.h"
#include "platform/path/WaypointPath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace fo::missiontest {
namespace {

// Plays the scripted moments of story missions in a small hand-built scene. buildStory() sets up
// the sequencer for one mission and starts it; the derived fixtures then add a camera, vehicles or
// a parking zone. Those pieces act on the same sequencer and player, so most checks read
// CurrentObjective, TotalEnemies3 or the player's state. Many tests stop just before and just
// after an expected moment, which pins a delay to a few tenths of a second.
class ScriptedSequencesTest : public MissionTest {
protected:
    // The base set-up comes first, then physics is installed in the engine, before any test adds
    // colliders, so that triggers, shots and blasts have a world to act in.
    void SetUp() override {
        MissionTest::SetUp();
        Physics::get().install(engine);
    }

    // A story scene on `mission` whose objectives each switch on one group, cleared with it.
    void buildStory(int mission, int objectives, int kills = 3) {
        test::arrangeRun(mission, test::RunMode::Story);
        build();
        gm->MissionStatement->object().addComponent<Typing>();
        // Stays inactive until the objectives are filled in; the activation at the end starts the
        // sequencer on complete data.
        SceneObject& root = obj("Objectives", nullptr, false);
        oh = &root.addComponent<ObjectivesHandler>();
        SceneObject& pathObj = obj("PlayerPath");
        for (int i = 0; i < 14; ++i)
            obj("wp" + std::to_string(i), &pathObj).transform().setLocalPosition({10.f * i, 0, 0});
        oh->Player_Path = &pathObj.addComponent<WaypointPath>();
        oh->Player_Path->collectChildren();
        oh->EnemyAnimation = &obj("KillFx", nullptr, false);
        oh->totalenemies.assign(15, kills);
        oh->AllMissions.resize(15);
        // Only the slot of the requested mission is filled. As each kill moves one objective on, a
        // test needs more objectives than the kills it causes, or the sequencer runs past the end.
        for (int i = 0; i < objectives; ++i) {
            groups.push_back(&obj("group" + std::to_string(i), nullptr, false));
            Objective o;
            o.AssociatedObjects.resize(2);
            o.AssociatedObjects[0].DeActivateAfterCompletion = true;
            o.AssociatedObjects[0].AssociatedObject = groups.back();
            o.AssociatedObjects[1].AssociatedObject = &obj("marker" + std::to_string(i), nullptr, false);
            oh->AllMissions[static_cast<size_t>(mission)].Objectives.push_back(o);
        }
        // The tag and the collider let the player be recognised when a test passes playerCollider
        // to a trigger callback.
        gm->Fpsplayer->tag = "Player";
        playerCollider = &gm->Fpsplayer->addComponent<BoxCollider>();
        root.setActive(true);
        frames(1);
    }

    // The intro camera: the mission-0 flight by default, the others on their triggers.
    SceneObject& camera(bool active, float flight = 10) {
        // Created inactive so that the animator has its states and triggers before the camera
        // component starts; the requested state is applied last.
        SceneObject& cam = obj("AnimCamera", nullptr, false);
        Animator& a = cam.addComponent<Animator>();
        // Added first and without a trigger, so this flight plays when nothing else is asked for.
        a.addState("Level01", flight);
        for (const char* t : {"Level02", "Level03", "Level10"}) {
            a.addState(t, flight);
            a.addParameter(t, AnimatorParameterType::Trigger);
            a.addTriggerTransition("", t, t, 0.25f);
        }
        cam.addComponent<AnimationCamera>();
        cam.setActive(active);
        return cam;
    }

    ObjectivesHandler* oh = nullptr;
    Collider* playerCollider = nullptr;
    std::vector<SceneObject*> groups;
};

// ---- the cinematic camera ----------------------------------------------------------------------

struct HandOver {
    // One row of the table: when to look before and after the hand-over, and which objective is
    // expected then.
    int mission;
    double before, after;  // seconds from the camera's start: still flying / handed over
    int objectiveAfter;
};

// Named by its mission in test names and messages.
void PrintTo(const HandOver& h, std::ostream* os) {
    *os << "mission " << h.mission;
}

// Joins the scene helpers with a parameter, so one test body covers each mission in the table.
class CameraHandOverTest : public ScriptedSequencesTest, public ::testing::WithParamInterface<HandOver> {};

// A 10 s flight: mission 1 hands over at 70 %, the others at the end; mission 2's next objective
// waits a further 8 s.
TEST_P(CameraHandOverTest, GivesThePlayerBackAtItsThresholdAndSwitchesItselfOff) {
    const HandOver& c = GetParam();
    buildStory(c.mission, 6);
    SceneObject& cam = camera(true);
    // Switched off by hand, so that finding the player active later shows the camera gave it back.
    gm->Fpsplayer->setActive(false);
    seconds(c.before);
    EXPECT_TRUE(cam.activeSelf());
    EXPECT_FALSE(gm->Fpsplayer->activeSelf());
    EXPECT_EQ(oh->CurrentObjective, 0);
    // Runs only the remaining time, so the second look falls at c.after from the start. For
    // mission 1 that is 6.9 + 0.6 = 7.5 s, with the threshold of 7 s in between.
    seconds(c.after - c.before);
    EXPECT_FALSE(cam.activeSelf());
    EXPECT_TRUE(gm->Fpsplayer->activeSelf());
    // For mission 2 this is still 0, because its next objective waits beyond the end of this test.
    EXPECT_EQ(oh->CurrentObjective, c.objectiveAfter);
}

// The looks enclose the expected moment: 9.8 and 10.4 around the end of the 10 s flight, 6.9 and
// 7.5 around 70 % of it. The lambda builds names such as Mission0, as test names may hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Missions, CameraHandOverTest,
                         ::testing::Values(HandOver{0, 9.8, 10.4, 1}, HandOver{1, 6.9, 7.5, 1},
                                           HandOver{2, 9.8, 10.4, 0}),
                         [](const auto& info) { return "Mission" + std::to_string(info.param.mission); });

// The flight lasts 5 s and the wait 8 s, so the objective is due at 13 s. The looks come at 5.3 s
// (camera off), 12.8 s (still objective 0) and 13.2 s (objective 1).
TEST_F(ScriptedSequencesTest, MissionTwoStartsTheNextObjectiveEightSecondsAfterTheFlight) {
    buildStory(2, 4);
    // Created inactive with a shorter flight, so the test decides when it begins.
    SceneObject& cam = camera(false, 5);
    gm->AnimCamera = &cam;
    // The controller's intro is over by now; this is what it does for mission 2.
    cam.setActive(true);
    cam.getComponent<Animator>()->setTrigger("Level03");
    seconds(5.3);
    EXPECT_FALSE(cam.activeSelf());
    EXPECT_EQ(gm->Fpsplayer->transform().position().x, 20);  // waypoint 2
    seconds(7.5);
    EXPECT_EQ(oh->CurrentObjective, 0);
    seconds(0.4);
    EXPECT_EQ(oh->CurrentObjective, 1);
    EXPECT_FALSE(groups[0]->activeSelf());
}

TEST_F(ScriptedSequencesTest, MissionOneHandsOverAtSeventyPercentWithTheRifleInSlotTwo) {
    buildStory(1, 6);
    PlayerRig rig = buildPlayerRig(engine.activeScene(), {0, 0, -20}, "Rig");
    rig.addWeapon("Pistol", 1);
    rig.addWeapon("Rifle", 2);
    SceneObject& cam = camera(false);
    frames(2);
    // Slot 1 is selected and confirmed first; otherwise finding slot 2 at the end would not prove
    // that the hand-over changed it.
    rig.inventory->selectWeapon(1);
    frames(2);
    ASSERT_EQ(rig.inventory->currentWeapon, 1);
    // Read here instead of assuming 0, so the check measures only what the hand-over adds.
    const int before = oh->CurrentObjective;
    // Placed by hand so that the blank text after the hand-over is a visible change.
    gm->MissionStatement->text = "Mission 2:\tMove towards Checkpoint...";
    cam.setActive(true);  // the camera's objective after the checkpoint
    seconds(6.9);
    EXPECT_TRUE(cam.activeSelf());
    // The test sets no trigger itself, so reaching this state shows that the camera chose the
    // flight for the mission.
    EXPECT_EQ(cam.getComponent<Animator>()->stateName(), "Level02");
    // This reaches 7.3 s, past the 7 s that are 70 % of the 10 s flight.
    seconds(0.4);
    EXPECT_FALSE(cam.activeSelf());
    EXPECT_EQ(oh->CurrentObjective, before + 1);
    EXPECT_EQ(gm->MissionStatement->text, " ");
    EXPECT_EQ(rig.inventory->currentWeapon, 2);
}

TEST_F(ScriptedSequencesTest, MissionNineFlightStartsAfterEightSecondsAndTheObjectiveFollowsInTheSameFrame) {
    buildStory(9, 4);
    SceneObject& cam = camera(false, 6);
    // Must be assigned before the eight seconds are up, since the sequencer switches this camera
    // on by itself.
    gm->AnimCamera = &cam;
    seconds(7.9);
    EXPECT_FALSE(cam.activeSelf());
    // 7.9 + 0.2 = 8.1 s, just past the delay. This check is an ASSERT because the loop below needs
    // an active camera to mean anything.
    seconds(0.2);
    ASSERT_TRUE(cam.activeSelf());
    EXPECT_FALSE(gm->Fpsplayer->activeSelf());
    // Step frame by frame: the player returns and the objective moves on in the same frame.
    int guard = 0;
    while (cam.activeSelf() && guard++ < 600) frames(1);
    // The loop gives up after 600 frames, so a camera that never switches off leads to failed
    // checks and not to a hang. No frame runs between the camera going off and these checks, which
    // is what proves the same frame.
    EXPECT_EQ(cam.getComponent<Animator>()->stateName(), "Level10");
    EXPECT_TRUE(gm->Fpsplayer->activeSelf());
    EXPECT_EQ(oh->CurrentObjective, 1);
    EXPECT_EQ(gm->Fpsplayer->transform().position().x, 10);  // mission 9's objective 1: waypoint 1
}

// Five seconds are well past the end of the 2 s flight, yet the camera must stay on and the
// objective must not move.
TEST_F(ScriptedSequencesTest, CameraOnOtherMissionsNeverActs) {
    buildStory(3, 4);
    SceneObject& cam = camera(true, 2);
    seconds(5);
    EXPECT_TRUE(cam.activeSelf());
    EXPECT_EQ(oh->CurrentObjective, 0);
}

// ---- enemy vehicles ----------------------------------------------------------------------------

class JeepTest : public ScriptedSequencesTest {
protected:
    // Borrowed pointers to the parts of one vehicle. They do not notice destruction, so a test
    // that destroys the vehicle must hold Ref handles instead.
    struct Vehicle {
        SceneObject* root;
        JeepController* jeep;
        PathFollower* driver;
        SceneObject* body;
        std::vector<SceneObject*> crew;
        SceneObject* debris;
    };
    // A vehicle driving a long road with two crew members, a body and one piece of debris.
    Vehicle vehicle(const std::string& name, Vec3 at = {0, 1, 0}) {
        Vehicle v{};
        SceneObject& road = obj(name + "Road");
        obj("a", &road).transform().setLocalPosition(at);
        // At speed 2 the 500 units of road outlast every test here, so a driver that has stopped
        // was stopped by the vehicle's own logic and not by the end of the path.
        obj("b", &road).transform().setLocalPosition(at + Vec3{0, 0, 500});
        WaypointPath& path = road.addComponent<WaypointPath>();
        path.collectChildren();
        // Inactive until the driver, crew and debris are attached, so the controller starts with
        // full lists.
        v.root = &obj(name, nullptr, false);
        v.root->transform().setPosition(at);
        // The root has a trigger volume around the whole vehicle; the body below carries a
        // separate box.
        v.root->addComponent<BoxCollider>(Vec3{2, 2, 4}, Vec3{}, true);
        v.driver = &v.root->addComponent<PathFollower>();
        v.driver->path = &path;
        v.driver->speed = 2;
        v.jeep = &v.root->addComponent<JeepController>();
        v.body = &obj("Body", v.root);
        v.body->addComponent<BoxCollider>(Vec3{2, 1, 4});
        obj("Wheel", v.body);
        v.jeep->Jeep = v.body;
        for (int i = 0; i < 2; ++i) {
            // Crew members start switched off as children of the vehicle. Dropping off has to do
            // two things, activate them and detach them.
            SceneObject& c = obj("Crew" + std::to_string(i), v.root, false);
            c.tag = "Enemy";
            auto& hp = c.addComponent<DamageReceiver>();
            hp.hitPoints = hp.maxHitPoints = 50;
            v.crew.push_back(&c);
            v.jeep->Enemies.push_back(&c);
        }
        v.debris = &obj("Door", v.root);
        // Disabled here, so the blast test can see that flying debris gets its collider switched
        // on.
        v.debris->addComponent<BoxCollider>(Vec3{1, 1, 0.1f}).setEnabled(false);
        v.jeep->Colliders.push_back(v.debris);
        v.root->setActive(true);
        return v;
    }
    // True only when each crew member is both active and without a parent. An empty crew would
    // also give true, but vehicle() adds two.
    static bool droppedOff(const Vehicle& v) {
        for (SceneObject* c : v.crew)
            if (!c->activeSelf() || c->transform().parent()) return false;
        return true;
    }
};

// Car05 is due at 9 s: nothing at 8.9 s, everything at 9.1 s. Car07 is the counter-example, still
// driving with its crew aboard after about 40 s.
TEST_F(JeepTest, NamedVehiclesDropTheirCrewOnScheduleOthersKeepDriving) {
    buildStory(3, 6);
    Vehicle car05 = vehicle("Car05");
    // Ten units to the side, so the two vehicles, each 2 wide, never touch.
    Vehicle other = vehicle("Car07", {10, 1, 0});
    seconds(8.9);
    EXPECT_FALSE(car05.crew[0]->activeSelf());
    EXPECT_TRUE(car05.driver->isMoving());
    seconds(0.2);
    EXPECT_TRUE(droppedOff(car05));
    EXPECT_FALSE(car05.driver->isMoving());
    EXPECT_FALSE(car05.body->activeSelf());
    EXPECT_FALSE(car05.root->getComponent<BoxCollider>()->enabled());
    // The crew stays where it jumped off while the vehicle is gone.
    const Vec3 at = car05.crew[0]->transform().position();
    seconds(1);
    EXPECT_EQ(car05.crew[0]->transform().position(), at);

    seconds(30);
    EXPECT_FALSE(other.crew[0]->activeSelf());
    EXPECT_TRUE(other.driver->isMoving());
}

class JeepTouchTest : public JeepTest, public ::testing::WithParamInterface<int> {};

TEST_P(JeepTouchTest, RunningIntoAVehicleStopsItOnlyOnTheJeepMission) {
    const int mission = GetParam();
    buildStory(mission, 6);
    Vehicle v = vehicle("Truck");
    frames(2);
    // Calls the callback directly, so the test needs no real collision and the one-second delay
    // counts from a known moment.
    v.jeep->onTriggerEnter(*playerCollider);
    seconds(0.9);
    EXPECT_FALSE(droppedOff(v));
    seconds(0.2);
    // The looks fall at 0.9 s and 1.1 s around the delay. On mission 8 the crew is out and the
    // driver stopped; on mission 3 the same touch changes neither.
    EXPECT_EQ(droppedOff(v), mission == 8);
    EXPECT_EQ(v.driver->isMoving(), mission != 8);
}

INSTANTIATE_TEST_SUITE_P(Missions, JeepTouchTest, ::testing::Values(8, 3));

TEST_F(JeepTest, AShotIntoAVehicleStopsItAndDropsTheCrewASecondLater) {
    buildStory(3, 6);
    gm->Fpsplayer->tag = "Untagged";  // the rig's player is the one that shoots
    PlayerRig rig = buildPlayerRig(engine.activeScene(), {0, 0, -30}, "Rig");
    ShooterInput& input = rig.player->addComponent<ShooterInput>();
    WeaponState& rifle = rig.addWeapon("Rifle", 2);
    // Low damage, ample range and a full clip: the vehicle lies 30 units ahead, well within 200.
    rifle.damage = 10;
    rifle.fireRate = 0.1f;
    rifle.range = 200;
    rifle.bulletsPerClip = rifle.bulletsLeft = 30;
    Vehicle v = vehicle("Car07", {0, 1.8f, 0});
    frames(3);
    // Fire is held for ten frames and released, then the assertion makes sure at least one shot
    // left the rifle before the vehicle is judged.
    input.fireHold = true;
    frames(10);
    input.fireHold = false;
    ASSERT_GE(rifle.shotsFired, 1);
    // The stop is immediate while the crew follows a second later, so right after the shot only
    // the first has happened.
    EXPECT_FALSE(v.driver->isMoving());
    EXPECT_FALSE(droppedOff(v));
    seconds(1.1);
    EXPECT_TRUE(droppedOff(v));
}

TEST_F(JeepTest, ABlastDestroysTheVehicleCountingEveryLiveCrewMemberAsAKill) {
    // Six kills and eight objectives leave room, so the two kills of the blast neither win the
    // mission nor run past its objectives.
    buildStory(3, 8, 6);
    Vehicle v = vehicle("Car01");
    frames(2);
    SceneObject& barrel = obj("Barrel");
    barrel.transform().setPosition({0, 1, 2});
    ExplosiveObject& bomb = barrel.addComponent<ExplosiveObject>();
    // The barrel stands 2 units from the vehicle's centre, inside the radius of 4.
    bomb.blastRadius = 4;
    frames(1);
    // Taken before the explosion because a Ref turns false once its object is destroyed, while the
    // plain pointers in v would dangle. The wheel must be found now too, while it still hangs
    // under the body.
    Ref<SceneObject> crew = v.crew[0], self = v.root, door = v.debris, wheel = v.body->findChild("Wheel");
    bomb.Explode();
    frames(1);
    // Both crew members were still aboard and inactive, yet each counts: two kills, two objectives
    // on.
    EXPECT_EQ(oh->TotalEnemies3, 2);
    EXPECT_EQ(oh->CurrentObjective, 2);
    EXPECT_FALSE(crew);
    EXPECT_FALSE(self);
    // Debris and body parts fly off for two seconds, then go.
    ASSERT_TRUE(door);
    ASSERT_TRUE(wheel);
    // Detached from the vehicle, which is why the door outlives the root that is already gone.
    EXPECT_EQ(door->transform().parent(), nullptr);
    EXPECT_NE(door->getComponent<Rigidbody>(), nullptr);
    EXPECT_EQ(door->getComponent<Rigidbody>()->mass, 250);
    EXPECT_TRUE(door->getComponent<BoxCollider>()->enabled());
    EXPECT_NE(wheel->getComponent<Rigidbody>(), nullptr);
    seconds(2.1);
    EXPECT_FALSE(door);
    EXPECT_FALSE(wheel);
}

TEST_F(JeepTest, ACrewMemberShotAfterDroppingOffIsNotCountedAgain) {
    buildStory(3, 8, 6);
    Vehicle v = vehicle("Car05");
    seconds(9.2);
    ASSERT_TRUE(droppedOff(v));
    // 500 damage against 50 hit points kills this one for certain.
    v.crew[0]->getComponent<DamageReceiver>()->applyDamage(500, Vec3::forward(), {}, nullptr, true, false,
                                                           nullptr, 0);
    frames(1);
    // Read after the death, so the check covers only what Progressed() adds: one for the remaining
    // member, none for the dead one.
    const int killed = oh->TotalEnemies3;
    v.jeep->Progressed();
    EXPECT_EQ(oh->TotalEnemies3, killed + 1);
}

// ---- the parking zone --------------------------------------------------------------------------

class ParkingTest : public ScriptedSequencesTest {
protected:
    // Builds the zone on mission 8 with its gauge hidden, plus two visitors. The zone tells them
    // apart: the object named parkcollider fills the gauge, the crate does not.
    void SetUp() override {
        ScriptedSequencesTest::SetUp();
        buildStory(8, 6);
        zoneObj = &obj("ParkingZone");
        zone = &zoneObj->addComponent<ParksDetector>();
        zone->Background = &obj("GaugeBack", nullptr, false);
        zone->Foreground = &obj("GaugeFill", nullptr, false);
        gauge = &zone->Foreground->addComponent<Image>("gauge");
        zone->audioSource = &obj("ZoneSpeaker").addComponent<AudioSource>();
        // Kept silent at the start, so a voice found later can only come from a filled gauge.
        zone->audioSource->playOnAwake = false;
        zone->carParkedAudio = AudioClip("parked", 1);
        truck = &obj("parkcollider").addComponent<BoxCollider>(Vec3{2, 2, 4});
        other = &obj("Crate").addComponent<BoxCollider>();
        frames(1);
    }
    // Stands in for physics steps by calling the stay callback directly; no game time passes, so
    // the fill can be counted in exact calls.
    void stay(int steps, Collider& c) {
        for (int i = 0; i < steps; ++i) zone->onTriggerStay(c);
    }
    SceneObject* zoneObj = nullptr;
    ParksDetector* zone = nullptr;
    Image* gauge = nullptr;
    Collider* truck = nullptr;
    Collider* other = nullptr;
};

TEST_F(ParkingTest, LeavingAtNinetyPercentEmptiesTheGauge) {
    zone->onTriggerEnter(*truck);
    EXPECT_TRUE(zone->Foreground->activeSelf());
    EXPECT_TRUE(zone->Background->activeSelf());
    EXPECT_FLOAT_EQ(gauge->fillAmount(), 0);
    stay(450, *truck);
    // Each call adds 1/500, so 450 calls give 0.9. The tolerance allows for rounding over that
    // many small additions.
    EXPECT_NEAR(gauge->fillAmount(), 0.9f, 1e-3);
    zone->onTriggerExit(*truck);
    EXPECT_FLOAT_EQ(gauge->fillAmount(), 0);
    EXPECT_FALSE(zone->Foreground->activeSelf());
    EXPECT_FALSE(zone->Background->activeSelf());
    // A gauge that was not filled counts nothing, and leaving loses the 0.9 already reached.
    EXPECT_EQ(oh->TotalEnemies3, 0);
    EXPECT_TRUE(Log::contains("Parkedparkcollider"));
}

TEST_F(ParkingTest, AFullGaugeCountsOnceAndSwitchesTheZoneOff) {
    zone->onTriggerEnter(*other);
    // 600 calls would be more than enough to fill the gauge, so a hidden gauge shows that the
    // crate is ignored.
    stay(600, *other);
    EXPECT_FALSE(zone->Foreground->activeSelf());
    zone->onTriggerEnter(*truck);
    // One call short of the 500 needed: the zone is still on, and the next single call completes
    // it.
    stay(499, *truck);
    EXPECT_TRUE(zoneObj->activeSelf());
    stay(1, *truck);
    EXPECT_FALSE(zoneObj->activeSelf());
    EXPECT_FALSE(zone->Foreground->activeSelf());
    EXPECT_EQ(oh->TotalEnemies3, 1);
    EXPECT_EQ(oh->CurrentObjective, 1);
    // Asserted first, because the next line reads element 0.
    ASSERT_FALSE(zone->audioSource->activeVoices().empty());
    EXPECT_EQ(zone->audioSource->activeVoices()[0].clip.name, "parked");
}

// The same fill without direct calls: physics finds the overlap itself. 500 steps in ten seconds
// means 50 steps a second, and the looks at 9.8 s and 10.2 s enclose the end.
TEST_F(ParkingTest, TheTruckDrivenInFillsTheGaugeInTenSeconds) {
    SceneObject& t = truck->object();
    // Kinematic, so the truck stays where the test puts it and neither falls nor drifts out of the
    // zone.
    t.addComponent<Rigidbody>().isKinematic = true;
    // Starts well outside the zone, whose box reaches only 4 units from its centre, so moving to
    // the origin is a genuine entry.
    t.transform().setPosition({0, 0, -20});
    zoneObj->addComponent<BoxCollider>(Vec3{6, 3, 8}, Vec3{}, true);
    frames(2);
    t.transform().setPosition({0, 0, 0});
    seconds(9.8);
    EXPECT_TRUE(zoneObj->activeSelf());
    seconds(0.4);
    EXPECT_FALSE(zoneObj->activeSelf());
    EXPECT_EQ(oh->TotalEnemies3, 1);
}

}  // namespace
}  // namespace fo::missiontest
