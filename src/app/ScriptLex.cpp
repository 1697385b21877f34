/*
 * Cuts one scenario line into tokens and turns single words into numbers, vectors, comparisons and
 * paths. lex moves one index along the line, and each reader it calls takes that index by
 * reference and leaves it just past what it took. readPath later walks a token's text in the same
 * way, which is why quotes inside a word must survive lexing. Text that cannot be cut up throws
 * Malformed, while toInt, toNumber, parseVector and toCompareOp answer nullopt, so a caller can
 * try another reading of the word.
 */
#include "app/ScriptLex.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <map>

namespace fo::app::scriptlex {
namespace {

// The \r counts as a space so that a line from a file with CRLF endings brings no stray byte into
// its last token.
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isIdentStart(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

bool isIdentChar(char c) {
    return isIdentStart(c) || isDigit(c);
}

// Reads a quoted text starting at s[i] == '"'; leaves i after the closing quote.
std::string readQuoted(std::string_view s, size_t& i) {
    std::string out;
    for (++i; i < s.size(); ++i) {
        char c = s[i];
        if (c == '"') {
            ++i;
            return out;
        }
        if (c != '\\') {
            out += c;
            continue;
        }
        // A backslash that ends the line escapes nothing, so it falls out to the missing quote
        // error instead of reading past the end.
        if (++i == s.size()) break;
        switch (s[i]) {
            case 'n':
                out += '\n';
                break;
            case 't':
                out += '\t';
                break;
            case '"':
                out += '"';
                break;
            case '\\':
                out += '\\';
                break;
            default:
                throw Malformed(std::string("unknown escape \\") + s[i] + " in a text");
        }
    }
    throw Malformed("a text has no closing quote");
}

// A word runs to the next space, comparison or comment; quoted parts inside it are kept as written.
Token readWord(std::string_view line, size_t& i) {
    Token t{.begin = i};
    while (i < line.size() && !isSpace(line[i]) && !isOpChar(line[i]) && line[i] != '#') {
        if (line[i] == '"') {
            // readQuoted is called here only to find the closing quote and check the escapes; its
            // result is dropped and the raw slice kept. In Dog@"Rex 2.b".legs the space does not
            // end the word, and the quotes remain for readObjectName to tell that the dot belongs
            // to the name.
            size_t from = i;
            readQuoted(line, i);
            t.text += line.substr(from, i - from);
        } else {
            t.text += line[i++];
        }
    }
    t.end = i;
    return t;
}

// Takes everything up to the first closing bracket, spaces and commas included, so (1, 2, 3) stays
// one token. Groups do not nest.
Token readGroup(std::string_view line, size_t& i) {
    size_t close = line.find(')', i);
    if (close == std::string_view::npos) throw Malformed("a ( has no closing )");
    Token t{.text = std::string(line.substr(i, close + 1 - i)), .begin = i, .end = close + 1};
    i = close + 1;
    return t;
}

// Takes the whole run of comparison characters: x>=5 gives x, >= and 5 without spaces, and a run
// such as => stays one token that toCompareOp then refuses.
Token readOperator(std::string_view line, size_t& i) {
    Token t{.begin = i};
    while (i < line.size() && isOpChar(line[i])) t.text += line[i++];
    t.end = i;
    return t;
}

std::string trim(std::string_view s) {
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    return std::string(s);
}

// An unquoted name ends at the first . or [, where the steps begin, so a name that holds either
// must be quoted. May return an empty name, which readPath rejects.
std::string readObjectName(std::string_view s, size_t& i) {
    if (i < s.size() && s[i] == '"') return readQuoted(s, i);
    size_t from = i;
    while (i < s.size() && s[i] != '.' && s[i] != '[') ++i;
    return std::string(s.substr(from, i - from));
}

// Throws unless at least one character is taken. A digit cannot come first, so i stays at from and
// the error names what was expected.
std::string readIdent(std::string_view s, size_t& i, const char* what) {
    size_t from = i;
    if (i < s.size() && isIdentStart(s[i]))
        while (i < s.size() && isIdentChar(s[i])) ++i;
    if (i == from) throw Malformed(std::string("missing ") + what + " in " + quote(s));
    return std::string(s.substr(from, i - from));
}

// Expects i at the opening bracket. The text between the brackets goes to toInt as it is, so [2]
// is index 2, while [-1], [] and [ 2] are refused.
PathStep readIndex(std::string_view s, size_t& i) {
    size_t close = s.find(']', i);
    if (close == std::string_view::npos) throw Malformed("a [ has no closing ] in " + quote(s));
    auto n = toInt(s.substr(i + 1, close - i - 1));
    if (!n || *n < 0) throw Malformed("a list index must be a whole number >= 0 in " + quote(s));
    i = close + 1;
    return PathStep{.isIndex = true, .index = static_cast<size_t>(*n)};
}

}  // namespace

bool isOpChar(char c) {
    return c == '=' || c == '!' || c == '<' || c == '>';
}

std::string quote(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

std::string printable(std::string_view s) {
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(s.size());
    for (char c : s) {
        // Where char is signed, bytes from 0x80 up would compare as negative and be escaped. As
        // unsigned they pass the test, so UTF-8 text stays readable.
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x20 && b != 0x7f) {
            out += c;
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else {
            out += "\\x";
            // The high half of the byte comes first, then the low: 0x1b gives 1 and 11, printed as
            // \x1b.
            out += kHex[b >> 4];
            out += kHex[b & 15];
        }
    }
    return out;
}

std::vector<Token> lex(std::string_view line) {
    std::vector<Token> out;
    size_t i = 0;
    // Each branch below takes at least one character or throws, so the loop comes to an end.
    while (true) {
        while (i < line.size() && isSpace(line[i])) ++i;
        if (i == line.size()) break;
        char c = line[i];
        // A # opens a comment unless a digit follows it and a token came before. In scene == #3
        // the #3 is a token, while #3 at the start of a line, or # 3 anywhere between tokens, ends
        // the line. A comment after a command therefore must not begin with a digit right after
        // its #.
        if (c == '#' && !(i + 1 < line.size() && isDigit(line[i + 1]) && !out.empty())) break;
        if (c == '"') {
            Token t{.quoted = true, .begin = i};
            t.text = readQuoted(line, i);
            t.end = i;
            out.push_back(std::move(t));
        } else if (c == '(') {
            out.push_back(readGroup(line, i));
        } else if (isOpChar(c)) {
            out.push_back(readOperator(line, i));
        } else if (c == '#') {
            // readWord stops at #, so it has to start after it; the # and its place in begin are
            // put back afterwards.
            ++i;
            Token t = readWord(line, i);
            t.text = "#" + t.text;
            t.begin -= 1;
            out.push_back(std::move(t));
        } else {
            out.push_back(readWord(line, i));
        }
    }
    return out;
}

std::optional<int> toInt(std::string_view s) {
    // std::from_chars takes a minus sign but no plus, so +5 needs its sign removed first.
    if (!s.empty() && s[0] == '+') s.remove_prefix(1);
    int v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The end check refuses words with a number only at the front, such as 12x; a value too large
    // for int comes back as an error in ec.
    if (ec != std::errc{} || p != s.data() + s.size() || s.empty()) return std::nullopt;
    return v;
}

std::optional<double> toNumber(std::string_view s) {
    if (!s.empty() && s[0] == '+') s.remove_prefix(1);
    double v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // std::from_chars also reads inf and nan as numbers; isfinite keeps them out of scripts.
    if (ec != std::errc{} || p != s.data() + s.size() || s.empty() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Expects a word that starts with an opening bracket; only the closing one is checked here. Three
// numbers make a Vec3 and four a Color, and another count gives nullopt.
std::optional<Value> parseVector(std::string_view word) {
    if (word.size() < 2 || word.back() != ')') return std::nullopt;
    std::vector<float> parts;
    std::string_view inner = word.substr(1, word.size() - 2);
    size_t from = 0;
    while (true) {
        size_t comma = inner.find(',', from);
        // For (1, 2, 3) the pieces are "1", " 2" and " 3", and trim is needed because toNumber
        // accepts no spaces. The last piece has no comma, so npos as the length takes the rest. An
        // empty piece, as in (1,,2), fails in toNumber.
        auto n = toNumber(trim(inner.substr(from, comma == std::string_view::npos ? comma : comma - from)));
        if (!n) return std::nullopt;
        parts.push_back(static_cast<float>(*n));
        if (comma == std::string_view::npos) break;
        from = comma + 1;
    }
    if (parts.size() == 3) return Vec3{parts[0], parts[1], parts[2]};
    if (parts.size() == 4) return Color{parts[0], parts[1], parts[2], parts[3]};
    return std::nullopt;
}

std::optional<CompareOp> toCompareOp(std::string_view s) {
    static const std::map<std::string_view, CompareOp> ops{{"==", CompareOp::Eq}, {"!=", CompareOp::Ne},
                                                           {"<", CompareOp::Lt},  {"<=", CompareOp::Le},
                                                           {">", CompareOp::Gt},  {">=", CompareOp::Ge}};
    auto it = ops.find(s);
    return it == ops.end() ? std::nullopt : std::optional(it->second);
}

// Dog@"Rex 2".legs[1].x gives className Dog, objectName Rex 2 without its quotes, and the steps
// legs, index 1 and x. A leading @ leaves className empty. The text must be used up entirely, so a
// stray character after a step is an error.
Path readPath(std::string_view s) {
    Path p{.text = std::string(s)};
    size_t i = 0;
    if (s.empty()) throw Malformed("missing a target");
    if (s[0] != '@') p.className = readIdent(s, i, "a class name");
    if (i < s.size() && s[i] == '@') {
        ++i;
        p.byObject = true;
        p.objectName = readObjectName(s, i);
        if (p.objectName.empty()) throw Malformed("missing an object name after @ in " + quote(s));
    }
    while (i < s.size()) {
        if (s[i] == '.') {
            ++i;
            p.steps.push_back(PathStep{.name = readIdent(s, i, "a field name")});
        } else if (s[i] == '[') {
            p.steps.push_back(readIndex(s, i));
        } else {
            throw Malformed(std::string("unexpected '") + s[i] + "' in " + quote(s));
        }
    }
    return p;
}

}  // namespace fo::app::scriptlex
