// The headless runner as other people's scripts see it: exit statuses, messages and the store.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/Shell.h"

namespace {

namespace fs = std::filesystem;

using Result = fo::test::ShellResult;

// Runs the built program as a separate process on small scripts and judges it by exit status and
// printed text alone. Each test writes its scripts into a scratch directory of its own, passes
// their paths on a command line, and looks for fragments of the report. The statuses checked here
// are 0 when the checks hold, 1 when a check fails, and 2 when the command line or a script cannot
// be run as written. No game state lives in the test process, so whatever one run leaves for
// another travels through the file named by `--save`.
class RunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at once apart, and the test name keeps tests
        // within one process apart.
        dir = fs::temp_directory_path() / ("fieldops-runner-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids are reused, so a directory of the same name may remain from a run that was
        // killed. A leftover save.db would upset the tests that expect a key to be missing.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Returns the full path, which is also the prefix the runner puts before its line numbers. The
    // temporary stream closes at the end of its statement, so the text is on disk before the path
    // is used. Writing to a name again replaces the old text.
    std::string script(const std::string& name, const std::string& text) {
        fs::path p = dir / name;
        std::ofstream(p) << text;
        return p.string();
    }

    // The arguments are joined to the command as they stand, without quoting, so a path with a
    // space in it would be split.
    static Result run(const std::string& args) {
        return fo::test::shell(std::string(FIELDOPS_BINARY) + " " + args);
    }

    fs::path dir;
};

TEST_F(RunnerTest, PassingScriptExitsZero) {
    auto s = script("pass.fos", "load EngineTest\nframes 3\nexpect Probe.updates == 3\n");
    Result r = run("run " + s);
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("1 check held"), std::string::npos) << r.output;
}

TEST_F(RunnerTest, FailedExpectationNamesFileAndLineAndGoesOn) {
    auto s = script("fail.fos",
                    "load EngineTest\n"
                    "frames 2\n"
                    "expect Probe.updates == 5\n"
                    "expect Probe.label == \"other\"\n"
                    "until Probe.counter > 0 within 0.1\n"
                    "expect Probe.updates > 2\n");
    Result r = run("run " + s);
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find(s + ":3: expected Probe.updates == 5, got 2"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find(s + ":4: expected Probe.label == \"other\", got \"probe\""), std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find(s + ":5: expected Probe.counter > 0 within 0.1 s, got 0"), std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find("3 of 4 checks failed"), std::string::npos) << r.output;
}

// A click that cannot land is a failed check: its line says what stands in the way, and the run
// goes on to press what can be pressed.
TEST_F(RunnerTest, AClickThatCannotLandFailsWithItsReasonAndTheRunGoesOn) {
    // The expected messages name lines of this script, so adding or removing a line above a click
    // shifts them. `Claim` and the wait after it come before the last click because the reward
    // panel covers the play button until then.
    auto s = script("click.fos",
                    "store set int privacy 1\n"
                    "load Startup\n"
                    "until scene == \"LobbyScene\" within 5\n"
                    "frames 1\n"
                    "click PlayButton\n"
                    "click Day1\n"
                    "click Mission0\n"
                    "click \"No Such Button\"\n"
                    "click Claim\n"
                    "seconds 3\n"
                    "click \"Play\"\n"
                    "until @LevelPanel.active == true within 3\n");
    Result r = run("run " + s);
    EXPECT_EQ(r.status, 1) << r.output;
    for (const char* line :
         {":5: expected button \"PlayButton\" to be pressable, got covered by \"RewardPanel\" of "
          "\"DailyReward\"",
          ":6: expected button \"Day1\" to be pressable, got not interactable",
          ":7: expected button \"Mission0\" to be pressable, got not live (\"StoryPanel\" is switched off)",
          ":8: expected button \"No Such Button\" to be pressable, got no button named or labelled \"No Such "
          "Button\""})
        EXPECT_NE(r.output.find(s + line), std::string::npos) << line << "\n" << r.output;
    // Each click counts as a check: six clicks and two `until` lines make 8. With the four refused
    // clicks as the only failures, the last `until` must have held, so the final press did open
    // the level panel.
    EXPECT_NE(r.output.find("4 of 8 checks failed"), std::string::npos) << r.output;
}

// Scripts that cannot run as written stop before or at the bad line with exit status 2.
TEST_F(RunnerTest, MalformedOrUnusableScriptsExitTwo) {
    // `line` counts from 1 and is where the report must place the error, and `why` is a fragment
    // of its message.
    struct Case {
        const char* text;
        int line;
        const char* why;
    };
    const Case cases[] = {
        {"frames 1\nframes many\n", 2, "frames must be a whole number"},
        {"load EngineTest\nexpect Probe.updates\n", 2, "expected a comparison"},
        {"dance now\n", 1, "unknown command \"dance\""},
        {"store set int Coins 1.5\n", 1, "whole number"},
        {"expect NoSuchClass.x == 1\n", 1, "unknown target NoSuchClass"},
        {"load NoSuchScene\n", 1, "no scene \"NoSuchScene\" in the build"},
        {"load #99\n", 1, "no scene #99"},
        {"load EngineTest\nexpect Probe.nothing == 1\n", 2, "has no field nothing"},
        {"load EngineTest\nexpect Probe.crates[7].active == true\n", 2, "index 7 is outside"},
        {"load EngineTest\ncall Probe.Add\n", 2, "takes 1 argument"},
        {"load EngineTest\ncall Probe.Add \"four\"\n", 2, "Probe.Add"},
        {"load EngineTest\ncall Probe.Fly\n", 2, "no operation Fly"},
        {"load Startup\nset Probe.speed 2\n", 2, "no live Probe"},
        {"expect \"text\" == 1\n", 1, "not a condition"},
        {"print \"unclosed\n", 1, "no closing quote"},
        {"load EngineTest\nset Probe.counter 2147483648\n", 2, "cannot set Probe.counter"},
        {"frames 1\nseconds 1e300\n", 2, "more than 2147483647 frames"},
        {"dt 0.000001\nseconds 1e4\n", 2, "more than 2147483647 frames"},
        {"until store has x within 1e300\n", 1, "more than 2147483647 frames"},
        {"dt 1.5\n", 1, "dt must be a number of seconds above 0 and at most 1"},
        {"# lines of an old Mac editor\rframes 1\rexpect store has x\r", 1, "carriage return alone"},
        {"frames 1\r\nframes 2\nprint 1\rframes 3\n", 3, "carriage return alone"},
    };
    for (const Case& c : cases) {
        auto s = script("bad.fos", c.text);
        Result r = run("run " + s);
        EXPECT_EQ(r.status, 2) << c.text << r.output;
        EXPECT_NE(r.output.find(s + ":" + std::to_string(c.line) + ": "), std::string::npos)
            << c.text << r.output;
        EXPECT_NE(r.output.find(c.why), std::string::npos) << c.text << r.output;
    }
}

// A script's escape sequences (retitle, clear screen) reach the terminal only as text.
TEST_F(RunnerTest, ReportsShowAScriptsControlBytesEscaped) {
    const std::string esc = "\x1b]0;owned\x07\x1b[2J";
    // The bytes can reach a report by two ways: as an unknown command quoted back, and as the
    // store key of a failed check.
    for (const std::string& text : {"dance" + esc + "\n", "expect store int \"k" + esc + "\" == 1\n"}) {
        Result r = run("run " + script("esc.fos", text));
        EXPECT_EQ(r.output.find('\x1b'), std::string::npos) << r.output;
        EXPECT_EQ(r.output.find('\x07'), std::string::npos) << r.output;
        EXPECT_NE(r.output.find("\\x1b]0;owned\\x07\\x1b[2J"), std::string::npos) << r.output;
    }
}

// The good script comes first and flushes its write, so had it run before the bad one was parsed,
// `Runs` would be in the save. The second run opens the same file to show that it is not.
TEST_F(RunnerTest, MalformedLaterScriptStopsTheWholeRunBeforeItStarts) {
    auto good = script("good.fos", "store set int Runs 1\nstore flush\n");
    auto bad = script("bad.fos", "frames x\n");
    std::string save = (dir / "save.db").string();
    Result r = run("run --save " + save + " " + good + " " + bad);
    EXPECT_EQ(r.status, 2) << r.output;
    Result check = run("run --save " + save + " " + script("check.fos", "expect store missing Runs\n"));
    EXPECT_EQ(check.status, 0) << check.output;
}

TEST_F(RunnerTest, StoreWrittenInOneRunIsReadByTheNext) {
    std::string save = (dir / "save.db").string();
    auto write = script("write.fos",
                        "store set float Sound 1\nstore set int sound 2\nstore set float Music 0.5\n"
                        "store set text Player \"Rex\"\nstore flush\n");
    // `Sound` and `sound` were written with different types and values, so reading both back shows
    // that key names are case sensitive.
    auto read = script("read.fos",
                       "expect store float Sound == 1\nexpect store int sound == 2\n"
                       "expect store float Music == 0.5\nexpect store text Player == \"Rex\"\n"
                       "expect store missing Coins\nexpect store text Sound == \"\"\n");
    // An assertion, since the reading run means nothing if the write failed.
    ASSERT_EQ(run("run --save " + save + " " + write).status, 0);
    Result r = run("run --save " + save + " " + read);
    EXPECT_EQ(r.status, 1) << r.output;  // the last line reads Sound as a text: another type
    EXPECT_NE(r.output.find(":6: expected store text Sound == \"\", got a value of another type"),
              std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find("1 of 6 checks failed"), std::string::npos) << r.output;
}

// Without `--save` or a flush, the second script still sees the first one's write, so the order of
// the paths matters.
TEST_F(RunnerTest, ScriptsOfOneRunShareTheStore) {
    auto a = script("a.fos", "store set int Coins 40\n");
    auto b = script("b.fos", "expect store int Coins == 40\n");
    Result r = run("run " + a + " " + b);
    EXPECT_EQ(r.status, 0) << r.output;
}

TEST_F(RunnerTest, CommandLineHelpAndBadOptions) {
    Result help = run("--help");
    EXPECT_EQ(help.status, 0);
    for (const char* word : {"run", "demo", "names", "--save", "--seed", "--dt", "--log"})
        EXPECT_NE(help.output.find(word), std::string::npos) << word;
    for (const char* option : {"--save", "--seed", "--dt", "--log", "--stats", "--scene", "--level", "--size",
                               "--fullscreen", "--frames", "--screenshot", "--bench-frames"}) {
        // The line break, indent and trailing space match only an option's own entry. A bare
        // search for `--frames` or `--save` would also count mentions inside other descriptions.
        const std::string entry = std::string("\n  ") + option + " ";
        const size_t first = help.output.find(entry);
        EXPECT_NE(first, std::string::npos) << option;
        // If the entry was not found, `first + 1` wraps to 0 and the search merely repeats, so a
        // missing option is not also reported as listed twice.
        EXPECT_EQ(help.output.find(entry, first + 1), std::string::npos) << option << " is listed twice";
    }
    EXPECT_EQ(run("run").status, 2);
    EXPECT_EQ(run("run --dt 0 x.fos").status, 2);
    EXPECT_EQ(run("run --seed -1 x.fos").status, 2);
    EXPECT_EQ(run("--frobnicate").status, 2);
    Result missing = run("run " + (dir / "absent.fos").string());
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.output.find("cannot read the script"), std::string::npos) << missing.output;
    // 5 << 20 is 5,242,880 bytes, over the 4 MB limit. The padding is a comment, so size is the
    // only thing wrong with the script.
    auto tooLong = script("long.fos", "frames 1\n" + std::string(5 << 20, '#') + "\n");
    std::string fifo = (dir / "pipe.fos").string();
    // Opening a pipe for reading normally waits for a writer, and none comes here. A runner that
    // opened it like a plain file would hang this test instead of failing it, and /dev/zero would
    // likewise never reach an end.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::pair<std::string, const char*> files[] = {
        {dir.string(), "is a directory, not a script"},
        {fifo, "is not a regular file"},
        {"/dev/zero", "is not a regular file"},
        {tooLong, "is larger than 4 MB"},
    };
    for (const auto& [file, why] : files) {
        Result r = run("run " + file);
        EXPECT_EQ(r.status, 2) << file << r.output;
        EXPECT_NE(r.output.find(why), std::string::npos) << file << r.output;
    }
    auto once = script("once.fos", "seconds 1\n");
    // One second at this frame length would be 1e300 frames, far more than can be counted.
    EXPECT_EQ(run("run --dt 1e-300 " + once).status, 2);
    Result scene = run("--level 30 --scene LobbyScene --frames 1");
    EXPECT_EQ(scene.status, 2) << scene.output;
    EXPECT_NE(scene.output.find("level 30 is played in the scene"), std::string::npos) << scene.output;
}

TEST_F(RunnerTest, LogOptionEchoesTheGamesLines) {
    auto s = script("log.fos", "load EngineTest\ncall Probe.Ping\n");
    EXPECT_EQ(run("run " + s).output.find("probe: ping 1"), std::string::npos);
    EXPECT_NE(run("run --log " + s).output.find("probe: ping 1"), std::string::npos);
}

TEST_F(RunnerTest, SeedMakesRunsRepeatable) {
    auto s = script("seed.fos", "load EngineTest\ncall Probe.Roll\nprint Probe.roll\n");
    EXPECT_EQ(run("run --seed 3 " + s).output, run("run --seed 3 " + s).output);
    EXPECT_NE(run("run --seed 3 " + s).output, run("run --seed 4 " + s).output);
    auto inScript = script("seeded.fos", "seed 4\nload EngineTest\ncall Probe.Roll\nprint Probe.roll\n");
    // Only the start of the output is compared, where the printed roll stands. The two scripts
    // have different paths, so text naming them could differ further on.
    EXPECT_EQ(run("run " + inScript).output.substr(0, 8), run("run --seed 4 " + s).output.substr(0, 8));
}

TEST_F(RunnerTest, DemoPlaysTheFirstLevelNarratesItAndLeavesTheSaveAlone) {
    const std::string save = (dir / "save.db").string();
    Result r = run("demo --save " + save);
    EXPECT_EQ(r.status, 0) << r.output;
    // Fragments stop before the health and the time taken, which leaves those figures free to
    // change with the game's balance.
    for (const char* said :
         {"Level 1 of the Desert Outpost: 4 enemies to kill.", "Enemy down: 1 of 4, health ",
          "Enemy down: 4 of 4", "The level is won after ", "Done."})
        EXPECT_NE(r.output.find(said), std::string::npos) << said << "\n" << r.output;
    // A second run on the same save looks for keys the demo must not leave behind, since playing
    // it should not alter the player's progress.
    Result after =
        run("run --save " + save + " " +
            script("after.fos", "expect store missing LeveliNDEX\nexpect store missing privacy\n"));
    EXPECT_EQ(after.status, 0) << after.output;
}

// What a script can name, listed without reading a dump.
TEST_F(RunnerTest, NamesListsScenesThenAScenesObjectsAndTables) {
    Result build = run("names");
    EXPECT_EQ(build.status, 0) << build.output;
    // The number is the scene's place in the build, so inserting a scene before EngineTest changes
    // this expectation.
    for (const char* part : {"#7 \"EngineTest\"", "LevelManegs", "Levelindex (int)"})
        EXPECT_NE(build.output.find(part), std::string::npos) << part << "\n" << build.output;
    Result scene = run("names EngineTest");
    EXPECT_EQ(scene.status, 0) << scene.output;
    for (const char* part : {"Probe", "counter (int)", "label (text)", "PingLater(1)"})
        EXPECT_NE(scene.output.find(part), std::string::npos) << part << "\n" << scene.output;
    Result unknown = run("names NoSuchScene");
    EXPECT_EQ(unknown.status, 2);
    EXPECT_NE(unknown.output.find("no scene named \"NoSuchScene\""), std::string::npos) << unknown.output;
}

}  // namespace
