// Start-up: the consent gate of both consenting start-ups, the plain splash, and the loading bar.
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/store/SaveStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "state/LoadingBarScript.h"
#include "state/LoadingHandler.h"
#include "state/Splash.h"
#include "state/Splash1.h"

namespace fo {
namespace {

constexpr double kFrame = 1.0 / 60;

// A start scene filled by each test, a lobby and a third scene for the loading bar.
class StartupTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The store must be current before a scene is built, since the start-up code reads the
        // saved consent from it. The log is cleared because the tests search it for messages.
        SaveStore::setCurrent(&store);
        Log::clear();
        engine.setBuildList({{"Start", [this](Scene& s) { fill(s); }},
                             {"LobbyScene", [](Scene&) {}},
                             {"Third", [](Scene&) {}}});
    }
    void TearDown() override { SaveStore::setCurrent(nullptr); }

    // The builder is stored first because switching to scene 0 calls it through fill. A second
    // call in the same test rebuilds the scene over the same store, which is how a later launch
    // with consent already saved is played.
    void start(std::function<void(Scene&)> builder) {
        fill = std::move(builder);
        ASSERT_TRUE(engine.switchSceneNow(0));
    }
    // Runs frames until the given scene is active; returns the seconds it took (or -1 after 20 s).
    double secondsUntil(const std::string& scene) {
        // The scene is checked before each step, so one that is already active gives 0. The limit
        // of 1200 frames is the 20 s.
        for (int i = 0; i < 1200; ++i) {
            if (engine.activeScene().name() == scene) return i * kFrame;
            engine.step(kFrame);
        }
        return -1;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.step(kFrame);
    }
    std::string scene() { return engine.activeScene().name(); }

    // The panels of a consenting start-up: a consent panel, a loading panel with a bar and a text.
    struct Panels {
        SceneObject* consent;
        SceneObject* loading;
        Image* bar;
        Text* text;
    };
    static Panels panels(Scene& s) {
        SceneObject& consent = s.createObject("Consent");
        SceneObject& loading = s.createObject("Loading");
        // Loading starts hidden and consent shown, so a test can tell that the start-up itself
        // swapped them. The bar and the text are children of the loading panel and are hidden with
        // it.
        loading.setActive(false);
        Image& bar = s.createObject("Bar", &loading).addComponent<Image>("bar");
        Text& text = s.createObject("Percent", &loading).addComponent<Text>();
        return {&consent, &loading, &bar, &text};
    }

    SaveStore store{":memory:"};
    Engine engine;
    std::function<void(Scene&)> fill;
    // These pointers belong to the current Start scene. Each build fills them anew, and they must
    // not be read once the lobby has replaced that scene.
    Panels p{};
    Ref<Splash1> splash;
    Ref<LoadingHandler> handler;
};

TEST_F(StartupTest, LoadingHandlerWaitsForConsentThenLoadsTheLobbyFourSecondsLater) {
    auto build = [this](Scene& s) {
        p = panels(s);
        LoadingHandler& h = s.createObject("Startup").addComponent<LoadingHandler>();
        h.Privacy_Panel = p.consent;
        h.Loading_Panel = p.loading;
        handler = &h;
    };
    start(build);
    frames(1);
    EXPECT_TRUE(p.consent->activeSelf());
    EXPECT_FALSE(p.loading->activeSelf());
    // Ten seconds is well past the four-second wait, so a timer running behind the consent panel
    // would show up here.
    frames(600);
    EXPECT_EQ(scene(), "Start") << "nothing loads before consent";

    handler->Visit("https://example.com/privacy");
    EXPECT_TRUE(Log::contains("open link: https://example.com/privacy"));
    EXPECT_TRUE(p.consent->activeSelf()) << "the link leaves the gate as it was";

    handler->OnClickAccept();
    EXPECT_EQ(store.getInt("privacy"), 1);
    EXPECT_FALSE(p.consent->activeSelf());
    EXPECT_TRUE(p.loading->activeSelf());
    double t = secondsUntil("LobbyScene");
    EXPECT_NEAR(t, 4.1, 0.1) << "four seconds, then a background load of a few frames";

    // Second start: straight to the loading screen.
    start(build);
    // The store still holds the consent from the first run, so no click is needed. The wait is
    // again about 4.1 s, counted from this start.
    frames(1);
    EXPECT_FALSE(p.consent->activeSelf());
    EXPECT_TRUE(p.loading->activeSelf());
    EXPECT_NEAR(secondsUntil("LobbyScene"), 4.1, 0.1);
}

TEST_F(StartupTest, Splash1FillsItsBarAfterConsentAndLoadsTheLobbyWhenFull) {
    auto build = [this](Scene& s) {
        p = panels(s);
        Splash1& sp = s.createObject("Startup").addComponent<Splash1>();
        sp.privacyPanel = p.consent;
        sp.loadingPanel = p.loading;
        sp.filler = p.bar;
        sp.loadingText = p.text;
        sp.privacyLink = "https://example.com/privacy";
        splash = &sp;
    };
    start(build);
    // No frame has run since the start, so Splash1 has already chosen its panel during the scene
    // switch.
    EXPECT_TRUE(p.consent->activeSelf());
    EXPECT_FALSE(p.loading->activeSelf());
    EXPECT_FALSE(splash->isLoading);
    EXPECT_FLOAT_EQ(p.bar->fillAmount(), 0);
    // Five seconds without consent would fill the bar more than twice over if it were moving.
    frames(300);
    EXPECT_EQ(scene(), "Start");
    EXPECT_FLOAT_EQ(p.bar->fillAmount(), 0);

    splash->Visit();
    EXPECT_TRUE(Log::contains("open link: https://example.com/privacy"));
    // A link that isn't a web address is logged as refused, and the second log check makes sure it
    // wasn't opened as well.
    splash->privacyLink = "file:///etc/passwd";
    splash->Visit();
    EXPECT_TRUE(Log::contains("not a web address, not opened: \"file:///etc/passwd\""));
    EXPECT_FALSE(Log::contains("open link: file:"));

    splash->Accept();
    EXPECT_EQ(store.getInt("privacy"), 1);
    EXPECT_TRUE(p.loading->activeSelf());
    // The bar fills in two seconds, so 60 frames bring it to 0.5 and the text to 50%. The lobby
    // follows after the remaining second.
    frames(60);
    EXPECT_EQ(p.text->text, "50%");
    EXPECT_NEAR(p.bar->fillAmount(), 0.5f, 1e-4f);
    EXPECT_NEAR(secondsUntil("LobbyScene"), 1.0, 0.05) << "the lobby at about 2 s";

    start(build);
    EXPECT_FALSE(p.consent->activeSelf());
    EXPECT_TRUE(p.loading->activeSelf());
    EXPECT_TRUE(splash->isLoading);
    // With consent saved, filling begins at the start itself, so the full two seconds are measured
    // here.
    EXPECT_NEAR(secondsUntil("LobbyScene"), 2.0, 0.05);
}

TEST_F(StartupTest, SplashLoadsTheLobbyAfterTwoSecondsWithoutAsking) {
    start([](Scene& s) { s.createObject("Startup").addComponent<Splash>(); });
    EXPECT_NEAR(secondsUntil("LobbyScene"), 2.0, 0.05);
    // This start-up leaves the consent key unwritten, so passing through it doesn't count as an
    // answer.
    EXPECT_FALSE(store.hasKey("privacy"));
}

TEST_F(StartupTest, LoadingBarShowsTheLoadAsZeroToHundredPercent) {
    Ref<LoadingBarScript> bar;
    start([&](Scene& s) {
        p = panels(s);
        p.loading->setActive(true);
        LoadingBarScript& b = s.createObject("Overlay").addComponent<LoadingBarScript>();
        // Index 2 is "Third" in the build list, so the lobby can't be mistaken for the target.
        b.index_ = 2;
        b.loadingImage = p.bar;
        b.progressText = p.text;
        bar = &b;
    });
    // The load starts 0.05 s in and gains 0.15 a frame: at 0.45, half of its 0.9 range, the bar is half full.
    frames(4);
    // Stopping on the exact frame matters: one frame later the load is at 0.6, and 0.6 / 0.9 is
    // already two thirds.
    for (int i = 0; i < 10 && p.text->text != "50%"; ++i) frames(1);
    EXPECT_EQ(p.text->text, "50%");
    EXPECT_FLOAT_EQ(p.bar->fillAmount(), 0.5f);
    // Three more frames add 0.45, taking the load from 0.45 to 0.9, which the bar shows as full.
    // The scene changes on the frame after that.
    frames(3);
    EXPECT_EQ(p.text->text, "100%");
    EXPECT_FLOAT_EQ(p.bar->fillAmount(), 1);
    EXPECT_EQ(scene(), "Start") << "the full bar is shown before the scene takes over";
    frames(1);
    EXPECT_EQ(scene(), "Third");
}

TEST_F(StartupTest, LoadingBarLoadsAnotherIndexOnRequestAndStopsOnOneNotInTheBuild) {
    Ref<LoadingBarScript> bar;
    start([&](Scene& s) {
        p = panels(s);
        LoadingBarScript& b = s.createObject("Overlay").addComponent<LoadingBarScript>();
        // The build list has three scenes, 0 to 2, so 9 is out of range.
        b.index_ = 9;
        b.loadingImage = p.bar;
        b.progressText = p.text;
        bar = &b;
    });
    frames(20);
    EXPECT_TRUE(Log::contains("build index 9 is not in the build; the current scene stays"));
    // The sequence must have ended rather than kept waiting. The same component then takes a new
    // request.
    EXPECT_FALSE(bar->isRunningSequence("LoadAsynchronously"));
    EXPECT_EQ(scene(), "Start");

    bar->LoadScene(1);
    // The delay of 0.05 s, six frames of 0.15 to reach 0.9 and one frame for the switch come to
    // about 0.17 s.
    EXPECT_NEAR(secondsUntil("LobbyScene"), 0.17, 0.05);
}

}  // namespace
}  // namespace fo
