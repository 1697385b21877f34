#pragma once
// The engine's log: plain diagnostic lines, kept in memory for tests and optionally echoed.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace fo {

class Log {
public:
    static void line(std::string_view text);
    // Lines written since start-up or the last clear.
    static const std::vector<std::string>& lines();
    static bool contains(std::string_view text);
    static void clear();
    // Echo each line as it is written, to standard error or to the stream given.
    static void setEcho(bool on, std::FILE* to = stderr);
};

}  // namespace fo
