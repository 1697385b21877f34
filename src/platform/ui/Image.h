#pragma once
// An image drawn from a named sprite, tinted, and filled from 0 to its fill amount.
#include <string>

#include "platform/core/Component.h"

namespace fo {

class Image : public Component {
    FO_COMPONENT(Image, Component)
public:
    Image() = default;
    explicit Image(std::string spriteName) : sprite(std::move(spriteName)) {}

    std::string sprite;
    Color color{1, 1, 1, 1};

    float fillAmount() const { return fillAmount_; }
    // Kept within 0..1; a value that is not a number is refused with a log line.
    void setFillAmount(float f);

private:
    float fillAmount_ = 1;
};

}  // namespace fo
