#pragma once
// The rules of a fair fight for hostile characters: how long one takes from spotting its target to
// its first shot, how long its aim shows before that shot, how likely a shot is to hit by distance
// and by the target's movement, and how much a hit hurts; the difficulty scales all of them. The
// seeded random source decides each shot, so a replay fights the same fight.
#include "platform/core/Math.h"

namespace fo {

enum class Difficulty { Easy = 0, Normal = 1, Hard = 2 };

struct CombatTuning {
    float reactionBase;      // seconds from spotting a target within 10 m to the first shot
    float reactionPerMetre;  // added per metre beyond 10 m
    float windUp;            // seconds the aim shows before the first shot from a stand
    float accuracy;          // scales every hit chance
    float damage;            // scales the damage of every hit
};

class NpcCombat {
public:
    static inline Difficulty difficulty = Difficulty::Normal;

    static const CombatTuning& tuning(Difficulty d);
    // Seconds from spotting a target at this distance to the first shot at it.
    static float reactionTime(Difficulty d, float distance);
    // The chance that one shot hits a target at this distance moving at this speed (metres a
    // second); reach is the shooter's own distance at which its chance standing is down to 40 %.
    static float hitChance(Difficulty d, float distance, float targetSpeed, float reach = kRiflemanReach);
    // A difficulty from its stored number; anything else reads as Normal.
    static Difficulty fromIndex(int index);

    // No shot is fired before `seconds` of scaled time have passed from now: a mission's fade-in.
    static void holdFire(double seconds);
    static bool holding();

    static constexpr float kRiflemanReach = 22, kSniperReach = 30;

private:
    static inline double holdUntil_ = -1, holdLength_ = 0;
};

// What one brain remembers of its target between frames, for its reaction and its aim.
struct CombatMemory {
    double spottedAt = -1;  // when it last began to see its target (-1: not seeing it)
    double lostAt = -1;     // when it last lost sight of it
    double aimFrom = -1;    // when it last raised its aim at it (in attack range, seeing it)
    bool readied = false;   // its first shot since spotting has been fired
    bool hasTargetPos = false;
    Vec3 targetPos{};
    float targetSpeed = 0;  // the target's ground speed, smoothed
};

}  // namespace fo
