/*
 * Draws the icon by asking colourAt for the colour at sample points of the unit square and
 * averaging the samples of each pixel. Working in 0..1 coordinates keeps the shape the same at any
 * size; pack then turns each mean into one 32-bit word.
 */
#include "app/Icon.h"

#include <algorithm>
#include <cmath>

namespace fo::app {
namespace {

struct Rgba {
    float r, g, b, a;
};

constexpr Rgba kClear{0, 0, 0, 0};
constexpr Rgba kOlive{0.235f, 0.353f, 0.196f, 1};
constexpr Rgba kRim{0.149f, 0.227f, 0.122f, 1};
constexpr Rgba kPale{0.910f, 0.878f, 0.753f, 1};
constexpr Rgba kRed{0.780f, 0.180f, 0.140f, 1};

// The colour at a point of the unit square (0..1 across and down).
Rgba colourAt(float x, float y) {
    const float dx = x - 0.5f, dy = y - 0.5f, r = std::sqrt(dx * dx + dy * dy);
    // A rounded square badge with a darker rim.
    const float corner = 0.16f, half = 0.47f;
    // The distance past the inner square of half-width 0.31, less the corner radius, is negative
    // inside the badge. At dx 0.4, dy 0.1 it is 0.09 - 0.16 = -0.07, olive; at dx 0.45 it is
    // -0.02, within the 0.04 rim.
    const float qx = std::max(std::fabs(dx) - (half - corner), 0.f),
                qy = std::max(std::fabs(dy) - (half - corner), 0.f);
    const float outside = std::sqrt(qx * qx + qy * qy) - corner;
    if (outside > 0) return kClear;
    if (r < 0.035f) return kRed;
    const bool ring = r > 0.27f && r < 0.34f;
    const bool arm = (std::fabs(dx) < 0.035f || std::fabs(dy) < 0.035f) && r > 0.11f && r < 0.42f;
    if (ring || arm) return kPale;
    return outside > -0.04f ? kRim : kOlive;
}

uint32_t pack(const Rgba& c) {
    auto byte = [](float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); };
    return byte(c.r) | byte(c.g) << 8 | byte(c.b) << 16 | byte(c.a) << 24;
}

}  // namespace

std::vector<uint32_t> drawIcon(int size) {
    // Zero or a negative size gives a single pixel.
    size = std::max(size, 1);
    constexpr int kSamples = 4;  // per side of a pixel, for smooth edges at small sizes
    std::vector<uint32_t> px(static_cast<size_t>(size) * static_cast<size_t>(size));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            Rgba sum{0, 0, 0, 0};
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx) {
                    const Rgba c =
                        colourAt((static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / kSamples) / size,
                                 (static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / kSamples) / size);
                    // Colours are weighted by alpha, so clear samples at the edge do not darken
                    // the mean: with 8 of 16 samples olive, the pixel is full olive at alpha 128.
                    sum = {sum.r + c.r * c.a, sum.g + c.g * c.a, sum.b + c.b * c.a, sum.a + c.a};
                }
            const float n = kSamples * kSamples;
            const Rgba mean =
                sum.a > 0 ? Rgba{sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, sum.a / n} : kClear;
            px[static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)] = pack(mean);
        }
    return px;
}

}  // namespace fo::app
