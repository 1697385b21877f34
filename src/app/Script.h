#pragma once
// The scenario language: a script file parsed into commands, one a line, before anything runs.
#include <cstdint>
#include <ctime>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/ads/AdSettings.h"
#include "platform/core/Value.h"
#include "platform/store/SaveStore.h"

namespace fo::app {

struct PathStep {
    bool isIndex = false;
    std::string name;  // a field, an operation, or `count`
    size_t index = 0;
};

// A TARGET and the fields after it: `Class`, `Class@Object` or `@Object`, then `.field`, `[i]`.
struct Path {
    std::string className;   // empty for `@Object`
    std::string objectName;  // the object after `@`
    bool byObject = false;
    std::vector<PathStep> steps;
    std::string text;  // as written
};

// A value as written: a literal, or a path read when the command runs.
struct Operand {
    bool isPath = false;
    Value literal;
    Path path;
    std::string text;
};

enum class CompareOp { Eq, Ne, Lt, Le, Gt, Ge };

// A condition for expect and until, or (without an operator) a value for print.
struct Expr {
    enum class Kind {
        Path,
        Store,
        StoreHas,
        StoreMissing,
        Scene,
        TimeScale,
        LogContains,
        Invoking,
        Running,
        Text
    };
    Kind kind = Kind::Path;
    std::optional<CompareOp> op;  // none: a value to print
    Path path;                    // Path, Invoking, Running
    Operand rhs;                  // Path, Store, TimeScale
    SaveStore::Type storeType = SaveStore::Type::Int;
    std::string text;     // store key, log text, operation or sequence name, scene name, printed text
    int sceneIndex = -1;  // scene == #INDEX
    std::string source;   // as written
    bool isCondition() const;
};

struct SeedCmd {
    uint32_t value = 0;
};
struct DtCmd {
    double seconds = 0;
};
struct LoadCmd {
    std::string name;
    int index = -1;
};  // by name unless index >= 0
struct FramesCmd {
    int count = 0;
};
struct SecondsCmd {
    double seconds = 0;
};
struct UntilCmd {
    Expr expr;
    double within = 60;
};
struct ButtonCmd {
    enum class Action { Hold, Release, Tap } action = Action::Hold;
    std::string name;
};
struct ClickCmd {
    std::string name;  // an on-screen button's object name or label
    bool any = false;  // `click-any`: one of the buttons a player could press, drawn at random
};
struct AxisCmd {
    std::string name;
    float value = 0;
};
struct CallCmd {
    Path target;
    std::string op;
    std::vector<Operand> args;
};
struct SetCmd {
    Path path;
    Operand value;
};
struct StoreSetCmd {
    SaveStore::Type type = SaveStore::Type::Int;
    std::string key;
    Value value;
};
struct StoreCmd {
    enum class Action { Flush, DeleteAll, Delete } action = Action::Flush;
    std::string key;
};
struct WallclockCmd {
    double hours = 0;
    std::optional<std::time_t> at;  // `wallclock at`: the clock stands at this local time
};
struct AdsCmd {
    bool rewarded = true;
    AdOutcome outcome = AdOutcome::Completed;
    int latency = -1;  // `ads latency FRAMES`: frames a load takes and a video plays
};
struct KillCmd {
    std::string tag;
    int count = -1;
};  // -1: every one
struct BotCmd {
    bool on = false;
    bool human = false;  // `bot human`: on, playing as a person would
};
struct ExpectCmd {
    Expr expr;
};
struct PrintCmd {
    Expr expr;
};
struct DumpCmd {
    std::optional<Path> target;
};

using CommandBody = std::variant<SeedCmd, DtCmd, LoadCmd, FramesCmd, SecondsCmd, UntilCmd, ButtonCmd,
                                 ClickCmd, AxisCmd, CallCmd, SetCmd, StoreSetCmd, StoreCmd, WallclockCmd,
                                 AdsCmd, KillCmd, BotCmd, ExpectCmd, PrintCmd, DumpCmd>;

struct Command {
    int line = 0;
    CommandBody body;
};

struct Script {
    std::string file;
    std::vector<Command> commands;
};

// A malformed script or an unusable target: reported as `file:line: why`, exit status 2.
class ScriptError : public std::runtime_error {
public:
    ScriptError(const std::string& file, int line, const std::string& why);
    explicit ScriptError(const std::string& message) : std::runtime_error(message) {}
};

// Parses a whole script; throws ScriptError at the first malformed line.
Script parseScript(std::string file, std::string_view text);
// Reads and parses a script file; throws ScriptError when it cannot be read or is malformed.
Script loadScript(const std::string& path);

// Parses `Class.field[2].x`-style paths; nullopt with the reason in why.
std::optional<Path> parsePath(std::string_view text, std::string& why);
// Parses a value as written in a script (number, true/false, none, "text", (x, y, z)).
std::optional<Value> parseLiteral(std::string_view word, bool quoted);

const char* compareOpText(CompareOp op);

}  // namespace fo::app
