// The record played in the window: its speeds, pause and frame step, and a seek back or forth that
// lands on the very state playing up to that frame reaches.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "app/Replay.h"
#include "app/desktop/ReplayViewer.h"
#include "app/desktop/Shell.h"

namespace fo::test {
namespace {

namespace fs = std::filesystem;

SDL_Event keyDown(SDL_Scancode sc) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = sc;
    return e;
}

class ReplayViewerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Result r = shell(std::string(FIELDOPS_BINARY) + " run --record " + file_ + " " + FIELDOPS_SOURCE_DIR +
                         "/scenarios/bot_level0.fos");
        ASSERT_EQ(r.status, 0) << r.output;
        played_ = r.output.substr(r.output.rfind("digest: ") + 8, 16);
        std::ostringstream err;
        ASSERT_TRUE(viewer_.open(file_, err)) << err.str();
    }
    void TearDown() override { fs::remove(file_); }
    std::string file_ =
        (fs::temp_directory_path() / ("fieldops-viewer-" + std::to_string(::getpid()) + ".forec")).string();
    std::string played_;
    desktop::ReplayViewer viewer_;
};

TEST_F(ReplayViewerTest, SeekingLandsWherePlayingThereDoes) {
    viewer_.seek(viewer_.frames());
    EXPECT_EQ(app::stateDigest(viewer_.game()), played_);  // the end, as the game ended
    const long middle = viewer_.frames() / 2;
    viewer_.seek(middle);  // back: played again from the start
    const std::string back = app::stateDigest(viewer_.game());
    viewer_.seek(0);
    viewer_.seek(middle);  // forth from the start
    EXPECT_EQ(app::stateDigest(viewer_.game()), back);
    EXPECT_EQ(viewer_.frame(), middle);
}

TEST_F(ReplayViewerTest, SpeedsPauseAndFrameStep) {
    viewer_.seek(0);
    for (int i = 0; i < 60; ++i) viewer_.advance(1.0 / 60);  // a second drawn at 1x: sixty frames of 1/60 s
    EXPECT_NEAR(static_cast<double>(viewer_.frame()), 60, 1);
    viewer_.key(keyDown(SDL_SCANCODE_UP));
    viewer_.key(keyDown(SDL_SCANCODE_UP));
    EXPECT_EQ(viewer_.speed(), 4);
    viewer_.key(keyDown(SDL_SCANCODE_UP));
    EXPECT_EQ(viewer_.speed(), 4);  // the highest
    const long before = viewer_.frame();
    for (int i = 0; i < 15; ++i) viewer_.advance(1.0 / 60);  // a quarter second at 4x
    EXPECT_NEAR(static_cast<double>(viewer_.frame() - before), 60, 1);
    for (int i = 0; i < 5; ++i) viewer_.key(keyDown(SDL_SCANCODE_DOWN));
    EXPECT_EQ(viewer_.speed(), 0.25);

    viewer_.key(keyDown(SDL_SCANCODE_SPACE));
    ASSERT_TRUE(viewer_.paused());
    const long held = viewer_.frame();
    viewer_.advance(2.0);
    EXPECT_EQ(viewer_.frame(), held);
    viewer_.key(keyDown(SDL_SCANCODE_RIGHT));
    EXPECT_EQ(viewer_.frame(), held + 1);
    viewer_.key(keyDown(SDL_SCANCODE_END));
    EXPECT_EQ(viewer_.frame(), viewer_.frames());
}

}  // namespace
}  // namespace fo::test
