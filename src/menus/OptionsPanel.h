#pragma once
// One panel of the game's own settings (look, display or accessibility): each row steps an option
// to its previous or next value, saved at once and in effect at once, its label saying the value.
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/Text.h"

namespace fo {

class OptionsPanel : public Component {
    FO_COMPONENT(OptionsPanel, Component)
public:
    int group = 0;                  // 0 look, 1 display, 2 accessibility
    std::vector<Ref<Text>> values;  // the value label of each row, in the group's order

    void onEnable() override;
    void onUpdate() override;
    void Next(int row);
    void Previous(int row);
    // Every option of the panel back to its default.
    void Defaults();

private:
    void stepRow(int row, int dir);
    void showValues();
};

}  // namespace fo
