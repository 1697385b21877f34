#pragma once
// The controls page of the settings, one for the keyboard and mouse and one for the pad: a press
// on a row's button listens for the next key (or button), which the row then plays; the control
// that input played takes the row's old one, and the status line says so. Defaults puts every
// control of the page back.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/Text.h"

namespace fo {

class ControlsPanel : public Component {
    FO_COMPONENT(ControlsPanel, Component)
public:
    int device = 0;                 // 0 keyboard and mouse, 1 pad
    std::vector<Ref<Text>> values;  // each row's input, in the device's role order
    Ref<Text> status;               // what the page asks or has just done
    int listening = -1;             // the row waiting for an input, -1 for none

    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;
    // A row's button: wait for the next input.
    void Listen(int row);
    // The input pressed while listening (the window calls it): the row takes it, if it can play
    // the row's control (a stick's control waits for a stick).
    void Bind(std::string input);
    // Escape while listening: nothing changes.
    void Cancel();
    void Defaults();

private:
    void showValues();
};

}  // namespace fo
