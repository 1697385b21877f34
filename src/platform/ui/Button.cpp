#include "platform/ui/Button.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace fo {

FO_DEFINE(Button, FO_FIELD(onClick), FO_OP(click))

void Button::bind(Component& target, std::string operation, Value argument) {
    onClick.push_back(UiAction{Ref<Component>(target), std::move(operation), std::move(argument)});
}

void Button::click() {
    if (!isActiveAndEnabled() || !interactable) {
        Log::line("button \"" + name() + "\" is " + (interactable ? "not shown" : "not interactable") +
                  "; the click does nothing");
        return;
    }
    fireActions(onClick, Value{}, "button \"" + name() + "\"");
}

}  // namespace fo
