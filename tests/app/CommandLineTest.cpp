// The program's command line as a player types it: "--opt=value", "--", a stray argument, the
// version, and a copy of the program moved away from its build folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/Shell.h"

namespace fo::test {
namespace {

namespace fs = std::filesystem;

TEST(CommandLine, MistakesGetOneLineAndStatusTwo) {
    struct Case {
        const char* args;
        const char* says;
    };
    for (const Case& c :
         {Case{"--log=yes", "--log takes no value"},
          Case{"names LobbyScene extra", "unexpected argument extra"},
          Case{"demo extra", "unexpected argument extra"}, Case{"--log stray", "unexpected argument stray"},
          Case{"-- --help", "unexpected argument --help"}, Case{"dance", "unknown command dance"},
          Case{"--dt=0 run x.fos", "--dt takes a frame length"},
          Case{"--level=99", "--level takes a level index from 0 to 71"},
          Case{"--render-scale=2", "--render-scale takes a share of the window from 0.25 to 1"},
          Case{"--save", "--save needs a value"}}) {
        ShellResult r = shell(std::string(FIELDOPS_BINARY) + " " + c.args);
        EXPECT_EQ(r.status, 2) << c.args << ": " << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << c.args << ": " << r.output;
        EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << c.args << ": " << r.output;
    }
}

// "--dt=0.5" takes its value after the sign, and after "--" a script may be named like an option.
TEST(CommandLine, EqualsValuesAndTheEndOfOptions) {
    const fs::path dir = fs::temp_directory_path() / ("fieldops-cli-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "--odd.fos") << "frames 4\nexpect timescale == 1\n";
    std::ofstream(dir / "clock.fos") << "frames 2\n";
    ShellResult r = shell("cd " + dir.string() + " && " + FIELDOPS_BINARY +
                          " run --dt=0.5 --seed=3 -- --odd.fos clock.fos");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("--odd.fos: 1 check held"), std::string::npos) << r.output;
    fs::remove_all(dir);

    ShellResult v = shell(std::string(FIELDOPS_BINARY) + " --version");
    EXPECT_EQ(v.status, 0);
    EXPECT_EQ(v.output.rfind("fieldops ", 0), 0u) << v.output;
    EXPECT_TRUE(v.output.size() > 10 && std::isdigit(static_cast<unsigned char>(v.output[9]))) << v.output;
}

}  // namespace
}  // namespace fo::test
