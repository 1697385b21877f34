#pragma once
// Running a program under a virtual X display of its own with software OpenGL, for the window
// tests; in sanitizer builds with the runtimes preloaded and the display libraries' leaks skipped.
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/desktop/Shell.h"

namespace fo::test {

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

// Runs a program under its own virtual display; sanitizer builds skip the display libraries' leaks.
// Variable assignments for `env`, for a child that opens (or tries to open) a display: the
// preloads above and the suppressions for the display and sound libraries' leaks.
inline std::string displayChildEnv() {
    return sanitizerPreload() + "LSAN_OPTIONS=suppressions=" + FIELDOPS_LSAN_SUPPRESSIONS +
           ":print_suppressions=0 ";
}

// The server keeps going when its last client leaves (-noreset), so that a child opening its window
// a second time does not meet a server in the middle of its reset.
inline Result underDisplay(const std::string& command, int seconds = 120) {
    const std::string env = "env " + displayChildEnv();
    return shell("LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy timeout " + std::to_string(seconds) +
                 " xvfb-run -a -s '-screen 0 1280x720x24 -noreset' " + env + command);
}

}  // namespace fo::test
