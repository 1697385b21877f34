// How much of the window's size the world is drawn at: half on software drivers, full on hardware,
// and asked-for scales kept within what still reads as the scene.
#include <gtest/gtest.h>

#include <limits>

#include "app/desktop/SceneRenderer.h"
#include "app/desktop/WidgetPlan.h"
#include "platform/render/Render.h"

namespace fo::test {
namespace {

using desktop::SceneRenderer;

TEST(RenderScale, SoftwareDriversDrawTheWorldAtHalfSize) {
    struct Case {
        const char* renderer;
        float scale;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.7, 256 bits)", 0.5f},
        {"softpipe", 0.5f},
        {"Software Rasterizer (swrast)", 0.5f},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", 1},
        {"NVIDIA GeForce RTX 3060/PCIe/SSE2", 1},
        {"", 1},
        {nullptr, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SceneRenderer::scaleFor(c.renderer), c.scale) << (c.renderer ? c.renderer : "(none)");
}

TEST(RenderScale, AskedForScalesAreKeptBetweenAQuarterAndFull) {
    struct Case {
        float asked, kept;
    } cases[] = {{0.5f, 0.5f},
                 {1, 1},
                 {0.1f, 0.25f},
                 {0, 0.25f},
                 {-3, 0.25f},
                 {4, 1},
                 {std::numeric_limits<float>::quiet_NaN(), 1},
                 {std::numeric_limits<float>::infinity(), 1}};
    for (const Case& c : cases) {
        SceneRenderer r;
        r.setScale(c.asked);
        EXPECT_EQ(r.scale(), c.kept) << c.asked;
    }
}

TEST(RenderScale, AWorldUnderANearlyOpaqueLayerIsDrawnAtHalfTheScaleAgain) {
    using desktop::ColorMap;
    const ColorMap clear, faint = clear.under({0.08f, 0.1f, 0.08f, 0.968f}),
                          dimmed = clear.under({0, 0, 0, 0.5f});
    ColorMap oneChannel = faint;
    oneChannel.scale[2] = 0.5f;
    struct Case {
        float scale;
        const ColorMap& map;
        float drawn;
    } cases[] = {
        {0.5f, clear, 0.5f},  {0.5f, dimmed, 0.5f},
        {0.5f, faint, 0.25f}, {0.5f, oneChannel, 0.5f},  // any channel still showing keeps the detail
        {1, faint, 1},  // hardware draws the window's pixels whatever lies over them
    };
    for (const Case& c : cases)
        EXPECT_EQ(SceneRenderer::drawnScale(c.scale, c.map), c.drawn)
            << c.scale << " under " << c.map.scale[0] << "," << c.map.scale[1] << "," << c.map.scale[2];
}

}  // namespace
}  // namespace fo::test

namespace fo::test {
namespace {

TEST(RenderScale, AChosenScaleIsDrawnAsItIsWhileTheDriversShrinksWithTheQuality) {
    struct Case {
        float scale;
        bool chosen;
        int level;
        float drawn;
    } cases[] = {
        {1, true, 0, 1},        {0.5f, true, 0, 0.5f},  {0.5f, false, 0, 0.3f},
        {0.5f, false, 2, 0.4f}, {0.5f, false, 6, 0.5f}, {0.25f, false, 0, 0.25f},  // never below a quarter
        {1, false, 6, 1},
    };
    for (const Case& c : cases) {
        SceneRenderer r;
        r.setScale(c.scale, c.chosen);
        EXPECT_FLOAT_EQ(r.qualityScale(c.level), c.drawn)
            << c.scale << (c.chosen ? " chosen" : "") << " at " << c.level;
    }
}

TEST(RenderScale, EachQualityLevelDrawsAtLeastAsMuchAsTheOneBelow) {
    using desktop::qualityLook;
    for (int level = 1; level < QualitySettings::count(); ++level) {
        const desktop::QualityLook lower = qualityLook(level - 1), look = qualityLook(level);
        EXPECT_GE(look.renderShare, lower.renderShare) << level;
        EXPECT_GT(look.fogDistance, lower.fogDistance) << level;
        EXPECT_GE(look.shadows, lower.shadows) << level;
        EXPECT_GE(look.sunShadows, lower.sunShadows) << level;
        EXPECT_GE(look.smoothEdges, lower.smoothEdges) << level;
        EXPECT_GE(look.highlights, lower.highlights) << level;
    }
    EXPECT_LT(qualityLook(0).renderShare, qualityLook(6).renderShare);
    EXPECT_FALSE(qualityLook(0).shadows);
    // The default on a software driver keeps blob shadows; a graphics card's casts them from the sun.
    EXPECT_FALSE(qualityLook(2).sunShadows);
    EXPECT_TRUE(qualityLook(6).sunShadows);
    EXPECT_TRUE(qualityLook(6).smoothEdges && qualityLook(6).highlights);
    EXPECT_TRUE(qualityLook(6).softShadows);
    // Levels outside the list take the nearest one.
    EXPECT_EQ(qualityLook(-3).fogDistance, qualityLook(0).fogDistance);
    EXPECT_EQ(qualityLook(40).fogDistance, qualityLook(6).fogDistance);
}

}  // namespace
}  // namespace fo::test
