#pragma once
// The headless runner: plays scenario scripts frame by frame and checks what they expect.
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "app/Script.h"

namespace fo::app {

struct RunOptions {
    std::string savePath = ":memory:";
    uint32_t seed = 0;
    double dt = 1.0 / 60;
    bool log = false;       // echo the game's log lines as they are written
    bool logToOut = false;  // echo them to standard output instead of standard error
    bool human = false;     // (demo) the autopilot plays as a person would: `bot human`
    std::string record;     // write a record of the game here, and its final digest to the output
};

// Exit statuses: every expectation held, one did not, the script is malformed or names a target
// that cannot be used.
enum RunStatus { kRunPassed = 0, kRunFailed = 1, kRunMalformed = 2 };

// Parses every script first, then runs them in order in one game sharing engine and store.
int runScriptFiles(const std::vector<std::string>& files, const RunOptions& options, std::ostream& out,
                   std::ostream& err);
int runScripts(const std::vector<Script>& scripts, const RunOptions& options, std::ostream& out,
               std::ostream& err);

class Game;
// Runs one command line of a scenario (a recorded `set` or `call`) in a game; false when it
// cannot be run there.
bool runCommandLine(Game& game, const std::string& line);

}  // namespace fo::app
