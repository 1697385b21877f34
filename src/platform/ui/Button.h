#pragma once
// A button: a click runs its bindings in order while it is interactable.
#include <string>
#include <vector>

#include "platform/ui/Selectable.h"
#include "platform/ui/UiAction.h"

namespace fo {

class Button : public Selectable {
    FO_COMPONENT(Button, Selectable)
public:
    std::vector<UiAction> onClick;

    // Adds a binding: `operation` of `target` by name, with an optional fixed argument.
    void bind(Component& target, std::string operation, Value argument = {});
    // A press by the player (front end, scenario): ignored with a log line unless the button is
    // live, enabled and interactable.
    void click();
};

}  // namespace fo
