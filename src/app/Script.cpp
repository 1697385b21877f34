/*
 * Turns the text of a scenario script into a list of typed commands, checking the syntax of the
 * whole text before it returns any of them. loadScript reads the file and hands its text to
 * parseScript, which cuts it into lines; parseLine splits a line into tokens and picks a parser by
 * the first word. The command parsers share one LineParser, whose cursor moves forward as tokens
 * are taken, so the order of their calls is the grammar. Helpers throw Malformed without a
 * position, and parseScript catches it and adds file and line number. The first malformed line
 * therefore ends the parse with no partial script.
 */
#include "app/Script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <map>

#include "app/ScriptLex.h"
#include "platform/core/Clock.h"

namespace fo::app {
using namespace scriptlex;

namespace {

// A script is a short text; anything longer is a wrong file, read no further.
constexpr size_t kMaxScriptBytes = size_t{4} << 20;

int lineOf(std::string_view text, size_t at) {
    return 1 +
           static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
}

// Text that cannot be a script, before any line is read: NUL bytes, or lines ended by a carriage
// return alone (which would otherwise read as one long line).
void checkText(const std::string& file, std::string_view text) {
    if (size_t nul = text.find('\0'); nul != std::string_view::npos)
        throw ScriptError(file, lineOf(text, nul), "a NUL byte: this is not a text file");
    // A carriage return directly before a newline passes, and it stays in the line given to lex.
    // One that is the last byte of the text counts as standing alone.
    for (size_t cr = text.find('\r'); cr != std::string_view::npos; cr = text.find('\r', cr + 1))
        if (cr + 1 == text.size() || text[cr + 1] != '\n')
            throw ScriptError(
                file, lineOf(text, cr),
                "a line ends in a carriage return alone; save the script with LF (or CRLF) line "
                "endings");
}

// The tokens of one line and what each command makes of them.
class LineParser {
public:
    // Keeps a view of the line, so the line's text must outlive the parser. The limit is taken
    // from the member tokens_, not from the parameter, which has been moved from by then; this
    // relies on tokens_ being declared before limit_.
    LineParser(std::string_view line, std::vector<Token> tokens)
        : line_(line), tokens_(std::move(tokens)), limit_(tokens_.size()) {}

    // Takes the token at the cursor and moves on. The reference stays valid for the life of the
    // parser, because the token list is not changed after construction. The text in what completes
    // the error message when the line ends too early.
    const Token& next(const std::string& what) {
        if (pos_ >= limit_) throw Malformed("missing " + what);
        return tokens_[pos_++];
    }
    const Token* peek() const { return pos_ < limit_ ? &tokens_[pos_] : nullptr; }
    bool peekWord(std::string_view w) const { return peek() && !peek()->quoted && peek()->text == w; }
    // Rejects leftover tokens, but only up to the limit: those cut off by setLimit do not count as
    // leftovers.
    void end() const {
        if (pos_ < limit_)
            throw Malformed("unexpected " + quote(tokens_[pos_].text) + " at the end of the line");
    }
    // Hides the tokens from this index on from next, peek and end, while size and at still see the
    // full line. parseUntil uses it to read a suffix before the condition in front of it.
    void setLimit(size_t limit) { limit_ = limit; }
    size_t size() const { return tokens_.size(); }
    const Token& at(size_t i) const { return tokens_[i]; }
    size_t position() const { return pos_; }
    // Cuts the original line from the first byte of token from to the last byte of the token taken
    // most recently, so the spacing between them stays as written. Gives an empty string when
    // nothing was taken since from.
    std::string source(size_t from) const {
        if (from >= pos_) return {};
        return std::string(line_.substr(tokens_[from].begin, tokens_[pos_ - 1].end - tokens_[from].begin));
    }

    // Accepts any quoted text, even an empty one or one that looks like an operator. An unquoted
    // word starting with an operator character is reported as a missing name, so a forgotten key
    // is not replaced by the comparison that follows it.
    std::string name(const std::string& what) {
        const Token& t = next(what);
        if (!t.quoted && (t.text.empty() || isOpChar(t.text[0]))) throw Malformed("missing " + what);
        return t.text;
    }
    // Matches unquoted words only: a keyword in quotes is plain text and is refused.
    std::string keyword(const std::string& what, std::initializer_list<std::string_view> allowed) {
        const Token& t = next(what);
        for (auto a : allowed)
            if (!t.quoted && t.text == a) return t.text;
        throw Malformed("expected " + what + ", got " + quote(t.text));
    }
    double number(const std::string& what) {
        const Token& t = next(what);
        auto n = t.quoted ? std::nullopt : toNumber(t.text);
        if (!n) throw Malformed(what + " must be a number, got " + quote(t.text));
        return *n;
    }
    // The lower bound is inclusive, so a min of 0 lets zero through. Quoted digits are text and do
    // not count as a number.
    int wholeNumber(const std::string& what, int min) {
        const Token& t = next(what);
        auto n = t.quoted ? std::nullopt : toInt(t.text);
        if (!n || *n < min)
            throw Malformed(what + " must be a whole number >= " + std::to_string(min) + ", got " +
                            quote(t.text));
        return *n;
    }
    Path path(const std::string& what) {
        const Token& t = next(what);
        if (t.quoted) throw Malformed("expected " + what + ", got the text " + quote(t.text));
        return readPath(t.text);
    }
    // Tries a literal first and a path last, so true, false, none and numbers can never name a
    // target here.
    Operand operand(const std::string& what) {
        const Token& t = next(what);
        Operand o{.text = t.text};
        if (auto lit = parseLiteral(t.text, t.quoted)) {
            o.literal = *lit;
            return o;
        }
        // Both checks run only after parseLiteral gave nothing. They replace whatever error
        // readPath would give for such a word with one that names the mistake.
        if (t.text.starts_with("#")) throw Malformed("#INDEX names a scene, not a value: " + quote(t.text));
        if (t.text.starts_with("(")) throw Malformed("a vector is written (x, y, z), got " + quote(t.text));
        o.isPath = true;
        o.path = readPath(t.text);
        return o;
    }
    // Returns empty only when no tokens are left before the limit. Any other token that is not an
    // operator throws, so callers may read an empty result as the end of the expression.
    std::optional<CompareOp> compareOp(const std::string& after) {
        const Token* t = peek();
        if (!t) return std::nullopt;
        auto op = t->quoted ? std::nullopt : toCompareOp(t->text);
        if (!op)
            throw Malformed("expected a comparison (== != < <= > >=) after " + after + ", got " +
                            quote(t->text));
        ++pos_;
        return op;
    }

private:
    std::string_view line_;
    std::vector<Token> tokens_;
    // Index of the next token to take; it never passes limit_, since next checks before it
    // advances.
    size_t pos_ = 0;
    size_t limit_;
};

// Lets print show a bare value, while expect and until must have something to compare.
void requireOp(const Expr& e, bool allowQuery) {
    if (!e.op && !allowQuery)
        throw Malformed("expected a comparison (== != < <= > >=) after " + quote(e.source));
}

void parseStoreExpr(LineParser& p, Expr& e) {
    std::string sub =
        p.keyword("int, float, text, has or missing after store", {"int", "float", "text", "has", "missing"});
    e.text = p.name("a store key");
    // These two test only for the key itself and leave op empty; Expr::isCondition accepts them by
    // their kind.
    if (sub == "has" || sub == "missing") {
        e.kind = sub == "has" ? Expr::Kind::StoreHas : Expr::Kind::StoreMissing;
        return;
    }
    e.kind = Expr::Kind::Store;
    e.storeType = sub == "int"     ? SaveStore::Type::Int
                  : sub == "float" ? SaveStore::Type::Float
                                   : SaveStore::Type::Text;
    if ((e.op = p.compareOp("the store key"))) e.rhs = p.operand("a value to compare with");
}

void parseSceneExpr(LineParser& p, Expr& e) {
    e.kind = Expr::Kind::Scene;
    e.op = p.compareOp("scene");
    // A bare scene is no error yet: parseExpr decides afterwards whether a query without a
    // comparison is allowed.
    if (!e.op) return;
    if (*e.op != CompareOp::Eq && *e.op != CompareOp::Ne)
        throw Malformed("a scene compares only with == or !=");
    const Token& t = p.next("a scene name or #INDEX");
    // An unquoted #2 drops its first character and becomes index 2, while "#2" in quotes is the
    // name of a scene.
    if (!t.quoted && t.text.starts_with("#")) {
        auto n = toInt(std::string_view(t.text).substr(1));
        if (!n || *n < 0) throw Malformed("a scene index is written #N, got " + quote(t.text));
        e.sceneIndex = *n;
    } else {
        e.text = t.text;
    }
}

// Reads one expression up to the limit. With allowQuery it also takes a quoted text or a value
// without a comparison, as print needs; otherwise the result must be something that holds or does
// not.
Expr parseExpr(LineParser& p, bool allowQuery) {
    Expr e;
    size_t from = p.position();
    const Token& first = p.next("a condition");
    std::string head = first.quoted ? std::string() : first.text;
    if (first.quoted) {
        if (!allowQuery) throw Malformed("a text is not a condition: " + quote(first.text));
        e.kind = Expr::Kind::Text;
        e.text = first.text;
    } else if (head == "store") {
        parseStoreExpr(p, e);
    } else if (head == "scene") {
        parseSceneExpr(p, e);
    } else if (head == "timescale") {
        e.kind = Expr::Kind::TimeScale;
        if ((e.op = p.compareOp("timescale"))) e.rhs = p.operand("a value to compare with");
    } else if (head == "log") {
        p.keyword("contains after log", {"contains"});
        e.kind = Expr::Kind::LogContains;
        e.text = p.name("the text to look for");
    } else if (head == "invoking" || head == "running") {
        e.kind = head == "invoking" ? Expr::Kind::Invoking : Expr::Kind::Running;
        e.path = p.path("a target");
        e.text = p.name(head == "invoking" ? "the name of the deferred call" : "the name of the sequence");
    } else {
        e.kind = Expr::Kind::Path;
        e.path = readPath(first.text);
        if ((e.op = p.compareOp(quote(first.text)))) e.rhs = p.operand("a value to compare with");
    }
    // Must come before the source is cut: once nothing is left over, the slice covers the whole
    // expression. For `until timescale == 1 within 5` the source is `timescale == 1`.
    p.end();
    e.source = p.source(from);
    // Kinds such as StoreHas and LogContains never carry an operator, so requireOp would refuse
    // them; they have to leave here.
    if (e.isCondition()) return e;
    requireOp(e, allowQuery);
    return e;
}

using CommandParser = std::function<CommandBody(LineParser&)>;

CommandBody parseLoad(LineParser& p) {
    const Token& t = p.next("a scene name or #INDEX");
    LoadCmd c;
    if (!t.quoted && t.text.starts_with("#")) {
        auto n = toInt(std::string_view(t.text).substr(1));
        if (!n || *n < 0) throw Malformed("a scene index is written #N, got " + quote(t.text));
        c.index = *n;
    } else {
        c.name = t.text;
    }
    return c;
}

// Reads the line from its end first, because the condition would otherwise take `within` for an
// unexpected word. In `until scene == Main within 5` there are six tokens; the fifth is `within`,
// so the limit becomes 4 and the condition sees only `scene == Main`.
CommandBody parseUntil(LineParser& p) {
    UntilCmd c;
    size_t n = p.size();
    // Three tokens are enough to enter: `until within 5` sets the limit to 1, and parseExpr then
    // reports the missing condition.
    if (n >= 3 && !p.at(n - 2).quoted && p.at(n - 2).text == "within") {
        auto s = p.at(n - 1).quoted ? std::nullopt : toNumber(p.at(n - 1).text);
        if (!s || *s <= 0)
            throw Malformed("within takes a positive number of seconds, got " + quote(p.at(n - 1).text));
        c.within = *s;
        p.setLimit(n - 2);
    }
    c.expr = parseExpr(p, false);  // the limit stays before `within`, which is read already
    return c;
}

CommandBody parseButton(LineParser& p, ButtonCmd::Action a) {
    return ButtonCmd{.action = a, .name = p.name("the name of a touch button")};
}

CommandBody parseCall(LineParser& p) {
    CallCmd c;
    Path full = p.path("TARGET.Operation");
    // The last step is the operation, so the path must have at least one step after its root, and
    // that step must be a name and not an index.
    if (full.steps.empty() || full.steps.back().isIndex)
        throw Malformed("call needs TARGET.Operation, got " + quote(full.text));
    c.op = full.steps.back().name;
    full.steps.pop_back();
    // Cuts the operation and its dot from the text so that it agrees with the shortened steps:
    // "Player.Jump" has 11 characters, less 4 and less 1 leaves "Player". The name has to be
    // copied into c.op before pop_back drops the step.
    full.text.resize(full.text.size() - c.op.size() - 1);
    c.target = std::move(full);
    while (p.peek()) c.args.push_back(p.operand("an argument"));
    return c;
}

CommandBody parseSet(LineParser& p) {
    SetCmd c;
    c.path = p.path("TARGET.field");
    // A path without steps names only the target itself and leaves nothing to assign to.
    if (c.path.steps.empty())
        throw Malformed("set needs a field after the target, got " + quote(c.path.text));
    c.value = p.operand("a value to set");
    return c;
}

// Converts by the declared type, not by the look of the word: under text an unquoted 12 is stored
// as the text "12", while under int a quoted "12" is refused.
Value storeValue(LineParser& p, SaveStore::Type type) {
    const Token& t = p.next("a value to store");
    if (type == SaveStore::Type::Text) return t.text;
    // A failed conversion does not return here; it falls through to the shared throw at the end,
    // which words its message by the type.
    if (type == SaveStore::Type::Int)
        if (auto n = t.quoted ? std::nullopt : toInt(t.text)) return *n;
    if (type == SaveStore::Type::Float)
        if (auto n = t.quoted ? std::nullopt : toNumber(t.text)) return static_cast<float>(*n);
    throw Malformed(std::string(type == SaveStore::Type::Int ? "an int" : "a float") +
                    " store value must be a " + (type == SaveStore::Type::Int ? "whole number" : "number") +
                    ", got " + quote(t.text));
}

CommandBody parseStore(LineParser& p) {
    std::string sub =
        p.keyword("set, flush, delete or delete-all after store", {"set", "flush", "delete", "delete-all"});
    if (sub == "flush") return StoreCmd{.action = StoreCmd::Action::Flush};
    if (sub == "delete-all") return StoreCmd{.action = StoreCmd::Action::DeleteAll};
    if (sub == "delete") return StoreCmd{.action = StoreCmd::Action::Delete, .key = p.name("a store key")};
    std::string type = p.keyword("int, float or text after store set", {"int", "float", "text"});
    StoreSetCmd c;
    c.type = type == "int"     ? SaveStore::Type::Int
             : type == "float" ? SaveStore::Type::Float
                               : SaveStore::Type::Text;
    c.key = p.name("a store key");
    c.value = storeValue(p, c.type);
    return c;
}

// Latency is a setting of its own and returns before an outcome is read; it must be at least one
// frame. For the two placements, rewarded is false when the line says interstitial.
CommandBody parseAds(LineParser& p) {
    std::string placement =
        p.keyword("rewarded, interstitial or latency after ads", {"rewarded", "interstitial", "latency"});
    if (placement == "latency") return AdsCmd{.latency = p.wholeNumber("the ad latency in frames", 1)};
    std::string outcome = p.name("an outcome (completed, skipped, show-failed, load-failed)");
    auto o = AdSettings::parse(outcome);
    if (!o)
        throw Malformed("an ad outcome is completed, skipped, show-failed or load-failed, got " +
                        quote(outcome));
    return AdsCmd{.rewarded = placement == "rewarded", .outcome = *o};
}

CommandBody parseKill(LineParser& p) {
    KillCmd c{.tag = p.name("a tag")};
    // Without a number the count keeps the default of KillCmd. Zero is accepted, but a negative
    // count cannot be written in a script.
    if (p.peek()) c.count = p.wholeNumber("the number to kill", 0);
    return c;
}

CommandBody parseSeed(LineParser& p) {
    const Token& t = p.next("a seed");
    // Parsed in 64 bits so that 4294967296 is read in full and then refused by the range check. A
    // minus sign fails in from_chars, since the type is unsigned, and the end pointer check
    // refuses trailing characters, as in 12x.
    uint64_t v = 0;
    auto [ptr, ec] = std::from_chars(t.text.data(), t.text.data() + t.text.size(), v);
    if (t.quoted || ec != std::errc{} || ptr != t.text.data() + t.text.size() || t.text.empty() ||
        v > std::numeric_limits<uint32_t>::max())
        throw Malformed("seed must be a whole number from 0 to 4294967295, got " + quote(t.text));
    return SeedCmd{static_cast<uint32_t>(v)};
}

// Built once on the first call and shared afterwards. Each parser starts with the command word
// already taken, and may leave the check for leftover tokens to parseLine.
const std::map<std::string_view, CommandParser>& commandParsers() {
    static const std::map<std::string_view, CommandParser> parsers{
        {"seed", parseSeed},
        {"dt",
         [](LineParser& p) -> CommandBody {
             double s = p.number("dt");
             if (s <= 0 || s > 1) throw Malformed("dt must be a number of seconds above 0 and at most 1");
             return DtCmd{s};
         }},
        {"load", parseLoad},
        {"frames", [](LineParser& p) -> CommandBody { return FramesCmd{p.wholeNumber("frames", 0)}; }},
        {"seconds",
         [](LineParser& p) -> CommandBody {
             double s = p.number("seconds");
             if (s < 0) throw Malformed("seconds must not be negative");
             return SecondsCmd{s};
         }},
        {"until", parseUntil},
        {"hold", [](LineParser& p) { return parseButton(p, ButtonCmd::Action::Hold); }},
        {"release", [](LineParser& p) { return parseButton(p, ButtonCmd::Action::Release); }},
        {"tap", [](LineParser& p) { return parseButton(p, ButtonCmd::Action::Tap); }},
        {"click",
         [](LineParser& p) -> CommandBody {
             return ClickCmd{p.name("the name or label of an on-screen button")};
         }},
        {"click-any", [](LineParser&) -> CommandBody { return ClickCmd{.any = true}; }},
        {"axis",
         [](LineParser& p) -> CommandBody {
             AxisCmd c{.name = p.name("the name of an axis")};
             c.value = static_cast<float>(p.number("the axis value"));
             return c;
         }},
        {"call", parseCall},
        {"set", parseSet},
        {"store", parseStore},
        {"wallclock",
         [](LineParser& p) -> CommandBody {
             // The shift has no range check, unlike dt and seconds, so negative hours pass as
             // well.
             if (p.keyword("shift or at after wallclock", {"shift", "at"}) == "shift")
                 return WallclockCmd{p.number("the hours to shift")};
             std::time_t t = 0;
             if (!WallClock::parse(p.name("the date and time"), t))
                 throw Malformed("wallclock at takes a date and time \"MM/DD/YYYY HH:MM:SS\"");
             return WallclockCmd{.at = t};
         }},
        {"ads", parseAds},
        {"kill", parseKill},
        {"bot",
         [](LineParser& p) -> CommandBody {
             const std::string mode = p.keyword("on, human or off after bot", {"on", "human", "off"});
             // The mode becomes two flags: on gives true and false, human gives true and true, off
             // gives false and false.
             return BotCmd{mode != "off", mode == "human"};
         }},
        {"expect", [](LineParser& p) -> CommandBody { return ExpectCmd{parseExpr(p, false)}; }},
        {"print", [](LineParser& p) -> CommandBody { return PrintCmd{parseExpr(p, true)}; }},
        {"dump",
         [](LineParser& p) -> CommandBody {
             DumpCmd c;
             if (p.peek()) c.target = p.path("a target");
             return c;
         }},
    };
    return parsers;
}

// A line without tokens gives no command and no error, so blank lines may stand anywhere in a
// script.
std::optional<Command> parseLine(std::string_view line, int number) {
    LineParser p(line, lex(line));
    if (!p.peek()) return std::nullopt;
    const Token& head = p.next("a command");
    auto& parsers = commandParsers();
    // A quoted first word is treated as not found, even when its text is the name of a command.
    auto it = head.quoted ? parsers.end() : parsers.find(head.text);
    if (it == parsers.end()) throw Malformed("unknown command " + quote(head.text));
    Command c{.line = number, .body = it->second(p)};
    // Catches surplus words for every command in one place, such as a third word after `frames
    // 10`.
    p.end();
    return c;
}

}  // namespace

// Tells whether the expression yields true or false. Kinds that test something by themselves
// always do, a text never does, and the others only when an operator was read.
bool Expr::isCondition() const {
    switch (kind) {
        case Kind::StoreHas:
        case Kind::StoreMissing:
        case Kind::LogContains:
        case Kind::Invoking:
        case Kind::Running:
            return true;
        case Kind::Text:
            return false;
        default:
            return op.has_value();
    }
}

ScriptError::ScriptError(const std::string& file, int line, const std::string& why)
    : std::runtime_error(file + ":" + std::to_string(line) + ": " + why) {}

Script parseScript(std::string file, std::string_view text) {
    Script s{.file = std::move(file)};
    // Drops the UTF-8 byte order mark, which would otherwise become part of the first word and
    // make its command unknown.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    checkText(s.file, text);
    int number = 0;
    size_t from = 0;
    // A text ending in a newline gives one more, empty line, and from then equals the size, which
    // substr still allows. The break after the last line is what ends the loop.
    while (from <= text.size()) {
        size_t nl = text.find('\n', from);
        std::string_view line =
            text.substr(from, nl == std::string_view::npos ? std::string_view::npos : nl - from);
        ++number;
        try {
            if (auto c = parseLine(line, number)) s.commands.push_back(std::move(*c));
        } catch (const Malformed& e) {
            // Here the bare message gains its position, so the parsers above need not know file or
            // line.
            throw ScriptError(s.file, number, e.what());
        }
        if (nl == std::string_view::npos) break;
        from = nl + 1;
    }
    return s;
}

Script loadScript(const std::string& path) {
    namespace fs = std::filesystem;
    // With an error code, status does not throw. A path that does not exist passes the two checks
    // below and is reported when the open fails.
    std::error_code ec;
    const fs::file_status st = fs::status(path, ec);
    if (fs::is_directory(st)) throw ScriptError("fieldops: " + path + " is a directory, not a script");
    // Tested before opening, because opening a named pipe, for instance, can block until something
    // writes to it.
    if (fs::exists(st) && !fs::is_regular_file(st))
        throw ScriptError("fieldops: " + path + " is not a regular file, not a script");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ScriptError("fieldops: cannot read the script " + path);
    // Read by its size where the file tells it, never more than one byte past the limit.
    const std::uintmax_t size = fs::file_size(path, ec);
    // The extra byte shows whether the file is over the limit: a file of exactly 4194304 bytes
    // fills all but one byte and is accepted, while a larger one fills all 4194305 and is refused
    // below. When the size is unknown, the full buffer is used.
    std::string text(
        ec ? kMaxScriptBytes + 1 : static_cast<size_t>(std::min<std::uintmax_t>(size, kMaxScriptBytes)) + 1,
        '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // Tests bad and not fail, since reading fewer bytes than the buffer holds sets the fail bit on
    // every normal read that reaches the end.
    if (in.bad()) throw ScriptError("fieldops: cannot read the script " + path);
    // Cuts the buffer to the bytes really read; the zero bytes left at its end would make
    // checkText refuse the script.
    text.resize(static_cast<size_t>(in.gcount()));
    if (text.size() > kMaxScriptBytes)
        throw ScriptError("fieldops: the script " + path + " is larger than " +
                          std::to_string(kMaxScriptBytes >> 20) + " MB; a script is a short text");
    return parseScript(path, text);
}

// Gives callers outside the parser a result instead of an exception. On success why is left
// untouched, so it has meaning only when the result is empty.
std::optional<Path> parsePath(std::string_view text, std::string& why) {
    try {
        return readPath(text);
    } catch (const Malformed& e) {
        why = e.what();
        return std::nullopt;
    }
}

// An empty result means that the word is no literal, and operand then tries it as a path. Quotes
// are checked first, so "true" in quotes stays a text.
std::optional<Value> parseLiteral(std::string_view word, bool quoted) {
    if (quoted) return Value(std::string(word));
    if (word == "true") return Value(true);
    if (word == "false") return Value(false);
    if (word == "none") return Value(std::monostate{});
    if (word.starts_with("(")) return parseVector(word);
    // Whole numbers are tried before floats, so 3 becomes an int and 3.5 a float; the other order
    // would turn every number into a float.
    if (auto i = toInt(word)) return Value(*i);
    if (auto f = toNumber(word)) return Value(static_cast<float>(*f));
    return std::nullopt;
}

const char* compareOpText(CompareOp op) {
    switch (op) {
        case CompareOp::Eq:
            return "==";
        case CompareOp::Ne:
            return "!=";
        case CompareOp::Lt:
            return "<";
        case CompareOp::Le:
            return "<=";
        case CompareOp::Gt:
            return ">";
        case CompareOp::Ge:
            return ">=";
    }
    // Reached only by a value outside the enumerators. With no default label in the switch, a
    // compiler can warn when a new operator is not handled.
    return "?";
}

}  // namespace fo::app
