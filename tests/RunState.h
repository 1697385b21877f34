#pragma once
// The run state the game keeps for the whole process (the selected level and the mode flags): how
// a test arranges it, the way the game's own screens set it, and how a fresh run has it.
#include "menus/LevelSelectionScript.h"
#include "state/LevelManegs.h"

namespace fo::test {

enum class RunMode { Normal, Story, Survival };

// The level and the mode as the level screens and the story screen leave them for a mission.
inline void arrangeRun(int levelIndex, RunMode mode = RunMode::Normal) {
    LevelManegs::Levelindex = levelIndex;
    LevelSelectionScript::StoryMode = mode != RunMode::Normal;
    LevelSelectionScript::SurvivalMode = mode == RunMode::Survival;
}

// A fresh run: level 0 of the normal mode.
inline void resetRun() {
    arrangeRun(0);
}

// Held by a fixture: the test starts on a fresh run and leaves one behind.
struct FreshRun {
    FreshRun() { resetRun(); }
    ~FreshRun() { resetRun(); }
    FreshRun(const FreshRun&) = delete;
    FreshRun& operator=(const FreshRun&) = delete;
};

}  // namespace fo::test
