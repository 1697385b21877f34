// The world's material pictures: the same pixels from every build, each a picture of its own that
// repeats without a seam and leaves the colour of the shape it lies on about as it is, and the
// materials that object names choose.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <set>

#include "app/desktop/SurfaceTextures.h"

namespace fo::test {
namespace {

using desktop::kSurfaces;
using desktop::kSurfaceSize;
using desktop::Surface;

TEST(SurfaceTextures, EveryBuildMakesTheSamePixels) {
    // Taken from one build; a change to a pattern changes its line here on purpose.
    const uint64_t want[kSurfaces] = {
        0x39a613395fc50383ULL, 0x39a613395fc50383ULL, 0x9bf078db1a6c29c8ULL, 0x7cdde93293aaa7d4ULL,
        0xec6a647fecbd6fbdULL, 0xfaac9e3840129f91ULL, 0x1273046748d20020ULL, 0x8fe0d0f5ddae3db6ULL,
        0xf9d65b96002ff2a2ULL, 0x7d99110e98697fe2ULL, 0x15a4d4280c40b0e7ULL, 0xa184476f35f99891ULL,
        0xe1f9fb8c58897475ULL, 0xb92969a8c8ec9b89ULL, 0xc880db1eb9c99572ULL, 0x2cd9c49f4c9a9ce6ULL};
    for (int i = 0; i < kSurfaces; ++i) {
        const auto s = static_cast<Surface>(i);
        EXPECT_EQ(desktop::digest(desktop::surfaceTexture(s)), want[i])
            << desktop::surfaceLook(s).name << ": 0x" << std::hex
            << desktop::digest(desktop::surfaceTexture(s));
    }
    EXPECT_EQ(desktop::digest(desktop::cloudTexture()), 0x4b2156f485dd3997ULL) << "clouds";
}

TEST(SurfaceTextures, EachPictureIsItsOwnTilesWithoutASeamAndKeepsTheShapesColour) {
    std::set<uint64_t> seen;
    const int n = kSurfaceSize;
    for (int i = static_cast<int>(Surface::Sand); i < kSurfaces; ++i) {
        const auto s = static_cast<Surface>(i);
        const std::vector<uint8_t> t = desktop::surfaceTexture(s);
        ASSERT_EQ(t.size(), static_cast<size_t>(n * n * 4));
        EXPECT_TRUE(seen.insert(desktop::digest(t)).second)
            << desktop::surfaceLook(s).name << " repeats another";
        auto grey = [&](int x, int y) {
            const uint8_t* p = &t[(static_cast<size_t>(y) * n + static_cast<size_t>(x)) * 4];
            return (p[0] + p[1] + p[2]) / 3.0;
        };
        // Across the picture's edge (last column to first) colours step no more than between the
        // two middle columns, where the same lines and rows of the pattern meet: the repeats join
        // without a line.
        double middle = 0, across = 0, sum = 0, spread = 0;
        for (int y = 0; y < n; ++y) {
            across += std::abs(grey(n - 1, y) - grey(0, y)) + std::abs(grey(y, n - 1) - grey(y, 0));
            middle +=
                std::abs(grey(n / 2 - 1, y) - grey(n / 2, y)) + std::abs(grey(y, n / 2 - 1) - grey(y, n / 2));
            for (int x = 0; x < n; ++x) sum += grey(x, y);
        }
        const double mean = sum / (n * n);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) spread += std::abs(grey(x, y) - mean);
        EXPECT_LE(across, middle * 2 + 4 * n) << desktop::surfaceLook(s).name;
        // 128 leaves the shape's colour as it is: a material shades it, it does not repaint it.
        EXPECT_NEAR(mean, 128, 26) << desktop::surfaceLook(s).name;
        EXPECT_GT(spread / (n * n), 2) << desktop::surfaceLook(s).name << " has no pattern";
    }
}

TEST(SurfaceTextures, ObjectNamesChooseTheirMaterial) {
    const std::pair<const char*, Surface> cases[] = {
        {"Crates", Surface::Wood},     {"ContainerB", Surface::CorrugatedMetal},
        {"Sandbags", Surface::Canvas}, {"NorthWall", Surface::Concrete},
        {"RockA", Surface::Rock},      {"Truck", Surface::PaintedMetal},
        {"Mosque", Surface::Plaster},  {"Marker", Surface::Plain},
        {"", Surface::Plain},
    };
    for (const auto& [name, surface] : cases)
        EXPECT_EQ(desktop::surfaceFor(name), surface) << '"' << name << '"';
}

}  // namespace
}  // namespace fo::test
