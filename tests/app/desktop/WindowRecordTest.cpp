// The window records what is played in it: a game played there with the X server's own keyboard
// and mouse replays headless to the digest the window ended at, and the ring beside the save
// keeps the last ten games.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/Game.h"
#include "app/desktop/Desktop.h"
#include "app/desktop/DisplayRun.h"
#include "app/desktop/WindowRecord.h"
#include "platform/core/Log.h"
#include "platform/core/Notices.h"

namespace fo::test {
namespace {

namespace fs = std::filesystem;

std::string digestIn(const std::string& output) {
    const size_t at = output.rfind("digest: ");
    return at == std::string::npos ? "" : output.substr(at + 8, 16);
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

std::string textOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A failed check in a component: the record is written out with the log beside it, and the
// player is told where in one notice, once however many faults follow.
TEST(WindowFaultReport, AFaultWritesTheRecordAndTheLogAndSaysWhere) {
    Dir dir("fieldops-fault-");
    const std::string record = (dir.path / "game.forec").string();
    app::Game game{app::GameOptions{}};
    desktop::DesktopOptions options;
    options.record = record;
    desktop::WindowRecord rec;
    std::ostringstream err;
    rec.open(options, game, ":memory:", 1280, 720, err);
    ASSERT_TRUE(rec.on()) << err.str();
    Notices::take();
    rec.frameStart(1280, 720);
    rec.step(1.0 / 60);
    const std::string fault =
        "fault in scene \"Empty\", object \"Probe\", component Probe, operation Update: boom";
    Log::line(fault);
    Log::line(fault);
    rec.frameStart(1280, 720);
    rec.frameStart(1280, 720);
    const std::vector<std::string> told = Notices::take();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0], "the game met a fault; its record and log are in " + record + " and " + record +
                           ".log: attach both to a bug report");
    EXPECT_NE(textOf(record + ".log").find(fault), std::string::npos);
    EXPECT_GT(fs::file_size(record), 10u);  // written out, not waiting for the next second
    rec.close();
    Result r = shell(std::string(FIELDOPS_BINARY) + " replay " + record);
    EXPECT_EQ(r.status, 0) << r.output;
}

// A crash signal in the window: the record up to the crash and the log are left, and one line says where.
TEST_F(WindowRecordTest, ACrashLeavesTheRecordAndTheLogAndSaysWhere) {
    Dir dir("fieldops-crash-");
    const std::string record = (dir.path / "crash.forec").string();
    Result r =
        underDisplay("sh -c '" + std::string(FIELDOPS_BINARY) + " --save " + (dir.path / "save.db").string() +
                         " --level 0 --record " + record +
                         " & game=$!; xdotool search --sync --name \"^fieldops$\" >/dev/null; sleep 3; "
                         "kill -ABRT $game; wait $game; true'",
                     120);
    EXPECT_NE(r.output.find("fieldops: the game crashed; its record and log are in " + record + " and " +
                            record + ".log: attach both to a bug report"),
              std::string::npos)
        << r.output;
    EXPECT_TRUE(fs::exists(record + ".log")) << r.output;
    Result replayed = shell(std::string(FIELDOPS_BINARY) + " replay " + record);
    EXPECT_EQ(replayed.status, 1) << replayed.output;  // cut at the crash, played up to it
    EXPECT_NE(replayed.output.find("The scene DesertOutpost opens."), std::string::npos) << replayed.output;
}

}  // namespace
}  // namespace fo::test
