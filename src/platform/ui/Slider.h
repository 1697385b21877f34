#pragma once
// A slider: a value kept within its range, optionally whole numbers; each change runs its bindings
// with the new value.
#include <vector>

#include "platform/ui/Selectable.h"
#include "platform/ui/UiAction.h"

namespace fo {

class Slider : public Selectable {
    FO_COMPONENT(Slider, Selectable)
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    std::vector<UiAction> onValueChanged;

    float value() const;
    // Clamps (and rounds for whole numbers); a changed value runs the bindings. Not a number: a log line.
    void setValue(float v);
    void setValueWithoutNotify(float v);
    // The value as a fraction of the range, 0..1.
    float normalizedValue() const;

private:
    bool store(float v);
    float fit(float v) const;
    float value_ = 0;
};

}  // namespace fo
