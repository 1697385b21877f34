// The alternate front end as a player meets it: the title screen's balance and back key, the
// course and versus menu, the character shop's purchases, rents and free coins, the vehicle shop.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "menus/BusManager.h"
#include "menus/CarSelection.h"
#include "menus/Menu.h"
#include "menus/MenuFixture.h"
#include "menus/Menus_Script_Handler.h"
#include "platform/ads/AdSettings.h"
#include "platform/core/Shape.h"
#include "platform/render/Render.h"
#include "platform/touch/BackKey.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace fo {
namespace {

// One simulated frame. Waits below are frame counts against this step, so 60 * 6.9 frames stand
// for 6.9 seconds; changing the step changes what each of those loops measures.
constexpr double kFrame = 1.0 / 60;

// Drives the game through object names only: open() enters a scene, click() and backKey() act and
// then run one frame, shown() and scene() read the result. The one frame lets the scene react
// before the next check, and it also counts towards the timed waits that follow a click.
class FrontEndTest : public menutest::GameFixture {
protected:
    FrontEndTest() : GameFixture(kFrame) {}

    // A screen of the front end, entered as a player would after the start-up scene.
    void open(const char* scene) {
        // An ASSERT_ leaves only this helper, not the test that called it, and it needs a function
        // returning void; that is why open() hands nothing back and callers look their screen
        // object up themselves.
        ASSERT_TRUE(enterLobby(600));
        ASSERT_TRUE(engine().switchSceneNow(engine().buildIndexOf(scene))) << scene;
        frames(2);
    }
    // True only when the object and all its parents are active. A name that finds nothing reads as
    // not shown, so an EXPECT_FALSE on it cannot tell a hidden object from a missing one.
    bool shown(const char* name) {
        SceneObject* o = engine().find(name);
        return o && o->activeInHierarchy();
    }
    // Takes the first Button whose object has the name and runs its click directly, with no touch
    // position involved. If none matches, the failure is recorded but the test goes on.
    void click(const char* name) {
        for (Component* c : engine().findComponentsByClass("Button"))
            if (c->object().name == name) {
                static_cast<Button*>(c)->click();
                frames(1);
                return;
            }
        ADD_FAILURE() << "no live button " << name;
    }
    // Press and release both happen before the frame runs, so that single frame receives a whole
    // tap.
    void backKey() {
        TouchInput::get().press(kBackKey);
        TouchInput::get().release(kBackKey);
        frames(1);
    }
    std::string scene() { return engine().activeScene().name(); }
};

using TitleTest = FrontEndTest;

// The -1 case stores nothing and must give 300. The 0 case matters most: a player who has spent
// everything has a stored zero, which must not be taken for a new save and topped up.
TEST_F(TitleTest, ANewPlayerStartsWith300CoinsAndAStoredBalanceStays) {
    for (int stored : {-1, 0, 55}) {
        SCOPED_TRACE(stored);
        // The framework has already run SetUp once, so each case first tears that game down and
        // then builds its own. The key is written before open(), since the menu settles the
        // balance when its scene starts.
        TearDown();
        SetUp();
        if (stored >= 0) keys::TotalEarning.set(stored);
        open("Main Menu");
        const int want = stored >= 0 ? stored : 300;
        // The fallback of -1 shows that the 300 was really written to the save and not merely
        // displayed.
        EXPECT_EQ(keys::TotalEarning.get(-1), want);
        EXPECT_EQ(engine().findObjectOfType<Menu>()->totalearning->text, std::to_string(want));
    }
}

// Each case opens overlays through the menu's own operations, presses the back key once and
// looks at what is open after.
TEST_F(TitleTest, TheBackKeyClosesOneOverlayAndBringsBackTheMainPanelOrAsksToQuit) {
    // The four flags are the state expected after the key press: the menu's exit flag, the video
    // and policy panels, and the main panel. With nothing open the key brings up the exit question
    // and leaves the main panel visible behind it.
    struct Case {
        const char* open;  // operations of the menu, run in order
        bool exit, video, policy, main;
    } cases[] = {
        {"", true, false, false, true},
        {"ExitFun", false, false, false, true},
        {"shop", false, false, false, true},
        {"PrivacyPolicyShowPanel", false, false, false, true},
        {"shop ExitFun", true, true, false, false},  // two overlays: the key does nothing
    };
    open("Main Menu");
    Menu& menu = *engine().findObjectOfType<Menu>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.open);
        // All cases share one menu, so every overlay is closed first; otherwise a panel left by
        // the previous case, such as the exit question of the first, would count as open in the
        // next.
        menu.NoQuit();
        menu.Nowatchvideo();
        menu.HidePrivacyPolicypanel();
        std::string ops = c.open;
        // Splits the string at spaces. For "shop ExitFun" the first pass takes 4 characters and
        // moves to 5; the second finds no space, takes the rest and sets the position to the
        // length, 12, which ends the loop. An empty string runs nothing.
        for (size_t at = 0; at < ops.size();) {
            size_t end = ops.find(' ', at);
            menu.call(ops.substr(at, end - at));
            at = end == std::string::npos ? ops.size() : end + 1;
        }
        frames(1);
        backKey();
        EXPECT_EQ(menu.isExit, c.exit);
        EXPECT_EQ(shown("ExitPanel"), c.exit);
        EXPECT_EQ(shown("WatchVideoPanel"), c.video);
        EXPECT_EQ(shown("PrivacyPolicyPanel"), c.policy);
        EXPECT_EQ(shown("MainMenuPanel"), c.main);
    }
}

// The two checks bracket the loading wait: about 6.9 seconds after the click the character screen
// must still be hidden, and ten frames later, at about 7.1 seconds, it must have replaced the
// loading panel.
TEST_F(TitleTest, PlayShowsTheCharacterScreenAfterTheLoadingWait) {
    open("Main Menu");
    click("Play");
    EXPECT_TRUE(shown("Loading"));
    EXPECT_FALSE(shown("MainMenuPanel"));
    for (int i = 0; i < 60 * 6.9; ++i) frames(1);
    EXPECT_FALSE(shown("CharacterCanvas"));
    frames(10);
    EXPECT_TRUE(shown("CharacterCanvas"));
    EXPECT_FALSE(shown("Loading"));
}

using ModeMenuTest = FrontEndTest;

// The stored number is a count of open levels, with a floor for a new save and a ceiling of six:
// nothing stored opens 1, 3 opens indexes 0 to 2, and 40 is cut to 6.
TEST_F(ModeMenuTest, TheLevelListOpensUpToTheStoredUnlockCount) {
    for (int unlock : {-1, 3, 40}) {
        SCOPED_TRACE(unlock);
        TearDown();
        SetUp();
        if (unlock >= 0) keys::UnlockLevel.set(unlock);
        open("MainMenu");
        click("Play");
        auto& menu = *engine().findObjectOfType<Menus_Script_Handler>();
        // From this line on the local name hides the helper open(), so the scene has to be entered
        // before it.
        const int open = unlock < 0 ? 1 : std::min(unlock, 6);
        for (int i = 0; i < static_cast<int>(menu.level.size()); ++i)
            EXPECT_EQ(menu.level[static_cast<size_t>(i)]->getComponent<Button>()->interactable, i < open)
                << i;
    }
}

// Start is pressed with the dropdown still on its first entry, value 0. The warning is checked
// after 175 frames, just under three seconds, and again after 187, just over.
TEST_F(ModeMenuTest, NoEnemyCountWarnsForThreeSecondsAndLoadsNothing) {
    open("MainMenu");
    click("Play");
    click("VsModeButton");
    Dropdown& count = *engine().find("EnemyCount")->getComponent<Dropdown>();
    ASSERT_EQ(count.value(), 0);
    click("Start");
    EXPECT_TRUE(shown("Warning"));
    for (int i = 0; i < 60 * 2.9; ++i) frames(1);
    EXPECT_TRUE(shown("Warning"));
    frames(12);
    EXPECT_FALSE(shown("Warning"));
    EXPECT_EQ(scene(), "MainMenu");
    // A refused start must leave no enemy count in the save, which is why existence is tested and
    // not the value.
    EXPECT_FALSE(keys::EnemiesSpawn.exists());

    // The same screen must still work after a refusal: entry 2 is stored as the number 2 and the
    // versus scene loads.
    count.setValue(2);
    click("Start");
    frames(2);
    EXPECT_EQ(keys::EnemiesSpawn.get(), 2);
    EXPECT_EQ(scene(), "VsModeScene");
}

// One press goes from the level choice straight to the main screen, past the mode panel that led
// there, and must not ask the engine to quit. Only the second press, made on the main screen,
// does.
TEST_F(ModeMenuTest, TheBackKeyLeavesTheLevelChoiceThenQuits) {
    open("MainMenu");
    click("Play");
    click("LevelModeButton");
    backKey();
    EXPECT_TRUE(shown("MainScreen"));
    EXPECT_FALSE(shown("LevelSelectionPanel"));
    EXPECT_FALSE(shown("GameModePanel"));
    EXPECT_FALSE(engine().quitRequested());
    backKey();
    EXPECT_TRUE(engine().quitRequested());
}

// The numbered list: "unlock" levels open, each showing its number with its lock gone; play then
// loads the first map with the chosen level as a normal level.
TEST_F(ModeMenuTest, TheNumberedListOpensItsLevelsAndPlaysTheChosenOne) {
    // Here the stored number is the highest open index, not a count: 2 opens levels 0, 1 and 2 and
    // leaves 3 locked. The list behind the Play button of the other menu counts differently, where
    // 3 opens the same three.
    keys::Unlock.set(2);
    open("LevelSelection");
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        SceneObject& b = *engine().find("Level" + std::to_string(i));
        EXPECT_EQ(b.getComponent<Button>()->interactable, i <= 2);
        EXPECT_EQ(b.findChild("Lock")->activeSelf(), i > 2);
        EXPECT_TRUE(b.findChild("Label")->activeSelf());
    }
    // Set to true beforehand so that finding it false at the end proves that play cleared it.
    LevelSelectionScript::StoryMode = true;
    click("Level2");
    click("Play");
    // Waits at most 120 frames, two seconds, for the map and stops at the first frame in another
    // scene, so the checks below meet the map just after it has loaded.
    for (int i = 0; i < 120 && scene() == "LevelSelection"; ++i) frames(1);
    EXPECT_EQ(scene(), "DesertOutpost");
    EXPECT_EQ(LevelManegs::Levelindex, 2);
    EXPECT_FALSE(LevelSelectionScript::StoryMode);
}

class CharacterShopTest : public FrontEndTest {
protected:
    // Goes through the title screen and waits 7.2 seconds, a little beyond the loading wait,
    // before the shop is used. The reference belongs to the scene just opened, so it has to be
    // taken again after a restart or another scene change.
    BusManager& shop() {
        open("Main Menu");
        click("Play");
        for (int i = 0; i < 60 * 7.2; ++i) frames(1);
        return *engine().findObjectOfType<BusManager>();
    }
};

// Each loop ends when the button hides itself at the end of the row. Soldiers are numbered from 0,
// so a last count of 14 means fifteen of them; number 0 shows play with no buy button and is
// stored as the choice.
TEST_F(CharacterShopTest, NextStopsAtTheLastSoldierAndPreviousAtTheFreeOne) {
    BusManager& s = shop();
    while (shown("Next")) click("Next");
    EXPECT_EQ(s.count, 14);
    EXPECT_FALSE(shown("Next"));
    EXPECT_TRUE(shown("Character14"));
    EXPECT_TRUE(shown("Buy"));
    while (shown("Previous")) click("Previous");
    EXPECT_EQ(s.count, 0);
    EXPECT_FALSE(shown("Previous"));
    EXPECT_TRUE(shown("PlayCharacter"));
    EXPECT_FALSE(shown("Buy"));
    EXPECT_EQ(keys::Weapon.get(), 0);
}

// A soldier costs his price once: exactly the price is enough, a coin short is not, an owned one
// is free; owned soldiers show play wherever they are picked from.
TEST_F(CharacterShopTest, PurchasesChargeOnceAndNeedThePrice) {
    // The price is read from the shop itself, so the cases stay on its boundary if the price
    // changes: exactly the price leaves 0, one coin less is refused and stays as it was.
    BusManager& s = shop();
    const int price9 = s.price[9];
    struct Case {
        int coins;
        bool owned;
        int coinsAfter;
        bool playShown;
    } cases[] = {{price9, false, 0, true}, {price9 - 1, false, price9 - 1, false}, {5000, true, 5000, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coins);
        // This shop charges the Coins key, a balance separate from TotalEarning, which the title
        // screen and the vehicle shop use.
        keys::Coins.set(c.coins);
        keys::PlayerN.set(9, c.owned ? 1 : 0);
        // Closes the notice that a refused case leaves open, so that the next case starts from the
        // plain shop.
        s.ClosePanel();
        s.SelectCharacter(9);
        EXPECT_EQ(shown("PlayCharacter"), c.owned);
        // An owned soldier shows no buy control; a second payment must not follow all the same.
        if (shown("Buy"))
            click("Buy");
        else
            s.Buy();
        EXPECT_EQ(keys::Coins.get(), c.coinsAfter);
        EXPECT_EQ(keys::PlayerN.get(9), c.playShown ? 1 : 0);
        EXPECT_EQ(shown("PlayCharacter"), c.playShown);
        EXPECT_EQ(shown("NotEnoughPanel"), !c.playShown);
        // A refusal switches the canvas to overlay drawing while its notice is up; a purchase, or
        // an owned soldier, leaves it drawn by the camera.
        EXPECT_EQ(s.canvas->renderMode, c.playShown ? Canvas::RenderMode::ScreenSpaceCamera
                                                    : Canvas::RenderMode::ScreenSpaceOverlay);
        // The balance text is read only after another frame, unlike the stored keys, which are
        // checked straight after the press.
        frames(1);
        EXPECT_EQ(s.coins->text, std::to_string(c.coinsAfter));
        if (c.playShown) {
            EXPECT_EQ(keys::Weapon.get(), 9);
        }
    }
}

// The rent and free-coins videos pay only when they complete; a skipped or failed one leaves the
// request pending and the player where he was.
TEST_F(CharacterShopTest, RentAndFreeCoinsPayOnlyForACompletedVideo) {
    // Completed comes last on purpose: the part after the loop relies on the ad outcome still
    // being Completed and on the 100 in TotalEarning left by that round.
    for (AdOutcome outcome : {AdOutcome::Skipped, AdOutcome::ShowFailed, AdOutcome::Completed}) {
        SCOPED_TRACE(static_cast<int>(outcome));
        TearDown();
        SetUp();
        BusManager& s = shop();
        AdSettings::get().rewarded = outcome;
        keys::TotalEarning.set(100);
        keys::Coins.set(7);
        // Three steps from soldier 0 select soldier 3, the number that must appear in the weapon
        // key once the rent is paid.
        for (int i = 0; i < 3; ++i) click("Next");
        click("Rent");
        frames(10);
        const bool paid = outcome == AdOutcome::Completed;
        EXPECT_EQ(scene(), paid ? "ModeSelection" : "Main Menu");
        EXPECT_EQ(keys::Rent.get(), paid ? 1 : 0);
        EXPECT_EQ(keys::Weapon.get(), paid ? 3 : 0);
        // This key is the pending request: it stays 1 after a skipped or failed video and returns
        // to 0 when the rent is granted.
        EXPECT_EQ(keys::RentCarFromCarSelection.get(), paid ? 0 : 1);
        if (!paid) {
            EXPECT_EQ(s.count, 3);
            click("FreeCoins");
            frames(10);
            EXPECT_EQ(keys::TotalEarning.get(), 100);
            EXPECT_EQ(keys::FreeCoins1.get(), 1);
        }
    }
    // The paid rent has moved the game to another scene, so the shop is entered again. The video
    // adds 1000 to the 100 in TotalEarning, giving 1100, while the soldiers' Coins stay at 7.
    keys::Coins.set(7);
    engine().switchSceneNow(engine().buildIndexOf("Main Menu"));
    BusManager& s = shop();
    (void)s;
    click("FreeCoins");
    frames(10);
    EXPECT_EQ(keys::TotalEarning.get(), 1100);
    EXPECT_EQ(keys::Coins.get(), 7);
    EXPECT_EQ(scene(), "VahichleSelection");
}

class VehicleShopTest : public FrontEndTest {
protected:
    CarSelection& screen() {
        open("VahichleSelection");
        return *engine().findObjectOfType<CarSelection>();
    }
};

// The short case runs first, with 1499 against a price of 1500, and must change nothing but the
// notice. The second round has exactly 1500 and ends with a balance of 0.
TEST_F(VehicleShopTest, ABalanceEqualToThePriceBuysAndACoinShortSlidesTheNotice) {
    CarSelection& car = screen();
    for (int shortBy : {1, 0}) {
        SCOPED_TRACE(shortBy);
        keys::TotalEarning.set(car.Vehicle2Price - shortBy);
        keys::VehicleN.set(2, 0);
        // Puts the selection back on the first vehicle so that Right always lands on index 1. The
        // save numbers vehicles from 1, so that vehicle is VehicleN 2.
        car.activeObjectIdx = 0;
        click("Right");
        EXPECT_TRUE(car.isLocked);
        EXPECT_EQ(car.Car_Prices[1]->getComponent<Text>()->text, "Truck   $ 1500");
        click("Buy");
        // One second lets the notice finish sliding in to x = 0; four more seconds, waited in the
        // short case, see it back at its resting place of -1000.
        for (int i = 0; i < 60; ++i) frames(1);
        const float noticeX = car.insuficientCash->getComponent<RectTransform>()->anchoredPosition().x;
        if (shortBy) {
            EXPECT_EQ(keys::TotalEarning.get(), car.Vehicle2Price - 1);
            EXPECT_NEAR(noticeX, 0, 1);
            EXPECT_TRUE(shown("Buy"));
            for (int i = 0; i < 60 * 4; ++i) frames(1);
            EXPECT_NEAR(car.insuficientCash->getComponent<RectTransform>()->anchoredPosition().x, -1000, 1);
        } else {
            EXPECT_EQ(keys::TotalEarning.get(), 0);
            EXPECT_EQ(keys::VehicleN.get(2), 1);
            EXPECT_EQ(car.totalEarningTxt->text, "0");
            EXPECT_EQ(car.Car_Prices[1]->getComponent<Text>()->text, "Truck   Owned");
            EXPECT_EQ(car.Car_Prices[0]->getComponent<Text>()->text, "Jeep   Owned");
            EXPECT_TRUE(shown("Next"));
            EXPECT_FALSE(car.isLocked);
            click("Next");
            frames(1);
            EXPECT_EQ(keys::Vehicle.get(), 2);
            EXPECT_EQ(scene(), "Levelselection");
        }
    }
}

// The height is noted before vehicle index 3 is first shown. It is then shown four times in all,
// and must stand 0.3 above that height, not 1.2 as it would if each showing added its lift to the
// last.
TEST_F(VehicleShopTest, SwitchingWrapsAndAShownVehicleStandsAtOneHeight) {
    CarSelection& car = screen();
    const float ground = car.vehicleList[3]->transform().position().y;
    click("Left");
    EXPECT_EQ(car.activeObjectIdx, 3);
    EXPECT_TRUE(shown("Vehicle4"));
    EXPECT_FALSE(shown("Vehicle1"));
    click("Right");
    EXPECT_EQ(car.activeObjectIdx, 0);
    for (int i = 0; i < 2; ++i) click("Left"), click("Right");
    click("Left");
    EXPECT_NEAR(car.vehicleList[3]->transform().position().y, ground + 0.3f, 1e-4);
    EXPECT_TRUE(shown("Spec4"));
    for (int i = 0; i < 60; ++i) frames(1);
    // After a second the marker has settled at a hundredth of the vehicle's figure; an accel of 80
    // would put it at 0.8 along its rail.
    EXPECT_NEAR(car.tweenobjs[0]->transform().localPosition().x, car.carspec[3].accel / 100.f, 1e-3);
}

// Where a world point shows on the 1280 x 720 reference screen, centred: the camera's own view.
Vec2 onScreen(const Camera& cam, const Vec3& world) {
    const Transform& t = cam.transform();
    const Vec3 local = t.rotation().inverse() * (world - t.position());
    const float halfH = std::tan(cam.fieldOfView * 0.5f * 3.14159265f / 180) * local.z;
    return {local.x / (halfH * 16.f / 9.f) * 640, local.y / halfH * 360};
}

// Starts inside out, with left above right, so the first point added sets all four sides. A box
// without points overlaps nothing.
struct ScreenBox {
    float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
    void add(Vec2 p) {
        left = std::min(left, p.x), right = std::max(right, p.x);
        bottom = std::min(bottom, p.y), top = std::max(top, p.y);
    }
    // The comparisons are strict, so boxes that merely share an edge do not overlap.
    bool overlaps(const ScreenBox& o) const {
        return left < o.right && o.left < right && bottom < o.top && o.bottom < top;
    }
};

// The box a shape's corners cover on screen.
ScreenBox boxOf(const Camera& cam, const SceneObject& o) {
    const Shape& shape = *o.getComponent<Shape>();
    const Transform& t = o.transform();
    ScreenBox b;
    // The three low bits of the counter choose the sign on x, y and z: corner 5, binary 101, is
    // +x, -y, +z. Size and scale apply before rotation, so a turned vehicle is measured as it
    // stands. The resulting box is at least as large as the visible outline.
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 half{shape.size.x * t.lossyScale().x * ((corner & 1) ? 0.5f : -0.5f),
                        shape.size.y * t.lossyScale().y * ((corner & 2) ? 0.5f : -0.5f),
                        shape.size.z * t.lossyScale().z * ((corner & 4) ? 0.5f : -0.5f)};
        b.add(onScreen(cam, t.position() + t.rotation() * half));
    }
    return b;
}

TEST_F(VehicleShopTest, EveryVehicleLeavesTheArrowsAndTheStatRailsClear) {
    CarSelection& car = screen();
    const Camera& cam = *Camera::main();
    std::vector<std::pair<std::string, ScreenBox>> clear;
    for (const char* name : {"Left", "Right"}) {
        const RectTransform& r = *engine().find(name)->getComponent<RectTransform>();
        const Vec3 at = r.anchoredPosition();
        // An arrow's anchored position is taken as its centre measured from the middle of the
        // screen, the same coordinates onScreen() gives, so both kinds of box can be compared. The
        // order is left, right, bottom, top.
        clear.push_back({name,
                         {at.x - r.sizeDelta.x / 2, at.x + r.sizeDelta.x / 2, at.y - r.sizeDelta.y / 2,
                          at.y + r.sizeDelta.y / 2}});
    }
    for (size_t k = 0; k < car.vehicleList.size(); ++k) {
        SCOPED_TRACE(car.Car_Names[k]);
        // The screen opens on vehicle 0, so one press for each further index keeps the shown
        // vehicle in step with k.
        if (k > 0) click("Right");
        const ScreenBox vehicle = boxOf(cam, *car.vehicleList[k]);
        for (const auto& [name, box] : clear) EXPECT_FALSE(vehicle.overlaps(box)) << name;
        for (Ref<SceneObject>& marker : car.tweenobjs) {
            // The rail is the marker's neighbour under the same parent; a failure names that
            // parent, as every rail is called Track.
            const SceneObject& track = marker->transform().parent()->find("Track")->object();
            EXPECT_FALSE(vehicle.overlaps(boxOf(cam, track))) << track.transform().parent()->object().name;
        }
    }
}

}  // namespace
}  // namespace fo
