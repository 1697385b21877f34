/*
 * Enables the bar while its label holds any character that is not white space; an empty label
 * reference hides it.
 */
#include "effects/StatementBackdrop.h"

#include <algorithm>
#include <cctype>

namespace fo {

FO_DEFINE(StatementBackdrop, FO_FIELD(backdrop), FO_FIELD(label))

void StatementBackdrop::onLateUpdate() {
    Image* image = backdrop.get();
    if (!image) return;
    const Text* text = label.get();
    // The bytes are taken as unsigned because isspace is undefined for negative values.
    const bool shown = text && std::any_of(text->text.begin(), text->text.end(),
                                           [](unsigned char c) { return !std::isspace(c); });
    if (image->enabled() != shown) image->setEnabled(shown);
}

}  // namespace fo
