/*
 * Stores the fill amount clamped to its range, so 1.5 becomes 1; a NaN leaves the previous amount
 * in place, since comparisons cannot order it into the range.
 */
#include "platform/ui/Image.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/UiFields.h"

namespace fo {

FO_DEFINE(Image, FO_FIELD(sprite), FO_FIELD(color), FO_FIELD(pointerTarget),
          ui::accessor<&Image::fillAmount, &Image::setFillAmount>("fillAmount"))

void Image::setFillAmount(float f) {
    if (std::isnan(f)) {
        Log::line("image \"" + name() + "\": fill amount is not a number; kept " +
                  valueToString(fillAmount_));
        return;
    }
    fillAmount_ = clamp01(f);
}

}  // namespace fo
