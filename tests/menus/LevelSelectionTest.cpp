// The lobby's map-and-level panel, its story and survival screen and the numbered level list:
// which maps and levels open for the stored progress, and what a tapped level or mission sets
// and loads, and when.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/Game.h"
#include "content/LobbyScene.h"
#include "menus/GunSelection.h"
#include "menus/GunSelectionScript.h"
#include "menus/GunSelectionScript1.h"
#include "menus/InterstitialAdHandler.h"
#include "menus/LevelManager.h"
#include "menus/LevelSelection.h"
#include "menus/LevelSelectionScript.h"
#include "menus/MainMenuScript.h"
#include "menus/MenuFixture.h"
#include "menus/RewardedAdHandler.h"
#include "platform/ads/AdService.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScreenPress.h"
#include "state/Keys.h"
#include "state/LevelManegs.h"

namespace fo {
namespace {

using menutest::GameFixture;
using menutest::resetRunState;

constexpr double kFrame = 1.0 / 100;

// The game as it ships: through the start-up scene into the lobby, whose ad object stays loaded.
class LobbyTest : public GameFixture {
protected:
    LobbyTest() : GameFixture(kFrame) {}
    void SetUp() override {
        GameFixture::SetUp();
        // Stored before scene 0 starts, so that the start-up goes on to the lobby by itself; the
        // wait below gives it five simulated seconds.
        keys::Privacy.set(1);
        ASSERT_TRUE(engine().switchSceneNow(0));
        ASSERT_TRUE(runUntil([&] { return scene() == "LobbyScene"; }, 5));
        frames(1);
    }

    std::string scene() { return engine().activeScene().name(); }
    // Adding 0.5 before the cut to int rounds to the nearest frame, so a quotient that lands a
    // hair under 28 for 0.28 s still runs 28 frames and not 27.
    void seconds(double s) { frames(static_cast<int>(s / kFrame + 0.5)); }
    // Tests the condition before each step, so one that already holds costs no frame. The limit is
    // simulated time: 1 means about a hundred steps.
    bool runUntil(const std::function<bool()>& done, double limit) {
        for (int i = 0; i * kFrame < limit; ++i) {
            if (done()) return true;
            engine().step(kFrame);
        }
        // The last step in the loop has not been checked yet, so the condition gets one more look
        // before the wait counts as failed.
        return done();
    }
    // The lobby loaded again (the panel reads the map count once) with one of its panels shown.
    void reopen() {
        // Build index 1 is the lobby. The switch replaces the scene, so panel references taken
        // earlier must not be used afterwards; callers fetch them again through levels() or
        // story().
        ASSERT_TRUE(engine().switchSceneNow(1));
        frames(1);
    }
    // Needs a live lobby, since the menu instance is dereferenced unchecked. An index past the end
    // of UIMenu throws through at(), and the extra frame lets the shown panel run before a test
    // looks at it.
    void openPanel(size_t index) {
        MainMenuScript& menu = *MainMenuScript::instance;
        menu.EnableMenu(menu.UIMenu.at(index));
        frames(1);
    }
    // Panel 2 of UIMenu holds the maps and levels, panel 1 the story missions and panel 0 the main
    // view. The instance is read only after the panel has been shown.
    LevelSelection& levels() {
        openPanel(2);
        return *LevelSelection::instance;
    }
    LevelSelectionScript& story() {
        openPanel(1);
        return *engine().findObjectOfType<LevelSelectionScript>();
    }
    // Gives a count, not positions, so the tests check the lock pictures as well to show that the
    // open buttons are the first ones.
    static int openCount(const std::vector<Ref<Button>>& buttons) {
        int n = 0;
        for (const auto& b : buttons) n += b->interactable ? 1 : 0;
        return n;
    }
};

using LevelSelectionTest = LobbyTest;

// Each map owns 24 numbers in one running count: map 0 starts at 0, map 1 at 24 and map 2 at 48. A
// stored value below the map's base is raised to it, and the highest open level is the value less
// the base, held to 23. For map 1, 25 gives 25 - 24 = 1, so two buttons open; for map 0, 40 stays
// stored but opens only up to level 23.
TEST_F(LevelSelectionTest, LevelsOpenByEachMapsProgressWithinItsButtons) {
    const struct {
        int map;
        const keys::IntKey* key;
        int stored;       // -1: nothing stored (fresh store)
        int rewrittenTo;  // what the key reads after the panel opened the map
        int highestOpen;  // unlockLevelNum
    } cases[] = {
        {0, &keys::LeveliNDEX, -1, 0, 0},       {0, &keys::LeveliNDEX, 7, 7, 7},
        {0, &keys::LeveliNDEX, 40, 40, 23},     {1, &keys::LeveliNDEXtwo, -1, 24, 0},
        {1, &keys::LeveliNDEXtwo, 19, 24, 0},   {1, &keys::LeveliNDEXtwo, 25, 25, 1},
        {1, &keys::LeveliNDEXtwo, 48, 48, 23},  {2, &keys::LeveliNDEXthree, 30, 48, 0},
        {2, &keys::LeveliNDEXthree, 49, 49, 1}, {2, &keys::LeveliNDEXthree, 72, 72, 23},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key->name) + " = " + std::to_string(c.stored));
        // Every row starts from an empty store, otherwise the bases or progress written by the row
        // before would decide the result.
        SaveStore::current().deleteAll();
        // A count of 2 opens maps 0 to 2, which covers every map in the table.
        keys::AvailMissions.set(2);
        if (c.stored >= 0) {
            keys::StartFirsted.set(1);  // a first run would write the bases over it
            c.key->set(c.stored);
        }
        reopen();
        LevelSelection& panel = levels();
        // A first run seeds the bases of maps 1 and 2 before any map is shown.
        if (c.stored < 0) {
            // The default of -1 tells a missing key from a written one, so this shows that 48 was
            // really stored before SelectMission ran.
            EXPECT_EQ(keys::LeveliNDEXthree.get(-1), 48);
        }
        panel.SelectMission(c.map);
        // For map 0 on a fresh store the expected 0 differs from the default -1, so the key must
        // have been written even there.
        EXPECT_EQ(c.key->get(-1), c.rewrittenTo);
        EXPECT_EQ(panel.unlockLevelNum, c.highestOpen);
        const auto& buttons = c.map == 0   ? panel.Mission1levelsHolder
                              : c.map == 1 ? panel.Mission2levelsHolder
                                           : panel.Mission3levelsHolder;
        const auto& hovers = c.map == 0   ? panel.Mission1levelsHover
                             : c.map == 1 ? panel.Mission2levelsHover
                                          : panel.Mission3levelsHover;
        ASSERT_EQ(buttons.size(), 24u);
        // highestOpen is an index counted from 0, hence one more open button than its value.
        EXPECT_EQ(openCount(buttons), c.highestOpen + 1);
        for (int i = 0; i < 24; ++i) {
            SceneObject& level = buttons[static_cast<size_t>(i)]->object();
            // StarImage serves as the lock mark here: it shows on the levels above the highest
            // open one and is hidden on the open ones.
            EXPECT_EQ(level.findChild("StarImage")->activeSelf(), i > c.highestOpen) << "level " << i;
            EXPECT_EQ(hovers[static_cast<size_t>(i)]->activeSelf(), i == c.highestOpen) << "level " << i;
        }
        EXPECT_TRUE(panel.LevelObjHolderParent[static_cast<size_t>(c.map)]->activeSelf());
    }
}

// The stored count is the index of the last open map, so the number open is the count plus one,
// between 1 and the 8 maps there are: 2 opens three, 50 opens eight, and nothing stored opens one.
TEST_F(LevelSelectionTest, MapsOpenUpToTheStoredCountAndThePanelOpensOnMapZero) {
    const struct {
        int stored;  // -1: nothing stored
        int open;
    } cases[] = {{-1, 1}, {0, 1}, {1, 2}, {2, 3}, {3, 4}, {50, 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE("AvailMissions = " + std::to_string(c.stored));
        SaveStore::current().deleteAll();
        if (c.stored >= 0) keys::AvailMissions.set(c.stored);
        // A value other than 0 is needed here, or the check below that the panel goes back to map
        // 0 would prove nothing.
        keys::UnlockedMission.set(2);  // the map shown last time
        reopen();
        LevelSelection& panel = levels();
        ASSERT_EQ(panel.MissionHolder.size(), 8u);
        EXPECT_EQ(openCount(panel.MissionHolder), c.open);
        for (size_t i = 0; i < panel.MissionHolder.size(); ++i)
            EXPECT_EQ(panel.MissionHolder[i]->object().transform().child(1)->object().activeSelf(),
                      static_cast<int>(i) >= c.open)
                << "lock of map " << i;
        // Showing the panel has overwritten the 2 stored above, so a test that wants another map
        // must set the key after the panel is open.
        EXPECT_EQ(keys::UnlockedMission.get(), 0);
        EXPECT_TRUE(panel.MissionHover[0]->activeSelf());
    }
}

TEST_F(LevelSelectionTest, ATappedLevelIsStoredAtOnceAndItsMapsSceneLoadsFromPointFourSeconds) {
    keys::AvailMissions.set(2);
    keys::StartFirsted.set(1);
    // 30 lies 6 above map 1's base of 24, so levels 0 to 6 are open and the mark starts on level
    // 6. Tapping level 5 therefore has to move it.
    keys::LeveliNDEXtwo.set(30);
    reopen();
    LevelSelection& panel = levels();
    panel.SelectMission(1);
    ASSERT_TRUE(panel.Mission2levelsHolder[5]->interactable);
    // Both flags start on so that the tap can be seen to clear them; they are static and would
    // otherwise carry over from an earlier story or survival run.
    LevelSelectionScript::StoryMode = true;
    LevelSelectionScript::SurvivalMode = true;
    // Emptied so that the ad message looked for below can only come from this tap.
    Log::clear();

    panel.LoadLevel(5);
    // Levelindex counts across the maps: base 24 plus level 5 gives 29.
    EXPECT_EQ(LevelManegs::Levelindex, 29);
    EXPECT_FALSE(LevelSelectionScript::StoryMode);
    EXPECT_FALSE(LevelSelectionScript::SurvivalMode);
    EXPECT_TRUE(panel.Mission2levelsHover[5]->activeSelf());
    EXPECT_FALSE(panel.Mission2levelsHover[6]->activeSelf());
    EXPECT_FALSE(panel.PlayBtn->object().activeSelf());
    EXPECT_TRUE(Log::contains("Showing Ad: Interstitial_Android")) << "the interstitial does not wait";

    // The waits add up from the tap to 0.28, 0.32, 0.37 and 0.44 s. The overlay must appear
    // between the first two and the SceneLoading sequence must start between the last two.
    seconds(0.28);
    EXPECT_FALSE(panel.loading->activeSelf());
    seconds(0.04);
    EXPECT_TRUE(panel.loading->activeSelf());
    EXPECT_TRUE(panel.fog->activeSelf());
    seconds(0.05);
    EXPECT_FALSE(panel.isRunningSequence("SceneLoading"));
    seconds(0.07);
    EXPECT_TRUE(panel.isRunningSequence("SceneLoading"));
    // The sequence is running but the scene has not changed yet, so the lobby objects used above
    // are still valid up to this point.
    EXPECT_EQ(scene(), "LobbyScene");
    ASSERT_TRUE(runUntil([&] { return scene() == content::kMapScenes[1]; }, 1));
    // Map scenes follow the lobby in the build list at index 2 plus the map, so map 1 is 3.
    EXPECT_EQ(engine().activeBuildIndex(), 3);
}

TEST_F(LevelSelectionTest, EachMapLoadsItsOwnSceneAndAnUnknownMapLoadsNothing) {
    for (int map : {0, 2, 5}) {
        SCOPED_TRACE("map " + std::to_string(map));
        keys::AvailMissions.set(2);
        reopen();
        LevelSelection& panel = levels();
        // Map 5 has no entry in the level holders tested here, so it skips SelectMission and
        // reaches LoadLevel through the stored key alone.
        if (map < 3) panel.SelectMission(map);
        // Has to come after levels(), because opening the panel puts this key back to 0.
        keys::UnlockedMission.set(map);
        panel.LoadLevel(0);
        if (map < 3) {
            EXPECT_EQ(LevelManegs::Levelindex, map * 24);
            ASSERT_TRUE(runUntil([&] { return engine().activeBuildIndex() == 2 + map; }, 1));
        } else {
            // A full second is well past the time at which a known map starts to load, so still
            // being in the lobby means that no load is coming.
            seconds(1);
            EXPECT_EQ(scene(), "LobbyScene");
            EXPECT_TRUE(panel.loading->activeSelf()) << "the overlay stays up";
        }
    }
}

TEST_F(LevelSelectionTest, BackShowsTheOverlayThenReturnsToTheMainPanel) {
    LevelSelection& panel = levels();
    MainMenuScript& menu = *MainMenuScript::instance;
    panel.BackButton();
    EXPECT_TRUE(panel.loading->activeSelf());
    // The pair of waits brackets five seconds: at 4.9 s the level panel is still up behind the
    // overlay, and by 5.1 s the main panel has replaced it.
    seconds(4.9);
    EXPECT_TRUE(menu.UIMenu[2]->activeSelf());
    seconds(0.2);
    EXPECT_FALSE(panel.loading->activeSelf());
    EXPECT_FALSE(menu.UIMenu[2]->activeSelf());
    EXPECT_TRUE(menu.UIMenu[0]->activeSelf());
    EXPECT_EQ(scene(), "LobbyScene");
}

TEST_F(LevelSelectionTest, WarningsTellWhenLockedMapsOpen) {
    LevelSelection& panel = levels();
    // Rows 0, 1 and 8 must leave the pop-up closed; 8 is one past the last map. The texts are
    // compared whole, so spaces count too.
    const struct {
        int map;
        const char* text;  // nullptr: no pop-up
    } cases[] = {
        {0, nullptr},
        {1, nullptr},
        {2, "Unlock !- After Completing First 10 Level of Previous Map."},
        {3, "Unlock !- After 1 Day OR Complete 1 Level of Previous Map."},
        {4, "Unlock !- After 1 Day OR Complete All Maps Levels."},
        {5, "Unlock !- After 1 Day OR Complete All Maps Levels."},
        {6, "Unlock !-  Ater 2 Days OR Complete All Maps Levels."},
        {7, "Unlock !-  Ater 2 Days OR Complete All Maps Levels."},
        {8, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("map " + std::to_string(c.map));
        // Cleared for each row, otherwise a pop-up left open by the row before would hide a
        // missing one or fail a row that expects none.
        panel.WarningObj->setActive(false);
        panel.WarningText->text = "";
        panel.WarningMsg(c.map);
        EXPECT_EQ(panel.WarningObj->activeSelf(), c.text != nullptr);
        EXPECT_EQ(panel.WarningText->text, c.text ? c.text : "");
    }
    EXPECT_EQ(keys::AvailMissions.get(), 0) << "a warning opens nothing";
}

// The list opens where the furthest open mission can be pressed, and then scrolls as the player
// moves it.
TEST_F(LevelSelectionTest, StoryMissionsOpenByStoryProgressAndTheListOpensAtTheFurthest) {
    // Progress is the index of the furthest open mission, so one more than that is open, up to the
    // 15 in the list: 13 opens fourteen and 40 opens fifteen.
    const struct {
        int progress;
        int open;
    } cases[] = {{0, 1}, {1, 2}, {4, 5}, {7, 8}, {8, 9}, {13, 14}, {40, 15}};
    for (const auto& c : cases) {
        SCOPED_TRACE("ObjectiveHandler = " + std::to_string(c.progress));
        keys::ObjectiveHandler.set(c.progress);
        reopen();
        LevelSelectionScript& screen = story();
        EXPECT_EQ(openCount(screen.MissionslevelsHolder), c.open);
        EXPECT_EQ(screen.MissionslevelsHolder[14]->object().findChild("lock")->activeSelf(), c.open < 15);
        // The press goes through the screen and not straight to the button, so it succeeds only if
        // the list has scrolled to where this mission can be reached.
        const std::string furthest = "Mission" + std::to_string(c.open - 1);
        PressOutcome pressed = pressOnScreen(engine(), furthest);
        EXPECT_TRUE(pressed.pressed) << furthest << ": " << pressed.why;
        EXPECT_EQ(LevelManegs::Levelindex, c.open - 1);
        // Two frames after the move the position must still be 0.6: the scroll to the furthest
        // mission happens on opening and must not be repeated each frame, or the player could not
        // move the list.
        screen.MissionScroller->setHorizontalNormalizedPosition(0.6f);
        frames(2);
        EXPECT_FLOAT_EQ(screen.MissionScroller->horizontalNormalizedPosition(), 0.6f)
            << "the list stays scrolled";
    }
    // A negative progress opens nothing and leaves the list where it is.
    keys::ObjectiveHandler.set(-2);
    reopen();
    LevelSelectionScript& screen = story();
    // The list was just loaded anew, so 0 is its own starting position and not the 0.6 left by the
    // loop above.
    EXPECT_FLOAT_EQ(screen.MissionScroller->horizontalNormalizedPosition(), 0.f);
    EXPECT_EQ(openCount(screen.MissionslevelsHolder), 0);
}

TEST_F(LevelSelectionTest, EveryWayIntoPlaySetsBothModeFlags) {
    LevelSelectionScript& screen = story();
    // The play button stays hidden until a mission has been chosen.
    EXPECT_FALSE(screen.CampaignPlayBtn->activeSelf());
    screen.SelectLevel(3);
    EXPECT_EQ(LevelManegs::Levelindex, 3);
    EXPECT_TRUE(screen.CampaignPlayBtn->activeSelf());
    EXPECT_TRUE(screen.MissionslevelsHolder[3]->object().findChild("ImagMissionsHover")->activeSelf());
    EXPECT_FALSE(screen.MissionslevelsHolder[0]->object().findChild("ImagMissionsHover")->activeSelf());

    // Survival replaces the chosen mission 3 with index 8 and turns on both flags, since it runs
    // in the story scene as well.
    screen.PlayInSurvivalMode();
    EXPECT_EQ(LevelManegs::Levelindex, 8) << "in place before the overlay's load starts";
    EXPECT_TRUE(LevelSelectionScript::StoryMode);
    EXPECT_TRUE(LevelSelectionScript::SurvivalMode);
    EXPECT_TRUE(screen.Loading->activeSelf());
    EXPECT_TRUE(Log::contains("000storyyy"));
    ASSERT_TRUE(runUntil([&] { return engine().activeBuildIndex() == content::kStoryScene; }, 2));
    // Checked again after the load, because the index is static and the new scene must find it
    // unchanged.
    EXPECT_EQ(LevelManegs::Levelindex, 8);

    // Survival played, then a story mission: story mode alone.
    reopen();
    LevelSelectionScript& again = story();
    again.SelectLevel(2);
    // Both flags are still on from the survival run, as a scene change does not clear statics, so
    // this call has to switch SurvivalMode off itself.
    again.PlayInStoryMode();
    EXPECT_TRUE(LevelSelectionScript::StoryMode);
    EXPECT_FALSE(LevelSelectionScript::SurvivalMode);
    EXPECT_EQ(LevelManegs::Levelindex, 2);
    ASSERT_TRUE(runUntil([&] { return engine().activeBuildIndex() == content::kStoryScene; }, 2));

    // Then a normal level: both flags off.
    reopen();
    levels().LoadLevel(0);
    EXPECT_FALSE(LevelSelectionScript::StoryMode);
    EXPECT_FALSE(LevelSelectionScript::SurvivalMode);
}

// The numbered level list, on a scene of its own built here.
class LevelManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The store becomes the current one before any scene is built, so the list reads its
        // progress from here.
        SaveStore::setCurrent(&store);
        Log::clear();
        AdService::get().reset();
        engine.setBuildList({{"List", [this](Scene& s) { build(s); }}});
    }
    void TearDown() override {
        // The store is a member of the fixture, so the current pointer is dropped before the
        // fixture and its store are destroyed.
        SaveStore::setCurrent(nullptr);
        resetRunState();
    }
    // Runs when the scene is loaded and points list at the new component, so list is valid only
    // after start() and changes with each one.
    void build(Scene& s) {
        SceneObject& ads = s.createObject("Ads");
        ads.addComponent<InterstitialAdHandler>();
        ads.addComponent<RewardedAdHandler>();
        SceneObject& o = s.createObject("List");
        list = &o.addComponent<LevelManager>();
        SceneObject& pan = s.createObject("LoadingPanel");
        // The loading panel starts hidden and the play button starts shown, the opposite of what
        // the tests expect later, so each change must come from the list.
        pan.setActive(false);
        SceneObject& play = s.createObject("Play");
        list->loadingPan = &pan;
        list->playBtn = &play;
        for (int i = 0; i < 6; ++i) {
            SceneObject& b = s.createObject("Level" + std::to_string(i), &o);
            s.createObject("Lock", &b);
            // Grey and not pressable are starting values that no expectation names, so white,
            // green and an open button can only be the list's own work.
            b.addComponent<Image>().color = {0.5f, 0.5f, 0.5f, 1};
            b.addComponent<Button>().interactable = false;
            list->levels.push_back(b.getComponent<Button>());
        }
    }
    void start() {
        ASSERT_TRUE(engine.switchSceneNow(0));
        engine.step(kFrame);
    }
    Color colour(int i) { return list->levels[static_cast<size_t>(i)]->getComponent<Image>()->color; }

    // Declared before the engine and so destroyed after it, which keeps the store alive while the
    // scenes are torn down.
    SaveStore store{":memory:"};
    Engine engine;
    LevelManager* list = nullptr;
};

// Opens the counter plus one levels, up to the six there are: 3 opens four and 9 opens six. Among
// the open ones the current choice is green and the others are white.
TEST_F(LevelManagerTest, OpensLevelsUpToTheCounterAndMarksTheChoice) {
    const struct {
        int unlock;
        int open;
    } cases[] = {{0, 1}, {3, 4}, {5, 6}, {9, 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE("unlock = " + std::to_string(c.unlock));
        store.setInt("unlock", c.unlock);
        // Level 2 is the choice in every row, but its colour is checked only where more than two
        // levels are open; with a counter of 0 it is still locked.
        LevelManegs::Levelindex = 2;
        start();
        EXPECT_FALSE(list->playBtn->activeSelf());
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(list->levels[static_cast<size_t>(i)]->interactable, i < c.open) << i;
            EXPECT_EQ(list->levels[static_cast<size_t>(i)]->object().findChild("Lock")->activeSelf(),
                      i >= c.open);
        }
        if (c.open > 2) {
            EXPECT_EQ(colour(2), (Color{0, 1, 0, 1}));
        }
        if (c.open > 1) {
            EXPECT_EQ(colour(1), (Color{1, 1, 1, 1}));
        }
    }
}

TEST_F(LevelManagerTest, ChoosingALevelSetsANormalLevelAndPlayShowsTheLoadingPanel) {
    start();
    LevelSelectionScript::StoryMode = true;
    LevelSelectionScript::SurvivalMode = true;
    // Called directly and not through the button, so the choice takes effect although nothing has
    // been stored to open level 4.
    list->SelectLevel(4);
    EXPECT_EQ(LevelManegs::Levelindex, 4);
    EXPECT_FALSE(LevelSelectionScript::StoryMode);
    EXPECT_FALSE(LevelSelectionScript::SurvivalMode);
    EXPECT_TRUE(list->playBtn->activeSelf());
    EXPECT_EQ(colour(4), (Color{0, 1, 0, 1}));
    EXPECT_EQ(colour(0), (Color{1, 1, 1, 1}));
    list->Next();
    EXPECT_TRUE(list->loadingPan->activeSelf());
    list->Ad();
    EXPECT_EQ(store.getInt("levelAd"), 1);
    list->Back();
    // The build list holds only the scene List, so the request for another scene ends in this log
    // line, which also shows the name that Back asks for.
    EXPECT_TRUE(Log::contains("\"ModeSelection\" is not in the build"));
}

}  // namespace
}  // namespace fo
