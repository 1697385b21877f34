#pragma once
// A widget binding set in the scene: an operation called by name on a target component, with an
// optional fixed argument.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"

namespace fo {

struct UiAction {
    FO_RECORD(UiAction)
public:
    Ref<Component> target;
    std::string operation;
    Value argument;  // none: the widget passes its own value (a slider's value, a drop-down's index)
};

// Calls every binding in order through the targets' name tables, inside the engine's fault boundary.
// `eventValue` is passed to bindings without a fixed argument; `source` names the widget in log lines.
void fireActions(const std::vector<UiAction>& actions, const Value& eventValue, std::string_view source);

}  // namespace fo
