#include "app/DesktopLoader.h"

#include <dlfcn.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace fo::app {
namespace {

using RunDesktop = int (*)(const desktop::DesktopOptions*, std::ostream*, std::ostream*);

constexpr const char* kModule = "fieldops-window.so";

std::string programDir() {
    char buf[4096];
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    std::string dir = n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string();
    const size_t slash = dir.rfind('/');
    return slash == std::string::npos ? std::string(".") : dir.substr(0, slash);
}

}  // namespace

// Beside the program (the build folder), in ../lib/fieldops of an installed program, then in the
// folder the program was built in, so that a copy of the program elsewhere still opens its window.
std::vector<std::string> windowModuleCandidates() {
    const std::string dir = programDir();
    std::vector<std::string> out = {dir + "/" + kModule, dir + "/../lib/fieldops/" + kModule};
#ifdef FIELDOPS_BUILD_DIR
    out.push_back(std::string(FIELDOPS_BUILD_DIR) + "/" + kModule);
#endif
    return out;
}

desktop::DesktopStatus openDesktop(const desktop::DesktopOptions& options, std::ostream& out,
                                   std::ostream& err) {
    const bool measured = !options.screenshot.empty() || options.benchFrames > 0;
    const char* instead = measured ? "nothing to draw on" : "playing the headless demo";
    std::string path;
    std::error_code ec;
    for (const std::string& candidate : windowModuleCandidates())
        if (path.empty() && std::filesystem::is_regular_file(candidate, ec)) path = candidate;
    if (path.empty()) {
        out << "fieldops: the desktop window's module " << kModule << " is not beside the program ("
            << windowModuleCandidates().front() << ") nor in any place it is looked for; " << instead
            << std::endl;
        return desktop::DesktopStatus::NoDisplay;
    }
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    void* entry = module ? dlsym(module, "fieldops_run_desktop") : nullptr;
    if (!entry) {
        const char* why = dlerror();
        out << "fieldops: the desktop window could not be loaded from " << path << " ("
            << (why ? why : "no entry point") << "); " << instead << std::endl;
        return desktop::DesktopStatus::NoDisplay;
    }
    // The module stays loaded: the display drivers it brought must outlive the window.
    return static_cast<desktop::DesktopStatus>(reinterpret_cast<RunDesktop>(entry)(&options, &out, &err));
}

}  // namespace fo::app
