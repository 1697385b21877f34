#pragma once
// Application services: web links, quitting, screen sleep, frame rate and platform facts.
#include <functional>
#include <string>
#include <string_view>

namespace fo {

class Application {
public:
    // Opens an http or https address in the system's browser, started with an argument vector
    // (never through a shell). Any other address writes one log line and opens nothing.
    static bool openUrl(std::string_view url);
    // Who opens links: the desktop game starts the browser; headless runs only log them.
    static void setLinkOpener(std::function<void(const std::string&)> opener);
    static bool isWebAddress(std::string_view url);

    static void quit();
    static void setScreenSleep(bool allowed) { screenSleep_ = allowed; }
    static bool screenSleep() { return screenSleep_; }
    static void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    static int targetFrameRate() { return targetFrameRate_; }
    static constexpr bool runsOnIOS() { return false; }

private:
    static inline bool screenSleep_ = true;
    static inline int targetFrameRate_ = 60;
};

}  // namespace fo
