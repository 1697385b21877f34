#pragma once
// A small gameplay scene for the mission tests: the controller with every object it switches, the
// clock, the three panels, and stand-ins for the player, the spawner and the ad handlers, which
// the mission code reaches by class name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RunState.h"
#include "effects/Typing.h"
#include "menus/LevelSelectionScript.h"
#include "mission/Complete.h"
#include "mission/GameManager.h"
#include "mission/LevelFailed.h"
#include "mission/Pause.h"
#include "mission/TimeController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/store/SaveStore.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "state/Keys.h"
#include "state/LevelManegs.h"

namespace fo::missiontest {

// Stand-ins answer under the class names of the real components (tables in MissionFixture.cpp).
// The player's vitals and its death hand-over.
class PlayerStandIn : public Component {
    FO_COMPONENT(PlayerStandIn, Component)
public:
    // The starting 100 brings no revival offer; the tests drop it to 20, 10 or 0 to raise one.
    float hitPoints = 100;
    // Set by a test in place of pressing the offer's video button; completeRevivalVideo() requires
    // it and clears it.
    bool Do_Revive = false;
    // Null unless a test supplies a fade image, whose alpha a revival is expected to bring back to
    // 0.
    Ref<SceneObject> levelLoadFadeObj;
    // A death: the weapon goes, and two seconds later the failure.
    void Do_fail() {
        Engine::get().clock().timeScale = 1;
        GameManager::instance->fpsweapon_disable();
        // The delay runs in game time, so it stands still while the offer holds timeScale at 0.
        // Being scheduled by name, it can be cancelled or queried as "showfail".
        invoke("showfail", 2);
    }
    // Asks for the failure five seconds on, so a death reaches the failed panel after 2 + 5 = 7
    // seconds of game time.
    void showfail() { GameManager::instance->OnFailedAfter(5); }
    // The revival panel's "continue".
    void Do_Continue() {
        GameManager& gm = *GameManager::instance;
        Do_Revive = false;
        // Health is left as low as it was, yet the tests expect the offer to stay away after this.
        // A completed video raises the health instead and leaves this flag alone, and there the
        // offer can return.
        gm.isrevivepanel = true;
        Engine::get().clock().timeScale = 1;
        gm.UiCanvas->setActive(true);
        gm.ShowGamePlayUI();
        gm.Revive_Panel->setActive(false);
    }
};

class SpawnerStandIn : public Component {
    FO_COMPONENT(SpawnerStandIn, Component)
public:
    int kill_enemies = 0;
};

// Counts the videos asked for.
class AdStandIn : public Component {
    FO_COMPONENT(AdStandIn, Component)
public:
    static inline int interstitials = 0, rewarded = 0;
    void ShowInterstitial() { ++interstitials; }
    void ShowRewarded() { ++rewarded; }
};
class InterstitialStandIn : public AdStandIn {
    FO_COMPONENT(InterstitialStandIn, AdStandIn)
};
class RewardedStandIn : public AdStandIn {
    FO_COMPONENT(RewardedStandIn, AdStandIn)
};

class MissionTest : public ::testing::Test {
protected:
    // Declared ahead of engine, so the engine is destroyed first, while the run is still in place.
    test::FreshRun run;  // made before the set-up, undone after the tear-down
    void SetUp() override {
        SaveStore::current().deleteAll();
        Log::clear();
        // A fixed seed makes random picks repeat from run to run.
        Random::seed(7);
        test::resetRun();
        AdStandIn::interstitials = AdStandIn::rewarded = 0;
        Tweener::install(engine);
        std::vector<BuildEntry> list;
        // The order fixes the build indices: Map1 is 2, Map2 is 3, Map3 is 4. Each scene creates
        // an object such as "in Map2", by which a test can tell that it was loaded.
        for (const char* n : {"Startup", "EngineTest", "Map1", "Map2", "Map3", "LobbyScene"})
            list.push_back({n, [n](Scene& s) { s.createObject(std::string("in ") + n); }});
        engine.setBuildList(std::move(list));
        engine.switchSceneNow(2);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.step(1.0 / 60);
    }
    // Adding 0.5 rounds to the nearest frame, so a product just under a whole number loses none:
    // 3.6 seconds gives 216.5, cut to 216 frames. These are real seconds, and they pass even at
    // timeScale 0.
    void seconds(double s) { frames(static_cast<int>(s * 60 + 0.5)); }
    float& timeScale() { return engine.clock().timeScale; }

    // The active flag is applied before the caller adds components, so what is added to an
    // inactive object waits for setActive(true).
    SceneObject& obj(const std::string& name, SceneObject* parent = nullptr, bool active = true) {
        SceneObject& o = engine.createObject(name, parent);
        o.setActive(active);
        return o;
    }
    Text& label(const std::string& name, SceneObject* parent) {
        return obj(name, parent).addComponent<Text>(name);
    }
    // An element of a panel, waiting off-screen.
    SceneObject& element(const std::string& name, SceneObject* parent) {
        SceneObject& o = obj(name, parent);
        o.transform().setLocalPosition({0, -800, 0});
        return o;
    }
    Text& elementLabel(const std::string& name, SceneObject* parent) {
        Text& t = label(name, parent);
        t.object().transform().setLocalPosition({0, -800, 0});
        return t;
    }
    static std::vector<AudioClip> clips(const std::string& stem, int n) {
        std::vector<AudioClip> out;
        for (int i = 0; i < n; ++i) out.emplace_back(stem + std::to_string(i), 1.f);
        return out;
    }

    // Builds the scene; the controller and the clock come to life last, as a scene loads.
    void build() {
        SceneObject& root = obj("Mission", nullptr, false);
        gm = &root.addComponent<GameManager>();
        root.addComponent<AudioSource>().playOnAwake = false;
        // Creates a root-level object under the given name and stores it in the controller's
        // field.
        auto make = [&](Ref<SceneObject>& f, const char* name, bool active = true) {
            f = &obj(name, nullptr, active);
        };
        make(gm->env, "env", false);
        make(gm->HealthBtn, "HealthBtn");
        make(gm->UiCanvas, "UiCanvas");
        make(gm->Timeuppanel, "Timeuppanel", false);
        make(gm->Missionpanel, "Missionpanel", false);
        make(gm->Revive_Panel, "Revive_Panel", false);
        make(gm->GunsCanvas, "GunsCanvas", false);
        make(gm->InputPaneL, "InputPaneL");
        make(gm->pausedbt, "pausedbt");
        make(gm->gameplay, "gameplay");
        make(gm->gamecontrol, "gamecontrol");
        make(gm->FpsCamera, "FpsCamera");
        make(gm->Fpsweapon, "Fpsweapon");
        make(gm->FpsEffects, "FpsEffects");
        make(gm->VictorySign, "VictorySign");
        make(gm->DefeatSign, "DefeatSign");
        // The signs' resting place; a cancelled failure is expected to bring the defeat sign back
        // to 900.
        gm->VictorySign->transform().setLocalPosition({0, 900, 0});
        gm->DefeatSign->transform().setLocalPosition({0, 900, 0});
        SceneObject& player = obj("Player");
        // The local object hides the member of the same name, hence this->.
        this->player = &player.addComponent<PlayerStandIn>();
        gm->Fpsplayer = &player;
        gm->Source = &obj("Stingers").addComponent<AudioSource>();
        // With this off, isPlaying() turning true in a test means that the controller started the
        // sound.
        gm->Source->playOnAwake = false;
        gm->Victory = AudioClip("victory", 3);
        gm->Defeat = AudioClip("defeat", 3);
        gm->btsound = AudioClip("click", 0.1f);
        gm->MissionCompleteSound = clips("complete", 2);
        gm->MissionFailSound = clips("fail", 2);
        gm->ReadySound = clips("ready", 2);
        gm->SoundObjects = {&obj("Ambience")};
        gm->NormalLevelObj = {&obj("NormalOnly", nullptr, false)};
        gm->Effect = {&obj("Rain", nullptr, false), &obj("Fog", nullptr, false)};
        gm->Slidder = &obj("Slidder").addComponent<Slider>();
        // The range has to hold the sensitivity test's values, such as 8, which is stored as 1.6
        // and shown as 40.
        gm->Slidder->maxValue = 10;
        gm->Slidervalue = &label("Slidervalue", nullptr);
        gm->TotalEnemyCount = &label("TotalEnemyCount", nullptr);
        gm->MissionStatement = &label("MissionStatement", nullptr);

        // All three result panels are created inactive, with their elements at y -800, and are
        // left for the mission code to show.
        SceneObject& win = obj("Sucesspanel", nullptr, false);
        complete = &win.addComponent<Complete>();
        complete->Skull = &element("Skull", &win);
        complete->Restart = &element("Restart", &win);
        complete->Next = &element("Next", &win);
        complete->Home = &element("Home", &win);
        complete->coinsounds = AudioClip("coins", 0.2f);
        gm->Sucesspanel = &win;

        SceneObject& lose = obj("Failedpanel", nullptr, false);
        failed = &lose.addComponent<LevelFailed>();
        failed->Skull = &element("Skull", &lose);
        failed->killzombiesTitle = &elementLabel("killsTitle", &lose);
        failed->killzombies = &elementLabel("kills", &lose);
        failed->TimeTitle = &elementLabel("timeTitle", &lose);
        failed->TimeText = &elementLabel("time", &lose);
        failed->EarningTextTitle = &elementLabel("earningTitle", &lose);
        failed->EarningText = &elementLabel("earning", &lose);
        failed->Restart = &element("Restart", &lose);
        failed->Home = &element("Home", &lose);
        gm->Failedpanel = &lose;

        SceneObject& hold = obj("Pausedpanel", nullptr, false);
        pause = &hold.addComponent<Pause>();
        pause->Skull = &element("Skull", &hold);
        pause->killzombiesTitle = &elementLabel("killsTitle", &hold);
        pause->killzombies = &elementLabel("kills", &hold);
        pause->TimeTitle = &elementLabel("timeTitle", &hold);
        pause->Timetext = &elementLabel("time", &hold);
        pause->EarningTextTitle = &elementLabel("earningTitle", &hold);
        pause->EarningText = &elementLabel("earning", &hold);
        pause->Restart = &element("Restart", &hold);
        pause->Resume = &element("Resume", &hold);
        pause->Home = &element("Home", &hold);
        gm->Pausedpanel = &hold;

        spawner = &obj("Spawner").addComponent<SpawnerStandIn>();
        obj("Ads").addComponent<InterstitialStandIn>();
        obj("Rewarded").addComponent<RewardedStandIn>();

        SceneObject& clockObj = obj("Clock", nullptr, false);
        clock = &clockObj.addComponent<TimeController>();
        clock->timecounterText = &label("timecounter", nullptr);
        TweenAnimation& pulse = clock->timecounterText->object().addComponent<TweenAnimation>();
        pulse.id = "pulse";
        pulse.amount = {1.2f, 1.2f, 1.2f};
        pulse.loopType = LoopType::pingPong;
        // Disabled so that the counter does not pulse until something enables the tween.
        pulse.setEnabled(false);
        SceneObject& banner = obj("TimeUpBanner", nullptr, false);
        clock->TimeUptext = &label("TimeUptext", &banner);
        clock->TimeUptext->object().addComponent<Typing>();

        // Everything is wired by now. The controller wakes before the clock, and both wake after
        // the objects they refer to exist.
        root.setActive(true);
        clockObj.setActive(true);
    }

    // The completed revival video, as the rewarded-video handler grants it.
    void completeRevivalVideo() {
        // A failed ASSERT leaves this helper alone, not the calling test, which would carry on.
        ASSERT_TRUE(player->Do_Revive);
        timeScale() = 1;
        // Well above the levels that raise the offer, so it does not reappear on the next frame.
        // Pending failure calls are not cancelled here; the tests step a frame and expect the
        // controller to have dropped them.
        player->hitPoints = 500;
        gm->UiCanvas->setActive(true);
        gm->ShowGamePlayUI();
        gm->Revive_Panel->setActive(false);
        clock->timeToCompleteLevel += 100;
        player->Do_Revive = false;
    }

    Engine engine;
    // These point into the current scene and are null until build(). After switchSceneNow() a test
    // has to call build() again before using them.
    GameManager* gm = nullptr;
    PlayerStandIn* player = nullptr;
    SpawnerStandIn* spawner = nullptr;
    TimeController* clock = nullptr;
    Complete* complete = nullptr;
    LevelFailed* failed = nullptr;
    Pause* pause = nullptr;
};

}  // namespace fo::missiontest
