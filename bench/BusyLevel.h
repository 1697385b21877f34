#pragma once
// The busiest normal level of the benchmarks, also played by the tests: a ground with a ring of
// cover, the player rig with its input, vitals and HUD, and riflemen that engage the player.
#include <string>

#include "platform/core/Scene.h"

namespace fo::bench {

constexpr int kBusiestLevelEnemies = 27;

// A solid grey box.
SceneObject& block(Scene& s, const std::string& name, Vec3 at, Vec3 size, SceneObject* parent = nullptr);
// A rifleman numbered i at `at`: chest and head zones over a receiver, walking on its agent.
void enemy(Scene& s, int i, Vec3 at);
// The ground, cover, HUD and player rig, with no enemies yet.
void buildBusyLevelGround(Scene& s);
// The ground and `enemies` riflemen in three rings about the player (past 27, farther out).
void buildBusyLevel(Scene& s, int enemies);

}  // namespace fo::bench
