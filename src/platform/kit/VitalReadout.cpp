/*
 * Turns a number into text and writes it to a label late in the frame, remembering the last value
 * and label to avoid needless writes.
 */
#include "platform/kit/VitalReadout.h"

#include <cmath>
#include <cstdio>

#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"

namespace fo {

FO_DEFINE(VitalReadout, FO_FIELD(valueToShow), FO_FIELD(hasValue), FO_FIELD(textColor), FO_FIELD(label))

void VitalReadout::onCreate() {
    if (!label) label = getComponent<Text>();
    if (label) textColor = label->color;
}

std::string VitalReadout::shownText() const {
    // Infinity and NaN have no useful digits to show, so they read as 0.
    if (!std::isfinite(valueToShow)) return "0";
    char buf[32];
    // Absorbs float error: 99.99995 shows as 100.
    if (std::fabs(valueToShow - std::round(valueToShow)) < 1e-4f) {
        const float whole = std::round(valueToShow);
        // Rounding -0.00001 gives negative zero, which would otherwise print as "-0".
        std::snprintf(buf, sizeof buf, "%.0f", whole == 0 ? 0.f : whole);
        return buf;
    }
    std::snprintf(buf, sizeof buf, "%.2f", valueToShow);
    std::string s = buf;
    while (s.back() == '0') s.pop_back();
    return s;
}

// The label is written again only when the value (or the label) changed.
void VitalReadout::onLateUpdate() {
    Text* t = label.get();
    if (!t || !hasValue || (t == writtenTo_ && valueToShow == written_)) return;
    t->text = shownText();
    written_ = valueToShow;
    writtenTo_ = t;
}

}  // namespace fo
