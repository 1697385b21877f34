// Records of played games: replayed headless they reach the very state the game reached; a cut or
// damaged record plays up to its break and says where; another build's record is refused; a
// record written out as a scenario passes when run.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "app/Record.h"
#include "app/Shell.h"

namespace fo::test {
namespace {

namespace fs = std::filesystem;

const std::string kGame = FIELDOPS_BINARY;

struct TempDir {
    fs::path dir = fs::temp_directory_path() / ("fieldops-record-" + std::to_string(::getpid()));
    TempDir() { fs::create_directories(dir); }
    ~TempDir() { fs::remove_all(dir); }
    std::string operator/(const std::string& name) const { return (dir / name).string(); }
};

// The hex after the last "digest: ", or empty.
std::string digestOf(const std::string& output) {
    const size_t at = output.rfind("digest: ");
    return at == std::string::npos ? "" : output.substr(at + 8, 16);
}

// The number after the first `before` in text, or -1.
long numberAfter(const std::string& text, const std::string& before) {
    const size_t at = text.find(before);
    return at == std::string::npos ? -1 : std::atol(text.c_str() + at + before.size());
}

std::string scenario(const char* name) {
    return std::string(FIELDOPS_SOURCE_DIR) + "/scenarios/" + name + ".fos";
}

// Plays a scenario with its record kept; returns the digest the game ended at.
std::string record(const char* name, const std::string& file) {
    ShellResult r = shell(kGame + " run --record " + file + " " + scenario(name));
    EXPECT_EQ(r.status, 0) << r.output;
    return digestOf(r.output);
}

std::string bytesOf(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(Record, EveryKindOfGameReplaysToTheDigestItEndedAt) {
    TempDir tmp;
    struct Case {
        const char* scenario;
        const char* told;  // a sentence the replay must say
    };
    for (const Case& c : {
             Case{"bot_level0", "The level is won."},                      // a normal level, the autopilot
             Case{"story_mission3", "The scene "},                         // a story mission and its camera
             Case{"survival", "Enemy down: 1."},                           // survival waves
             Case{"shop_weapons", "The scene LobbyScene opens."},          // the lobby's shop
             Case{"ads_rewarded_protocol", "Video: "},                     // a rewarded video
             Case{"level_revival", "The soldier fell: revival offered."},  // a revival
         }) {
        const std::string file = tmp / (std::string(c.scenario) + ".forec");
        const std::string played = record(c.scenario, file);
        ASSERT_FALSE(played.empty()) << c.scenario;
        ShellResult r = shell(kGame + " replay " + file);
        EXPECT_EQ(r.status, 0) << c.scenario << ": " << r.output;
        EXPECT_EQ(digestOf(r.output), played) << c.scenario << ": " << r.output;
        EXPECT_NE(r.output.find(c.told), std::string::npos) << c.scenario << ": " << r.output;
    }
}

TEST(Record, ACutOrDamagedRecordPlaysUpToItsBreakAndSaysWhere) {
    TempDir tmp;
    const std::string whole = tmp / "whole.forec";
    record("bot_level0", whole);
    const std::string bytes = bytesOf(whole);
    std::mt19937 pick(31);
    for (int i = 0; i < 4; ++i) {
        const size_t at = 200 + pick() % (bytes.size() - 400);
        const std::string cut = tmp / "cut.forec";
        std::ofstream(cut, std::ios::binary) << bytes.substr(0, at);
        ShellResult r = shell(kGame + " replay " + cut);
        const long brokeAt = numberAfter(r.output, "is cut short at frame "),
                   playedTo = numberAfter(r.output, "; replayed up to frame ");
        ASSERT_GT(brokeAt, 0) << "cut at " << at << ": " << r.output;
        EXPECT_EQ(playedTo, brokeAt - 1) << r.output;
        EXPECT_EQ(r.status, 1) << r.output;
        // Every whole frame before the break was played, and nothing after it.
        EXPECT_NE(r.output.find("after " + std::to_string(playedTo) + " frames"), std::string::npos)
            << r.output;
        EXPECT_FALSE(digestOf(r.output).empty()) << r.output;
    }
    std::string damaged = bytes;
    damaged[bytes.size() / 2] = static_cast<char>(damaged[bytes.size() / 2] ^ 0x5a);
    std::ofstream(tmp / "damaged.forec", std::ios::binary) << damaged;
    ShellResult d = shell(kGame + " replay " + (tmp / "damaged.forec"));
    EXPECT_EQ(d.status, 1) << d.output;
    EXPECT_NE(d.output.find("is damaged at frame"), std::string::npos) << d.output;

    std::ofstream(tmp / "start.forec", std::ios::binary) << bytes.substr(0, 12);
    ShellResult s = shell(kGame + " replay " + (tmp / "start.forec"));
    EXPECT_EQ(s.status, 2) << s.output;
    EXPECT_NE(s.output.find("cut short before its first frame"), std::string::npos) << s.output;
}

TEST(Record, AnotherBuildsRecordIsRefusedInOneLine) {
    TempDir tmp;
    app::RecordStart start{.version = "0.0.1"};
    app::RecordWriter w;
    std::string why;
    ASSERT_TRUE(w.open(tmp / "old.forec", start, why)) << why;
    w.step(1.0 / 60);
    w.close();
    ShellResult r = shell(kGame + " replay " + (tmp / "old.forec"));
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.output, "fieldops: " + (tmp / "old.forec") +
                            " was recorded by fieldops 0.0.1 and cannot be replayed by " +
                            app::buildVersion() + "\n");

    std::ofstream(tmp / "text.forec") << "frames 10\n";
    ShellResult t = shell(kGame + " replay " + (tmp / "text.forec"));
    EXPECT_EQ(t.status, 2);
    EXPECT_NE(t.output.find("is not a fieldops record"), std::string::npos) << t.output;
}

// What the store held, the clock and the player's actions come back in the script, and its checks
// of where the game ended hold when it runs.
TEST(Record, TheScriptWrittenFromARecordPasses) {
    TempDir tmp;
    for (const char* name : {"bot_level0", "level_revival", "lobby_tour"}) {
        const std::string file = tmp / (std::string(name) + ".forec"), script = tmp / "test.fos";
        record(name, file);
        ShellResult w = shell(kGame + " replay --to-script " + script + " " + file);
        ASSERT_EQ(w.status, 0) << w.output;
        const std::string text = bytesOf(script);
        EXPECT_NE(text.find("expect scene == "), std::string::npos) << text;
        EXPECT_NE(text.find("expect store "), std::string::npos) << text;
        ShellResult r = shell(kGame + " run " + script);
        EXPECT_EQ(r.status, 0) << name << ": " << r.output;
    }
}

}  // namespace
}  // namespace fo::test
