#pragma once
// An image drawn from a named sprite, tinted, and filled from 0 to its fill amount. As a pointer
// target it catches clicks and touches over it; fades, overlays and readouts are drawn only, so
// the pointer passes through them to what lies beneath.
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
    bool pointerTarget = true;

    float fillAmount() const { return fillAmount_; }
    // Kept within 0..1; a value that is not a number is refused with a log line.
    void setFillAmount(float f);

private:
    float fillAmount_ = 1;
};

}  // namespace fo
