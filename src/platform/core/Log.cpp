/*
 * Keeps diagnostic lines in one process-wide state, built on first use so that code running before
 * main can already write to it.
 */
#include "platform/core/Log.h"

#include <cstdio>

namespace fo {
namespace {
struct LogState {
    std::vector<std::string> lines;
    bool echo = false;
    std::FILE* to = stderr;
};
LogState& state() {
    static LogState s;
    return s;
}
constexpr size_t kMaxLines = 100000;  // a long soak run keeps the newest half
}  // namespace

void Log::line(std::string_view text) {
    auto& s = state();
    // At 100000 lines the oldest 50000 go in one erase, so shifting the rest is paid for once per
    // 50000 lines.
    if (s.lines.size() >= kMaxLines) s.lines.erase(s.lines.begin(), s.lines.begin() + kMaxLines / 2);
    s.lines.emplace_back(text);
    // The view need not end in a null, so its length goes in as the precision.
    if (s.echo) std::fprintf(s.to, "%.*s\n", static_cast<int>(text.size()), text.data());
}

const std::vector<std::string>& Log::lines() {
    return state().lines;
}

bool Log::contains(std::string_view text) {
    for (const auto& l : state().lines)
        if (l.find(text) != std::string::npos) return true;
    return false;
}

void Log::clear() {
    state().lines.clear();
}
void Log::setEcho(bool on, std::FILE* to) {
    state().echo = on;
    state().to = to ? to : stderr;
}

}  // namespace fo
