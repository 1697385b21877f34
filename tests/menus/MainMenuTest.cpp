// The lobby controller: how the lobby opens, the play choices and their delays, coin labels,
// links, quitting and the full reset.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>

#include "app/Game.h"
#include "menus/CoinLabel.h"
#include "menus/GunSelection.h"
#include "menus/GunSelectionScript.h"
#include "menus/GunSelectionScript1.h"
#include "menus/LevelSelectionScript.h"
#include "menus/MainMenuScript.h"
#include "menus/MenuFixture.h"
#include "platform/ads/AdService.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "state/Keys.h"
#include "state/LevelManegs.h"

namespace fo {
namespace {

using menutest::GameFixture;
using menutest::resetRunState;

// Drives the lobby controller through its methods and reads the outcome back from widgets, saved
// keys and the log. SetUp enters the lobby, steps one frame and then takes the controller from
// MainMenuScript::instance into `menu`. Engine time moves as the tests step frames of kFrame
// seconds, so delays are exact frame counts. A test that reloads the scene must replace `menu`
// with the result of reopen, because the old pointer belongs to the scene that was left.
constexpr double kFrame = 1.0 / 100;

class MainMenuTest : public GameFixture {
protected:
    MainMenuTest() : GameFixture(kFrame) {}
    void SetUp() override {
        GameFixture::SetUp();
        enterLobby(500);
        ASSERT_EQ(engine().activeScene().name(), "LobbyScene");
        frames(1);
        menu = MainMenuScript::instance.get();
        ASSERT_NE(menu, nullptr);
    }
    // The added half rounds to the nearest frame, since a quotient a hair under a whole number
    // would otherwise lose one: 1.95 s gives 195 frames.
    void seconds(double s) { frames(static_cast<int>(s / kFrame + 0.5)); }
    // Goes straight to build index 1 without the start-up scene, so keys set beforehand are what
    // the new lobby starts from.
    MainMenuScript& reopen() {
        engine().switchSceneNow(1);
        frames(1);
        return *MainMenuScript::instance;
    }
    // Compares each panel's own active flag with its position, so a second open panel fails it as
    // surely as a missing one.
    bool onlyPanel(size_t index) {
        for (size_t i = 0; i < menu->UIMenu.size(); ++i)
            if (menu->UIMenu[i]->activeSelf() != (i == index)) return false;
        return true;
    }

    MainMenuScript* menu = nullptr;
};

TEST_F(MainMenuTest, TheLobbyOpensOnItsMainPanelWithATipAndTheBalance) {
    std::set<std::string> seen;
    for (int start = 0; start < 40; ++start) {
        keys::TotalEarning.set(start * 10);
        // Stopped on purpose before the reload, so the check for 1 below shows that opening the
        // lobby restores the time scale.
        engine().clock().timeScale = 0;
        menu = &reopen();
        ASSERT_TRUE(onlyPanel(0));
        EXPECT_EQ(engine().clock().timeScale, 1);
        EXPECT_EQ(menu->coinText->text, coinLabel(start * 10));
        const auto& tips = MainMenuScript::tips();
        ASSERT_NE(std::find(tips.begin(), tips.end(), menu->LoadingText->text), tips.end());
        seen.insert(menu->LoadingText->text);
    }
    // With four equally likely, independent tips, the chance of missing one in 40 starts would be
    // about 4 in 100,000.
    EXPECT_EQ(seen.size(), 4u) << "over many starts every tip shows";

    keys::TotalEarning.set(777);
    frames(1);
    EXPECT_EQ(menu->coinText->text, "$ 777") << "the label follows the balance";
}

TEST_F(MainMenuTest, PlayChoicesPassThroughFogAndOpenTheirPanelAfterTheirDelay) {
    const struct {
        const char* op;
        double delay;
        size_t panel;
    } cases[] = {{"PlaySelection", 2, 2}, {"PlaySelection2", 2, 1}, {"PlaySelection3", 5, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.op);
        menu = &reopen();
        ASSERT_TRUE(menu->call(c.op));
        EXPECT_TRUE(menu->fog->activeSelf());
        EXPECT_TRUE(menu->fireparticle->activeSelf());
        // Brackets the delay from both sides: for 2 s, the panel is still closed after 195 frames
        // and open after 205.
        seconds(c.delay - 0.05);
        EXPECT_TRUE(onlyPanel(0));
        seconds(0.1);
        EXPECT_TRUE(onlyPanel(c.panel));
        EXPECT_FALSE(menu->fog->activeSelf());
        EXPECT_FALSE(menu->fireparticle->activeSelf()) << "the fire goes with the fog";
    }
}

TEST_F(MainMenuTest, RecordedCashIsPaidOnlyWhenRaised) {
    keys::TotalEarning.set(40);
    // FreeCash just records the 60 in tempamount; increasetext then adds it to the stored 40,
    // giving 100.
    menu->FreeCash(60);
    EXPECT_EQ(menu->tempamount, 60);
    EXPECT_EQ(keys::TotalEarning.get(), 40);
    menu->increasetext(Ref<Object>(), "");
    EXPECT_EQ(keys::TotalEarning.get(), 100);
    EXPECT_EQ(menu->EarningText->text, "$ 100");
}

TEST_F(MainMenuTest, LinksOpenWebAddressesOnly) {
    const struct {
        const char* url;
        bool opens;
    } cases[] = {{"https://example.com/privacy", true}, {"http://example.com/p", true},
                 {"file:///etc/passwd", false},         {"javascript:alert(1)", false},
                 {"https://example.com/a b", false},    {"", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        // Cleared for each address, so a line logged for an earlier case cannot satisfy this one.
        Log::clear();
        menu->PrivacyPolicy(c.url);
        EXPECT_EQ(Log::contains(std::string("open link: ") + c.url), c.opens);
        EXPECT_EQ(Log::contains("not a web address"), !c.opens);
    }
    Log::clear();
    menu->_RateUs();
    EXPECT_TRUE(Log::contains("open link: https://play.google.com/store/apps/details?id=com.fieldops.game"));
}

TEST_F(MainMenuTest, QuitAndTheFullReset) {
    menu->ExitFun();
    EXPECT_TRUE(menu->isExit);
    menu->NoQuit();
    EXPECT_FALSE(menu->isExit);
    EXPECT_FALSE(engine().quitRequested());
    menu->YesQuit();
    EXPECT_TRUE(engine().quitRequested());

    // Gives the store something to lose. Privacy was already set to 1 by enterLobby, so its
    // absence below also comes from the reset.
    keys::TotalEarning.set(5000);
    keys::Machinegun.set(1);
    menu->_DeleteAllKeys();
    EXPECT_EQ(SaveStore::current().size(), 0u);
    EXPECT_FALSE(keys::Privacy.exists()) << "the next start asks for consent again";
}

}  // namespace
}  // namespace fo
