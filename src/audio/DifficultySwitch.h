#pragma once
// The settings control for how hard the enemies fight: one button that steps Easy, Normal, Hard
// and round again, its caption naming the choice. The choice is saved at once and takes effect
// when the next mission starts.
#include <string>

#include "platform/core/Component.h"
#include "platform/ui/Text.h"

namespace fo {

class DifficultySwitch : public Component {
    FO_COMPONENT(DifficultySwitch, Component)
public:
    Ref<Text> caption;
    int shown = 1;  // the difficulty the caption names

    void onUpdate() override;
    // The next difficulty, saved.
    void Next();
    // The saved difficulty, 0 Easy, 1 Normal (the default, and what anything else reads as), 2 Hard.
    static int saved();
    static std::string nameOf(int difficulty);
};

}  // namespace fo
