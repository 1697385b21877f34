// The colour-blind safe marker set keeps every pair of markers apart as a player with protanopia,
// deuteranopia or tritanopia sees them (Viénot's simulation matrices); the accessibility option
// chooses between the sets.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "platform/store/SaveStore.h"
#include "state/MarkerColours.h"
#include "state/PlayerOptions.h"

namespace fo::test {
namespace {

using Matrix = std::array<std::array<float, 3>, 3>;

float closestPair(const std::vector<Color>& set, const Matrix& m) {
    auto seen = [&](const Color& c) {
        return std::array<float, 3>{m[0][0] * c.r + m[0][1] * c.g + m[0][2] * c.b,
                                    m[1][0] * c.r + m[1][1] * c.g + m[1][2] * c.b,
                                    m[2][0] * c.r + m[2][1] * c.g + m[2][2] * c.b};
    };
    float closest = 10;
    for (size_t i = 0; i < set.size(); ++i)
        for (size_t j = i + 1; j < set.size(); ++j) {
            const auto a = seen(set[i]), b = seen(set[j]);
            closest = std::min(closest, std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]));
        }
    return closest;
}

TEST(MarkerColours, TheSafeSetStaysApartInEveryCommonColourBlindness) {
    const Matrix kinds[] = {
        {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}},                                            // full colour vision
        {{{0.56667f, 0.43333f, 0}, {0.55833f, 0.44167f, 0}, {0, 0.24167f, 0.75833f}}},  // protanopia
        {{{0.625f, 0.375f, 0}, {0.7f, 0.3f, 0}, {0, 0.3f, 0.7f}}},                      // deuteranopia
        {{{0.95f, 0.05f, 0}, {0, 0.433f, 0.567f}, {0, 0.475f, 0.525f}}},                // tritanopia
    };
    for (const Matrix& m : kinds) EXPECT_GT(closestPair(options::markerSet(true), m), 0.15f);
    SaveStore store(":memory:");
    SaveStore::setCurrent(&store);
    EXPECT_EQ(options::markerColour(options::Marker::Objective).b, options::markerSet(false)[4].b);
    options::set(options::Id::MarkerColours, 1);
    EXPECT_EQ(options::markerColour(options::Marker::Objective).b, options::markerSet(true)[4].b);
    SaveStore::setCurrent(nullptr);
}

}  // namespace
}  // namespace fo::test
