// fieldops: the game, its headless scenario runner and its demo.
#include <sys/resource.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/Demo.h"
#include "app/DesktopLoader.h"
#include "app/Names.h"
#include "app/Replay.h"
#include "app/Runner.h"
#include "app/desktop/Desktop.h"
#include "content/BuildList.h"
#include "content/FrontEnd.h"
#include "content/LobbyScene.h"
#include "menus/LevelSelectionScript.h"
#include "state/LevelManegs.h"

namespace {

// Set as main's first statement and read by printStats, so the wall time it prints takes in
// argument parsing but not the static initialisation before main.
std::chrono::steady_clock::time_point gStarted;

// Written by hand, apart from parse: an option, range or default changed there must be changed
// here too, since nothing ties the two together.
constexpr const char* kHelp = R"(fieldops - a single-player military shooter

usage:
  fieldops [OPTIONS]               play the game in a window (without a display: the headless demo)
  fieldops run [OPTIONS] SCRIPT... play scenario scripts headless; exit 0 when every expectation
                                   held, 1 when one did not, 2 when a script is malformed or names
                                   an unknown target
  fieldops demo [OPTIONS]          play the headless demo and print what happens
  fieldops replay FILE             play a record headless and say what happened; its last line is
                                   the digest of the final state (exit 1 when the record breaks off,
                                   2 when it cannot be played)
  fieldops replay --window FILE    play a record in the window: Space pauses, Right steps a frame,
                                   Up and Down change the speed (0.25x to 4x), Home and End and the
                                   seek bar move in time, Escape closes
  fieldops replay --to-script OUT FILE
                                   write a scenario script that plays the record and checks where
                                   it ended
  fieldops names [SCENE]           list the objects, components, fields and operations a script
                                   can name (without SCENE: the scenes and the classes)
  fieldops --help                  this text
  fieldops --version               the version

Options take their value as the next argument or after "=" (--save=PATH); "--" ends the options,
so what follows is a script or scene however it is spelled.

options:
  --save PATH          the save store; the window's default is the player's own under
                       $XDG_DATA_HOME/fieldops, run and demo use :memory: (nothing kept)
  --seed N             seed of the random source (default 0)
  --log                print the game's log lines as they happen
  --developer          offer the developer scenes (the engine test) in the menus
  --record FILE        (window, run) record the game into FILE; run prints the final digest

options of run and demo:
  --dt SECONDS         length of a headless frame (default 1/60)
  --stats              (run) print the wall time from start-up and the peak memory when done
  --human              (demo) the autopilot plays as a person would: it sees only the screen,
                       reacts late, turns and aims like a hand on a mouse

options of the window:
  --scene NAME         start in this scene of the build (default: build index 0)
  --level N            play normal level index N (0 to 71); starts in its map's scene
  --size WxH           window size in pixels (default 1280x720)
  --fullscreen         start full screen (F11 switches)
  --render-scale S     draw the world at this share of the window (0.25 to 1; default: the
                       settings' choice, else what the graphics driver can hold)
  --frames N           draw N frames, then exit
  --screenshot FILE    draw --frames frames (default 30) at a fixed 1/60 s step, write a PNG, exit
  --bench-frames N     draw N frames as fast as possible and print frame-time percentiles
  --no-record          keep no record of this game (by default the window keeps the last ten
                       games under the save's folder, in records/)

Controls: docs/controls.md, or F1 in the game. Scenario scripts: docs/scenarios.md.
)";

// Filled by parse and consumed by play. The headless commands read `options` and the window reads
// `desktop`; an option both understand lands in `options` and is copied across, --record by parse
// and the seed, log and save path by play.
struct CommandLine {
    // Empty means the window game, and "replay" is a value as well. --help and --version overwrite
    // a command already read.
    std::string command;  // "", "run", "demo", "names", "help", "version"
    // Also holds the single scene of names and the single record of replay, which play takes from
    // scripts[0].
    std::vector<std::string> scripts;
    fo::app::RunOptions options;
    // Tells a path the player asked for from the default in `options`, which is meant for headless
    // play.
    bool saveGiven = false;
    fo::desktop::DesktopOptions desktop;
    std::string desktopOption;  // the first desktop option seen, for the error of other commands
    bool stats = false;
    int level = -1;        // --level: the normal level to play, -1 when not given
    std::string toScript;  // replay --to-script: the script to write
    bool replayWindow = false;
};

// The whole text must be the number, so "0.5s" fails. from_chars also reads "inf" and "nan", so
// callers have to check the range themselves.
bool parseNumber(std::string_view s, double& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc{} && p == s.data() + s.size();
}

// Refuses zero, negatives, trailing text and values too large for an int. `out` may already hold
// the refused number ("-5" leaves -5), so it means something only when the result is true.
bool parseCount(std::string_view s, int& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc{} && p == s.data() + s.size() && out > 0;
}

// Splits at the first "x": "1280x720" gives 1280 and 720, while "1280x720x2" fails because "720x2"
// is not a whole number. The outputs keep their old values on failure.
bool parseSize(std::string_view s, int& w, int& h) {
    size_t x = s.find('x');
    if (x == std::string_view::npos) return false;
    int a = 0, b = 0;
    if (!parseCount(s.substr(0, x), a) || !parseCount(s.substr(x + 1), b)) return false;
    if (a < 64 || b < 64 || a > 16384 || b > 16384) return false;
    w = a;
    h = b;
    return true;
}

// The match is exact, upper and lower case included.
bool knownScene(const std::string& name) {
    for (const auto& entry : fo::content::buildList())
        if (entry.name == name) return true;
    return false;
}

std::string sceneNames() {
    std::string out;
    for (const auto& entry : fo::content::buildList()) out += (out.empty() ? "" : ", ") + entry.name;
    return out;
}

// Reading into an unsigned type makes from_chars refuse a minus sign, so "-1" is an error rather
// than a wrap to 4294967295; 4294967296 fails as out of range.
bool parseSeed(std::string_view s, uint32_t& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc{} && p == s.data() + s.size() && !s.empty();
}

// --level plays in its map's gameplay scene: that scene is taken when none is given, another refused.
bool checkLevelScene(CommandLine& cl) {
    // Without --level any scene will do, and the division below never sees the -1.
    if (cl.level < 0) return true;
    // Integer division: each run of kLevelsPerMap consecutive levels shares one map. parse has
    // already held the level below the level count.
    const std::string map = fo::content::kMapScenes[cl.level / fo::content::kLevelsPerMap];
    // Filling in the scene here lets the comparison below pass, so only a scene the player named
    // can be refused.
    if (cl.desktop.scene.empty()) cl.desktop.scene = map;
    if (cl.desktop.scene == map) return true;
    std::fprintf(stderr, "fieldops: level %d is played in the scene \"%s\", not in \"%s\"\n", cl.level,
                 map.c_str(), cl.desktop.scene.c_str());
    return false;
}

// One argument as given, with the value that came after "=" in "--opt=value" apart.
struct Arg {
    // The views point into argv, which lasts as long as the program, so nothing is copied.
    std::string_view text;
    bool positional = false;  // after "--": never an option
    std::string_view attached;
    // Keeps "--save=" (a value that is empty) apart from "--save" (the value is the next
    // argument).
    bool hasAttached = false;
};

// Settles what "--" and "=" mean before parse looks at any option, keeping the order of the
// arguments and leaving out the program name.
std::vector<Arg> splitArgs(int argc, char** argv) {
    std::vector<Arg> out;
    bool rest = false;
    for (int n = 1; n < argc; ++n) {
        std::string_view a = argv[n];
        // Only the first "--" is a marker and is dropped; a second one is passed on as an ordinary
        // argument.
        if (!rest && a == "--") {
            rest = true;
            continue;
        }
        Arg arg{.text = a, .positional = rest};
        // A script name containing "=" stays whole, as does anything with a single dash.
        if (!rest && a.starts_with("--"))
            if (size_t eq = a.find('='); eq != std::string_view::npos) {
                // The cut is at the first "=", so "--save=a=b" gives the value "a=b".
                arg = {.text = a.substr(0, eq), .attached = a.substr(eq + 1), .hasAttached = true};
            }
        out.push_back(arg);
    }
    return out;
}

// Must name every option whose branch in parse calls value(); one left out would still work with a
// separate argument, but its "=" form would be refused.
bool takesValue(std::string_view a) {
    for (const char* o : {"--record", "--to-script", "--save", "--size", "--scene", "--screenshot",
                          "--frames", "--bench-frames", "--level", "--seed", "--dt", "--render-scale"})
        if (a == o) return true;
    return false;
}

// Reads the arguments; on a bad one prints one line and returns false.
bool parse(int argc, char** argv, CommandLine& cl) {
    // One pass over the split arguments fills cl, then the checks after the loop judge
    // combinations, which cannot be settled until everything has been read.
    std::vector<Arg> args = splitArgs(argc, argv);
    size_t i = 0;
    // A command counts only as the first argument and not after "--". The loop below can therefore
    // rely on cl.command when an option belongs to one command.
    if (!args.empty() && !args[0].positional &&
        (args[0].text == "run" || args[0].text == "demo" || args[0].text == "names" ||
         args[0].text == "replay"))
        cl.command = args[i++].text;
    for (; i < args.size(); ++i) {
        std::string_view a = args[i].text;
        // After "--" even "-x" is a plain argument.
        const bool option = !args[i].positional && a.starts_with("-");
        // Checked once for all, so the branches of plain switches need not look for an attached
        // value.
        if (option && args[i].hasAttached && !takesValue(a)) {
            std::fprintf(stderr, "fieldops: %.*s takes no value (see fieldops --help)\n",
                         static_cast<int>(a.size()), a.data());
            return false;
        }
        // Captures i by reference: taking the next argument moves the loop past it, so it is not
        // read again as an option. In "--seed 7" the 7 is consumed here.
        auto value = [&](std::string_view& v) {
            if (args[i].hasAttached) {
                v = args[i].attached;
                return true;
            }
            if (i + 1 >= args.size()) {
                std::fprintf(stderr, "fieldops: %.*s needs a value (see fieldops --help)\n",
                             static_cast<int>(a.size()), a.data());
                return false;
            }
            v = args[++i].text;
            return true;
        };
        std::string_view v;
        if (!option) {
            // run collects any number of scripts; names and replay take one, and a second ends in
            // the "unexpected argument" error.
            if (cl.command == "run" || (cl.command == "names" && cl.scripts.empty()) ||
                (cl.command == "replay" && cl.scripts.empty())) {
                cl.scripts.emplace_back(a);
            } else if (cl.command.empty() && i == 0 && !args[i].positional) {
                std::fprintf(stderr, "fieldops: unknown command %.*s (see fieldops --help)\n",
                             static_cast<int>(a.size()), a.data());
                return false;
            } else {
                std::fprintf(stderr, "fieldops: unexpected argument %.*s (see fieldops --help)\n",
                             static_cast<int>(a.size()), a.data());
                return false;
            }
        } else if (a == "--help" || a == "-h") {
            // Reading goes on after this, so a bad option later on the line still fails instead of
            // showing the help.
            cl.command = "help";
        } else if (a == "--version") {
            cl.command = "version";
        } else if (a == "--log") {
            cl.options.log = true;
        } else if (a == "--developer") {
            // Goes to a global of the content code rather than into cl, so it holds whichever
            // command runs.
            fo::content::developerScenes = true;
        } else if (a == "--stats") {
            cl.stats = true;
        } else if (a == "--human" && cl.command == "demo") {
            // Tied to its command by the condition: anywhere but in demo the option falls through
            // to the "unknown option" error. --window and --to-script work the same way for
            // replay.
            cl.options.human = true;
        } else if (a == "--record") {
            if (!value(v)) return false;
            cl.options.record = std::string(v);
            // run reads the copy in `options`, the window the one in `desktop`.
            cl.desktop.record = cl.options.record;
        } else if (a == "--no-record") {
            cl.desktop.keepRecords = false;
            if (cl.desktopOption.empty()) cl.desktopOption = a;
        } else if (a == "--window" && cl.command == "replay") {
            cl.replayWindow = true;
        } else if (a == "--to-script" && cl.command == "replay") {
            if (!value(v)) return false;
            cl.toScript = std::string(v);
        } else if (a == "--save") {
            if (!value(v)) return false;
            cl.options.savePath = std::string(v);
            cl.saveGiven = true;
        } else if (a == "--fullscreen") {
            cl.desktop.fullscreen = true;
            cl.desktopOption = a;
        } else if (a == "--size" || a == "--scene" || a == "--screenshot" || a == "--frames" ||
                   a == "--bench-frames") {
            if (!value(v)) return false;
            // Remembered so the check after the loop can name the option when it was given to a
            // headless command.
            if (cl.desktopOption.empty()) cl.desktopOption = a;
            if (a == "--size") cl.desktop.sizeGiven = true;
            if (a == "--size" && !parseSize(v, cl.desktop.width, cl.desktop.height)) {
                std::fprintf(stderr, "fieldops: --size takes WIDTHxHEIGHT in pixels, e.g. 1280x720\n");
                return false;
            }
            if (a == "--scene") {
                cl.desktop.scene = std::string(v);
                // Checked while parsing, so a misspelled scene is answered with the list of valid
                // names before any window opens.
                if (!knownScene(cl.desktop.scene)) {
                    std::fprintf(stderr, "fieldops: no scene named \"%s\" in the build (scenes: %s)\n",
                                 cl.desktop.scene.c_str(), sceneNames().c_str());
                    return false;
                }
            }
            if (a == "--screenshot") cl.desktop.screenshot = std::string(v);
            // parseCount refuses 0, which leaves a frame count of 0 free to mean "not given" in
            // play.
            if ((a == "--frames" && !parseCount(v, cl.desktop.frames)) ||
                (a == "--bench-frames" && !parseCount(v, cl.desktop.benchFrames))) {
                std::fprintf(stderr, "fieldops: %.*s takes a whole number of frames above 0\n",
                             static_cast<int>(a.size()), a.data());
                return false;
            }
        } else if (a == "--level") {
            if (!value(v)) return false;
            if (cl.desktopOption.empty()) cl.desktopOption = a;
            const int levels = fo::levels::kCount;
            auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), cl.level);
            // from_chars accepts a minus sign, so the test below 0 is needed: "-1" would otherwise
            // pass as "no level given".
            if (ec != std::errc{} || p != v.data() + v.size() || cl.level < 0 || cl.level >= levels) {
                std::fprintf(stderr, "fieldops: --level takes a level index from 0 to %d\n", levels - 1);
                return false;
            }
        } else if (a == "--render-scale") {
            if (!value(v)) return false;
            if (cl.desktopOption.empty()) cl.desktopOption = a;
            double scale = 0;
            // Written as "not inside the range" so that "nan" is refused too, since every
            // comparison with it is false.
            if (!parseNumber(v, scale) || !(scale >= 0.25 && scale <= 1)) {
                std::fprintf(stderr, "fieldops: --render-scale takes a share of the window from 0.25 to 1\n");
                return false;
            }
            cl.desktop.renderScale = static_cast<float>(scale);
        } else if (a == "--seed") {
            if (!value(v)) return false;
            if (!parseSeed(v, cl.options.seed)) {
                std::fprintf(stderr, "fieldops: --seed takes a whole number from 0 to 4294967295\n");
                return false;
            }
        } else if (a == "--dt") {
            if (!value(v)) return false;
            // The negated test catches "nan" and the last one "inf", along with plain numbers out
            // of range.
            if (!parseNumber(v, cl.options.dt) || !(cl.options.dt > 0) || cl.options.dt > 1) {
                std::fprintf(stderr,
                             "fieldops: --dt takes a frame length in seconds, above 0 and at most 1\n");
                return false;
            }
        } else {
            std::fprintf(stderr, "fieldops: unknown option %.*s (see fieldops --help)\n",
                         static_cast<int>(a.size()), a.data());
            return false;
        }
    }
    // Holds for replay --window too: it takes none of these options. Help and version are let
    // through because they open nothing.
    if (!cl.desktopOption.empty() && !cl.command.empty() && cl.command != "help" && cl.command != "version") {
        std::fprintf(stderr, "fieldops: %s is an option of the desktop game, not of %s\n",
                     cl.desktopOption.c_str(), cl.command.c_str());
        return false;
    }
    // A --help on the same line has replaced the command by now, so "replay --help" is not stopped
    // here.
    if (cl.command == "replay" && cl.scripts.empty()) {
        std::fprintf(stderr, "fieldops: replay needs a record (see fieldops --help)\n");
        return false;
    }
    // Leaves the window game, whose command is empty, and run as the two that can record.
    if (!cl.options.record.empty() && !cl.command.empty() && cl.command != "run" && cl.command != "help" &&
        cl.command != "version") {
        std::fprintf(stderr, "fieldops: --record is an option of the window and of run, not of %s\n",
                     cl.command.c_str());
        return false;
    }
    if (cl.command == "run" && cl.scripts.empty()) {
        std::fprintf(stderr, "fieldops: run needs at least one script (see fieldops --help)\n");
        return false;
    }
    // Comes last because --level and --scene may stand in either order.
    return checkLevelScene(cl);
}

// Wall time since the process started and its peak resident memory, for timed scenario runs.
void printStats(std::ostream& out) {
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - gStarted).count();
    // Zeroed first, so a failed getrusage prints a peak of 0.0 MB rather than garbage.
    rusage use{};
    getrusage(RUSAGE_SELF, &use);
    char line[128];
    // Linux reports ru_maxrss in kilobytes, hence the division: 204800 prints as 200.0 MB.
    std::snprintf(line, sizeof line, "stats: wall %.1f ms, peak memory %.1f MB\n", ms,
                  static_cast<double>(use.ru_maxrss) / 1024.0);
    out << line;
}

}  // namespace

// Turns the parsed line into one action and an exit code. Every command returns from its own
// branch except demo, which reaches the last line, as does a window game that finds no display.
int play(int argc, char** argv) {
    CommandLine cl;
    if (!parse(argc, argv, cl)) return 2;
    if (cl.command == "help") {
        std::cout << kHelp;
        return 0;
    }
    if (cl.command == "version") {
        std::cout << "fieldops " << FIELDOPS_VERSION << "\n";
        return 0;
    }
    if (cl.command == "names")
        return fo::app::printNames(cl.scripts.empty() ? "" : cl.scripts[0], std::cout, std::cerr);
    if (cl.command == "replay") {
        // Tested before --window, so when both are given the script is written and no window
        // opens.
        if (!cl.toScript.empty())
            return fo::app::recordToScript(cl.scripts[0], cl.toScript, std::cout, std::cerr);
        if (cl.replayWindow) {
            // Only the record and what parse put into `desktop` reach the window here; --seed,
            // --log and --save are not copied as they are for a normal game.
            cl.desktop.replay = cl.scripts[0];
            // Failed gives 2 here, in line with the help's "cannot be played", where the window
            // game gives 1. Without a display there is no fall back to the headless replay.
            switch (fo::app::openDesktop(cl.desktop, std::cout, std::cerr)) {
                case fo::desktop::DesktopStatus::Done:
                    return 0;
                case fo::desktop::DesktopStatus::Failed:
                    return 2;
                case fo::desktop::DesktopStatus::NoDisplay:
                    return 1;
            }
        }
        return fo::app::replayRecord(cl.scripts[0], std::cout, std::cerr);
    }
    if (cl.command == "run") {
        // The status is kept so that the statistics are printed after failed runs too; they go to
        // stderr, apart from the results on stdout.
        const int status = fo::app::runScriptFiles(cl.scripts, cl.options, std::cout, std::cerr);
        if (cl.stats) printStats(std::cerr);
        return status;
    }
    if (cl.command.empty()) {
        fo::desktop::DesktopOptions& d = cl.desktop;
        if (cl.level >= 0) {
            // The level travels through these statics, not the desktop options, so they must be
            // set before openDesktop.
            fo::LevelManegs::Levelindex = cl.level;
            fo::LevelSelectionScript::StoryMode = false;
            fo::LevelSelectionScript::SurvivalMode = false;
        }
        // The headless default path must not reach the window, which has a default of its own, so
        // only a path from --save is handed on.
        d.savePath = cl.saveGiven ? cl.options.savePath : "";
        d.seed = cl.options.seed;
        d.log = cl.options.log;
        // An explicit --frames wins, as it can never be 0.
        if (!d.screenshot.empty() && d.frames == 0) d.frames = 30;
        switch (fo::app::openDesktop(d, std::cout, std::cerr)) {
            case fo::desktop::DesktopStatus::Done:
                return 0;
            case fo::desktop::DesktopStatus::Failed:
                return 1;
            case fo::desktop::DesktopStatus::NoDisplay:
                // A screenshot or benchmark needs a real window, so it fails; a plain game goes on
                // to the headless demo instead.
                if (!d.screenshot.empty() || d.benchFrames > 0) return 1;
                break;
        }
    }
    // Any failure of the demo, whatever its number, becomes exit code 1.
    return fo::app::runDemo(cl.options, std::cout, std::cerr) == 0 ? 0 : 1;
}

// Exceptions derived from std::exception that escape a command end here as one line on stderr and
// exit code 2, the same code as a bad command line.
int main(int argc, char** argv) {
    gStarted = std::chrono::steady_clock::now();
    try {
        return play(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "fieldops: %s\n", e.what());
        return 2;
    }
}
