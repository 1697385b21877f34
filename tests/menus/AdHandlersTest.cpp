// The ad handlers on the start-up object: service start, video loading, and the pending-reward
// protocol that pays every marked reward on the next completed rewarded video.
#include <gtest/gtest.h>

#include <algorithm>

#include "menus/AdRetry.h"
#include "menus/InterstitialAdHandler.h"
#include "menus/RewardedAdHandler.h"
#include "menus/SDK.h"
#include "platform/ads/AdService.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/store/SaveStore.h"

namespace fo {
namespace {

// Drives the ad handlers against a simulated ad service whose outcomes the tests choose through
// AdSettings. The start scene builds one object carrying all three components; stepping frames
// then lets the service start, load and show videos. Pending rewards live as markers in an
// in-memory store and as flags on the rewarded handler, and a completed video turns them into
// coins, kits and weapons. Settings and service are shared across tests, so they are reset around
// each one. Load requests are counted through their log lines.
constexpr double kFrame = 1.0 / 60;

// Counts lines rather than testing for presence, because start-up has already logged a load; tests
// compare the count before and after an action.
int linesWith(std::string_view text) {
    const auto& lines = Log::lines();
    return static_cast<int>(std::count_if(
        lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; }));
}

class AdHandlersTest : public ::testing::Test {
protected:
    void SetUp() override {
        SaveStore::setCurrent(&store);
        Log::clear();
        AdSettings::get() = AdSettings{};
        AdSettings::get().frequencyCap = false;  // the service's cap has tests of its own
        AdService::get().reset();
        AdService::get().install(engine);
        // The builder reads gameId when the scene is built, not here, so a test can change it
        // after SetUp as long as it does so before switching scenes.
        engine.setBuildList({{"Start",
                              [this](Scene& s) {
                                  SceneObject& o = s.createObject("Ads");
                                  o.addComponent<SDK>()._androidGameId = gameId;
                                  o.addComponent<InterstitialAdHandler>();
                                  o.addComponent<RewardedAdHandler>();
                              }},
                             {"VahichleSelection", [](Scene&) {}}});
    }
    void TearDown() override {
        AdSettings::get() = AdSettings{};
        AdService::get().reset();
        // The store is a member of the fixture and dies with it, so the global pointer has to be
        // dropped first.
        SaveStore::setCurrent(nullptr);
    }
    void start() {
        ASSERT_TRUE(engine.switchSceneNow(0));
        frames(8);  // the service starts, then both kinds load
        // A plain pointer, good until scene 0 is loaded again: the newer ad object then replaces
        // the one it points into.
        rewarded = RewardedAdHandler::instance.get();
        ASSERT_NE(rewarded, nullptr);
        ASSERT_TRUE(AdService::get().isLoaded("Rewarded_Android"));
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.step(kFrame);
    }
    // One rewarded video with the given outcome, from the request to its end.
    void watch(AdOutcome outcome) {
        // Set before ShowAd so that the request meets this outcome. Three frames cover the show
        // but not the load that follows, which is why callers step a few more before checking
        // isLoaded.
        AdSettings::get().rewarded = outcome;
        rewarded->ShowAd();
        frames(3);
    }
    int coins() const { return store.getInt("TotalEarning"); }

    std::string gameId = "5123456";
    SaveStore store{":memory:"};
    Engine engine;
    RewardedAdHandler* rewarded = nullptr;
};

TEST_F(AdHandlersTest, StartUpFillsTheSlotsAtCreationAndLoadsBothKinds) {
    ASSERT_TRUE(engine.switchSceneNow(0));
    // No frame has run yet: the instances, the game id and the placement names must be in place as
    // soon as the scene is built, while loading needs the frames below.
    ASSERT_TRUE(SDK::instance);
    ASSERT_TRUE(InterstitialAdHandler::instance);
    ASSERT_TRUE(RewardedAdHandler::instance);
    EXPECT_EQ(SDK::instance->_gameId, gameId);
    EXPECT_EQ(InterstitialAdHandler::instance->_adUnitId, "Interstitial_Android");
    EXPECT_EQ(RewardedAdHandler::instance->_adUnitId, "Rewarded_Android");
    frames(8);
    EXPECT_TRUE(AdService::initialized);
    EXPECT_TRUE(Log::contains("Ads initialization complete."));
    EXPECT_TRUE(AdService::get().isLoaded("Interstitial_Android"));
    EXPECT_TRUE(Log::contains("Ad Loaded: Rewarded_Android"));
}

TEST_F(AdHandlersTest, TheAdObjectOutlivesItsSceneAndANewerOneTakesItsPlace) {
    ASSERT_TRUE(engine.switchSceneNow(0));
    frames(1);
    Ref<SDK> first = SDK::instance;
    // Takes effect on the next frame, unlike switchSceneNow, which has already built the scene
    // when it returns.
    engine.loadScene("VahichleSelection");
    frames(1);
    ASSERT_EQ(engine.activeScene().name(), "VahichleSelection");
    ASSERT_TRUE(first);
    EXPECT_TRUE(RewardedAdHandler::instance && InterstitialAdHandler::instance);

    ASSERT_TRUE(engine.switchSceneNow(0));
    frames(1);
    // The older object goes and the newer one stays, so first is empty and all three instances
    // must point into the same surviving object.
    EXPECT_FALSE(first);
    ASSERT_EQ(engine.findObjectsOfType<SDK>().size(), 1u);
    SceneObject& kept = SDK::instance->object();
    EXPECT_EQ(&RewardedAdHandler::instance->object(), &kept);
    EXPECT_EQ(&InterstitialAdHandler::instance->object(), &kept);
}

TEST_F(AdHandlersTest, AStartWithoutGameIdIsLoggedAndTheVideosStillLoad) {
    // Must come before the switch, which copies the id into SDK.
    gameId.clear();
    ASSERT_TRUE(engine.switchSceneNow(0));
    frames(8);
    EXPECT_TRUE(Log::contains("Ads initialization failed: INVALID_ARGUMENT - the game id is empty"));
    EXPECT_TRUE(AdService::get().isLoaded("Rewarded_Android"));
}

TEST_F(AdHandlersTest, TwoPendingMarkersArePaidByOneCompletedVideo) {
    start();
    store.setInt("TotalEarning", 50);
    store.setInt("freecoins", 1);
    store.setInt("2X", 1);
    watch(AdOutcome::Completed);
    // The 50 already held plus 1200 for the two markers together. Clearing both markers is what
    // keeps the second completed video below from paying again.
    EXPECT_EQ(coins(), 1250);
    EXPECT_EQ(store.getInt("freecoins"), 0);
    EXPECT_EQ(store.getInt("2X"), 0);
    frames(4);
    EXPECT_TRUE(AdService::get().isLoaded("Rewarded_Android")) << "the next video is loaded";

    watch(AdOutcome::Completed);
    EXPECT_EQ(coins(), 1250) << "nothing pending, nothing paid";
    EXPECT_TRUE(Log::contains("Rewarded Completed"));
}

TEST_F(AdHandlersTest, ASkippedVideoLeavesTheMarkersForTheNextCompletedOne) {
    start();
    store.setInt("2X", 1);
    watch(AdOutcome::Skipped);
    EXPECT_EQ(coins(), 0);
    EXPECT_EQ(store.getInt("2X"), 1);
    frames(4);
    ASSERT_TRUE(AdService::get().isLoaded("Rewarded_Android")) << "a skipped video is replaced too";

    store.setInt("freecoins", 1);
    watch(AdOutcome::Completed);
    // The 2X marker kept from the skipped video and the new freecoins marker are paid together,
    // 1200 in all.
    EXPECT_EQ(coins(), 1200);
    EXPECT_EQ(store.getInt("2X"), 0);
}

TEST_F(AdHandlersTest, AShowFailureGrantsNothingAndAsksForANewVideoAFewSecondsLater) {
    start();
    store.setInt("freecoins", 1);
    store.setInt("levelAd", 1);
    rewarded->isCOinsPack = true;
    rewarded->CoinsAmount = 300;
    // Taken before the show, so the load made at start-up is left out and the later + 1 can only
    // be the retry.
    int loads = linesWith("Loading Ad: Rewarded_Android");
    watch(AdOutcome::ShowFailed);
    frames(4);
    EXPECT_TRUE(Log::contains("Error showing Ad Unit Rewarded_Android: VIDEO_PLAYER_ERROR - "));
    EXPECT_EQ(coins(), 0);
    EXPECT_EQ(store.getInt("freecoins"), 1);
    EXPECT_EQ(store.getInt("levelAd"), 1);
    EXPECT_TRUE(rewarded->isCOinsPack);
    // Seven frames after the failed show no new request has gone out; the retry waits for its
    // delay instead of following at once.
    EXPECT_EQ(linesWith("Loading Ad: Rewarded_Android"), loads);
    frames(static_cast<int>(kAdRetrySeconds * 60));
    EXPECT_EQ(linesWith("Loading Ad: Rewarded_Android"), loads + 1);
    EXPECT_EQ(store.getInt("freecoins"), 1) << "still pending";
}

// One failure of either kind, to load or to show, does not end its videos for the session.
TEST_F(AdHandlersTest, EveryFailureIsFollowedByANewLoadThatCanSucceed) {
    start();
    const struct {
        bool rewardedKind;
        AdOutcome failure;
    } cases[] = {{true, AdOutcome::LoadFailed},
                 {true, AdOutcome::ShowFailed},
                 {false, AdOutcome::LoadFailed},
                 {false, AdOutcome::ShowFailed}};
    // With scaled time stopped, the retry delay can only run out if it is measured in real time.
    engine.clock().timeScale = 0;  // behind a paused panel too
    for (const auto& c : cases) {
        const char* placement = c.rewardedKind ? "Rewarded_Android" : "Interstitial_Android";
        SCOPED_TRACE(std::string(placement) + (c.failure == AdOutcome::LoadFailed ? " load" : " show"));
        // A reference into the live settings: assigning to outcome below changes what the service
        // does next.
        AdOutcome& outcome = c.rewardedKind ? AdSettings::get().rewarded : AdSettings::get().interstitial;
        Component& handler = c.rewardedKind ? static_cast<Component&>(*rewarded)
                                            : static_cast<Component&>(*InterstitialAdHandler::instance);
        // The show cases skip this because they need a loaded video, and the case before each of
        // them ends with one. Reordering the cases would break that.
        if (c.failure == AdOutcome::LoadFailed) AdService::get().reset();  // no video left from before
        outcome = c.failure;
        // Called by name because the two handlers are held here only as Component.
        handler.call(c.failure == AdOutcome::LoadFailed ? "LoadAd" : "ShowAd");
        frames(5);
        int loads = linesWith(std::string("Loading Ad: ") + placement);
        // Counted after the failing attempt and switched to success before the delay ends, so the
        // one further load is the retry and it can succeed.
        outcome = AdOutcome::Completed;
        if (c.failure == AdOutcome::LoadFailed) {
            EXPECT_FALSE(AdService::get().isLoaded(placement));
        }
        frames(static_cast<int>(kAdRetrySeconds * 60) + 5);
        EXPECT_EQ(linesWith(std::string("Loading Ad: ") + placement), loads + 1);
        EXPECT_TRUE(AdService::get().isLoaded(placement));
    }
}

TEST_F(AdHandlersTest, EveryMarkerAndFlagIsPaidOnceAndTheCharacterScreenVideoLeavesForTheVehicles) {
    start();
    for (const char* key : {"freecoins1", "levelAd", "skip", "rentAd", "onbutton", "rentcarFromCarSelection"})
        store.setInt(key, 1);
    store.setInt("FirstAidKit", 2);
    rewarded->isCOinsPack = true;
    rewarded->CoinsAmount = 300;
    rewarded->isHealthkit = rewarded->isGrenadekit = rewarded->isKitPack = true;
    rewarded->isMG = rewarded->isAK = rewarded->isSniper = true;
    AdSettings::get().rewarded = AdOutcome::Completed;
    rewarded->ShowAd();
    // One frame fewer than watch() runs, since a third would already carry out the scene switch
    // checked at the end.
    frames(2);
    // 2400 in total, the last 300 being CoinsAmount.
    EXPECT_EQ(coins(), 1000 + 1000 + 100 + 300);
    // The default of -1 tells a marker written back to 0 from a key that is not in the store.
    for (const char* key : {"freecoins1", "levelAd", "skip", "rentAd", "onbutton", "rentcarFromCarSelection"})
        EXPECT_EQ(store.getInt(key, -1), 0) << key;
    // Ten are added to the 2 already held, even with both the health kit and kit pack flags set;
    // the grenades go from none to 10.
    EXPECT_EQ(store.getInt("FirstAidKit"), 12);
    EXPECT_EQ(store.getInt("GrenadeAmmo"), 10);
    for (const char* key : {"machinegun", "ak47", "SNIPER"}) EXPECT_EQ(store.getInt(key), 1) << key;
    EXPECT_FALSE(rewarded->isCOinsPack || rewarded->isHealthkit || rewarded->isGrenadekit ||
                 rewarded->isKitPack);
    EXPECT_TRUE(rewarded->isMG && rewarded->isAK && rewarded->isSniper) << "weapon offers stay";
    EXPECT_EQ(engine.activeScene().name(), "Start") << "the switch waits for the next frame";
    frames(1);
    EXPECT_EQ(engine.activeScene().name(), "VahichleSelection");
}

TEST_F(AdHandlersTest, OnlyACompletedViewOfItsOwnPlacementPays) {
    start();
    store.setInt("freecoins", 1);
    int loads = linesWith("Loading Ad: Rewarded_Android");
    // The callback is called directly, without a video: first with another placement, then with a
    // view that did not complete. Neither pays nor clears the marker, but each asks for a new
    // load, hence loads + 2 with no frame stepped.
    rewarded->onShowComplete("Interstitial_Android", AdCompletion::Completed);
    rewarded->onShowComplete("Rewarded_Android", AdCompletion::Undetermined);
    EXPECT_EQ(coins(), 0);
    EXPECT_EQ(store.getInt("freecoins"), 1);
    EXPECT_EQ(linesWith("Loading Ad: Rewarded_Android"), loads + 2) << "the next video is still asked for";
}

TEST_F(AdHandlersTest, InterstitialsReloadAfterEveryShowAndLogFailures) {
    start();
    auto& interstitial = *InterstitialAdHandler::instance;
    interstitial.ShowAd();
    EXPECT_TRUE(Log::contains("Showing Ad: Interstitial_Android"));
    // Enough frames for the show to end and for the load it triggers to finish.
    frames(6);
    EXPECT_EQ(AdService::lastShow, "Interstitial_Android completed");
    EXPECT_TRUE(AdService::get().isLoaded("Interstitial_Android"));

    AdSettings::get().interstitial = AdOutcome::LoadFailed;
    interstitial.LoadAd();
    frames(4);
    EXPECT_TRUE(Log::contains("Error loading Ad Unit: Interstitial_Android - NO_FILL - "));
    // Only a few frames after the failed load, well before the delayed retry could bring a video,
    // so the show is refused as not ready.
    interstitial.ShowAd();
    frames(2);
    EXPECT_TRUE(Log::contains("Error showing Ad Unit Interstitial_Android: NOT_READY - "));
}

}  // namespace
}  // namespace fo
