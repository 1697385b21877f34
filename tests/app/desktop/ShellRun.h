#pragma once
// Running the game (or this test program) as a child process from a desktop test: its exit status
// and output, and the environment a sanitizer build needs so that the display and sound libraries'
// own leaks at exit stay out of the leak report.
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace fo::test {

struct Result {
    int status = -1;
    std::string output;
};

// Runs a shell command; standard error is folded into the output.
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

// In a sanitizer build: the sanitizer runtimes this test runs with, then Mesa's software driver,
// preloaded so the driver stays loaded to the end and what it keeps is still reachable when the
// leak check runs (once unloaded, its memory shows up as leaks from an unknown module).
inline std::string sanitizerPreload() {
#if defined(__SANITIZE_ADDRESS__)
    std::ifstream maps("/proc/self/maps");
    std::string line, asan, ubsan;
    while (std::getline(maps, line)) {
        size_t at = line.find('/');
        if (at == std::string::npos) continue;
        std::string path = line.substr(at);
        if (asan.empty() && path.find("/libasan.so") != std::string::npos) asan = path;
        if (ubsan.empty() && path.find("/libubsan.so") != std::string::npos) ubsan = path;
    }
    if (asan.empty()) return "";
    std::string preload = asan;
    if (!ubsan.empty()) preload += ":" + ubsan;
    for (const char* driver : {"/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", "/usr/lib64/dri/swrast_dri.so",
                               "/usr/lib/dri/swrast_dri.so"})
        if (std::filesystem::exists(driver)) {
            preload += std::string(":") + driver;
            break;
        }
    return "LD_PRELOAD=" + preload + " ";
#else
    return "";
#endif
}

// Variable assignments for `env`, for a child that opens (or tries to open) a display: the
// preloads above and the suppressions for the system libraries' leaks.
inline std::string displayChildEnv() {
    return sanitizerPreload() + "LSAN_OPTIONS=suppressions=" + FIELDOPS_LSAN_SUPPRESSIONS +
           ":print_suppressions=0 ";
}

}  // namespace fo::test
