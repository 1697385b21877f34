#pragma once
// A drop-down list: the selected option's index, kept within the options; each change runs its
// bindings with the new index.
#include <string>
#include <vector>

#include "platform/ui/Selectable.h"
#include "platform/ui/UiAction.h"

namespace fo {

class Dropdown : public Selectable {
    FO_COMPONENT(Dropdown, Selectable)
public:
    std::vector<std::string> options;
    std::vector<UiAction> onValueChanged;

    int value() const;
    // An index outside the options is clamped to them with a log line; a change runs the bindings.
    void setValue(int index);
    void setValueWithoutNotify(int index);
    // The selected option's text; empty without options.
    std::string selectedText() const;

private:
    bool store(int index);
    int value_ = 0;
};

}  // namespace fo
