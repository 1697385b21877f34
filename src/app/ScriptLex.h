#pragma once
// The words of a scenario line: tokens, numbers, vectors, comparisons and paths, for the parser.
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/Script.h"

namespace fo::app::scriptlex {

// A line's problem; parseScript adds the file and line.
struct Malformed : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Token {
    std::string text;  // unescaped for quoted texts, as written otherwise
    bool quoted = false;
    size_t begin = 0, end = 0;
};

bool isOpChar(char c);
std::string quote(std::string_view s);
// s with its control bytes shown escaped (\t, \n, \r, \xNN), so a report of a script's own text
// cannot move, retitle or clear the terminal it is printed on.
std::string printable(std::string_view s);
std::vector<Token> lex(std::string_view line);
std::optional<int> toInt(std::string_view s);
std::optional<double> toNumber(std::string_view s);
std::optional<Value> parseVector(std::string_view word);
std::optional<CompareOp> toCompareOp(std::string_view s);
Path readPath(std::string_view s);

}  // namespace fo::app::scriptlex
