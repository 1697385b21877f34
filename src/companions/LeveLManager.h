#pragma once
// The level dressing on the object tagged "GameManger": the enemies of the level being played (the
// list the dogs choose their prey from), the level's companion dog, and the on-screen dog controls
// shown while an enemy engages and the attacker dog is at the player's side.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "state/Levels.h"

namespace fo {

struct LevelWiseAnimals {
    FO_RECORD(LevelWiseAnimals)
public:
    DogType SelectDog = DogType::Simple;
};

// The 36 per-level enemy arrays, Level01 for level index 0 up to Level36 for 35.
// clang-format off
#define FO_LEVEL_ARRAYS(X) \
    X(Level01) X(Level02) X(Level03) X(Level04) X(Level05) X(Level06) \
    X(Level07) X(Level08) X(Level09) X(Level10) X(Level11) X(Level12) \
    X(Level13) X(Level14) X(Level15) X(Level16) X(Level17) X(Level18) \
    X(Level19) X(Level20) X(Level21) X(Level22) X(Level23) X(Level24) \
    X(Level25) X(Level26) X(Level27) X(Level28) X(Level29) X(Level30) \
    X(Level31) X(Level32) X(Level33) X(Level34) X(Level35) X(Level36)
// clang-format on

class LeveLManager : public Component {
    FO_COMPONENT(LeveLManager, Component)
public:
    static constexpr int kLevels = 36;
#define FO_LEVEL_FIELD(name) std::vector<Ref<SceneObject>> name;
    FO_LEVEL_ARRAYS(FO_LEVEL_FIELD)
#undef FO_LEVEL_FIELD
    std::vector<LevelWiseAnimals> LevelWiseAnimals_;
    int CurrentMission = 0;
    Ref<SceneObject> DamageImage;
    Ref<SceneObject> Dog;           // carries both dogs, disabled until one is chosen
    Ref<SceneObject> AgressiveDog;  // the attacker-dog control
    Ref<SceneObject> TrackerDog;    // the tracker-dog control
    std::vector<Ref<SceneObject>> ThisLevelEnemies;

    // The enemy array of a level index; null outside 0 to 35.
    std::vector<Ref<SceneObject>>* levelArray(int index);

    void onCreate() override;
    void onStart() override;
    void onUpdate() override;

    void setting();
    void selectDog(int dogtype);
    void SetDogBtnOff();

private:
    // Enemies the level places while it runs (the spawner's waves) join the list as they appear.
    void gatherPlaced();
    void showImage(const Ref<SceneObject>& control, bool on);
    int chosen_ = -1;  // the dog type selected, -1 before or without a choice
    std::uint64_t gatheredAt_ = ~std::uint64_t{0};
};

}  // namespace fo
