/*
 * Drives a lobby panel where the player picks a map, then a level, and is taken to the map's
 * scene. onStart fills the per-map lists and selects map 0; SelectMission stores the map and hands
 * over to UnlockMission, which turns stored progress into the highest open level for UnlockLevels.
 * A tap runs LoadLevel, then by timed calls delay, Play and LoadingDelay, which starts the
 * coroutine that loads the scene. The key UnlockedMission ties these steps together: it holds the
 * map being shown, so it must be set before the later ones run.
 */
#include "menus/LevelSelection.h"

#include <algorithm>

#include "menus/CoinLabel.h"
#include "menus/InterstitialAdHandler.h"
#include "menus/LevelSelectionScript.h"
#include "menus/MainMenuScript.h"
#include "menus/RewardedAdHandler.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/tween/Tweener.h"
#include "state/Keys.h"
#include "state/LevelManegs.h"

namespace fo {

namespace {
void showInterstitial() {
    require(InterstitialAdHandler::instance, "InterstitialAdHandler.instance").ShowAd();
}

void show(const Ref<SceneObject>& r, bool on, std::string_view what) {
    require(r, what).setActive(on);
}

// The map buttons and level buttons are interactable widgets; a lock or star is a child object.
SceneObject& childOf(const SceneObject& parent, size_t index, std::string_view what) {
    Transform* t = parent.transform().child(index);
    if (!t) throw FaultError("\"" + parent.name + "\" has no " + std::string(what));
    return t->object();
}
}  // namespace

FO_DEFINE(LevelSelection, FO_FIELD(WarningObj), FO_FIELD(WarningText), FO_FIELD(Glow), FO_FIELD(loading),
          FO_FIELD(fog), FO_FIELD(fog2), FO_FIELD(MissionHolder), FO_FIELD(MissionHover),
          FO_FIELD(LevelObjHolder), FO_FIELD(LevelObjHolderParent), FO_FIELD(Mission1levelsHolder),
          FO_FIELD(Mission2levelsHolder), FO_FIELD(Mission3levelsHolder), FO_FIELD(Mission1levelsHover),
          FO_FIELD(Mission2levelsHover), FO_FIELD(Mission3levelsHover), FO_FIELD(EarningText),
          FO_FIELD(PlayBtn), FO_FIELD(unlockLevelNum), FO_FIELD(unlockMissionNum),
          FO_FIELD(unlockAvailMissions), FO_STATIC(instance), FO_OP(Add_Elements), FO_OP(SelectMission),
          FO_OP(UnlockMission), FO_OP(UnlockLevels), FO_OP(MapSelection), FO_OP(WarningMsg), FO_OP(LoadLevel),
          FO_OP(Play), FO_OP(delay), FO_OP(LoadingDelay), FO_OP(LoadingMainMenu), FO_OP(BackButton),
          FO_OP(Earning_Reward), FO_OP(FreeCash), FO_OP(FreeCashVideo))

const char* LevelSelection::warningFor(int mission) {
    // The results are string literals, which live for the whole program, so callers may keep the
    // pointer. Maps 4 and 5 share a text, as do 6 and 7.
    switch (mission) {
        case 2:
            return "Unlock !- After Completing First 10 Level of Previous Map.";
        case 3:
            return "Unlock !- After 1 Day OR Complete 1 Level of Previous Map.";
        case 4:
        case 5:
            return "Unlock !- After 1 Day OR Complete All Maps Levels.";
        case 6:
        case 7:
            return "Unlock !-  Ater 2 Days OR Complete All Maps Levels.";
        default:
            return nullptr;
    }
}

void LevelSelection::onCreate() {
    Application::setScreenSleep(false);
    instance = this;
}

void LevelSelection::onEnable() {
    Engine::get().clock().timeScale = 1;
    Earning_Reward();
}

// The panel always opens on map 0; a first run seeds the bases of maps 1 and 2.
void LevelSelection::onStart() {
    show(fog, false, "fog");
    show(fog2, false, "fog2");
    // The lists must be filled before SelectMission below, since UnlockLevels reads them and opens
    // nothing while they are empty.
    Add_Elements();
    if (keys::UnlockedMission.get() == 0) keys::UnlockedMission.set(0);
    unlockMissionNum = keys::UnlockedMission.get();
    if (keys::AvailMissions.get() == 0) keys::AvailMissions.set(0);
    // UnlockMission reads this copy, not the key, so it has to be loaded before SelectMission, and
    // a later change to the key opens no map until the copy is refreshed.
    unlockAvailMissions = keys::AvailMissions.get();
    if (keys::StartFirsted.get() == 0) {
        keys::StartFirsted.set(1);
        keys::LeveliNDEXtwo.set(24);
        keys::LeveliNDEXthree.set(48);
    }
    SelectMission(0);
    Earning_Reward();
}

// Rewards and purchases made anywhere show at once.
void LevelSelection::onUpdate() {
    Earning_Reward();
}

std::vector<Ref<Button>>* LevelSelection::levelButtons(int map) {
    switch (map) {
        case 0:
            return &Mission1levelsHolder;
        case 1:
            return &Mission2levelsHolder;
        case 2:
            return &Mission3levelsHolder;
        default:
            return nullptr;
    }
}

std::vector<Ref<SceneObject>>* LevelSelection::levelHovers(int map) {
    switch (map) {
        case 0:
            return &Mission1levelsHover;
        case 1:
            return &Mission2levelsHover;
        case 2:
            return &Mission3levelsHover;
        default:
            return nullptr;
    }
}

// Each grid's children, in order, are its map's level buttons, each with a "hover" child.
void LevelSelection::Add_Elements() {
    // The bound of 3 matches the maps that levelButtons and levelHovers know, so the pointers
    // dereferenced below are not null; further grids are skipped.
    for (size_t k = 0; k < LevelObjHolder.size() && k < 3; ++k) {
        SceneObject& grid = require(LevelObjHolder[k], "a LevelObjHolder grid");
        auto& buttons = *levelButtons(static_cast<int>(k));
        auto& hovers = *levelHovers(static_cast<int>(k));
        // Clearing first lets a repeated call rebuild the lists instead of doubling them. Each
        // child adds one entry to both, so index i means the same level in the grid, the buttons
        // and the hovers.
        buttons.clear();
        hovers.clear();
        for (Transform* child : grid.transform().children()) {
            buttons.push_back(Ref<Button>(child->object().getComponent<Button>()));
            hovers.push_back(Ref<SceneObject>(child->object().findChild("hover")));
        }
    }
}

void LevelSelection::SelectMission(int mission) {
    if (mission < 0) throw FaultError("map " + std::to_string(mission) + " does not exist");
    require(PlayBtn, "PlayBtn").object().setActive(false);
    for (size_t i = 0; i < LevelObjHolder.size(); ++i) {
        show(LevelObjHolder[i], false, "a LevelObjHolder grid");
        show(requireAt(MissionHover, i, "MissionHover"), false, "a MissionHover entry");
    }
    size_t m = static_cast<size_t>(mission);
    show(requireAt(LevelObjHolder, m, "LevelObjHolder"), true, "a LevelObjHolder grid");
    show(requireAt(MissionHover, m, "MissionHover"), true, "a MissionHover entry");
    // Despite its name the key holds the chosen map, not how far maps are open. It is written
    // before UnlockMission because that method, and UnlockLevels after it, pick the map from the
    // key.
    keys::UnlockedMission.set(mission);
    unlockMissionNum = keys::UnlockedMission.get();
    // UnlockMission hides every grid, including the one shown above, which is why the chosen grid
    // is shown again afterwards.
    UnlockMission(unlockMissionNum);
    // The chosen map's levels show with it.
    show(requireAt(LevelObjHolder, m, "LevelObjHolder"), true, "a LevelObjHolder grid");
}

// Maps 0 to "AvailMissions" open; the others keep their locks. Then the shown map's levels.
void LevelSelection::UnlockMission(int num) {
    // With "AvailMissions" at 1 and five map buttons, lastMap is 1 and maps 0 and 1 open; with no
    // buttons it is -1 and the loop is skipped.
    int lastMap = std::min(unlockAvailMissions, static_cast<int>(MissionHolder.size()) - 1);
    for (int i = 0; i <= lastMap; ++i) {
        Button& map = require(MissionHolder[static_cast<size_t>(i)], "a MissionHolder button");
        map.interactable = true;
        show(requireAt(MissionHover, static_cast<size_t>(i), "MissionHover"), false, "a MissionHover entry");
        childOf(map.object(), 1, "lock icon (child 1)").setActive(false);
    }
    if (num < 0) throw FaultError("map " + std::to_string(num) + " does not exist");
    show(requireAt(MissionHover, static_cast<size_t>(num), "MissionHover"), true, "a MissionHover entry");
    for (const Ref<SceneObject>& grid : LevelObjHolder) show(grid, false, "a LevelObjHolder grid");

    // The levels follow the stored map, while the hover above follows num; the two agree when the
    // call comes from SelectMission, which passes the value it just stored.
    switch (keys::UnlockedMission.get()) {
        case 0:
            if (keys::LeveliNDEX.get() == 0) keys::LeveliNDEX.set(0);
            unlockLevelNum = keys::LeveliNDEX.get();
            break;
        case 1:
            // Progress on this map is stored with its base added, so anything below 25 is brought
            // to 24. With a base of 24, a stored 27 gives 3 and levels 0 to 3 open.
            if (keys::LeveliNDEXtwo.get() < 25) keys::LeveliNDEXtwo.set(24);
            unlockLevelNum = keys::LeveliNDEXtwo.get() - levels::progressOfMap(1)->base;
            Log::line("unlocknum1-" + std::to_string(unlockLevelNum));
            break;
        case 2:
            if (keys::LeveliNDEXthree.get() <= 48) keys::LeveliNDEXthree.set(48);
            unlockLevelNum = keys::LeveliNDEXthree.get() - levels::progressOfMap(2)->base;
            Log::line("unlocknum2-" + std::to_string(unlockLevelNum));
            break;
        default:
            // Maps from 3 up have no progress key here, so their levels and unlockLevelNum stay as
            // they were.
            return;
    }
    UnlockLevels(unlockLevelNum);
}

// Levels 0 to num of the shown map become playable; progress past the last button opens them all.
void LevelSelection::UnlockLevels(int num) {
    int m = keys::UnlockedMission.get();
    for (const Ref<SceneObject>& parent : LevelObjHolderParent) show(parent, false, "a LevelObjHolderParent");
    if (m < 0) throw FaultError("map " + std::to_string(m) + " does not exist");
    show(requireAt(LevelObjHolderParent, static_cast<size_t>(m), "LevelObjHolderParent"), true,
         "a LevelObjHolderParent");
    std::vector<Ref<Button>>* buttons = levelButtons(m);
    std::vector<Ref<SceneObject>>* hovers = levelHovers(m);
    if (!buttons) {
        Log::line("map " + std::to_string(m) + " has no levels; none unlocked");
        return;
    }
    // The clamp keeps last within the list: progress 30 on 24 buttons gives 23. It is negative
    // when the map has no buttons or the progress is below 0.
    int last = std::min(num, static_cast<int>(buttons->size()) - 1);
    if (last < 0) {
        Log::line("progress " + std::to_string(num) + " of map " + std::to_string(m) + " opens no level");
        return;
    }
    unlockLevelNum = last;
    SceneObject& grid =
        require(requireAt(LevelObjHolder, static_cast<size_t>(m), "LevelObjHolder"), "a LevelObjHolder grid");
    // Only levels up to last are touched; later buttons keep whatever state they had, so this
    // method opens levels but does not lock them again.
    for (int i = 0; i <= last; ++i) {
        SceneObject& level = childOf(grid, static_cast<size_t>(i), "level button " + std::to_string(i));
        SceneObject* star = level.findChild("StarImage");
        if (!star) throw FaultError("level button \"" + level.name + "\" has no StarImage");
        star->setActive(false);
        require((*buttons)[static_cast<size_t>(i)], "a level button").interactable = true;
    }
    for (const Ref<SceneObject>& hover : *hovers) show(hover, false, "a level hover");
    show(requireAt(*hovers, static_cast<size_t>(last), "the level hovers"), true, "a level hover");
    if (m == 1 || m == 2) Log::line("UnlockLevel :" + std::to_string(last));
}

void LevelSelection::MapSelection(int index) {
    for (const Ref<SceneObject>& g : Glow) show(g, false, "a Glow entry");
    // Tested before the cast to size_t, where -1 would turn into a huge index.
    if (index < 0) throw FaultError("map " + std::to_string(index) + " has no glow");
    show(requireAt(Glow, static_cast<size_t>(index), "Glow"), true, "a Glow entry");
}

// The texts only describe when a map opens; maps open through "AvailMissions" alone.
void LevelSelection::WarningMsg(int mission) {
    if (const char* text = warningFor(mission)) {
        require(WarningText, "WarningText").text = text;
        show(WarningObj, true, "WarningObj");
    }
    Tweener::restart(require(WarningObj, "WarningObj"), "punch");
}

// Committed once tapped: the overlay follows 0.3 s later and the scene load 0.4 s after the tap.
void LevelSelection::LoadLevel(int levelNum) {
    int m = keys::UnlockedMission.get();
    // levelNum counts within the shown map, so the stored index is worked out from the map and the
    // number together.
    LevelManegs::Levelindex = levels::indexOf(m, levelNum);
    // With both flags false the level runs in normal mode; being static, they would otherwise
    // carry over from an earlier story or survival run.
    LevelSelectionScript::StoryMode = false;
    LevelSelectionScript::SurvivalMode = false;
    if (std::vector<Ref<SceneObject>>* hovers = levelHovers(m)) {
        for (const Ref<SceneObject>& hover : *hovers) show(hover, false, "a level hover");
        if (levelNum < 0) throw FaultError("level " + std::to_string(levelNum) + " does not exist");
        show(requireAt(*hovers, static_cast<size_t>(levelNum), "the level hovers"), true, "a level hover");
    }
    require(PlayBtn, "PlayBtn").object().setActive(false);
    // invoke is given its target by name, so this string must change together with the method and
    // its FO_OP entry.
    invoke("delay", 0.3);
    showInterstitial();
}

void LevelSelection::delay() {
    Play();
}

void LevelSelection::Play() {
    show(fog, true, "fog");
    show(loading, true, "loading");
    invoke("LoadingDelay", 0.1);
}

void LevelSelection::LoadingDelay() {
    MainMenuScript& menu = require(MainMenuScript::instance, "MainMenuScript.instance");
    const std::string* scene = nullptr;
    switch (keys::UnlockedMission.get()) {
        case 0:
            scene = &menu.Mission1;
            break;
        case 1:
            scene = &menu.Mission2;
            break;
        case 2:
            scene = &menu.Mission3;
            break;
        default:
            Log::line("map " + std::to_string(keys::UnlockedMission.get()) + " has no scene; nothing loads");
            return;
    }
    startSequence("SceneLoading", SceneLoading(*scene));
}

// The overlay stays up until the new scene replaces the lobby.
Sequence LevelSelection::SceneLoading(std::string scene) {
    // The scene name is a by-value parameter, so the coroutine owns a copy and does not depend on
    // the menu object it came from.
    std::shared_ptr<AsyncLoad> load = Engine::get().loadSceneAsync(scene);
    while (!load->isDone && !load->failed) co_await nextFrame();
}

void LevelSelection::BackButton() {
    // The overlay stays up for five seconds before LoadingMainMenu takes it down; no scene is
    // loaded on this path.
    show(loading, true, "loading");
    invoke("LoadingMainMenu", 5);
}

// Back from the panel: the overlay comes down on the lobby's main panel.
void LevelSelection::LoadingMainMenu() {
    show(loading, false, "loading");
    MainMenuScript& menu = require(MainMenuScript::instance, "MainMenuScript.instance");
    menu.EnableMenu(requireAt(menu.UIMenu, 0, "UIMenu"));
    menu.Back_To_MainMenu();
}

void LevelSelection::Earning_Reward() {
    require(EarningText, "EarningText").text = balanceLabel();
}

// Paid when a free-cash video has been watched to the end.
void LevelSelection::FreeCash() {
    keys::TotalEarning.add(100);
    Earning_Reward();
}

// The free-cash control: a rewarded video first; nothing is paid for a skipped or failed one.
void LevelSelection::FreeCashVideo() {
    // The key is set before the ad is shown, so it is already in place when the ad's callbacks
    // run. No coins are added here; FreeCash does that and is not called from this method.
    keys::OnButton.set(1);
    require(RewardedAdHandler::instance, "RewardedAdHandler.instance").ShowAd();
}

}  // namespace fo
