/*
 * Runs scenario scripts against a game and reports which of their checks held. Script files are
 * parsed first, then one Game is built and each script is checked against it before the first
 * command runs. ScriptRun then takes the commands in order, sending each to the exec overload for
 * its type, and the scripts share that game, so each starts from the state the one before it left.
 * A failed check is counted and the script goes on, while a command that cannot run ends the whole
 * run. When a record is open, the commands also note what they did in it.
 */
#include "app/Runner.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <ostream>
#include <sstream>

#include "app/Game.h"
#include "app/Paths.h"
#include "app/Record.h"
#include "app/Replay.h"
#include "app/RunnerHooks.h"
#include "app/ScriptLex.h"
#include "platform/ads/AdSettings.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/Notices.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/touch/TouchInput.h"
#include "platform/ui/ScreenPress.h"

namespace fo::app {
namespace {

// The most frames one command may ask for, as many as `frames` can count.
constexpr double kMaxFrames = 2147483647.0;

// A command that cannot run as written: exit status 2.
struct Unusable : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// What a condition found: whether it holds and, for the failure message, what was there.
struct Outcome {
    bool holds = false;
    std::string got;
};

std::string shown(const Value& v) {
    // Text is quoted so that a failure message tells the text "3" from the number 3.
    if (auto s = std::get_if<std::string>(&v)) return "\"" + *s + "\"";
    if (std::holds_alternative<std::monostate>(v)) return "none";
    if (auto r = std::get_if<Ref<Object>>(&v); r && !*r) return "none";
    return valueToString(v);
}

// A reference compared with a text compares its object's name.
Value comparable(const Value& v, const Value& other) {
    auto r = std::get_if<Ref<Object>>(&v);
    // An empty reference stays a reference even beside a text, so it is not mistaken for an object
    // with an empty name.
    if (!r || !std::holds_alternative<std::string>(other) || !*r) return v;
    if (auto o = dynamic_cast<SceneObject*>(r->get())) return o->name;
    if (auto c = dynamic_cast<Component*>(r->get())) return c->name();
    return v;
}

bool compare(const Value& lhs, CompareOp op, const Value& rhs) {
    // Both sides are converted from the originals, so the result does not depend on which side
    // holds the name.
    Value a = comparable(lhs, rhs), b = comparable(rhs, lhs);
    if (op == CompareOp::Eq) return valuesEqual(a, b);
    if (op == CompareOp::Ne) return !valuesEqual(a, b);
    bool ok = true;
    int c = compareValues(a, b, ok);
    // Values without an order, unlike values that are merely unequal, make the command unusable
    // instead of failing a check.
    if (!ok) throw Unusable("cannot order " + shown(lhs) + " and " + shown(rhs));
    switch (op) {
        case CompareOp::Lt:
            return c < 0;
        case CompareOp::Le:
            return c <= 0;
        case CompareOp::Gt:
            return c > 0;
        default:
            return c >= 0;
    }
}

class ScriptRun {
public:
    // Keeps references to the game, the script and the streams, and pointers to the record and
    // source, so they must outlive the run. dt_ is a copy: a dt command does not carry over to the
    // next script. A null record means nothing is noted.
    ScriptRun(Game& game, const Script& script, const RunOptions& options, std::ostream& out,
              std::ostream& err, RecordWriter* record, const std::vector<std::string>* source = nullptr)
        : game_(game),
          engine_(game.engine()),
          script_(script),
          dt_(options.dt),
          out_(out),
          err_(err),
          record_(record),
          source_(source) {}

    // Runs every command; returns the script's exit status.
    int run() {
        for (const Command& c : script_.commands) {
            // Set before the command runs, because messages and noteSource both go by it.
            line_ = c.line;
            try {
                // The overload is chosen by the command's type, so a new kind of command needs an
                // exec of its own to compile.
                std::visit([this](const auto& body) { exec(body); }, c.body);
            } catch (const PathError& e) {
                return stop(e.what());
            } catch (const Unusable& e) {
                return stop(e.what());
            }
        }
        return failures_ ? kRunFailed : kRunPassed;
    }

    int checks() const { return checks_; }
    int failures() const { return failures_; }

private:
    int stop(const std::string& why) {
        // The message is passed through printable because it can carry text from the script or the
        // game.
        err_ << scriptlex::printable(where() + why) << std::endl;
        return kRunMalformed;
    }
    std::string where() const { return script_.file + ":" + std::to_string(line_) + ": "; }

    void frame() {
        // Commands that count frames and commands that wait both step the game here, so the two
        // leave the same trace in the record. The step is noted after it has run, behind the
        // actions noted before it.
        if (record_) record_->tickWallClock();
        engine_.step(dt_);
        if (record_) record_->step(dt_);
    }
    // What the script does as a player would (or to the game from outside) goes into its record.
    void note(RecordEvent e) {
        if (record_) record_->event(std::move(e));
    }
    using Ev = RecordEvent::Kind;
    // The command as the script spells it, for the record to run again.
    void noteSource() {
        if (record_ && source_ && line_ >= 1 && line_ <= static_cast<int>(source_->size()))
            note({.kind = Ev::Exec, .text = (*source_)[static_cast<size_t>(line_ - 1)]});
    }

    // The frames of the current length that a span of seconds takes; refused past what a run can count.
    long framesFor(const char* what, double seconds) const {
        // A part of a frame counts as a whole one: 0.5 s at 0.2 s a frame is 2.5, so 3 frames. The
        // small margin keeps a quotient that rounds to just over 60 from becoming 61.
        const double n = std::ceil(seconds / dt_ - 1e-9);
        // Written as a negation so that a quotient that is not a number is refused too; no
        // comparison with one is true. It must come before the cast, which has no defined result
        // for such values.
        if (!(n <= kMaxFrames)) {
            std::ostringstream s;
            s << what << " " << seconds << " at frames of " << dt_ << " s is more than "
              << static_cast<long>(kMaxFrames) << " frames";
            throw Unusable(s.str());
        }
        return static_cast<long>(n);
    }

    void fail(const std::string& what) {
        ++failures_;
        err_ << scriptlex::printable(where() + what) << std::endl;
    }

    // Commands.
    void exec(const SeedCmd& c) {
        Random::seed(c.value);
        note({.kind = Ev::Seed, .n = c.value});
    }
    // Nothing is noted here, since each recorded step carries its own length.
    void exec(const DtCmd& c) { dt_ = c.seconds; }
    void exec(const LoadCmd& c) {
        // A given index wins over the name. The index found is what gets noted, and only after the
        // switch succeeded.
        int index = c.index >= 0 ? c.index : engine_.buildIndexOf(c.name);
        if (!engine_.switchSceneNow(index))
            throw Unusable("no scene " +
                           (c.index >= 0 ? "#" + std::to_string(c.index) : "\"" + c.name + "\"") +
                           " in the build");
        note({.kind = Ev::Load, .n = index});
    }
    void exec(const FramesCmd& c) {
        for (int i = 0; i < c.count; ++i) frame();
    }
    void exec(const SecondsCmd& c) {
        const long n = framesFor("seconds", c.seconds);
        for (long i = 0; i < n; ++i) frame();
    }
    void exec(const UntilCmd& c) {
        // Called only for its refusal of a span that is too long; the count itself is not used.
        framesFor("within", c.within);
        double waited = 0;
        // One check, however many times the condition is tried.
        ++checks_;
        for (;;) {
            Outcome o = evaluate(c.expr, true);
            if (o.holds) return;
            // The condition is tried before the first frame and once more at the limit: within 1 s
            // at 0.25 s a frame there are five tries around four frames, and a condition that
            // already holds takes no frame.
            if (waited >= c.within - 1e-9) {
                std::ostringstream s;
                s << "expected " << c.expr.source << " within " << c.within << " s, got " << o.got;
                return fail(s.str());
            }
            frame();
            waited += dt_;
        }
    }
    void exec(const ButtonCmd& c) {
        TouchInput& input = TouchInput::get();
        // Hold only presses and Release only releases. The remaining action does both with no
        // frame between them, and the notes below follow the same order.
        if (c.action != ButtonCmd::Action::Release) input.press(c.name);
        if (c.action != ButtonCmd::Action::Hold) input.release(c.name);
        if (c.action != ButtonCmd::Action::Release) note({.kind = Ev::Press, .name = c.name});
        if (c.action != ButtonCmd::Action::Hold) note({.kind = Ev::Release, .name = c.name});
    }
    // A press the way the player's pointer makes it; one that cannot land counts as a failed check.
    void exec(const ClickCmd& c) {
        if (c.any) return clickAny();
        // Noted before the attempt, so a press that does not land is in the record as well.
        note({.kind = Ev::Click, .name = c.name});
        ++checks_;
        PressOutcome o = pressOnScreen(engine_, c.name);
        if (!o.pressed) fail("expected button \"" + c.name + "\" to be pressable, got " + o.why);
    }
    // A random press for soak runs: which button is drawn from the seeded source, none is no fault.
    void clickAny() {
        note({.kind = Ev::ClickAny});
        // The random number is drawn even when there is nothing to press, which moves the seeded
        // source on. A replay has to make the same draw to stay in step.
        PressOutcome o = pressAny(engine_, Random::next());
        Log::line(o.pressed ? "click-any: pressed " + o.name : "click-any: " + o.why);
    }
    void exec(const AxisCmd& c) {
        TouchInput::get().setAxis(c.name, c.value);
        note({.kind = Ev::Axis, .name = c.name, .value = c.value});
    }
    void exec(const CallCmd& c) {
        // Noted ahead of the lookups, so the command is in the record even when one of them ends
        // the script.
        noteSource();
        Node target = resolve(engine_, c.target);
        std::vector<Value> args;
        for (const Operand& a : c.args) args.push_back(operandValue(a));
        // An operation is looked up on the component's class or on the class named; other kinds of
        // target leave info null and are refused.
        const ClassInfo* info = target.kind == Node::Kind::Component ? &target.component->classInfo()
                                : target.kind == Node::Kind::Statics ? target.info
                                                                     : nullptr;
        if (!info) throw Unusable(c.target.text + " is not a component or a class");
        const OpInfo* op = info->op(c.op);
        if (!op) throw Unusable(info->name + " has no operation " + c.op);
        // A class named without an object can run static operations only, while a live component
        // gets past this test with either kind.
        if (target.kind == Node::Kind::Statics && !op->isStatic)
            throw Unusable(info->name + "." + c.op + " needs a live " + info->name);
        if (args.size() != op->arity)
            throw Unusable(info->name + "." + c.op + " takes " + std::to_string(op->arity) +
                           " argument(s), got " + std::to_string(args.size()));
        // Stays null for a call on a class, which the test above has limited to static operations.
        void* owner = target.component ? ownerOf(target.component) : nullptr;
        try {
            op->call(owner, args);
        } catch (const std::invalid_argument& e) {
            throw Unusable(info->name + "." + c.op + ": " + e.what());
        } catch (const std::exception& e) {
            engine_.reportFault(target.component, c.op, e.what());
        }
    }
    void exec(const SetCmd& c) {
        noteSource();
        writeNode(resolve(engine_, c.path), operandValue(c.value));
    }
    void exec(const StoreSetCmd& c) {
        SaveStore& s = game_.store();
        // std::get throws when the value is of another type, so a command must carry a value
        // matching its declared type.
        if (c.type == SaveStore::Type::Int) s.setInt(c.key, std::get<int>(c.value));
        if (c.type == SaveStore::Type::Float) s.setFloat(c.key, std::get<float>(c.value));
        if (c.type == SaveStore::Type::Text) s.setText(c.key, std::get<std::string>(c.value));
        if (c.type == SaveStore::Type::Int)
            note({.kind = Ev::StoreInt, .name = c.key, .n = std::get<int>(c.value)});
        if (c.type == SaveStore::Type::Float)
            note({.kind = Ev::StoreFloat, .name = c.key, .value = std::get<float>(c.value)});
        if (c.type == SaveStore::Type::Text)
            note({.kind = Ev::StoreText, .name = c.key, .text = std::get<std::string>(c.value)});
    }
    void exec(const StoreCmd& c) {
        SaveStore& s = game_.store();
        // The two deletes are noted, as they change what is stored; a flush leaves no note.
        switch (c.action) {
            case StoreCmd::Action::Flush:
                return s.flush();
            case StoreCmd::Action::DeleteAll:
                note({.kind = Ev::StoreDeleteAll});
                return s.deleteAll();
            case StoreCmd::Action::Delete:
                note({.kind = Ev::StoreDelete, .name = c.key});
                return s.deleteKey(c.key);
        }
    }
    void exec(const WallclockCmd& c) {
        if (c.at) {
            // A pinned time and a shift are separate forms of the command: when a time is given,
            // the hours are not looked at.
            WallClock::pin(*c.at);
            if (record_) record_->holdWallClock();
            return note({.kind = Ev::Wall, .n = static_cast<int64_t>(*c.at)});
        }
        WallClock::shiftHours(c.hours);
        char hours[40];
        // 17 significant digits bring the double back exactly, which is why the hours travel as
        // text.
        std::snprintf(hours, sizeof hours, "%.17g", c.hours);
        note({.kind = Ev::WallShift, .text = hours});
    }
    void exec(const AdsCmd& c) {
        // A latency above zero marks the latency form of the command, which sets loading and
        // showing alike and leaves the outcomes alone.
        if (c.latency > 0) {
            AdSettings::get().loadFrames = AdSettings::get().showFrames = c.latency;
            note({.kind = Ev::AdSetting, .value = static_cast<float>(c.latency), .n = 2});
            return;
        }
        (c.rewarded ? AdSettings::get().rewarded : AdSettings::get().interstitial) = c.outcome;
        // Set along with an interstitial outcome only; a rewarded one leaves it as it was.
        if (!c.rewarded) AdSettings::get().interstitialForced = true;
        // The same codes that writeEvent turns back into script lines: 1 for rewarded, 0 for
        // interstitial, and 2 above for latency.
        note({.kind = Ev::AdSetting, .value = static_cast<float>(c.outcome), .n = c.rewarded ? 1 : 0});
    }
    void exec(const KillCmd& c) {
        RunnerHooks::get().kill(engine_, c.tag, c.count);
        note({.kind = Ev::Kill, .name = c.tag, .n = c.count});
    }
    void exec(const BotCmd& c) {
        RunnerHooks::get().bot(engine_, c.on, c.human);
        // human takes precedence over on, so a human bot is noted as 2 whatever on says.
        note({.kind = Ev::Bot, .n = c.human ? 2 : c.on ? 1 : 0});
    }
    void exec(const ExpectCmd& c) {
        ++checks_;
        // Tried once, without waiting: a path that leads nowhere ends the script here, where until
        // would go on waiting for it.
        Outcome o = evaluate(c.expr, false);
        if (!o.holds) fail("expected " + c.expr.source + ", got " + o.got);
    }
    // Values are labelled with what was asked for; a quoted text prints as it is.
    void exec(const PrintCmd& c) {
        if (c.expr.kind != Expr::Kind::Text) out_ << c.expr.source << ": ";
        out_ << printed(c.expr) << std::endl;
    }
    void exec(const DumpCmd& c) {
        out_ << (c.target ? nodeJson(resolve(engine_, *c.target)) : sceneTreeJson(engine_)) << std::endl;
    }

    // Values.
    Value operandValue(const Operand& o) {
        if (!o.isPath) return o.literal;
        // Paths are read when the command runs, so the value is that of the moment and not of the
        // time of parsing.
        return readNode(resolve(engine_, o.path));
    }

    Component& componentOf(const Path& p) {
        Node n = resolve(engine_, p);
        if (n.kind != Node::Kind::Component) throw Unusable(p.text + " is not a component");
        return *n.component;
    }

    // The value an expression looks at, for print and for failure messages.
    Value subject(const Expr& e) {
        SaveStore& s = game_.store();
        switch (e.kind) {
            case Expr::Kind::Path:
                return readNode(resolve(engine_, e.path));
            case Expr::Kind::Store:
                return storeValue(s, e.storeType, e.text);
            case Expr::Kind::StoreHas:
            case Expr::Kind::StoreMissing:
                // Both kinds give whether the key exists; evaluateNow turns the answer round for
                // StoreMissing.
                return s.hasKey(e.text);
            case Expr::Kind::Scene:
                // The scene is given as a number or a name, whichever the expression compares
                // with.
                return e.sceneIndex >= 0 ? Value(engine_.activeBuildIndex())
                                         : Value(engine_.activeScene().name());
            case Expr::Kind::TimeScale:
                return static_cast<float>(engine_.clock().timeScale);
            case Expr::Kind::LogContains:
                return Log::contains(e.text);
            case Expr::Kind::Invoking:
                return componentOf(e.path).isInvoking(e.text);
            case Expr::Kind::Running:
                return componentOf(e.path).isRunningSequence(e.text);
            case Expr::Kind::Text:
                return e.text;
        }
        return {};
    }

    // A stored value under its own type, or nothing when the key is missing or of another type.
    static Value storeValue(const SaveStore& s, SaveStore::Type type, const std::string& key) {
        switch (type) {
            case SaveStore::Type::Int:
                // Asking with two different defaults shows whether the value is really there: a
                // missing key answers 0 and 1, a stored 0 answers 0 both times.
                if (s.getInt(key, 0) == s.getInt(key, 1)) return s.getInt(key);
                break;
            case SaveStore::Type::Float:
                if (s.getFloat(key, 0) == s.getFloat(key, 1)) return s.getFloat(key);
                break;
            case SaveStore::Type::Text:
                if (s.getText(key, "") == s.getText(key, "-")) return s.getText(key);
                break;
        }
        return {};
    }

    Outcome evaluate(const Expr& e, bool waiting) {
        try {
            return evaluateNow(e);
        } catch (const PathError& p) {
            // While waiting, a missing object counts as a condition that does not hold yet, since
            // it may appear in a later frame. Other path errors are passed on, as waiting would
            // not mend them.
            if (!waiting || !p.missing()) throw;
            return Outcome{false, std::string("nothing yet (") + p.what() + ")"};
        }
    }

    Outcome evaluateNow(const Expr& e) {
        Value v = subject(e);
        switch (e.kind) {
            case Expr::Kind::StoreHas:
                return {std::get<bool>(v), std::get<bool>(v) ? "present" : "missing"};
            case Expr::Kind::StoreMissing:
                return {!std::get<bool>(v), std::get<bool>(v) ? "present" : "missing"};
            case Expr::Kind::LogContains:
                // The text is used only when the check fails, so it can be the same in both cases.
                return {std::get<bool>(v), "no such line in the log"};
            case Expr::Kind::Invoking:
                return {std::get<bool>(v), std::get<bool>(v) ? "invoking" : "not invoking"};
            case Expr::Kind::Running:
                return {std::get<bool>(v), std::get<bool>(v) ? "running" : "not running"};
            case Expr::Kind::Scene: {
                Value want = e.sceneIndex >= 0 ? Value(e.sceneIndex) : Value(e.text);
                bool same = valuesEqual(v, want);
                std::string got = e.sceneIndex >= 0 ? "#" + valueToString(v) : shown(v);
                // Scenes have no order: an operator other than Eq is treated as unequal.
                return {*e.op == CompareOp::Eq ? same : !same, got};
            }
            case Expr::Kind::Store:
                // A missing value fails under each operator, unequal included, so a mistyped key
                // cannot pass as different. A value that is there goes on to the ordinary
                // comparison.
                if (std::holds_alternative<std::monostate>(v))
                    return {false, game_.store().hasKey(e.text) ? "a value of another type" : "missing"};
                [[fallthrough]];
            default:
                // Needs an operator, so only a condition may get here. The right side can be a
                // path as well, and its lookup can fail like the left one's.
                return {compare(v, *e.op, operandValue(e.rhs)), shown(v)};
        }
    }

    std::string printed(const Expr& e) {
        // A condition prints whether it holds and is not counted as a check.
        if (e.isCondition()) return evaluateNow(e).holds ? "true" : "false";
        if (e.kind == Expr::Kind::Path) return describeNode(resolve(engine_, e.path));
        if (e.kind == Expr::Kind::Text) return e.text;
        if (e.kind == Expr::Kind::Scene && e.sceneIndex < 0) return engine_.activeScene().name();
        Value v = subject(e);
        // Reached for a stored value that is absent or of another type, as storeValue gives
        // nothing for both.
        return std::holds_alternative<std::monostate>(v) ? "missing" : valueToString(v);
    }

    Game& game_;
    Engine& engine_;
    const Script& script_;
    double dt_;
    std::ostream& out_;
    std::ostream& err_;
    RecordWriter* record_;
    const std::vector<std::string>* source_;
    int line_ = 0;
    int checks_ = 0;
    int failures_ = 0;
};

// Targets and scenes are checked before anything runs, so a typo never costs a long run.
void checkPath(const Engine&, const Script& s, int line, const Path& p) {
    // Only the class name is checked. Whether an object exists cannot be known yet, as it may
    // appear while the script runs.
    if (!p.className.empty() && !ClassRegistry::find(p.className))
        throw ScriptError(s.file, line, "unknown target " + p.className);
}

void checkOperand(const Engine& engine, const Script& s, int line, const Operand& o) {
    if (o.isPath) checkPath(engine, s, line, o.path);
}

void checkExpr(const Engine& engine, const Script& s, int line, const Expr& e) {
    // Just these three kinds look something up by path on their left side.
    if (e.kind == Expr::Kind::Path || e.kind == Expr::Kind::Invoking || e.kind == Expr::Kind::Running)
        checkPath(engine, s, line, e.path);
    checkOperand(engine, s, line, e.rhs);
    // A scene that is only printed has no operator and names nothing to check.
    if (e.kind == Expr::Kind::Scene && e.op) {
        // Indexes count from 0: in a build of five scenes #4 is known and #5 is not.
        bool known = e.sceneIndex >= 0 ? e.sceneIndex < static_cast<int>(engine.buildList().size())
                                       : engine.buildIndexOf(e.text) >= 0;
        if (!known)
            throw ScriptError(
                s.file, line,
                "no scene " +
                    (e.sceneIndex >= 0 ? "#" + std::to_string(e.sceneIndex) : "\"" + e.text + "\"") +
                    " in the build");
    }
}

void checkScript(const Engine& engine, const Script& s) {
    for (const Command& c : s.commands) {
        const int l = c.line;
        // Commands of types not named below refer to no scene or class, and pass through
        // unchecked.
        std::visit(
            [&](const auto& b) {
                using T = std::decay_t<decltype(b)>;
                if constexpr (std::is_same_v<T, LoadCmd>) {
                    bool known = b.index >= 0 ? b.index < static_cast<int>(engine.buildList().size())
                                              : engine.buildIndexOf(b.name) >= 0;
                    if (!known)
                        throw ScriptError(
                            s.file, l,
                            "no scene " +
                                (b.index >= 0 ? "#" + std::to_string(b.index) : "\"" + b.name + "\"") +
                                " in the build");
                } else if constexpr (std::is_same_v<T, CallCmd>) {
                    checkPath(engine, s, l, b.target);
                    for (const auto& a : b.args) checkOperand(engine, s, l, a);
                } else if constexpr (std::is_same_v<T, SetCmd>) {
                    checkPath(engine, s, l, b.path);
                    checkOperand(engine, s, l, b.value);
                } else if constexpr (std::is_same_v<T, UntilCmd> || std::is_same_v<T, ExpectCmd> ||
                                     std::is_same_v<T, PrintCmd>) {
                    checkExpr(engine, s, l, b.expr);
                } else if constexpr (std::is_same_v<T, DumpCmd>) {
                    if (b.target) checkPath(engine, s, l, *b.target);
                }
            },
            c.body);
    }
}

// What the player must be told goes to standard error whether or not the log is echoed.
void printNotices(std::ostream& err) {
    for (const std::string& n : Notices::take()) err << "fieldops: " << n << std::endl;
}

// A script's lines, for the record of a run.
std::vector<std::string> sourceLines(const std::string& file) {
    std::vector<std::string> lines;
    // Opened as binary, with a closing carriage return dropped by hand, so files with either kind
    // of line ending give the same lines. A file that cannot be opened gives an empty list.
    std::ifstream in(file, std::ios::binary);
    for (std::string l; std::getline(in, l);) {
        if (!l.empty() && l.back() == '\r') l.pop_back();
        lines.push_back(std::move(l));
    }
    return lines;
}

}  // namespace

bool runCommandLine(Game& game, const std::string& line) {
    try {
        const Script one = parseScript("record", line);
        checkScript(game.engine(), one);
        std::ostringstream out, err;
        // The record is null, so a command run again from a record is not noted a second time, and
        // its output goes to streams that are dropped. The result is false for a line that does
        // not parse, cannot run or fails its check.
        ScriptRun run(game, one, RunOptions{}, out, err, nullptr);
        return run.run() == kRunPassed;
    } catch (const ScriptError&) {
        return false;
    }
}

int runScripts(const std::vector<Script>& scripts, const RunOptions& options, std::ostream& out,
               std::ostream& err) {
    Log::setEcho(options.log, options.logToOut ? stdout : stderr);
    Notices::take();  // what earlier runs of this process left is not this game's
    // One game serves all the scripts, so their order matters.
    Game game(GameOptions{.savePath = options.savePath, .seed = options.seed});
    printNotices(err);
    try {
        // Comes before the record is opened, so a script refused here leaves no record file
        // behind.
        for (const Script& s : scripts) checkScript(game.engine(), s);
    } catch (const ScriptError& e) {
        err << scriptlex::printable(e.what()) << std::endl;
        return kRunMalformed;
    }
    RecordWriter record;
    if (!options.record.empty()) {
        std::string why;
        // Taken before the first command, while the store still holds what the game began with.
        const RecordStart start = startOfGame(game.store(), options.seed, "", false,
                                              UiLayout::kReferenceWidth, UiLayout::kReferenceHeight);
        if (!record.open(options.record, start, why)) {
            err << "fieldops: " << why << std::endl;
            return kRunMalformed;
        }
    }
    int status = kRunPassed;
    for (const Script& s : scripts) {
        // Read only when recording, and declared ahead of the run that keeps a pointer to it.
        const std::vector<std::string> source =
            record.isOpen() ? sourceLines(s.file) : std::vector<std::string>{};
        ScriptRun run(game, s, options, out, err, record.isOpen() ? &record : nullptr, &source);
        int r = run.run();
        printNotices(err);
        // Ends the whole run: the scripts after this one are not started and no digest is printed.
        if (r == kRunMalformed) return r;
        if (r == kRunFailed) {
            // Later scripts still run, and one that passes does not reset the status.
            status = kRunFailed;
            out << s.file << ": " << run.failures() << " of " << run.checks() << " checks failed"
                << std::endl;
        } else {
            out << s.file << ": " << run.checks() << (run.checks() == 1 ? " check" : " checks") << " held"
                << std::endl;
        }
    }
    if (record.isOpen()) {
        record.close();
        // The digest draws from the random source, so it is taken once the scripts are done and
        // the record is closed; otherwise it would change what follows.
        out << "digest: " << stateDigest(game) << std::endl;
    }
    game.store().flush();
    printNotices(err);
    return status;
}

int runScriptFiles(const std::vector<std::string>& files, const RunOptions& options, std::ostream& out,
                   std::ostream& err) {
    std::vector<Script> scripts;
    try {
        // The files are all parsed before a game is built, so one that does not parse keeps the
        // others from running.
        for (const auto& f : files) scripts.push_back(loadScript(f));
    } catch (const ScriptError& e) {
        err << scriptlex::printable(e.what()) << std::endl;
        return kRunMalformed;
    }
    return runScripts(scripts, options, out, err);
}

}  // namespace fo::app
