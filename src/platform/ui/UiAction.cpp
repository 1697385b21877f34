/*
 * Exposes a binding's fields by name and runs lists of bindings. The argument needs its own
 * accessor because it is itself a Value and is stored as given, whatever type it holds.
 */
#include "platform/ui/UiAction.h"

#include "platform/core/Log.h"

namespace fo {

namespace {
UiAction* self(void* owner) {
    return static_cast<UiAction*>(owner);
}
}  // namespace

FO_DEFINE_RECORD(UiAction, FO_FIELD(target), FO_FIELD(operation),
                 ::fo::property(
                     "argument", typeOf<std::string>(), [](void* o) -> Value { return self(o)->argument; },
                     [](void* o, const Value& v) -> bool {
                         self(o)->argument = v;
                         return true;
                     }))

void fireActions(const std::vector<UiAction>& actions, const Value& eventValue, std::string_view source) {
    // A called operation may change the bindings or destroy the widget: work on a copy.
    const std::vector<UiAction> copy = actions;
    for (size_t i = 0; i < copy.size(); ++i) {
        const UiAction& a = copy[i];
        // Looked up at its turn, since an earlier operation may have destroyed it; one binding
        // without a target does not stop the later ones.
        Component* target = a.target.get();
        if (!target) {
            Log::line(std::string(source) + ": binding " + std::to_string(i) + " (\"" + a.operation +
                      "\") has no target; skipped");
            continue;
        }
        // A fixed argument wins over the event value; when both are empty the operation is called
        // without arguments.
        const Value& arg = std::holds_alternative<std::monostate>(a.argument) ? eventValue : a.argument;
        if (std::holds_alternative<std::monostate>(arg))
            target->call(a.operation);
        else
            target->call(a.operation, std::span<const Value>(&arg, 1));
    }
}

}  // namespace fo
