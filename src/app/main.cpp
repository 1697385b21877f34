// fieldops: the game, its headless scenario runner and its demo.
#include <charconv>
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/Demo.h"
#include "app/Runner.h"

namespace {

constexpr const char* kHelp = R"(fieldops - a single-player military shooter

usage:
  fieldops [--save PATH] [--seed N]          play the game (for now the headless demo)
  fieldops run [OPTIONS] SCRIPT...           play scenario scripts headless; exit 0 when every
                                             expectation held, 1 when one did not, 2 when a script
                                             is malformed or names an unknown target
  fieldops demo [OPTIONS]                    play the headless demo and print what happens
  fieldops --help                            this text

options:
  --save PATH    the save store (default :memory:)
  --seed N       seed of the random source (default 0)
  --dt SECONDS   length of a headless frame (default 1/60)
  --log          print the game's log lines as they happen
)";

struct CommandLine {
    std::string command;  // "", "run", "demo", "help"
    std::vector<std::string> scripts;
    fo::app::RunOptions options;
};

bool parseNumber(std::string_view s, double& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc{} && p == s.data() + s.size();
}

bool parseSeed(std::string_view s, uint32_t& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc{} && p == s.data() + s.size() && !s.empty();
}

// Reads the arguments; on a bad one prints one line and returns false.
bool parse(int argc, char** argv, CommandLine& cl) {
    std::vector<std::string_view> args(argv + 1, argv + argc);
    size_t i = 0;
    if (!args.empty() && (args[0] == "run" || args[0] == "demo")) cl.command = args[i++];
    for (; i < args.size(); ++i) {
        std::string_view a = args[i];
        auto value = [&](std::string_view& v) {
            if (i + 1 >= args.size()) {
                std::fprintf(stderr, "fieldops: %.*s needs a value (see fieldops --help)\n",
                             static_cast<int>(a.size()), a.data());
                return false;
            }
            v = args[++i];
            return true;
        };
        std::string_view v;
        if (a == "--help" || a == "-h") {
            cl.command = "help";
        } else if (a == "--log") {
            cl.options.log = true;
        } else if (a == "--save") {
            if (!value(v)) return false;
            cl.options.savePath = std::string(v);
        } else if (a == "--seed") {
            if (!value(v)) return false;
            if (!parseSeed(v, cl.options.seed)) {
                std::fprintf(stderr, "fieldops: --seed takes a whole number from 0 to 4294967295\n");
                return false;
            }
        } else if (a == "--dt") {
            if (!value(v)) return false;
            if (!parseNumber(v, cl.options.dt) || !(cl.options.dt > 0) || cl.options.dt > 1) {
                std::fprintf(stderr,
                             "fieldops: --dt takes a frame length in seconds, above 0 and at most 1\n");
                return false;
            }
        } else if (a.starts_with("-")) {
            std::fprintf(stderr, "fieldops: unknown option %.*s (see fieldops --help)\n",
                         static_cast<int>(a.size()), a.data());
            return false;
        } else if (cl.command == "run") {
            cl.scripts.emplace_back(a);
        } else {
            std::fprintf(stderr, "fieldops: unknown command %.*s (see fieldops --help)\n",
                         static_cast<int>(a.size()), a.data());
            return false;
        }
    }
    if (cl.command == "run" && cl.scripts.empty()) {
        std::fprintf(stderr, "fieldops: run needs at least one script (see fieldops --help)\n");
        return false;
    }
    return true;
}

}  // namespace

int play(int argc, char** argv) {
    CommandLine cl;
    if (!parse(argc, argv, cl)) return 2;
    if (cl.command == "help") {
        std::cout << kHelp;
        return 0;
    }
    if (cl.command == "run") return fo::app::runScriptFiles(cl.scripts, cl.options, std::cout, std::cerr);
    if (cl.command.empty())
        std::cout << "fieldops: the desktop window is not built yet; playing the headless demo" << std::endl;
    return fo::app::runDemo(cl.options, std::cout, std::cerr) == 0 ? 0 : 1;
}

int main(int argc, char** argv) {
    try {
        return play(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "fieldops: %s\n", e.what());
        return 2;
    }
}
