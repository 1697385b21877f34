#pragma once
// What a level of the normal mode is, in one place: how many levels a map holds, which map and
// number a level index is, the kills it asks for, the time it allows, how tough its enemies are,
// its first wave, its dog, and which progress key records it. The spawner, the clock, the
// briefing, the level screens, the dressing and the mission controller all ask here.
#include <vector>

#include "state/Keys.h"

namespace fo {

enum class DogType { Simple = 0, Tracker = 1, Attacker = 2 };

namespace levels {

inline constexpr int kPerMap = 24;              // levels a map
inline constexpr int kMaps = 3;                 // maps that have levels
inline constexpr int kCount = kPerMap * kMaps;  // level indices 0 to 71
inline constexpr int kFirstWave = 4;            // enemies up at once when a level starts

struct Level {
    int index = 0;
    int map = 0;     // map index
    int number = 0;  // level number on its map
    int kills = 0;   // enemies the level sends, all to be killed
    int firstWave = 0;
    int seconds = 0;  // time allowed
    int enemyHealth = 0;
    DogType dog = DogType::Simple;
};

// A level that asks more (or less) than its number gives it.
struct Adjustment {
    int index;
    int moreKills;
    int moreSeconds;
};
const std::vector<Adjustment>& adjustments();

// The level at a level index; indices outside the maps follow the same rules.
Level level(int index);
inline int mapOf(int index) {
    return index / kPerMap;
}
inline int indexOf(int map, int number) {
    return map * kPerMap + number;
}
// Enemies' starting health: by the mission index in story mode, else by the level's rule.
int enemyHealthFor(int index, bool storyMode);

// The store key that records progress on a map, and what its value means there.
struct Progress {
    const keys::IntKey* key;
    int first, last;  // completed level indices it records (index + 1)
    int opensMapAt;   // completing this index opens the next map...
    int whileOpen;    // ...when "AvailMissions" still reads this
    int base;         // the key's value for the map's first level
};
// The record a completed level index goes into; nullptr outside the maps.
const Progress* progressFor(int index);
// The record of a map; nullptr for a map without levels.
const Progress* progressOfMap(int map);

}  // namespace levels
}  // namespace fo
