#pragma once
// A button: a click runs its bindings in order while it is interactable; a press and its release
// run the pointer-down and pointer-up bindings (held on-screen controls such as direction arrows).
#include <string>
#include <vector>

#include "platform/ui/Selectable.h"
#include "platform/ui/UiAction.h"

namespace fo {

class Button : public Selectable {
    FO_COMPONENT(Button, Selectable)
public:
    std::vector<UiAction> onClick;
    std::vector<UiAction> onPointerDown;
    std::vector<UiAction> onPointerUp;

    // Adds a binding: `operation` of `target` by name, with an optional fixed argument.
    void bind(Component& target, std::string operation, Value argument = {});
    // A press by the player (front end, scenario): ignored with a log line unless the button is
    // live, enabled and interactable.
    void click();
    // The pointer went down on / came up from the button. A release always runs while the button
    // is live, so a control held when it turns non-interactable is still let go.
    void pointerDown();
    void pointerUp();
    void bindDown(Component& target, std::string operation, Value argument = {});
    void bindUp(Component& target, std::string operation, Value argument = {});

private:
    bool held_ = false;
};

}  // namespace fo
