#pragma once
// Runs a command line through the shell and collects what it printed, for tests of the program.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace fo::test {

struct ShellResult {
    int status = -1;     // the exit status, -1 when it did not exit normally
    std::string output;  // standard output and error together
};

inline ShellResult shell(const std::string& command) {
    ShellResult r;
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buf{};
    size_t n;
    while ((n = std::fread(buf.data(), 1, buf.size(), pipe)) > 0) r.output.append(buf.data(), n);
    const int raw = ::pclose(pipe);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

}  // namespace fo::test
