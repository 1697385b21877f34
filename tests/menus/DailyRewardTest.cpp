// The daily reward calendar: which day is offered when, what each day pays, the claim, the end of
// the calendar, an unreadable stored moment, and the buttons' pulse.
#include <gtest/gtest.h>

#include <map>

#include "content/DailyRewardPanel.h"
#include "menus/DailyReward.h"
#include "menus/bubbleEffectBig.h"
#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/store/SaveStore.h"
#include "platform/tween/Tweener.h"

namespace fo {
namespace {

// Plays the calendar on a bare engine whose build list holds one scene, with a save store of its
// own. A start of the game is a shift of the wall clock followed by a fresh load of that scene,
// while the store lives on between starts as a player's save would. Tests prepare the store,
// start, claim through the button, and then read the rewards, the marks on the days and the
// panels.
constexpr double kFrame = 1.0 / 60;

class DailyRewardTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The current store is a global pointer to a member of this fixture, so TearDown has to
        // clear it before the member is destroyed.
        SaveStore::setCurrent(&store);
        Log::clear();
        // Shifts of the wall clock outlast a test, so both SetUp and TearDown undo them.
        WallClock::reset();
        Tweener::install(engine);
        engine.setBuildList({{"Lobby", [](Scene& s) { content::buildDailyRewardPanel(s, nullptr); }}});
    }
    void TearDown() override {
        WallClock::reset();
        SaveStore::setCurrent(nullptr);
    }
    // Starts the lobby `hours` after the previous start.
    void startAfter(double hours) {
        // Shifts add up, so the hours count from the previous start and a negative value sets the
        // clock back.
        WallClock::shiftHours(hours);
        ASSERT_TRUE(engine.switchSceneNow(0));
        frames(1);
        // Loading the scene again builds a new calendar, so the pointer from the previous start
        // must be replaced before a test uses it.
        calendar = engine.findObjectOfType<DailyReward>();
        ASSERT_NE(calendar, nullptr);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.step(kFrame);
    }
    // Goes through the button and not the calendar's own method, so a button that is no longer
    // interactable also blocks the claim.
    void claim() { calendar->ClaimBtn->click(); }
    SceneObject& day(int d) { return calendar->RewardBtn.at(d)->object(); }
    bool glow(int d) { return day(d).findChild("Glow")->activeSelf(); }
    bool tick(int d) { return day(d).findChild("Tick")->activeSelf(); }
    bool pulsing(int d) { return day(d).getComponent<bubbleEffectBig>()->enabled(); }
    bool open() { return calendar->RewardPanel->activeSelf(); }
    bool soldiers() { return calendar->soldiers->activeSelf(); }
    // Writes the moment of the last offer directly: 30 hours ago is now less 108000 seconds. Call
    // it before startAfter, since the calendar looks at the moment when the scene starts.
    void offeredAgo(double hours) {
        store.setText("DayInitialized",
                      WallClock::format(WallClock::now() - static_cast<std::time_t>(hours * 3600)));
    }

    // Declared before the engine and therefore destroyed after it. The fixture is built anew for
    // each test, and the store with it.
    SaveStore store{":memory:"};
    Engine engine;
    DailyReward* calendar = nullptr;
};

TEST_F(DailyRewardTest, FirstStartOffersDayZeroAndAClaimPaysOnceAndClosesTheCalendar) {
    startAfter(0);
    EXPECT_TRUE(open());
    EXPECT_FALSE(soldiers());
    EXPECT_EQ(calendar->TodayIndex, 0);
    EXPECT_TRUE(glow(0) && pulsing(0));
    EXPECT_FALSE(tick(0));
    EXPECT_FALSE(glow(1) || pulsing(1));
    std::time_t stored;
    ASSERT_TRUE(WallClock::parse(store.getText("DayInitialized"), stored));
    // Two seconds of slack, because the clock runs on between the offer and this check.
    EXPECT_LE(std::abs(std::difftime(stored, WallClock::now())), 2);

    claim();
    EXPECT_EQ(store.getInt("RewardCollectDay0"), 1);
    EXPECT_EQ(store.getInt("TotalEarning"), 450);
    EXPECT_TRUE(tick(0));
    EXPECT_FALSE(glow(0) || pulsing(0));
    EXPECT_FALSE(calendar->ClaimBtn->interactable);
    EXPECT_FALSE(calendar->ClaimBtn->object().getComponent<bubbleEffectBig>()->enabled());
    EXPECT_TRUE(calendar->AnimAtor->enabled());
    // The first claim made the button non-interactable, so this second press must pay nothing.
    claim();
    EXPECT_EQ(store.getInt("TotalEarning"), 450) << "one claim per offer";

    // The panel stays open for about three seconds after the claim: still there after 170 frames,
    // gone after 182.
    frames(170);
    EXPECT_TRUE(open());
    frames(12);
    EXPECT_FALSE(open());
    EXPECT_TRUE(soldiers());
}

TEST_F(DailyRewardTest, TheNextDayComesAWholeDayAfterTheOfferNotBefore) {
    startAfter(0);
    claim();
    const std::string firstOffer = store.getText("DayInitialized");
    struct Step {
        double hours;  // after the previous start
        int offered;   // -1: nothing new
        const char* what;
    };
    // The hours add up to 23, -48, 25 and 26 after the first start. The last of these is one hour
    // after the new offer, which replaced the stored moment, so nothing further is due.
    const Step steps[] = {{23, -1, "23 hours after the offer"},
                          {-71, -1, "the clock set back two days"},
                          {73, 1, "25 hours after the offer"},
                          {1, -1, "an hour after the new offer: days count from the offer"}};
    for (const Step& s : steps) {
        startAfter(s.hours);
        if (s.offered < 0) {
            EXPECT_FALSE(open()) << s.what;
            EXPECT_TRUE(soldiers()) << s.what;
            // With nothing new to offer, the index stays at 0 although day 0 has been claimed.
            EXPECT_EQ(calendar->TodayIndex, 0) << s.what;
        } else {
            EXPECT_TRUE(open()) << s.what;
            EXPECT_FALSE(soldiers()) << s.what;
            EXPECT_EQ(calendar->TodayIndex, s.offered) << s.what;
            EXPECT_TRUE(glow(s.offered) && pulsing(s.offered)) << s.what;
            EXPECT_NE(store.getText("DayInitialized"), firstOffer) << s.what;
        }
        EXPECT_TRUE(tick(0)) << s.what;
    }
    EXPECT_EQ(store.getInt("RewardCollectDay1"), 0) << "offered, not claimed";
}

TEST_F(DailyRewardTest, AnUnclaimedDayZeroIsPassedOverByTheNextDay) {
    startAfter(0);
    startAfter(2);
    EXPECT_FALSE(open()) << "day 0 is offered on the very first start only";
    // Two and 23 hours make 25 since the first offer, so day 1 is due even though day 0 was left
    // unclaimed.
    startAfter(23);
    EXPECT_TRUE(open());
    EXPECT_EQ(calendar->TodayIndex, 1);
    claim();
    EXPECT_EQ(store.getInt("AvailMissions"), 1);
    // A day passed over leaves no key behind, not even one holding 0.
    EXPECT_FALSE(store.hasKey("RewardCollectDay0"));
    EXPECT_FALSE(tick(0));
    EXPECT_EQ(store.getInt("TotalEarning"), 0);
}

TEST_F(DailyRewardTest, DayElevenGrantsEveryWeaponAndClaimedDaysShowTheirTicks) {
    for (int d = 0; d <= 10; ++d) store.setInt("RewardCollectDay" + std::to_string(d), 1);
    // Thirty hours are more than the whole day needed, so this start offers the day after the last
    // claimed one.
    offeredAgo(30);
    startAfter(0);
    ASSERT_EQ(calendar->TodayIndex, 11);
    for (int d = 0; d <= 10; ++d) EXPECT_TRUE(tick(d)) << d;
    claim();
    for (const char* key :
         {"machinegun", "ak47", "SNIPER", "SHOTGUN", "MP5", "SMG", "SCRIFLE", "HMG", "UZI", "M16", "UMP45"})
        EXPECT_EQ(store.getInt(key), 1) << key;
}

TEST_F(DailyRewardTest, EachDayPaysItsRewardAndProgressIsNeverLowered) {
    using Keys = std::map<std::string, int>;
    struct Case {
        int day;
        Keys before, after;
    };
    // Coins and first aid kits are added to what is there: day 7 turns 2 kits into 7. Mission and
    // level progress is raised to a fixed mark and left alone when already higher, so on day 13 a
    // LeveliNDEX of 15 is not cut to 9. Day 16 is past the last reward and changes nothing.
    const Case cases[] = {
        {0, {{"TotalEarning", 100}}, {{"TotalEarning", 550}}},
        {1, {}, {{"AvailMissions", 1}}},
        {1, {{"AvailMissions", 2}}, {{"AvailMissions", 2}}},
        {2, {{"AvailMissions", 1}}, {{"AvailMissions", 2}}},
        {2, {{"AvailMissions", 3}}, {{"AvailMissions", 3}}},
        {3, {}, {{"MP5", 1}}},
        {4, {}, {{"TotalEarning", 900}}},
        {5, {}, {{"HMG", 1}}},
        {6, {}, {{"TotalEarning", 1500}}},
        {7, {{"FirstAidKit", 2}}, {{"FirstAidKit", 7}}},
        {8, {}, {{"TotalEarning", 2000}}},
        {9, {}, {{"TotalEarning", 2500}}},
        {10, {}, {{"FirstAidKit", 10}}},
        {12, {}, {{"FirstAidKit", 15}}},
        {13,
         {},
         {{"AvailMissions1", 1},
          {"AvailMissions2", 2},
          {"AvailMissions3", 3},
          {"AvailMissions4", 4},
          {"LeveliNDEX", 9},
          {"LeveliNDEXtwo", 24},
          {"LeveliNDEXthree", 48},
          {"LeveliNDEXfour", 44}}},
        {13,
         {{"AvailMissions3", 5}, {"LeveliNDEX", 15}, {"LeveliNDEXtwo", 30}, {"LeveliNDEXthree", 60}},
         {{"AvailMissions1", 1},
          {"AvailMissions2", 2},
          {"AvailMissions3", 5},
          {"AvailMissions4", 4},
          {"LeveliNDEX", 15},
          {"LeveliNDEXtwo", 30},
          {"LeveliNDEXthree", 60},
          {"LeveliNDEXfour", 44}}},
        {14, {{"TotalEarning", 1}}, {{"TotalEarning", 2501}}},
        {15, {}, {{"TotalEarning", 2500}}},
        {16, {{"TotalEarning", 5}}, {{"TotalEarning", 5}}},
    };
    startAfter(0);
    for (const Case& c : cases) {
        // Also removes the offer moment written by the start above, so that the key count at the
        // end of the case is exact.
        store.deleteAll();
        for (const auto& [key, value] : c.before) store.setInt(key, value);
        calendar->Rewardsperday(c.day);
        for (const auto& [key, value] : c.after)
            EXPECT_EQ(store.getInt(key, -1), value) << "day " << c.day << ": " << key;
        // Counts the keys held before the payment too, so a case has to repeat in its after list
        // even those that do not change.
        EXPECT_EQ(store.size(), c.after.size()) << "day " << c.day << " writes only its own keys";
    }
}

TEST_F(DailyRewardTest, AFinishedCalendarNeverShows) {
    store.setInt("RewardCollectDay15", 1);
    // Three days would be enough for a new offer, so it is the claimed last day that keeps the
    // calendar shut.
    offeredAgo(72);
    const std::string offered = store.getText("DayInitialized");
    startAfter(0);
    EXPECT_FALSE(open());
    EXPECT_TRUE(soldiers());
    EXPECT_EQ(calendar->TodayIndex, 0);
    EXPECT_EQ(store.getText("DayInitialized"), offered);
}

TEST_F(DailyRewardTest, AnUnreadableOfferMomentCountsFromNowAndKeepsTheClaimedDays) {
    for (const char* bad : {"31.12.2023 23:00", ""}) {
        store.deleteAll();
        for (int d = 0; d <= 2; ++d) store.setInt("RewardCollectDay" + std::to_string(d), 1);
        store.setText("DayInitialized", bad);
        // Without this the message from the first pass would satisfy the check in the second.
        Log::clear();
        startAfter(0);
        EXPECT_TRUE(Log::contains("daily reward: \"" + std::string(bad) + "\" is not a date and time"))
            << bad;
        std::time_t stored;
        EXPECT_TRUE(WallClock::parse(store.getText("DayInitialized"), stored)) << bad;
        EXPECT_FALSE(open()) << bad;
        for (int d = 0; d <= 2; ++d) EXPECT_TRUE(tick(d)) << bad;
        // The unreadable text was replaced by the moment of the start before, so 25 hours later
        // the next day is due: day 3, after the claimed days 0 to 2.
        startAfter(25);
        EXPECT_EQ(calendar->TodayIndex, 3) << bad;
        EXPECT_EQ(store.getInt("RewardCollectDay2"), 1);
    }
}

TEST_F(DailyRewardTest, ThePulseRunsInRealTimeUntilDisabled) {
    startAfter(0);
    SceneObject& button = calendar->ClaimBtn->object();
    // Stops game time, so any change of scale from here on must come from unscaled time.
    engine.clock().timeScale = 0;
    // With the frame already stepped at the start, the button is at its smallest after 38 frames.
    // Another 36 frames, or 0.6 seconds, bring it back to full size.
    frames(37);
    EXPECT_NEAR(button.transform().localScale().x, 0.88f, 0.005f);
    frames(36);
    EXPECT_NEAR(button.transform().localScale().x, 1.f, 0.005f);
    frames(18);
    float mid = button.transform().localScale().x;
    EXPECT_LT(mid, 0.99f);
    // Switched off halfway down, the button must keep the scale it has reached and not spring back
    // to 1.
    button.getComponent<bubbleEffectBig>()->setEnabled(false);
    frames(40);
    EXPECT_FLOAT_EQ(button.transform().localScale().x, mid);
}

}  // namespace
}  // namespace fo
