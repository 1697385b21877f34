/*
 * Derives a level's kills, time, first wave, enemy health and dog from its index by arithmetic
 * plus any matching adjustment, and finds the progress record by completed index or by map.
 */
#include "state/Levels.h"

#include <algorithm>
#include <array>
#include <string>

#include "platform/core/Log.h"

namespace fo::levels {

namespace {

constexpr std::array<DogType, 4> kDogCycle{DogType::Attacker, DogType::Simple, DogType::Attacker,
                                           DogType::Tracker};

// Map 0 records levels 0 to 22; the last level of map 0 already counts toward map 1's key.
constexpr std::array<Progress, kMaps> kProgress{{
    {&keys::LeveliNDEX, 0, 22, 0, 0, 0},
    {&keys::LeveliNDEXtwo, 23, 47, 24, 1, kPerMap},
    {&keys::LeveliNDEXthree, 48, 71, 71, 2, 2 * kPerMap},
}};

}  // namespace

const std::vector<Adjustment>& adjustments() {
    static const std::vector<Adjustment> kAdjustments{};
    return kAdjustments;
}

Level level(int index) {
    Level l;
    l.index = index;
    l.map = mapOf(index);
    l.number = index % kPerMap;
    l.kills = l.number + 4;
    l.seconds = l.number * 25 + 100;
    for (const Adjustment& a : adjustments())
        if (a.index == index) {
            l.kills += a.moreKills;
            l.seconds += a.moreSeconds;
        }
    // Taken after the adjustments, so the first wave cannot exceed the final kill count.
    l.firstWave = std::min(l.kills, kFirstWave);
    l.enemyHealth = enemyHealthFor(index, false);
    // A C++ remainder keeps the sign of the index, so 4 is added to stay inside the array: -1
    // picks entry 3.
    l.dog = kDogCycle[static_cast<size_t>(((index % 4) + 4) % 4)];
    return l;
}

int enemyHealthFor(int index, bool storyMode) {
    if (index < 0) {
        Log::line("enemy health: level index " + std::to_string(index) + " counts as 0");
        index = 0;
    }
    // Dividing by map + 1 makes health drop when a map starts and climb to the same peak at its
    // end: index 23 gives 257, index 24 gives 9 * 12 + 50 = 158, and index 71 gives 257 again.
    const int l = storyMode ? index : index / (mapOf(index) + 1);
    return 9 * l + 50;
}

const Progress* progressFor(int index) {
    for (const Progress& p : kProgress)
        if (index >= p.first && index <= p.last) return &p;
    return nullptr;
}

const Progress* progressOfMap(int map) {
    return map >= 0 && map < kMaps ? &kProgress[static_cast<size_t>(map)] : nullptr;
}

}  // namespace fo::levels
