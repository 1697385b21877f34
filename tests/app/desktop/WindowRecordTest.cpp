// The window records what is played in it: a game played there with the X server's own keyboard
// and mouse replays headless to the digest the window ended at, and the ring beside the save
// keeps the last ten games.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "app/desktop/DisplayRun.h"
#include "app/desktop/WindowRecord.h"

namespace fo::test {
namespace {

namespace fs = std::filesystem;

std::string digestIn(const std::string& output) {
    std::smatch m;
    return std::regex_search(output, m, std::regex("digest: ([0-9a-f]{16})")) ? m[1].str() : "";
}

struct Dir {
    fs::path path;
    explicit Dir(const char* name)
        : path(fs::temp_directory_path() / (std::string(name) + std::to_string(::getpid()))) {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~Dir() { fs::remove_all(path); }
};

class WindowRecordTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!onPath("xvfb-run") || !onPath("Xvfb") || !onPath("xdotool"))
            GTEST_SKIP()
                << "xvfb-run, Xvfb or xdotool is not installed (tools/install-deps.sh installs them)";
    }
};

// Walks, turns with the captured mouse, fires and reloads in level 1, and clicks through the
// consent screen into the lobby: each replays to the window's own digest.
TEST_F(WindowRecordTest, AGamePlayedInTheWindowReplaysHeadlessToTheSameDigest) {
    Dir dir("fieldops-winrec-");
    struct Case {
        const char* name;
        const char* options;
        const char* play;  // xdotool commands on the window "$w"
    };
    const Case cases[] = {
        {"level", "--level 0",
         "sleep 3; xdotool mousemove --window \"$w\" 640 360 click 1; sleep 0.5; "
         "xdotool keydown --window \"$w\" w; sleep 1.2; xdotool keyup --window \"$w\" w; "
         "for i in 1 2 3 4 5; do xdotool mousemove_relative -- 30 -4; sleep 0.1; done; "
         "xdotool keydown --window \"$w\" Control_L; sleep 0.8; xdotool keyup --window \"$w\" Control_L; "
         "xdotool key --window \"$w\" r; sleep 0.5"},
        {"lobby", "",
         "sleep 2; xdotool key --window \"$w\" Tab Return; sleep 3; "
         "for i in 1 2 3 4; do xdotool mousemove --window \"$w\" $((300+i*90)) $((250+i*50)); sleep 0.2; "
         "done; "
         "xdotool click 1; sleep 1"},
    };
    for (const Case& c : cases) {
        const std::string record = (dir.path / (std::string(c.name) + ".forec")).string();
        const std::string save = (dir.path / (std::string(c.name) + ".db")).string();
        Result played = underDisplay(
            "sh -c '" + std::string(FIELDOPS_BINARY) + " --save " + save + " --record " + record + " " +
                c.options + " & game=$!; w=$(xdotool search --sync --name \"^fieldops$\" | head -n 1); " +
                c.play + "; kill -TERM $game; wait $game'",
            180);
        const std::string window = digestIn(played.output);
        ASSERT_FALSE(window.empty()) << c.name << ": " << played.output;
        Result replayed = shell(std::string(FIELDOPS_BINARY) + " replay " + record);
        EXPECT_EQ(replayed.status, 0) << c.name << ": " << replayed.output;
        EXPECT_EQ(digestIn(replayed.output), window) << c.name << ": " << replayed.output;
        // The player's input made it into the record, not only the frames.
        ASSERT_EQ(shell(std::string(FIELDOPS_BINARY) + " replay --to-script " +
                        (dir.path / "t.fos").string() + " " + record)
                      .status,
                  0);
        std::ifstream in(dir.path / "t.fos");
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        EXPECT_TRUE(text.find("axis ") != std::string::npos || text.find("click ") != std::string::npos)
            << c.name << ": " << text.substr(0, 2000);
    }
}

// Without --record the game goes into the ring beside the save; the ring keeps the newest ten.
TEST_F(WindowRecordTest, TheRingBesideTheSaveKeepsTheLastTenGames) {
    Dir dir("fieldops-ring-");
    const fs::path records = dir.path / "records";
    fs::create_directories(records);
    for (int i = 0; i < 12; ++i)
        std::ofstream(records / ("game-20260101-0000" + std::to_string(10 + i) + ".forec"));
    std::ofstream(records / "mine.forec");  // not the ring's
    Result r = underDisplay(std::string(FIELDOPS_BINARY) + " --save " + (dir.path / "save.db").string() +
                            " --frames 20");
    ASSERT_EQ(r.status, 0) << r.output;
    int ring = 0;
    bool oldestKept = false, mineKept = false, newMade = false;
    for (const auto& e : fs::directory_iterator(records)) {
        const std::string n = e.path().filename().string();
        ring += n.starts_with("game-");
        oldestKept |= n == "game-20260101-000010.forec";
        mineKept |= n == "mine.forec";
        newMade |= n.starts_with("game-") && !n.starts_with("game-20260101");
    }
    EXPECT_EQ(ring, desktop::WindowRecord::kRingSize);
    EXPECT_FALSE(oldestKept);
    EXPECT_TRUE(mineKept);
    EXPECT_TRUE(newMade);

    // --no-record keeps none.
    fs::remove_all(records);
    Result off = underDisplay(std::string(FIELDOPS_BINARY) + " --no-record --save " +
                              (dir.path / "save.db").string() + " --frames 20");
    ASSERT_EQ(off.status, 0) << off.output;
    EXPECT_FALSE(fs::exists(records) && !fs::is_empty(records));
}

}  // namespace
}  // namespace fo::test
