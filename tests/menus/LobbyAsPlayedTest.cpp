// The lobby as a player meets it through its controls: settings that last, clicks, the reset.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/Game.h"
#include "audio/ClickSound.h"
#include "audio/GameSettingsManager.h"
#include "menus/AdRetry.h"
#include "menus/MainMenuScript.h"
#include "menus/MenuFixture.h"
#include "platform/ads/AdSettings.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioLog.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Render.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "state/Constant.h"
#include "state/Keys.h"
#include "state/Splash1.h"

namespace fo {
namespace {

// One simulated frame; the waits in this suite are counted in these steps.
constexpr double kFrame = 1.0 / 60;

// Holds the game in a pointer so that a test can end it and start another on the same save, which
// is how a restart is played. press(), object() and text() reach controls by name as they stand in
// the current scene.
class LobbyAsPlayed : public ::testing::Test {
protected:
    void SetUp() override {
        // The log, the sound log and the ad service are shared by the whole process, so they are
        // emptied before the game starts; otherwise counts would include earlier tests.
        Log::clear();
        AudioLog::clear();
        AdService::get().reset();
        start(":memory:");
    }
    void TearDown() override {
        // The game goes first, while the shared state it uses is still in place; only then are the
        // run state, quality level and ad settings put back for the next test.
        game.reset();
        menutest::resetRunState();
        QualitySettings::setQualityLevel(6);
        AdSettings::get() = AdSettings{};
    }
    // A fresh start of the game on a save; the quality level is the engine's, reset as a new process has it.
    void start(const std::string& save) {
        // Ends the old game before the new one is made. With the assignment alone, both would
        // exist for a moment with the same save file open.
        game.reset();
        QualitySettings::setQualityLevel(6);
        game = std::make_unique<app::Game>(app::GameOptions{.savePath = save});
    }
    Engine& engine() { return game->engine(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine().step(kFrame);
    }
    // Through the start-up scene, as the game starts.
    void enterLobby() {
        // Records the privacy consent as given, so that the start-up scene moves on to the lobby
        // by itself.
        keys::Privacy.set(1);
        ASSERT_TRUE(engine().switchSceneNow(0));
        // Allows ten seconds and stops as soon as the lobby is active; the assertion after it
        // tells a late arrival from none.
        for (int i = 0; i < 600 && engine().activeScene().name() != "LobbyScene"; ++i) frames(1);
        ASSERT_EQ(engine().activeScene().name(), "LobbyScene");
        frames(1);
    }
    SceneObject& object(std::string_view name) {
        SceneObject* o = engine().find(name);
        // Throwing ends the test with the missing name in the message, where a null pointer would
        // fail further on without one.
        if (!o) throw std::runtime_error("no live object " + std::string(name));
        return *o;
    }
    // Clicks the button directly and runs one frame. The object must carry a Button, as its
    // absence is not checked.
    void press(std::string_view name) {
        object(name).getComponent<Button>()->click();
        frames(1);
    }
    // Returns a reference to the live label, so copy the string if it is needed after a scene
    // change.
    const std::string& text(std::string_view name, std::string_view child) {
        return object(name).findChild(child)->getComponent<Text>()->text;
    }
    // The total since the sound log was last cleared, so tests compare it with a count taken
    // earlier.
    int clicks() { return AudioLog::playsOf("click"); }

    std::unique_ptr<app::Game> game;
};

TEST_F(LobbyAsPlayed, SavedSettingsApplyAfterARestartWithTheSettingsNeverOpened) {
    // A real file is needed here, since an in-memory save would vanish with the first game. The
    // process number in the name keeps test runs at the same time apart.
    std::string save =
        (std::filesystem::temp_directory_path() / ("fieldops-settings-" + std::to_string(getpid()) + ".db"))
            .string();
    start(save);
    enterLobby();
    press("SettingsButton");
    object("SoundSlider").getComponent<Slider>()->setValue(0.3f);
    object("MusicSlider").getComponent<Slider>()->setValue(0.2f);
    press("Quality2");
    press("MusicSwitch");
    frames(2);
    // For this key 1 means that the music is switched off.
    EXPECT_EQ(keys::MusicStatus.get(), 1);

    start(save);
    // The level is back at 6 before the lobby runs, so the 2 found later must have come from the
    // save.
    EXPECT_EQ(QualitySettings::getQualityLevel(), 6);
    enterLobby();
    EXPECT_FALSE(object("LobbyCanvas").findChild("SettingsPanel")->activeSelf());
    EXPECT_EQ(QualitySettings::getQualityLevel(), 2);
    EXPECT_FLOAT_EQ(AudioListener::effectsVolume, 0.3f);
    EXPECT_EQ(object("LobbyMusic").getComponent<AudioSource>()->effectiveVolume(), 0) << "music switched off";
    press("SettingsButton");
    press("MusicSwitch");
    // Switching the music on again brings back 0.2: the switch silences the music without
    // overwriting the stored volume.
    EXPECT_FLOAT_EQ(object("LobbyMusic").getComponent<AudioSource>()->effectiveVolume(), 0.2f);
    EXPECT_EQ(text("MusicSwitch", "Label"), "Music: On");

    engine().switchSceneNow(2);  // a mission keeps them
    frames(1);
    EXPECT_EQ(QualitySettings::getQualityLevel(), 2);
    EXPECT_FLOAT_EQ(AudioListener::effectsVolume, 0.3f);
    // The game closes its save before the file is removed.
    game.reset();
    std::filesystem::remove(save);
}

TEST_F(LobbyAsPlayed, EveryButtonClicksUnlessTheSoundIsOffOrAtZero) {
    enterLobby();
    // Counts are taken relative to this value because entering the lobby may already have logged
    // sounds. The extra frame after a press gives the click time to reach the log.
    int before = clicks();
    press("ShopButton");
    frames(1);
    EXPECT_EQ(clicks(), before + 1);
    press("Next");
    frames(1);
    EXPECT_EQ(clicks(), before + 2);
    press("Back");
    press("SettingsButton");
    frames(1);
    press("SoundSwitch");  // off: its own press is the last click heard
    frames(1);
    int off = clicks();
    EXPECT_EQ(text("SoundSwitch", "Label"), "Sound: Off");
    press("Quality1");
    frames(1);
    EXPECT_EQ(clicks(), off);
    press("SoundSwitch");  // on again, and the switch says so with a click
    frames(1);
    EXPECT_EQ(clicks(), off + 1);
    press("Quality0");
    frames(1);
    EXPECT_EQ(clicks(), off + 2);
    // A second way to silence: the switch is on but the volume is 0, so the press below must add
    // nothing to the count.
    object("SoundSlider").getComponent<Slider>()->setValue(0);
    frames(1);
    press("Quality2");
    frames(1);
    EXPECT_EQ(clicks(), off + 2) << "volume 0";

    // Held touch controls of a mission act on press and release and do not click; the pause
    // button, whose operation clicks on its own, is heard once.
    engine().switchSceneNow(2);
    frames(1);
    EXPECT_EQ(object("FireBtn").getComponent<ClickSound>(), nullptr);
    EXPECT_NE(object("WeaponsBtn").getComponent<ClickSound>(), nullptr);
}

// A button whose operation plays its own click is heard once, not twice.
TEST_F(LobbyAsPlayed, APanelButtonThatClicksOnItsOwnClicksOnce) {
    enterLobby();
    engine().switchSceneNow(2);
    frames(2);
    int before = clicks();
    press("pausedbt");
    EXPECT_EQ(clicks(), before + 1);
    // Counted afresh, so the pause button and the resume button are each held to a single click.
    before = clicks();
    press("Resume");
    EXPECT_EQ(clicks(), before + 1);
}

TEST_F(LobbyAsPlayed, ResetProgressAsksFirstAndSaysWhatIsLost) {
    enterLobby();
    keys::TotalEarning.set(900);
    keys::Machinegun.set(1);
    press("SettingsButton");
    press("ResetProgress");
    // The message must name all four things that will be lost, so that the player agrees to the
    // whole reset.
    std::string message = text("ResetConfirm", "Message");
    for (const char* lost : {"coins", "weapons", "levels", "settings"})
        EXPECT_NE(message.find(lost), std::string::npos) << lost;
    press("ResetNo");
    EXPECT_FALSE(object("SettingsPanel").findChild("ResetConfirm")->activeSelf());
    EXPECT_EQ(keys::TotalEarning.get(), 900) << "kept";

    // Moves the volume away from its default of 1, so that finding 1 after the reset shows that
    // the settings were cleared and also applied to the sound.
    object("SoundSlider").getComponent<Slider>()->setValue(0.4f);
    frames(1);
    press("ResetProgress");
    press("ResetYes");
    frames(1);
    EXPECT_FALSE(keys::Machinegun.exists());
    EXPECT_FALSE(keys::Privacy.exists());
    EXPECT_FLOAT_EQ(object("SoundSlider").getComponent<Slider>()->value(), 1) << "settings back to defaults";
    EXPECT_FLOAT_EQ(AudioListener::effectsVolume, 1);
}

TEST_F(LobbyAsPlayed, ConsentAndLobbyLinkTheSamePrivacyPage) {
    // Without consent the start-up scene stays on its question, which lets its link be read after
    // one frame; the lobby is then entered directly by its index.
    keys::Privacy.set(0);
    ASSERT_TRUE(engine().switchSceneNow(0));
    frames(1);
    EXPECT_EQ(engine().findObjectOfType<Splash1>()->privacyLink, Constant::PrivacyPolicyUrl);
    ASSERT_TRUE(engine().switchSceneNow(1));
    frames(1);
    MainMenuScript::instance->PrivacyPolicyShowPanel();
    press("Read");
    EXPECT_TRUE(Log::contains("open link: " + Constant::PrivacyPolicyUrl));
    EXPECT_EQ(Constant::PrivacyPolicyUrl.find(".example"), std::string::npos) << "a reserved domain";
}

}  // namespace
}  // namespace fo

namespace fo {
namespace {

// Adds waiting in seconds and reading of coin labels to the lobby fixture, for the tests that
// follow the balance.
class LobbyEconomy : public LobbyAsPlayed {
protected:
    void seconds(double s) { frames(static_cast<int>(s * 60 + 0.5)); }
    // The play choice, through its fog, to the map-and-level panel.
    void openLevels() {
        press("PlayButton");
        // The level panel appears only after the fog has passed, so the wait is a little over two
        // seconds, 126 frames.
        seconds(2.1);
        ASSERT_TRUE(object("LevelPanel").activeSelf());
    }
    // A label of the lobby's canvas (the balance bar's of its own), shown or not.
    std::string coins(std::string_view panel, std::string_view label = "Coins") {
        // The balance bar hangs on a canvas of its own; all other labels are reached as panel and
        // label below the lobby canvas.
        return object(panel == "CoinBar" ? "CoinBarCanvas" : "LobbyCanvas")
            .findChild(std::string(panel) + "/" + std::string(label))
            ->getComponent<Text>()
            ->text;
    }
};

TEST_F(LobbyEconomy, TheLevelPanelShowsTheMapsLevelsAndTheBalanceOnItsFirstShowing) {
    // Stored before the lobby opens, so the label has to show 450 the first time the panel
    // appears, without any change of balance to prompt it.
    keys::TotalEarning.set(450);
    enterLobby();
    openLevels();
    EXPECT_TRUE(object("Map0Levels").findChild("Grid")->activeInHierarchy());
    EXPECT_FALSE(object("LevelPanel").findChild("Map1Levels")->activeSelf());
    EXPECT_TRUE(object("Level0").getComponent<Button>()->interactable);
    EXPECT_EQ(coins("LevelPanel"), "$ 450");
}

TEST_F(LobbyEconomy, EveryCoinLabelShowsTheStoredBalanceAlikeAndFollowsEveryChange) {
    keys::TotalEarning.set(1450);
    enterLobby();
    // Reads the four labels anew at each call, so it can be used before the purchase, after it and
    // in the reloaded lobby.
    auto labels = [&] {
        return std::vector<std::string>{coins("CoinBar"), coins("MainPanel"), coins("ShopPanel"),
                                        coins("ShopPanel", "Balance")};
    };
    press("ShopButton");
    for (const std::string& l : labels()) EXPECT_EQ(l, "$ 1450");
    press("Next");
    press("Buy");  // the machine gun, 1099
    // 1450 less 1099 leaves 351, and all four labels must agree on it, those on panels not being
    // shown included.
    for (const std::string& l : labels()) EXPECT_EQ(l, "$ 351");
    engine().switchSceneNow(1);  // the lobby again
    frames(1);
    press("ShopButton");
    for (const std::string& l : labels()) EXPECT_EQ(l, "$ 351");
}

// Coins come only for a watched video: a failed load pays nothing, the next load comes by itself.
TEST_F(LobbyEconomy, FreeCashIsPaidOnceForACompletedVideoAfterAFailedLoad) {
    // Set before the lobby is entered, because the first video is already loaded on the way there;
    // a later change would miss that load.
    AdSettings::get().rewarded = AdOutcome::LoadFailed;
    keys::TotalEarning.set(0);
    enterLobby();
    openLevels();
    press("FreeCash");
    seconds(0.5);
    EXPECT_EQ(keys::TotalEarning.get(), 0);
    EXPECT_EQ(keys::OnButton.get(), 1) << "pending";
    AdSettings::get().rewarded = AdOutcome::Completed;
    // No button is pressed during this wait: the retry timer alone must load the video, with half
    // a second to spare.
    seconds(kAdRetrySeconds + 0.5);
    ASSERT_TRUE(AdService::get().isLoaded("Rewarded_Android"));
    press("FreeCash");
    seconds(0.5);
    EXPECT_EQ(keys::TotalEarning.get(), 100);
    EXPECT_EQ(keys::OnButton.get(), 0);
    EXPECT_EQ(coins("LevelPanel"), "$ 100");
    // A further second with the request already cleared shows that the finished video is not paid
    // again.
    seconds(1);
    EXPECT_EQ(keys::TotalEarning.get(), 100) << "paid once";
    EXPECT_EQ(MainMenuScript::instance->tempamount, 0) << "the lobby's amount is only recorded";
}

}  // namespace
}  // namespace fo
