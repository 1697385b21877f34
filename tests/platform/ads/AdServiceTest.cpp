#include <gtest/gtest.h>

#include "platform/ads/AdService.h"
#include "platform/core/CoreFixture.h"
#include "platform/core/SceneObject.h"

namespace fo {
namespace {

// Kept outside the listeners so that the lines survive when a listener is destroyed, which one
// test needs to prove its silence afterwards.
std::vector<std::string>& heard() {
    static std::vector<std::string> h;
    return h;
}

// Writes every answer it gets as "<frame> <event> <details>", frames counted from `base`.
struct Ears : AdInitListener, AdLoadListener, AdShowListener {
    static inline uint64_t base = 0;
    static std::string at() { return std::to_string(Engine::get().clock().frameCount - base) + " "; }
    void onInitializationComplete() override { heard().push_back(at() + "init"); }
    void onInitializationFailed(AdError e, const std::string&) override {
        heard().push_back(at() + "init failed " + adErrorName(e));
    }
    void onAdLoaded(const std::string& p) override { heard().push_back(at() + "loaded " + p); }
    void onAdFailedToLoad(const std::string& p, AdError e, const std::string&) override {
        heard().push_back(at() + "load failed " + p + " " + adErrorName(e));
    }
    void onShowFailure(const std::string& p, AdError e, const std::string&) override {
        heard().push_back(at() + "show failed " + p + " " + adErrorName(e));
    }
    void onShowStart(const std::string& p) override { heard().push_back(at() + "start " + p); }
    void onShowComplete(const std::string& p, AdCompletion c) override {
        heard().push_back(at() + "complete " + p + " " + adCompletionName(c));
    }
};

class AdHandler : public Component, public Ears {
    FO_COMPONENT(AdHandler, Component)
};

class AdThrower : public Component, public AdLoadListener {
    FO_COMPONENT(AdThrower, Component)
public:
    void onAdLoaded(const std::string&) override { throw FaultError("listener broke"); }
};

class AdServiceTest : public test::CoreTest {
protected:
    // The service and its settings are shared between tests, so both are put back to a known
    // state, and base is taken anew so that stamps count from 0.
    void SetUp() override {
        CoreTest::SetUp();
        heard().clear();
        Ears::base = engine.clock().frameCount;
        AdSettings::get() = AdSettings{};
        ads.reset();
        ads.install(engine);
        ads.install(engine);  // twice is harmless: answers still come once
        handler = &engine.createObject("Ads").addComponent<AdHandler>();
    }
    void TearDown() override {
        AdSettings::get() = AdSettings{};
        ads.reset();
    }
    AdService& ads = AdService::get();
    AdHandler* handler = nullptr;
};

TEST_F(AdServiceTest, OutcomesGiveTheirCallbacksAtFrameBoundaries) {
    struct Case {
        AdOutcome outcome;
        std::vector<std::string> heard;
        bool stillLoaded;
    };
    // Each case: load at frame F (answered at F+3), show at F+5, video ends a frame after it starts.
    std::vector<Case> cases{
        {AdOutcome::Completed,
         {"3 loaded Rewarded_Android", "5 start Rewarded_Android", "6 complete Rewarded_Android completed"},
         false},
        {AdOutcome::Skipped,
         {"3 loaded Rewarded_Android", "5 start Rewarded_Android", "6 complete Rewarded_Android skipped"},
         false},
        {AdOutcome::ShowFailed,
         {"3 loaded Rewarded_Android", "5 show failed Rewarded_Android VIDEO_PLAYER_ERROR"},
         true},
        {AdOutcome::LoadFailed,
         {"3 load failed Rewarded_Android NO_FILL", "5 show failed Rewarded_Android NOT_READY"},
         false},
    };
    for (auto& c : cases) {
        // Starts over for each case. Otherwise lines, stamps and the show count of earlier cases
        // would carry over, and the checks for a single show would fail from the second case on.
        SetUp();
        AdSettings::get().rewarded = c.outcome;
        ads.load("Rewarded_Android", handler);
        EXPECT_TRUE(heard().empty());  // never inside the call
        frames(4);
        ads.show("Rewarded_Android", handler);
        // The list still holds just the load answer: show() was called at frame 4 and is answered
        // at frame 5.
        EXPECT_EQ(heard().size(), 1u);
        frames(4);
        EXPECT_EQ(heard(), c.heard) << static_cast<int>(c.outcome);
        EXPECT_EQ(ads.isLoaded("Rewarded_Android"), c.stillLoaded);
        EXPECT_FALSE(ads.isShowing());
        EXPECT_EQ(AdService::shows, 1);
        EXPECT_EQ(Log::lines().size(), 1u);  // one line per show
        EXPECT_EQ(Log::lines().back().rfind("ad show Rewarded_Android", 0), 0u) << Log::lines().back();
    }
}

// On the desktop the player decides: the video stays on screen until they close or skip it.
TEST_F(AdServiceTest, APresenterEndsTheShowWithThePlayersChoice) {
    std::vector<std::string> presented;
    ads.setPresenter(
        [&](const std::string& p, bool rewarded) { presented.push_back(p + (rewarded ? " rewarded" : "")); });
    for (bool completed : {false, true}) {
        heard().clear();
        Ears::base = engine.clock().frameCount;
        ads.load("Rewarded_Android", handler);
        frames(4);
        ads.show("Rewarded_Android", handler);
        // Far longer than the one frame a video lasts in the test above: with a presenter set, the
        // frame timer does not end the show.
        frames(30);
        EXPECT_TRUE(ads.isShowing());
        ads.finishShow(completed);
        ads.finishShow(completed);  // a second answer for the same video changes nothing
        frames(1);
        EXPECT_FALSE(ads.isShowing());
        // Load at 0, show at 4, 30 frames on screen and one more to deliver the answer give frame
        // 35. Both rounds read the same because base is reset.
        EXPECT_EQ(heard().back(),
                  "35 complete Rewarded_Android " + std::string(completed ? "completed" : "skipped"));
    }
    EXPECT_EQ(presented,
              (std::vector<std::string>{"Rewarded_Android rewarded", "Rewarded_Android rewarded"}));
    // The presenter refers to the local list presented, so it must be removed before the test
    // returns.
    ads.setPresenter(nullptr);
}

TEST_F(AdServiceTest, PlacementsFollowTheirOwnSettingAndShowsDoNotOverlap) {
    AdSettings::get().interstitial = AdOutcome::Skipped;
    AdSettings::get().loadFrames = 0;
    AdSettings::get().showFrames = 3;
    AdSettings::get().frequencyCap = false;  // the cap has a test of its own
    ads.initialize("1234567", true, handler);
    ads.load("Interstitial_Android", handler);
    ads.load("Rewarded_Android", handler);
    frames(1);
    ads.show("Interstitial_Android", handler);
    ads.show("Rewarded_Android", handler);  // while the first plays
    frames(4);
    EXPECT_EQ(heard(), (std::vector<std::string>{"1 init", "1 loaded Interstitial_Android",
                                                 "1 loaded Rewarded_Android", "2 start Interstitial_Android",
                                                 "2 show failed Rewarded_Android ALREADY_SHOWING",
                                                 "5 complete Interstitial_Android skipped"}));
    EXPECT_TRUE(AdService::initialized);
    EXPECT_TRUE(ads.isLoaded("Rewarded_Android"));
    EXPECT_FALSE(ads.isLoaded("Interstitial_Android"));  // a started show uses up its video
    EXPECT_TRUE(AdService::isRewardedPlacement("rewarded_iOS"));
    EXPECT_FALSE(AdService::isRewardedPlacement("Interstitial_iOS"));
}

// The frequency cap: no interstitial in the first three minutes, then at most one every three
// minutes of play and none within a minute of a rewarded video; a capped show fails as not ready and keeps
// its loaded video. Asking for the interstitial's outcome by name lifts the cap.
TEST_F(AdServiceTest, InterstitialsKeepTheFrequencyCap) {
    const std::string inter = "Interstitial_Android", reward = "Rewarded_Android";
    auto showAfter = [&](double seconds, const std::string& placement) {
        ads.load(placement, handler);
        frames(4);
        frames(static_cast<int>(seconds * 10), 0.1);
        heard().clear();
        ads.show(placement, handler);
        frames(2);
        return heard().empty() ? std::string() : heard().front().substr(heard().front().find(' ') + 1);
    };
    // A new player's first minutes after the service starts have none; then the first is ready.
    ads.initialize("game", true, handler);
    EXPECT_EQ(showAfter(0, inter), "show failed " + inter + " NOT_READY");
    EXPECT_EQ(showAfter(150, reward), "start " + reward);  // rewarded videos are never capped
    EXPECT_EQ(showAfter(25, inter), "show failed " + inter + " NOT_READY");
    EXPECT_EQ(showAfter(60, inter), "start " + inter);
    EXPECT_EQ(showAfter(170, inter), "show failed " + inter + " NOT_READY");
    EXPECT_TRUE(ads.isLoaded(inter));  // still there for later
    EXPECT_EQ(showAfter(11, inter), "start " + inter);
    EXPECT_EQ(showAfter(200, reward), "start " + reward);  // rewarded videos are never capped
    EXPECT_EQ(showAfter(50, inter), "show failed " + inter + " NOT_READY");
    EXPECT_EQ(showAfter(11, inter), "start " + inter);

    AdSettings::get().interstitialForced = true;
    EXPECT_EQ(showAfter(1, inter), "start " + inter);
    AdSettings::get().interstitialForced = false;
    AdSettings::get().frequencyCap = false;
    EXPECT_EQ(showAfter(1, inter), "start " + inter);
}

TEST_F(AdServiceTest, DestroyedListenersHearNothing) {
    AdSettings::get().showFrames = 3;
    // Held by pointer so it can be destroyed at frame 0, before the load answer due at frame 3.
    // The service must then neither call it nor drop the load.
    auto plain = std::make_unique<Ears>();
    ads.load("Interstitial_Android", plain.get());
    ads.load("Rewarded_Android", handler);
    plain.reset();
    frames(3);
    ads.show("Rewarded_Android", handler);
    frames(1);
    engine.destroy(handler->object());  // gone (end of frame 5) before the video ends (frame 7)
    frames(5);
    EXPECT_EQ(heard(), (std::vector<std::string>{"3 loaded Rewarded_Android", "4 start Rewarded_Android"}));
    EXPECT_FALSE(ads.isShowing());  // the service itself still settles
    EXPECT_TRUE(ads.isLoaded("Interstitial_Android"));
    EXPECT_EQ(AdService::lastShow, "Rewarded_Android completed");
}

TEST_F(AdServiceTest, BadRequestsFailWithALineAndAFaultInAListenerIsContained) {
    AdSettings::get().loadFrames = 0;
    ads.initialize("", false, handler);
    ads.load("", handler);
    ads.show("", handler);
    ads.show("Rewarded_Android", nullptr);
    AdThrower& t = engine.createObject("Broken").addComponent<AdThrower>();
    ads.load("Interstitial_Android", &t);
    frames(1);
    // Five requests give three lines: the show without a listener has nobody to tell, and the
    // throwing listener writes none. Those two appear in the log instead. The double spaces are
    // where the empty placement id would stand.
    EXPECT_EQ(heard(),
              (std::vector<std::string>{"1 init failed INVALID_ARGUMENT", "1 load failed  INVALID_ARGUMENT",
                                        "1 show failed  INVALID_ARGUMENT"}));
    EXPECT_FALSE(AdService::initialized);
    EXPECT_TRUE(Log::contains("without a game id"));
    EXPECT_TRUE(Log::contains("load without a placement id"));
    EXPECT_TRUE(Log::contains("ad show  failed INVALID_ARGUMENT"));
    EXPECT_TRUE(Log::contains("ad show Rewarded_Android failed NOT_READY"));
    EXPECT_TRUE(
        Log::contains("object \"Broken\", component AdThrower, operation onAdLoaded: listener broke"));
}

}  // namespace
}  // namespace fo

namespace fo {
// Both types sit in the unnamed namespace inside fo, whose names are visible from fo itself within
// the same source file.
FO_DEFINE(AdHandler)
FO_DEFINE(AdThrower)
}  // namespace fo
