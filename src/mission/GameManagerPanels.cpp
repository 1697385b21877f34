/*
 * Moves the mission screen between play and its panels, and the player from one mission to the
 * next. Pausing, the mission description and gun selection set the clock's time scale to 0;
 * resuming, starting the mission or leaving for another scene sets it back to 1. The ways out to a
 * scene also clear resultPanelUp first. The zero-based LevelManegs::Levelindex chooses the opening
 * in startAnimation and is advanced by OnNext.
 */
#include <charconv>
#include <cstdint>
#include <memory>
#include <vector>

#include "effects/Typing.h"
#include "menus/LevelSelectionScript.h"
#include "menus/MainMenuScript.h"
#include "mission/GameManager.h"
#include "mission/GameManagerInternal.h"
#include "mission/ObjectivesHandler.h"
#include "mission/TimeController.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/kit/WeaponInventory.h"
#include "platform/kit/WeaponState.h"
#include "platform/render/Render.h"
#include "platform/tween/Tweener.h"
#include "state/Keys.h"
#include "state/LevelManegs.h"
#include "state/SceneNames.h"

namespace fo {

namespace {

// to_chars writes the shortest text that reads back as the same float, so 2.5 becomes "2.5". It
// adds no terminating null, so the string is built from the range ending at r.ptr.
std::string decimal(float f) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, f);
    return std::string(buf, r.ptr);
}

}  // namespace

// ---- display ---------------------------------------------------------------------------------

void GameManager::ShowGamePlayUI() {
    set(pausedbt, true);
    set(gameplay, true);
    set(gamecontrol, true);
}

void GameManager::ClearGamePlayUI() {
    set(pausedbt, false);
    set(gameplay, false);
    set(gamecontrol, false);
}

void GameManager::OffFpsObjects() {
    set(FpsEffects, false);
    set(FpsCamera, false);
    set(Fpsweapon, false);
    set(Fpsplayer, false);
    setIfPresent(FpsCanvas, false);
    set(InputPaneL, false);
}

void GameManager::OnFpsObjects() {
    set(Fpsplayer, true);
    set(FpsEffects, true);
    set(FpsCamera, true);
    set(Fpsweapon, true);
    setIfPresent(FpsCanvas, true);
    set(InputPaneL, true);
}

void GameManager::fpsweapon_disable() {
    set(Fpsweapon, false);
}

// A coroutine that stages the opening of the current level; an index without a case gets none.
// Only case 1 turns the shooter objects back on itself, so after the others OnFpsObjects has to be
// called from elsewhere.
Sequence GameManager::startAnimation() {
    const Color white{1, 1, 1, 1};
    switch (LevelManegs::Levelindex) {
        case 0:
            OffFpsObjects();
            require(MissionStatement, "MissionStatement").text = "Mission 01";
            require(MissionStatement, "MissionStatement").color = white;
            break;
        case 1:
            OffFpsObjects();
            setIfPresent(AnimCamera, false);
            OnFpsObjects();
            break;
        case 2:
            setIfPresent(AnimCamera, true);
            OffFpsObjects();
            if (SceneObject* cam = AnimCamera.get())
                require(Ref<Animator>(cam->getComponent<Animator>()), "the animator of AnimCamera")
                    .setTrigger("Level03");
            require(MissionStatement, "MissionStatement").text = "Mission 03 : Suicide Bomber";
            require(MissionStatement, "MissionStatement").color = white;
            break;
        case 9: {
            set(InputPaneL, false);
            // Input and automatic fire stop before the wait, while the shooter objects stay on
            // until after it. The statement label is fetched after the wait, so no reference to it
            // is held across the suspension.
            suspendAutoFire();
            co_await waitSeconds(8);
            setIfPresent(AnimCamera, true);
            OffFpsObjects();
            Text& statement = require(MissionStatement, "MissionStatement");
            require(Ref<Typing>(statement.getComponent<Typing>()), "the typewriter of MissionStatement")
                .Typer("Mission 10:\t Danger!..Be careful, these enemies can throw Grenades on you!..", 2);
            break;
        }
        default:
            break;
    }
    co_await waitSeconds(0);
}

// ---- panels' buttons -------------------------------------------------------------------------

void GameManager::OnPause() {
    set(UiCanvas, false);
    ClearGamePlayUI();
    set(Pausedpanel, true);
    setSoundObjects(false);
    click();
    timeScale() = 0;
}

void GameManager::OnResume() {
    click();
    timeScale() = 1;
    ShowGamePlayUI();
    set(Pausedpanel, false);
    set(UiCanvas, true);
    setSoundObjects(true);
    peer::call("InterstitialAdHandler", "ShowAd");
}

void GameManager::OnRestart() {
    click();
    resultPanelUp = false;
    timeScale() = 1;
    Engine::get().loadScene(Engine::get().activeBuildIndex());
}

void GameManager::OnMainMenu() {
    click();
    resultPanelUp = false;
    timeScale() = 1;
    Engine::get().loadScene(scenes::kLobby);
}

void GameManager::OnNext() {
    click();
    resultPanelUp = false;
    timeScale() = 1;
    // Asked before the index moves on, because lastStoryMission judges the mission just finished.
    if (lastStoryMission()) {
        // No mission follows the last one: back to the lobby's story screen.
        MainMenuScript::PanelOnStart = kStoryPanel;
        Engine::get().loadScene(scenes::kLobby);
        peer::call("InterstitialAdHandler", "ShowAd");
        return;
    }
    LevelManegs::Levelindex += 1;
    startSequence("SceneLoading", SceneLoading(sceneForLevel(LevelManegs::Levelindex)));
    // Levelindex is already the new mission here. After index 2 it is 3, so an Unlock of 3 rises
    // to 4, while replaying an early mission leaves a higher Unlock alone.
    if (keys::Unlock.get() < LevelManegs::Levelindex + 1) keys::Unlock.add(1);
    peer::call("InterstitialAdHandler", "ShowAd");
}

// With 15 missions index 14 is the last, since 14 + 1 >= 15. Outside story play, or with no
// ObjectivesHandler to give the count, the answer is false and OnNext goes on to the next level.
bool GameManager::lastStoryMission() {
    if (!LevelSelectionScript::StoryMode || LevelSelectionScript::SurvivalMode) return false;
    const ObjectivesHandler* oh = ObjectivesHandler::instance.get();
    return oh && LevelManegs::Levelindex + 1 >= static_cast<int>(oh->AllMissions.size());
}

// Looks at the load once a frame. A failed load ends the wait as well, so the sequence cannot run
// for ever.
Sequence GameManager::SceneLoading(int buildIndex) {
    auto load = Engine::get().loadSceneAsync(buildIndex);
    if (!load) co_return;
    while (!load->isDone && !load->failed) co_await nextFrame();
}

void GameManager::showMissionDescription() {
    timeScale() = 0;
    set(Missionpanel, true);
}

void GameManager::OnMissionStart() {
    click();
    set(Missionpanel, false);
    ShowGamePlayUI();
    timeScale() = 1;
}

void GameManager::OnGunSelection() {
    set(InputPaneL, false);
    set(FpsCamera, false);
    set(GunsCanvas, true);
    timeScale() = 0;
}

void GameManager::DoubleCoins() {
    keys::TwoX.set(1);
    peer::call("RewardedAdHandler", "ShowAd");
}

// The store holds a fifth of the slider's position and the label shows 25 times the stored value:
// 0.1 puts the slider at 0.5 and shows 2.5. Temp is read back from the slider, so the label
// follows the position it really holds.
void GameManager::set_slidervalue() {
    Slider& slider = require(Slidder, "Slidder");
    slider.setValue(keys::SliderValue.get() / 0.2f);
    Temp = slider.value() * 0.2f;
    Temp2 = Temp * 0.25f * 100;
    require(Slidervalue, "Slidervalue").text = decimal(Temp2);
}

// The way back, from slider to store: position 1 stores 0.2 and shows 5. Both methods must use the
// same 0.2, or a saved setting would return at another position.
void GameManager::SliderValueFunction() {
    Temp = require(Slidder, "Slidder").value() * 0.2f;
    keys::SliderValue.set(Temp);
    Temp2 = Temp * 0.25f * 100;
    require(Slidervalue, "Slidervalue").text = decimal(Temp2);
}

}  // namespace fo
