#pragma once
// The tactical enemy's health: on creation it sets its damage receiver's hit points from the level
// being played, so enemies get tougher level by level. Deaths are reported by the receiver to
// every kill listener, once each.
#include <functional>

#include "platform/core/Component.h"

namespace fo {

class DamageReceiver;

class EnemyHealth : public Component {
    FO_COMPONENT(EnemyHealth, Component)
public:
    Ref<DamageReceiver> receiver;  // on this object (added when missing)
    float health = 0;              // the starting and maximum health given

    // Where the level comes from; by default the game's level index, story flag and map index
    // (level index ÷ levels per map) read by name.
    static inline std::function<int()> levelIndexHook;
    static inline std::function<bool()> storyModeHook;
    static inline std::function<int()> environmentIndexHook;

    static int levelIndex();
    static bool storyMode();
    static int environmentIndex();
    // 9 × L + 50, with L the level index in story mode, else level index ÷ (map index + 1).
    static float healthFor(int levelIndex, bool story, int environmentIndex);

    void onCreate() override;
};

}  // namespace fo
