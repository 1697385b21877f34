/*
 * Finds the window module next to the running executable, loads it, and passes the options and
 * both streams by pointer to its one entry function, whose int result becomes the status.
 */
#include "app/DesktopLoader.h"

#include <dlfcn.h>
#include <unistd.h>

#include <string>

namespace fo::app {
namespace {

using RunDesktop = int (*)(const desktop::DesktopOptions*, std::ostream*, std::ostream*);

// The module sits in the program's own directory.
std::string modulePath() {
    char buf[4096];
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    // readlink adds no terminator, so the length comes from n. On failure the path is empty, has
    // no slash, and the current directory is used.
    std::string dir = n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string();
    const size_t slash = dir.rfind('/');
    dir = slash == std::string::npos ? std::string(".") : dir.substr(0, slash);
    return dir + "/fieldops-window.so";
}

}  // namespace

desktop::DesktopStatus openDesktop(const desktop::DesktopOptions& options, std::ostream& out,
                                   std::ostream& err) {
    const std::string path = modulePath();
    // RTLD_NOW resolves the module's functions here, so a missing one fails at loading and not in
    // mid-game.
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    void* entry = module ? dlsym(module, "fieldops_run_desktop") : nullptr;
    if (!entry) {
        const char* why = dlerror();
        out << "fieldops: the desktop window could not be loaded from " << path << " ("
            << (why ? why : "no entry point") << "); playing the headless demo" << std::endl;
        return desktop::DesktopStatus::NoDisplay;
    }
    // The module stays loaded: the display drivers it brought must outlive the window.
    return static_cast<desktop::DesktopStatus>(reinterpret_cast<RunDesktop>(entry)(&options, &out, &err));
}

}  // namespace fo::app
