/*
 * Runs the click, pointer-down and pointer-up bindings, passing an empty value with each. Clicks
 * are independent of the held state, while pointerDown and pointerUp share held_ so that one press
 * gives at most one release.
 */
#include "platform/ui/Button.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace fo {

FO_DEFINE(Button, FO_FIELD(onClick), FO_FIELD(onPointerDown), FO_FIELD(onPointerUp), FO_OP(click),
          FO_OP(pointerDown), FO_OP(pointerUp))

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

void Button::bindDown(Component& target, std::string operation, Value argument) {
    onPointerDown.push_back(UiAction{Ref<Component>(target), std::move(operation), std::move(argument)});
}

void Button::bindUp(Component& target, std::string operation, Value argument) {
    onPointerUp.push_back(UiAction{Ref<Component>(target), std::move(operation), std::move(argument)});
}

void Button::pointerDown() {
    // A second pointer-down during a hold is dropped, so the down bindings run once per press.
    if (!isActiveAndEnabled() || !interactable || held_) return;
    held_ = true;
    fireActions(onPointerDown, Value{}, "button \"" + name() + "\"");
}

void Button::pointerUp() {
    if (!held_) return;
    // Cleared before the check below, so a button switched off while held forgets its press and
    // can be pressed again later.
    held_ = false;
    if (isActiveAndEnabled()) fireActions(onPointerUp, Value{}, "button \"" + name() + "\"");
}

}  // namespace fo
