// The three weapon screens: what may be bought with how many coins, what each screen shows for
// owned and unowned weapons, and what is chosen for play.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/Game.h"
#include "content/GunSelectionScene.h"
#include "menus/CoinLabel.h"
#include "menus/GunSelection.h"
#include "menus/GunSelectionScript.h"
#include "menus/GunSelectionScript1.h"
#include "menus/LevelSelectionScript.h"
#include "menus/MainMenuScript.h"
#include "menus/MenuFixture.h"
#include "platform/ads/AdService.h"
#include "platform/audio/AudioLog.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "state/Keys.h"
#include "state/LevelManegs.h"

namespace fo {
namespace {

using menutest::GameFixture;
using menutest::resetRunState;

// One simulated frame; seconds() and the one-second message check below depend on sixty of them
// making a second.
constexpr double kFrame = 1.0 / 60;

// Runs against the complete game. lobbyShop() gives the lobby's own shop, and the stand-alone
// screen's fixture builds on this class too; the in-mission panel has a separate, smaller fixture.
class GameTest : public GameFixture {
protected:
    GameTest() : GameFixture(kFrame) {}
    // The lobby through the start-up scene (which leaves the ad object loaded), shop panel open.
    GunSelectionScript& lobbyShop() {
        enterLobby(300);
        frames(1);
        MainMenuScript& menu = *MainMenuScript::instance;
        // The shop is found by its place in the lobby's menu list, index 3, so reordering that
        // list changes which panel opens here.
        menu.EnableMenu(menu.UIMenu.at(3));
        frames(1);
        return *engine().findObjectOfType<GunSelectionScript>();
    }
};

// One purchase case: the weapon shown, the balance and its stored ownership (-1: never written).
struct Purchase {
    // Weapons are numbered from 0. No row buys weapon 0, which counts as owned from the start.
    int weapon;
    int balance;
    int owned;
    bool bought;
};

// Shared by the lobby shop and the mission panel, so both must obey the same rules. Most rows sit
// on a boundary: weapon 7 sells at 1099 and is refused at 1098. Weapon 2 with a stored 2 is
// refused even with 5000 coins, so a purchase needs a stored 0 or nothing stored. The last row
// must stay a purchase of weapon 3, because the mission test checks the log it leaves.
const Purchase kPurchases[] = {
    {1, 1099, -1, true}, {1, 1098, -1, false}, {1, 50000, 1, false}, {0, 50000, -1, false},
    {7, 1099, -1, true}, {7, 1098, 0, false},  {8, 2500, 0, true},   {8, 2499, 0, false},
    {2, 5000, 2, false}, {5, 2100, -1, true},  {6, 1899, -1, false}, {3, 1500, 0, true},
};

std::string describe(const Purchase& p) {
    return "weapon " + std::to_string(p.weapon) + " with " + std::to_string(p.balance) + " coins, owned " +
           std::to_string(p.owned);
}

using LobbyShopTest = GameTest;

// A refusal looks the same whether the weapon is owned or the coins are short: message up, models
// hidden, balance untouched. Weapon 1 with 50000 coins and already owned is such a case.
TEST_F(LobbyShopTest, PurchasesNeedAnUnownedWeaponAndAtLeastItsPrice) {
    GunSelectionScript& shop = lobbyShop();
    for (const Purchase& p : kPurchases) {
        SCOPED_TRACE(describe(p));
        // The key may be null for a weapon that has no ownership entry, hence the guards; a row
        // marked as bought needs one, since its branch reads the key directly.
        const keys::IntKey* key = shopWeaponKey(p.weapon);
        // Deleting first makes -1 a truly absent key, so rows with -1 exercise the default of a
        // new save while rows with 0 exercise a stored zero.
        if (key) SaveStore::current().deleteKey(key->name);
        if (key && p.owned >= 0) key->set(p.owned);
        keys::TotalEarning.set(p.balance);
        // Undoes what a refused row leaves behind, the message shown and the models hidden, so
        // that each row proves its own outcome.
        shop.NoEnoughCoins->setActive(false);
        shop.gunModels->setActive(true);
        shop.ChangeWeapon(p.weapon);

        shop.Buy_Weapon();
        // With 1099 coins weapon 1 leaves 0; with 1098 the balance stays 1098.
        int after = p.bought ? p.balance - shop.priceOf(p.weapon) : p.balance;
        EXPECT_EQ(keys::TotalEarning.get(), after);
        if (p.bought) {
            EXPECT_EQ(after, p.balance - shop.priceOf(p.weapon));
            EXPECT_EQ(key->get(), 1);
            EXPECT_EQ(GunSelectionScript::TotalEarningM, after);
            EXPECT_TRUE(shop.select->object().activeSelf());
            EXPECT_FALSE(shop.Buy->object().activeSelf());
        } else if (key) {
            // With -1 as the fallback this also proves that a refused purchase did not create the
            // key.
            EXPECT_EQ(key->get(-1), p.owned);
        }
        EXPECT_EQ(shop.NoEnoughCoins->activeSelf(), !p.bought);
        EXPECT_EQ(shop.gunModels->activeSelf(), p.bought);
        // The shop and the main menu each have a balance label, and both must follow the purchase
        // at once, without a frame in between.
        EXPECT_EQ(shop.TotalEarning->text, coinLabel(after));
        EXPECT_EQ(MainMenuScript::instance->EarningText->text, coinLabel(after));
    }
}

TEST_F(LobbyShopTest, ShowsThePriceOfAnUnownedWeaponAndSelectForAnOwnedOne) {
    GunSelectionScript& shop = lobbyShop();
    keys::Sniper.set(1);
    keys::Ak47.set(3);       // anything but 1 is not owned
    shop.priceofHmg = 3000;  // the scene's price wins over the default
    // The label column covers three states: a price for an unowned weapon, Owned, and Equipped.
    // Weapon 8 is the last and has no next arrow; the return to weapon 0 at the end proves that
    // the arrow comes back.
    const struct {
        int weapon;
        const char* label;  // the price, or what an owned weapon is
        bool buyable;
        bool next;
    } cases[] = {{0, "Equipped", false, true}, {1, "1099", true, true},     {2, "1200", true, true},
                 {3, "Owned", false, true},    {4, "1800", true, true},     {6, "1900", true, true},
                 {8, "3000", true, false},     {0, "Equipped", false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE("weapon " + std::to_string(c.weapon));
        shop.ChangeWeapon(c.weapon);
        EXPECT_EQ(shop.Buy->object().activeSelf(), c.buyable);
        EXPECT_EQ(shop.select->object().activeSelf(), !c.buyable);
        EXPECT_EQ(shop.PriceofGun->text, c.label);
        EXPECT_EQ(shop.NextBtn->object().activeSelf(), c.next);
        // Checks every model, not just the shown one, so a model left over from the previous
        // weapon fails too.
        for (int k = 0; k < kShopWeapons; ++k)
            EXPECT_EQ(shop.Guns[static_cast<size_t>(k)]->activeSelf(), k == c.weapon) << "model " << k;
    }
    EXPECT_FALSE(shop.PreviousBtn->object().activeSelf()) << "weapon 0 hides the previous arrow";
    shop.ChangeWeapon(1);
    EXPECT_TRUE(shop.PreviousBtn->object().activeSelf());

    shop.SelectWeapon();
    EXPECT_EQ(keys::GunIndex.get(), 1);
    // Starting from an empty balance lets the loop below recognise the payment by the first value
    // that is not 0.
    keys::TotalEarning.set(0);
    shop.FreeCoins();
    EXPECT_EQ(keys::FreeCoins.get(), 1);
    // The reward arrives some frames after the request, so this waits up to twenty frames and
    // stops as soon as the coins are there.
    for (int i = 0; i < 20 && keys::TotalEarning.get() == 0; ++i) frames(1);
    EXPECT_EQ(keys::TotalEarning.get(), 1000);
    frames(1);
    EXPECT_EQ(shop.TotalEarning->text, "$ 1000");
}

// Each tab says what its weapon is to the player, whatever was viewed before and after a restart.
TEST_F(LobbyShopTest, OwnedAndEquippedWeaponsSayWhatTheyAre) {
    // Both keys are written before the lobby is entered, as after a restart, so the first label
    // has to come from the save and not from a selection made in this session.
    keys::Machinegun.set(1);
    keys::GunIndex.set(1);
    GunSelectionScript& shop = lobbyShop();  // a fresh lobby on a save that owns and equips weapon 1
    // The steps build on each other. Weapon 1 begins as Equipped, turns to Owned once weapon 0 is
    // selected, and the newly bought weapon 2 is only Owned until it is selected as well.
    const struct {
        const char* step;
        int weapon;
        const char* label;
    } steps[] = {{"tab", 1, "Equipped"}, {"tab", 3, "1500"},        {"tab", 1, "Equipped"},
                 {"tab", 0, "Owned"},    {"select", 0, "Equipped"}, {"tab", 1, "Owned"},
                 {"buy", 2, "Owned"},    {"select", 2, "Equipped"}};
    keys::TotalEarning.set(5000);
    for (const auto& st : steps) {
        SCOPED_TRACE(std::string(st.step) + " " + std::to_string(st.weapon));
        // Every step first shows its weapon, so select and buy act on the weapon named in the row.
        shop.ChangeWeapon(st.weapon);
        if (std::string(st.step) == "select") shop.SelectWeapon();
        if (std::string(st.step) == "buy") shop.Buy_Weapon();
        EXPECT_EQ(shop.PriceofGun->text, st.label);
    }
    EXPECT_EQ(keys::GunIndex.get(), 2);
    EXPECT_TRUE(Log::contains("equipped weapon 2"));
}

// The in-mission weapon panel on a small scene of its own.
class MissionPanelTest : public ::testing::Test {
protected:
    // The store becomes the current one before the scene is built, since both the panel and the
    // keys reach the save through that shared pointer. One frame then runs so that the panel has
    // started before a test uses it.
    void SetUp() override {
        SaveStore::setCurrent(&store);
        Log::clear();
        AudioLog::clear();
        engine.setBuildList({{"Mission", [this](Scene& s) { build(s); }}});
        ASSERT_TRUE(engine.switchSceneNow(0));
        engine.step(kFrame);
    }
    void TearDown() override {
        // Lets go of the shared pointer while the store still exists; the store is a member and is
        // destroyed right after this, which would leave the pointer dangling.
        SaveStore::setCurrent(nullptr);
        resetRunState();
    }

    // Called by the scene switch in SetUp. The scene owns everything made here; the fixture keeps
    // only pointers, which are valid while that scene is loaded.
    void build(Scene& s) {
        SceneObject& o = s.createObject("WeaponPanel");
        panel = &o.addComponent<GunSelectionScript1>();
        // The visible panel is a child of the object carrying the script, so hiding the panel
        // leaves the script itself active.
        SceneObject& ui = s.createObject("GunSelection", &o);
        panel->gunselection = &ui;
        AudioSource& click = s.createObject("Click").addComponent<AudioSource>();
        click.clip = {"click", 0.1f};
        // Without this the sound could start with the scene and spoil the count of one click per
        // press.
        click.playOnAwake = false;
        panel->SoundManager = &click;
        panel->Buy = &s.createObject("Buy", &ui).addComponent<Button>();
        panel->select = &s.createObject("Select", &ui).addComponent<Button>();
        panel->TotalEarning = &s.createObject("Coins", &ui).addComponent<Text>();
        panel->NoEnoughCoins = &s.createObject("NoCoins", &ui);
        panel->NoEnoughCoins->setActive(false);
        for (int k = 0; k < kShopWeapons; ++k) {
            std::string n = std::to_string(k);
            SceneObject& gun = s.createObject("Gun" + n);
            gun.setActive(k == 0);
            panel->Guns.push_back(&gun);
            panel->pictureOf(k) = &s.createObject("Picture" + n, &ui).addComponent<Image>();
            // Weapon 0 is never sold and gets no price label, so priceOf must not be called with
            // 0.
            if (k > 0) panel->priceLabelOf(k) = &s.createObject("Price" + n, &ui).addComponent<Text>();
        }
        // The two accessors look through the panel pointer at each call and hide that pictures and
        // labels are reached by number through the script's own slots.
        pictureOf = [this](int k) -> SceneObject& { return panel->pictureOf(k)->object(); };
        priceOf = [this](int k) -> SceneObject& { return panel->priceLabelOf(k)->object(); };
    }
    // Rounds to whole frames: 0.9 seconds is 54 steps and 0.2 seconds is 12.
    void seconds(double s) {
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i) engine.step(kFrame);
    }
    // True only if weapon k is the one shown and every other is hidden, for pictures and models
    // alike, so it also catches the two getting out of step.
    bool shows(int k) {
        for (int i = 0; i < kShopWeapons; ++i) {
            if (pictureOf(i).activeSelf() != (i == k)) return false;
            if (panel->Guns[static_cast<size_t>(i)]->activeSelf() != (i == k)) return false;
        }
        return true;
    }

    // Declared before the engine and therefore destroyed after it, so the scene's objects are gone
    // before their save is.
    SaveStore store{":memory:"};
    Engine engine;
    GunSelectionScript1* panel = nullptr;
    std::function<SceneObject&(int)> pictureOf;
    std::function<SceneObject&(int)> priceOf;
};

// Starts at weapon 0 with weapon 3 owned. Three presses reach 3, five more reach 8, the next wraps
// to 0 and one step back returns to 8: ten presses, which the click count at the end confirms.
TEST_F(MissionPanelTest, TheCarouselWrapsAndOffersBuyOnlyForUnownedWeapons) {
    store.setInt("SNIPER", 1);
    EXPECT_FALSE(panel->Buy->object().activeSelf());
    panel->Next();
    EXPECT_TRUE(shows(1));
    EXPECT_TRUE(priceOf(1).activeSelf());
    EXPECT_TRUE(panel->Buy->object().activeSelf());
    EXPECT_FALSE(panel->select->object().activeSelf());
    panel->Next();
    panel->Next();
    EXPECT_TRUE(shows(3));
    EXPECT_FALSE(priceOf(3).activeSelf()) << "an owned weapon shows no price";
    EXPECT_FALSE(priceOf(1).activeSelf());
    EXPECT_FALSE(panel->Buy->object().activeSelf());
    EXPECT_TRUE(panel->select->object().activeSelf());
    for (int i = 0; i < 5; ++i) panel->Next();
    EXPECT_EQ(panel->index, 8);
    panel->Next();
    EXPECT_TRUE(shows(0)) << "after the last weapon comes the first";
    EXPECT_FALSE(panel->Buy->object().activeSelf());
    EXPECT_TRUE(panel->select->object().activeSelf());
    panel->Previous();
    EXPECT_TRUE(shows(8)) << "before the first weapon comes the last";
    EXPECT_TRUE(priceOf(8).activeSelf());
    EXPECT_EQ(AudioLog::playsOf("click"), 10) << "every press clicks";
}

TEST_F(MissionPanelTest, PurchasesFollowTheShopsRulesAndTheMessageLastsASecondWhilePaused) {
    for (const Purchase& p : kPurchases) {
        SCOPED_TRACE(describe(p));
        const keys::IntKey* key = shopWeaponKey(p.weapon);
        if (key) store.deleteKey(key->name);
        if (key && p.owned >= 0) key->set(p.owned);
        store.setInt("TotalEarning", p.balance);
        while (panel->index != p.weapon) panel->Next();
        // Cleared after the carousel has reached the weapon, so the log lines checked below can
        // only come from this purchase attempt.
        Log::clear();
        panel->Buy_Weapon();
        int after = p.bought ? p.balance - panel->priceOf(p.weapon) : p.balance;
        EXPECT_EQ(store.getInt("TotalEarning"), after);
        EXPECT_EQ(panel->TotalEarning->text, std::to_string(after));
        EXPECT_EQ(panel->NoEnoughCoins->activeSelf(), !p.bought);
        if (p.bought) {
            EXPECT_EQ(key->get(), 1);
            EXPECT_FALSE(priceOf(p.weapon).activeSelf());
            EXPECT_TRUE(panel->select->object().activeSelf());
            EXPECT_TRUE(Log::contains("TotalEarning >= priceof"));
        } else {
            EXPECT_FALSE(Log::contains("TotalEarning >= priceof"));
        }
        // The message must time out although the game clock stands still. It is still up after 54
        // frames and gone after 66, on either side of one second. The scale returns to 1 before
        // the next row.
        engine.clock().timeScale = 0;
        seconds(0.9);
        EXPECT_EQ(panel->NoEnoughCoins->activeSelf(), !p.bought);
        seconds(0.2);
        EXPECT_FALSE(panel->NoEnoughCoins->activeSelf());
        engine.clock().timeScale = 1;
    }
    // Works because the log is cleared for each row and the last row buys weapon 3.
    EXPECT_TRUE(Log::contains("TotalEarning >= priceofSniper")) << "the last purchase names its weapon";
}

TEST_F(MissionPanelTest, ClosingThePanelStoresTheShownWeaponOnlyWhenOwned) {
    panel->Btn_GunSelction();
    EXPECT_TRUE(panel->gunselection->activeSelf());
    // Two steps lead to weapon 2, which is not owned yet, so closing the panel must leave the
    // stored choice unwritten.
    panel->Next();
    panel->Next();
    panel->Back_Btn_GunSelction();
    EXPECT_FALSE(panel->gunselection->activeSelf());
    EXPECT_EQ(store.getInt("GunIndex", -1), -1) << "an unbought weapon is not chosen";
    keys::Ak47.set(1);
    // Reopening does not move the carousel: weapon 2 is still shown, and now that it is owned,
    // closing stores it.
    panel->Btn_GunSelction();
    panel->Back_Btn_GunSelction();
    EXPECT_EQ(store.getInt("GunIndex", -1), 2);
    // The small scene connects no SelectedWeapons object; closing must report that in the log and
    // carry on.
    EXPECT_TRUE(Log::contains("has no SelectedWeapons"));
}

// The stand-alone weapon screen as the build has it.
class StandAloneScreenTest : public GameTest {
protected:
    GunSelection& open() {
        // Goes straight to the screen without the lobby. Each call loads the scene anew, so a
        // reference from an earlier call must not be used afterwards.
        engine().switchSceneNow(engine().buildIndexOf(content::kGunSelectionScene));
        frames(1);
        return *engine().findObjectOfType<GunSelection>();
    }
};

TEST_F(StandAloneScreenTest, LockedWeaponsAreBoughtThroughPlayAndFreeTheNextFrame) {
    GunSelection& screen = open();
    // The save numbers weapons from 1, so weapon 0 here is GunN 1, and opening the screen alone is
    // enough to mark it owned.
    EXPECT_EQ(keys::GunN.get(1), 1) << "weapon 0 is always owned";
    const struct {
        int weapon;
        int balance;
        int owned;  // "Gun<weapon+1>", -1: never written
        bool bought;
    } cases[] = {{1, 500, -1, true},
                 {1, 499, -1, false},
                 {9, 2500, 0, true},
                 {9, 2499, 0, false},
                 {4, 9000, 2, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE("weapon " + std::to_string(c.weapon) + " with " + std::to_string(c.balance));
        SaveStore::current().deleteKey(keys::GunN.name(c.weapon + 1));
        if (c.owned >= 0) keys::GunN.set(c.weapon + 1, c.owned);
        keys::TotalEarning.set(c.balance);
        // Puts both panels back as they are before a purchase; a refused case leaves the notice up
        // and the weapon panel hidden.
        screen.insuficientCash->setActive(false);
        screen.weaponselection->setActive(true);
        screen.SelectGun(c.weapon);
        // The lock follows the selection in the frame update, so it is read only after frames have
        // passed.
        frames(2);
        ASSERT_TRUE(screen.isLocked);
        ASSERT_TRUE(screen.Lock->activeSelf());
        ASSERT_FALSE(screen.playButton->activeSelf());
        // On a locked weapon Play acts as the buy button. With 500 coins weapon 1 is bought and
        // the balance is 0; with 499 only the notice appears.
        screen.Play();
        EXPECT_EQ(keys::TotalEarning.get(),
                  c.bought ? c.balance - screen.GunsPrice[static_cast<size_t>(c.weapon)] : c.balance);
        // Comparing with 1 matters for the last case, where the stored 2 remains but still does
        // not count as owned.
        EXPECT_EQ(keys::GunN.get(c.weapon + 1) == 1, c.bought);
        EXPECT_EQ(screen.insuficientCash->activeSelf(), !c.bought);
        EXPECT_EQ(screen.weaponselection->activeSelf(), c.bought);
        frames(2);
        EXPECT_EQ(screen.isLocked, !c.bought);
        EXPECT_EQ(screen.playButton->activeSelf(), c.bought);
    }
    EXPECT_FALSE(screen.loadingpanel->activeSelf()) << "a purchase starts no play";
}

TEST_F(StandAloneScreenTest, OpensOnTheStoredChoiceAndPanelsToggle) {
    // Written before the screen opens, because the stored choice is picked up on opening; the
    // model, specification and price must then all be those of weapon 4.
    keys::Gun.set(4);
    GunSelection& screen = open();
    EXPECT_EQ(GunSelection::activeObjectIdx, 4);
    EXPECT_TRUE(screen.GunsList[4]->object().activeSelf());
    EXPECT_TRUE(screen.Specifications[4]->activeSelf());
    EXPECT_FALSE(screen.Glow[0]->activeSelf());
    EXPECT_EQ(screen.GunPrice->text, "1200");

    // A stored number beyond the screen's list must fall back to weapon 0 and be logged, not be
    // used as an index. The selection is static, so this also shows that the 4 from the first
    // opening does not survive.
    keys::Gun.set(40);
    GunSelection& again = open();
    EXPECT_EQ(GunSelection::activeObjectIdx, 0);
    EXPECT_TRUE(Log::contains("stored weapon 40 is not on this screen"));

    // EnableMenu works as a switch: the first call shows the given panel and hides the others, and
    // a second call with the same panel closes it.
    again.EnableMenu(again.insuficientCash);
    EXPECT_TRUE(again.insuficientCash->activeSelf());
    EXPECT_FALSE(again.weaponselection->activeSelf());
    EXPECT_FALSE(again.MainMenu->activeSelf());
    again.EnableMenu(again.insuficientCash);
    EXPECT_FALSE(again.insuficientCash->activeSelf()) << "a shown panel closes";
    // Hides the selected weapon's model by hand so that its return can only be the work of No().
    again.GunsList[0]->object().setActive(false);
    again.No();
    EXPECT_TRUE(again.GunsList[0]->object().activeSelf());
}

}  // namespace
}  // namespace fo
