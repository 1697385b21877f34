/*
 * Checks that a link is a plain http or https address and hands it to a replaceable opener, which
 * at first only logs it. Setting an empty opener selects the real one, which starts xdg-open as a
 * child process and leaves a detached thread to wait for it. When the launch or the launcher
 * fails, the player is told through Notices.
 */
#include "platform/core/Application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cerrno>
#include <thread>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Notices.h"

extern char** environ;

namespace fo {

namespace {

// Waits for the launcher off the main thread, so it never lingers as a zombie, and tells the
// player when it could not open the page.
void reap(pid_t pid, std::string url) {
    std::thread([pid, url = std::move(url)] {
        int status = 0;
        // A signal can interrupt the wait, so EINTR tries again. Any other error leaves status at
        // 0, which reads as a normal exit and posts nothing.
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            Notices::post("the browser could not open " + url + "; open it yourself if you like");
    }).detach();
}

void spawnBrowser(const std::string& url) {
    // Both the program and the address are single arguments; nothing is parsed by a shell.
    std::string program = "xdg-open";
    char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", 0, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", 0, 0);
    // posix_spawnp returns the error number itself, 0 for success. The pid is set only on success,
    // so the failure branch returns before reap.
    const int failed = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed) {
        Log::line("could not start a browser for " + url);
        Notices::post("This page opens in a web browser, and none is set up on this machine. Its address: " +
                      url);
        return;
    }
    reap(pid, url);
}

std::function<void(const std::string&)>& opener() {
    static std::function<void(const std::string&)> o = [](const std::string& url) {
        Log::line("open link: " + url);
    };
    return o;
}
}  // namespace

bool Application::isWebAddress(std::string_view url) {
    auto startsWith = [&](std::string_view p) {
        if (url.size() <= p.size()) return false;
        for (size_t i = 0; i < p.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != p[i]) return false;
        return true;
    };
    if (!startsWith("http://") && !startsWith("https://")) return false;
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    return true;
}

bool Application::openUrl(std::string_view url) {
    std::string u(url);
    if (!isWebAddress(url)) {
        Log::line("not a web address, not opened: \"" + u + "\"");
        return false;
    }
    opener()(u);
    return true;
}

void Application::setLinkOpener(std::function<void(const std::string&)> o) {
    // An empty function is replaced by spawnBrowser, so openUrl can call the opener without
    // testing it.
    opener() = o ? std::move(o) : std::function<void(const std::string&)>(spawnBrowser);
}

void Application::quit() {
    if (Engine::exists()) Engine::get().quit();
}

}  // namespace fo
