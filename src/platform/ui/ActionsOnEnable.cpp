/*
 * Runs the bindings when the component is enabled, at once when delay is zero or negative,
 * otherwise through a sequence that waits first; both ways end in fire, which is also exposed as
 * an operation.
 */
#include "platform/ui/ActionsOnEnable.h"

#include "platform/core/SceneObject.h"

namespace fo {

FO_DEFINE(ActionsOnEnable, FO_FIELD(actions), FO_FIELD(delay), FO_OP(fire))

void ActionsOnEnable::bind(Component& target, std::string operation, Value argument) {
    actions.push_back(UiAction{Ref<Component>(&target), std::move(operation), std::move(argument)});
}

void ActionsOnEnable::onEnable() {
    if (delay <= 0)
        fire();
    else
        startSequence("fireLater", fireLater());
}

void ActionsOnEnable::fire() {
    fireActions(actions, {}, "ActionsOnEnable on \"" + object().name + "\"");
}

Sequence ActionsOnEnable::fireLater() {
    co_await waitSeconds(delay);
    fire();
}

}  // namespace fo
