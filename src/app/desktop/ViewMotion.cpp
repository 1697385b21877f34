#include "app/desktop/ViewMotion.h"

#include <algorithm>
#include <cmath>

namespace fo::desktop {

ViewMotion viewMotion(float stride, float speed, float shake, double now, float bobAmount,
                      float shakeAmount) {
    constexpr float kPi = 3.14159265f;
    ViewMotion m;
    const float pace = std::clamp(speed / 6.f, 0.f, 1.f) * std::clamp(bobAmount, 0.f, 1.f);
    m.offset = {0.025f * pace * std::sin(stride * kPi), -0.04f * pace * std::fabs(std::cos(stride * kPi)), 0};
    m.turn.z = 0.4f * pace * std::sin(stride * kPi);
    // The shake grows with the square of what is left of the blast, so it dies away softly.
    const float s = std::clamp(shake, 0.f, 1.f) * std::clamp(shakeAmount, 0.f, 1.f);
    const float k = s * s * 3.f;
    const double t = now * 31.0;
    m.turn.x += k * static_cast<float>(std::sin(t) * 0.6 + std::sin(t * 2.3 + 1) * 0.4);
    m.turn.y += k * static_cast<float>(std::sin(t * 1.7 + 2) * 0.6 + std::sin(t * 2.9) * 0.4);
    m.offset.y += 0.03f * s * s * static_cast<float>(std::sin(t * 1.3));
    return m;
}

}  // namespace fo::desktop
