/*
 * Keeps the selected index within the options, both when it is stored and when it is read; both
 * setters go through store, and setValue alone runs the bindings.
 */
#include "platform/ui/Dropdown.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/UiFields.h"

namespace fo {

FO_DEFINE(Dropdown, FO_FIELD(options), ui::accessor<&Dropdown::value, &Dropdown::setValue>("value"),
          FO_FIELD(onValueChanged))

int Dropdown::value() const {
    // The list is public and may shrink after a selection: a stored 4 reads as 2 once three
    // options remain, and as 0 with none.
    int last = std::max(0, static_cast<int>(options.size()) - 1);
    return std::clamp(value_, 0, last);
}

std::string Dropdown::selectedText() const {
    return options.empty() ? std::string() : options.at(value());
}

bool Dropdown::store(int index) {
    int last = static_cast<int>(options.size()) - 1;
    int fitted = std::clamp(index, 0, std::max(0, last));
    if (fitted != index) {
        Log::line("dropdown \"" + name() + "\": option " + std::to_string(index) +
                  (last < 0 ? " chosen but it has no options" : " is outside 0.." + std::to_string(last)) +
                  "; " + std::to_string(fitted) + " is selected");
    }
    // Compares with the index as read, not the raw value_, so storing what was already shown is no
    // change.
    int before = value();
    value_ = fitted;
    return value_ != before;
}

void Dropdown::setValue(int index) {
    if (store(index)) fireActions(onValueChanged, value_, "dropdown \"" + name() + "\"");
}

void Dropdown::setValueWithoutNotify(int index) {
    store(index);
}

}  // namespace fo
