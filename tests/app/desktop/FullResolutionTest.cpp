// The world drawn at the window's full resolution when asked for: in a screenshot at render scale
// 1 the pixels are the world's own, not a smaller picture stretched into 2x2 blocks of one colour.
#include <gtest/gtest.h>
#include <stb_image.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/desktop/DisplayRun.h"

namespace fo::test {
namespace {

namespace fs = std::filesystem;

// The share of the picture's aligned 2x2 blocks whose four pixels are one colour.
double flatBlocks(const fs::path& png) {
    int width = 0, height = 0, channels = 0;
    unsigned char* p = stbi_load(png.c_str(), &width, &height, &channels, 3);
    if (!p) return -1;
    long flat = 0, all = 0;
    auto at = [&](int x, int y) { return p + (static_cast<size_t>(y) * width + x) * 3; };
    for (int y = 0; y + 1 < height; y += 2)
        for (int x = 0; x + 1 < width; x += 2, ++all) {
            bool same = true;
            for (auto [dx, dy] : {std::pair{1, 0}, {0, 1}, {1, 1}})
                for (int c = 0; c < 3; ++c) same = same && at(x + dx, y + dy)[c] == at(x, y)[c];
            flat += same ? 1 : 0;
        }
    stbi_image_free(p);
    return all ? static_cast<double>(flat) / static_cast<double>(all) : -1;
}

TEST(FullResolution, RenderScaleOneDrawsEveryPixelOfTheWorld) {
    if (!onPath("xvfb-run") || !onPath("Xvfb")) GTEST_SKIP() << "xvfb-run or Xvfb is not installed";
    const fs::path dir = fs::temp_directory_path() / ("fieldops-fullres-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    struct Case {
        const char* scale;
        double least, most;  // the share of one-colour blocks allowed
    } cases[] = {{"1", 0, 0.6}, {"0.5", 0.9, 1}};
    for (const Case& c : cases) {
        const fs::path png = dir / (std::string("world-") + c.scale + ".png");
        Result r =
            underDisplay(std::string(FIELDOPS_BINARY) +
                         " --save :memory: --no-record --scene DesertOutpost --level 0 --render-scale " +
                         c.scale + " --frames 60 --screenshot " + png.string());
        ASSERT_EQ(r.status, 0) << r.output;
        const double flat = flatBlocks(png);
        EXPECT_GE(flat, c.least) << "render scale " << c.scale;
        EXPECT_LE(flat, c.most) << "render scale " << c.scale;
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace fo::test
