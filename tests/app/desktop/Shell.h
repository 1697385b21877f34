#pragma once
// Runs a shell command for the window tests and keeps what it printed, both streams together.
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace fo::test {

struct Result {
    int status = -1;
    std::string output;
};

inline Result shell(const std::string& command) {
    Result r;
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return r;
    char buf[4096];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, pipe)) > 0;) r.output.append(buf, n);
    const int status = ::pclose(pipe);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

inline bool onPath(const char* program) {
    return shell(std::string("command -v ") + program + " >/dev/null").status == 0;
}

}  // namespace fo::test
