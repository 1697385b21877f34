/*
 * Holds a number that is fitted to the range both when stored and when read, so a range changed
 * later takes effect at once. Both setters go through store, and only setValue runs the bindings.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/UiFields.h"

namespace fo {

FO_DEFINE(Slider, FO_FIELD(minValue), FO_FIELD(maxValue), FO_FIELD(wholeNumbers),
          ui::accessor<&Slider::value, &Slider::setValue>("value"), FO_FIELD(onValueChanged))

float Slider::fit(float v) const {
    // A range written backwards or with a missing end still gives a usable interval.
    float lo = std::fmin(minValue, maxValue), hi = std::fmax(minValue, maxValue);
    if (std::isnan(lo)) lo = hi;
    if (std::isnan(hi)) hi = lo;
    // fmin and fmax skip a single not-a-number, so this is reached only when both ends are
    // missing.
    if (std::isnan(lo)) return v;
    return std::clamp(wholeNumbers ? std::round(v) : v, lo, hi);
}

float Slider::value() const {
    return fit(value_);
}

float Slider::normalizedValue() const {
    float lo = std::fmin(minValue, maxValue), hi = std::fmax(minValue, maxValue);
    return hi > lo ? (value() - lo) / (hi - lo) : 0.f;
}

bool Slider::store(float v) {
    if (std::isnan(v)) {
        Log::line("slider \"" + name() + "\": the value is not a number; kept " + valueToString(value()));
        return false;
    }
    // Compares fitted values: setting 5 on a 0 to 1 slider already at 1 counts as no change.
    float before = value();
    value_ = fit(v);
    return value_ != before;
}

void Slider::setValue(float v) {
    if (store(v)) fireActions(onValueChanged, value_, "slider \"" + name() + "\"");
}

void Slider::setValueWithoutNotify(float v) {
    store(v);
}

}  // namespace fo
