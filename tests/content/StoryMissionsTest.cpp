// The story content of the map-0 scene as the game loads it: every mission can be finished with
// the enemies and events it has, each one plays its opening without a fault, the intro camera
// gives the player back, and survival copies mission 1's soldiers.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>

#include "GameFixture.h"
#include "app/Game.h"
#include "menus/LevelSelectionScript.h"
#include "mission/GameManager.h"
#include "mission/JeepController.h"
#include "mission/ObjectivesHandler.h"
#include "mission/ParksDetector.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/kit/NpcBrain.h"
#include "platform/kit/ViewCameraRig.h"
#include "platform/kit/WeaponInventory.h"
#include "platform/physics/Collider.h"
#include "platform/render/Render.h"
#include "platform/tween/TweenAnimation.h"
#include "player/FPSPlayer.h"
#include "state/Keys.h"
#include "state/LevelManegs.h"

namespace fo {
namespace {

class StoryMissionsTest : public test::GameFixture {
protected:
    // The map-0 scene on a mission, the player unhurt by the enemies.
    void play(int mission, bool survival = false) {
        enter(2, mission, survival ? test::RunMode::Survival : test::RunMode::Story);
        if (HasFatalFailure()) return;
        frames(2);
        oh = ObjectivesHandler::instance.get();
        gm = GameManager::instance.get();
        ASSERT_NE(oh, nullptr);
        ASSERT_NE(gm, nullptr);
        gm->Fpsplayer->getComponent<FPSPlayer>()->invulnerable = true;
    }
    static std::string faults() {
        std::string out;
        for (const std::string& l : Log::lines())
            if (l.find("fault in scene") != std::string::npos) out += l + "\n";
        return out;
    }
    SceneObject& named(const std::string& name) {
        SceneObject* o = engine().find(name);
        if (!o) throw std::runtime_error("no object " + name);
        return *o;
    }
    Vec3 playerAt() const { return gm->Fpsplayer->transform().position(); }

    ObjectivesHandler* oh = nullptr;
    GameManager* gm = nullptr;
};

// Kills a mission can count: its enemies (jeep crews among them) and its parking zone.
int killEvents(const Mission& m) {
    std::set<const SceneObject*> seen;
    int events = 0;
    for (const Objective& o : m.Objectives)
        for (const AssociateObject& a : o.AssociatedObjects)
            if (const SceneObject* root = a.AssociatedObject.get())
                root->visit([&](const SceneObject& s) {
                    if (!seen.insert(&s).second) return;
                    if (s.tag == "Enemy" && s.getComponent<NpcBrain>()) ++events;
                    if (s.getComponent<ParksDetector>()) ++events;
                });
    return events;
}

TEST_F(StoryMissionsTest, EveryMissionHasTheKillsItCountsAndTheObjectsItsStartsUse) {
    play(3);
    ASSERT_EQ(oh->totalenemies.size(), 15u);
    ASSERT_EQ(oh->AllMissions.size(), 15u);
    EXPECT_GT(oh->totalenemies[8], 0);
    EXPECT_GE(oh->Player_Path->count(), 14);
    for (int m = 0; m < 15; ++m) {
        SCOPED_TRACE("mission " + std::to_string(m));
        const Mission& mission = oh->AllMissions[static_cast<size_t>(m)];
        const int n = oh->totalenemies[static_cast<size_t>(m)];
        EXPECT_GE(static_cast<int>(mission.Objectives.size()), n + 1);
        // Mission 0's scout leaves when the flight ends.
        EXPECT_EQ(killEvents(mission), n + 1 + (m == 0 ? 1 : 0));
    }
    // The counts the statements announce.
    for (auto [m, announced] :
         {std::pair{3, 6}, {4, 6}, {5, 8}, {7, 12}, {10, 12}, {11, 14}, {12, 13}, {13, 16}}) {
        EXPECT_EQ(oh->totalenemies[static_cast<size_t>(m)] + 1, announced) << "mission " << m;
    }
    // Rooftop and grenade missions start on their marker, associated object 1 of objective 0.
    for (int m : {4, 8, 11, 13}) {
        SCOPED_TRACE("mission " + std::to_string(m));
        const auto& first = oh->AllMissions[static_cast<size_t>(m)].Objectives.at(0).AssociatedObjects;
        ASSERT_GE(first.size(), 2u);
        ASSERT_TRUE(first[1].AssociatedObject);
        if (m == 8 || m == 13) {
            EXPECT_NE(first[1].AssociatedObject->getComponent<TweenAnimation>(), nullptr);
        }
    }
    // Survival copies mission 0's first objective: soldiers only.
    for (const AssociateObject& a : oh->AllMissions[0].Objectives.at(0).AssociatedObjects)
        EXPECT_NE(a.AssociatedObject->getComponent<NpcBrain>(), nullptr);
    EXPECT_EQ(faults(), "");
}

class StoryOpeningTest : public StoryMissionsTest, public ::testing::WithParamInterface<int> {};

// Each mission's opening: no fault, the statement or the intro camera, the player back in control.
TEST_P(StoryOpeningTest, PlaysWithoutAFaultAndHandsThePlayerControl) {
    const int m = GetParam();
    play(m);
    seconds(26);
    EXPECT_EQ(faults(), "");
    EXPECT_TRUE(gm->Fpsplayer->activeSelf());
    EXPECT_TRUE(gm->InputPaneL->activeSelf());
    EXPECT_EQ(oh->CurrentMission, m);
    if (m == 0 || m == 2 || m == 9) {
        EXPECT_FALSE(gm->AnimCamera->activeSelf());
        EXPECT_GE(oh->CurrentObjective, 1);
    }
    EXPECT_EQ(gm->Sucesspanel->activeSelf(), false);
}

INSTANTIATE_TEST_SUITE_P(Missions, StoryOpeningTest, ::testing::Range(0, 15));

// Mission 0 opens on the intro camera; the soldier still takes its own view camera and rig.
TEST_F(StoryMissionsTest, ThePlayerTakesItsOwnCameraWhileTheIntroCameraIsMain) {
    play(0);
    ASSERT_TRUE(gm->AnimCamera->activeSelf());
    seconds(20);
    const FPSPlayer& p = *gm->Fpsplayer->getComponent<FPSPlayer>();
    ASSERT_TRUE(p.mainCamTransform);
    EXPECT_EQ(&p.mainCamTransform->object(), gm->FpsCamera.get());
    EXPECT_TRUE(p.CameraRigComponent);
    EXPECT_TRUE(p.PlayerWeaponsComponent);
    EXPECT_EQ(faults(), "");
}

TEST_F(StoryMissionsTest, MissionOneCameraFliesAfterTheCheckpointAndHandsOverWithSlotTwo) {
    play(1);
    // The checkpoint's start: objective 1, the player on start point 0, the statement.
    EXPECT_EQ(oh->CurrentObjective, 1);
    EXPECT_FALSE(gm->AnimCamera->activeSelf());
    EXPECT_EQ(playerAt().x, 0);
    EXPECT_EQ(playerAt().z, -40);
    seconds(3);
    EXPECT_EQ(gm->MissionStatement->text, "Mission 2:\tMove towards Checkpoint...");

    gm->Fpsplayer->transform().setPosition({0, 0, 14});
    frames(3);
    EXPECT_EQ(oh->CurrentObjective, 2);
    EXPECT_FALSE(gm->Fpsplayer->activeSelf());
    ASSERT_TRUE(gm->AnimCamera->activeSelf());
    EXPECT_TRUE(named("Ambush").activeSelf());
    seconds(5.4);
    EXPECT_TRUE(gm->AnimCamera->activeSelf());
    EXPECT_EQ(gm->AnimCamera->getComponent<Animator>()->stateName(), "Level02");
    seconds(0.5);
    EXPECT_FALSE(gm->AnimCamera->activeSelf());
    EXPECT_TRUE(gm->Fpsplayer->activeSelf());
    EXPECT_EQ(oh->CurrentObjective, 3);
    auto* inv = Camera::main()->getComponent<ViewCameraRig>()->weaponObj->getComponent<WeaponInventory>();
    EXPECT_EQ(inv->currentWeapon, 2);
    EXPECT_EQ(faults(), "");
}

// Each jeep's crew rides beside its car, inside the walls, so the grenade mission can be finished.
TEST_F(StoryMissionsTest, EveryJeepCrewRidesBesideItsCarInsideTheWalls) {
    play(8);
    for (int k = 0; k < 4 && !engine().find("Car01"); ++k) oh->Progressed();
    for (const char* name : {"Car01", "Car02", "Car03", "Car04", "Car05", "Car06"}) {
        SCOPED_TRACE(name);
        Transform& car = named(name).transform();
        Transform* crew = car.find(std::string(name) + "Crew");
        ASSERT_NE(crew, nullptr);
        Vec3 at = crew->position();
        EXPECT_LT((at - car.position()).magnitude(), 4.f);
        EXPECT_LT(std::fabs(at.x), 53.f);
        EXPECT_LT(std::fabs(at.z), 53.f);
    }
}

TEST_F(StoryMissionsTest, TheTruckParkedInItsBayIsTheGrenadeMissionsLastKill) {
    play(8);
    for (int k = 0; k < 8; ++k) oh->Progressed();
    ASSERT_EQ(oh->CurrentObjective, 8);
    ASSERT_EQ(oh->TotalEnemies, 0);
    SceneObject& truck = named("ParkTruck");
    Ref<SceneObject> zone = &named("ParkingZone");
    truck.sendMessage("ActivateObject");
    seconds(5);
    EXPECT_TRUE(named("GaugeForeground").activeSelf());
    EXPECT_FALSE(gm->isInvoking("OnSucess"));
    seconds(10);
    EXPECT_FALSE(zone->activeSelf());
    EXPECT_TRUE(gm->isInvoking("OnSucess"));
    EXPECT_EQ(faults(), "");
}

// The sniper's roof: once he stands on it, the rail on its back edge turns solid; the rifle beside
// him turns and shakes to be seen.
TEST_F(StoryMissionsTest, TheSnipersRoofRailsUpAndItsRifleTurns) {
    play(4);
    frames(5);
    const BoxCollider* rail = named("RoofRail").getComponent<BoxCollider>();
    EXPECT_TRUE(rail->enabled());
    SceneObject& rifle = named("SniperPickup");
    const Vec3 before = rifle.transform().forward();
    seconds(0.5);
    EXPECT_LT(rifle.transform().forward().dot(before), 0.99f);
    EXPECT_EQ(faults(), "");
}

// Every mission whose statement tips grenades brings out the grenade button.
TEST_F(StoryMissionsTest, GrenadeMissionsBringOutTheGrenadeButton) {
    for (int mission : {2, 8, 13, 14}) {
        SCOPED_TRACE(mission);
        play(mission);
        for (int k = 0; k < 3 && !gm->Grenadeimage->activeSelf(); ++k) oh->Progressed();
        EXPECT_TRUE(gm->Grenadeimage->activeSelf());
        EXPECT_EQ(faults(), "");
    }
}

// A long survival outlasts the taunts: they come round again instead of failing.
TEST_F(StoryMissionsTest, SurvivalKillsPastTheLastTauntStartTheTauntsOver) {
    play(8, true);
    oh->TotalEnemies3 = static_cast<int>(gm->MockingSprite.size()) + 2;
    gm->playmksfirst();
    EXPECT_EQ(gm->MockingImage->sprite, gm->MockingSprite[1]);
    EXPECT_EQ(faults(), "");
}

TEST_F(StoryMissionsTest, SurvivalStartsOnTheSequencerAndCopiesASoldierForEachKill) {
    play(8, true);
    EXPECT_EQ(playerAt().x, oh->transform().position().x);
    EXPECT_EQ(playerAt().z, oh->transform().position().z);
    EXPECT_EQ(engine().find("StoryMissions"), nullptr);  // not live
    const auto live = [&] {
        int n = 0;
        for (SceneObject* e : engine().findObjectsWithTag("Enemy"))
            if (auto* b = e->getComponent<NpcBrain>(); b && e->isLive()) ++n;
        return n;
    };
    const int before = live();
    EXPECT_EQ(before, 4);
    oh->Progressed();
    frames(1);
    EXPECT_EQ(live(), before + 1);
    EXPECT_EQ(faults(), "");
}

}  // namespace
}  // namespace fo
