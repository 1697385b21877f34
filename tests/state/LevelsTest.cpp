// The level table against the game's rules for every level of the three maps: kills, time, enemy
// health, first wave, dog, map and number, with each adjustment on top; and which progress key a
// completed level goes into.
#include <gtest/gtest.h>

#include <algorithm>

#include "state/Levels.h"

namespace fo::test {
namespace {

// Each row is checked against the rule formulas worked out here from its index, so a changed table
// entry fails unless an adjustment row accounts for it.
TEST(Levels, EveryLevelOfTheMapsFollowsTheRulesPlusItsAdjustment) {
    constexpr DogType kCycle[4] = {DogType::Attacker, DogType::Simple, DogType::Attacker, DogType::Tracker};
    ASSERT_EQ(levels::kCount, 72);
    for (int i = 0; i < levels::kCount; ++i) {
        SCOPED_TRACE(i);
        // An index may have no adjustment row or several; the sums cover both.
        int moreKills = 0, moreSeconds = 0;
        for (const levels::Adjustment& a : levels::adjustments())
            if (a.index == i) moreKills += a.moreKills, moreSeconds += a.moreSeconds;
        const levels::Level l = levels::level(i);
        // Index 30 gives map 1, number 6.
        const int map = i / 24, number = i % 24;
        EXPECT_EQ(l.map, map);
        EXPECT_EQ(l.number, number);
        EXPECT_EQ(levels::indexOf(map, number), i);
        EXPECT_EQ(l.kills, number + 4 + moreKills);
        EXPECT_EQ(l.seconds, number * 25 + 100 + moreSeconds);
        EXPECT_EQ(l.firstWave, std::min(l.kills, 4));
        // The inner division drops its remainder, so on map 1 the indexes 24 and 25 both give 12
        // and a health of 9 * 12 + 50 = 158.
        EXPECT_EQ(l.enemyHealth, 9 * (i / (map + 1)) + 50);
        // The cycle runs on the overall index; as 24 is a multiple of 4, each map starts again at
        // the first entry.
        EXPECT_EQ(l.dog, kCycle[i % 4]);
    }
}

TEST(Levels, TheFirstAndLastLevelsOfAMapAndStoryHealth) {
    struct Case {
        int index, kills, seconds, health;
    };
    // Worked by hand for index 30: 6 + 4 = 10 kills, 6 * 25 + 100 = 250 seconds, 9 * 15 + 50 = 185
    // health.
    for (const Case& c : {Case{0, 4, 100, 50}, Case{23, 27, 675, 257}, Case{24, 4, 100, 158},
                          Case{25, 5, 125, 158}, Case{30, 10, 250, 185}, Case{71, 27, 675, 257}}) {
        const levels::Level l = levels::level(c.index);
        EXPECT_EQ(l.kills, c.kills) << c.index;
        EXPECT_EQ(l.seconds, c.seconds) << c.index;
        EXPECT_EQ(l.enemyHealth, c.health) << c.index;
    }
    // A story mission skips the division by map: 266 here, against 158 for the normal level 24.
    EXPECT_EQ(levels::enemyHealthFor(24, true), 9 * 24 + 50) << "story missions count by their own index";
}

TEST(Levels, ACompletedLevelIsRecordedUnderItsMapsProgressKey) {
    struct Case {
        int index;
        const keys::IntKey* key;
    };
    // Index 23 is the last level of map 0 yet goes under the second key, while 47 stays under that
    // key. Indexes outside 0 to 71 have no progress entry.
    for (const Case& c :
         {Case{0, &keys::LeveliNDEX}, Case{22, &keys::LeveliNDEX}, Case{23, &keys::LeveliNDEXtwo},
          Case{47, &keys::LeveliNDEXtwo}, Case{48, &keys::LeveliNDEXthree}, Case{71, &keys::LeveliNDEXthree},
          Case{72, nullptr}, Case{-1, nullptr}}) {
        const levels::Progress* p = levels::progressFor(c.index);
        EXPECT_EQ(p ? p->key : nullptr, c.key) << c.index;
    }
    EXPECT_EQ(levels::progressFor(0)->opensMapAt, 0);
    EXPECT_EQ(levels::progressFor(30)->opensMapAt, 24);
    EXPECT_EQ(levels::progressFor(71)->opensMapAt, 71);
    for (int m = 0; m < levels::kMaps; ++m) EXPECT_EQ(levels::progressOfMap(m)->base, m * 24);
    EXPECT_EQ(levels::progressOfMap(3), nullptr);
}

}  // namespace
}  // namespace fo::test
