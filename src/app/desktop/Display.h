#pragma once
// Whether the desktop has a display to open a window on, and standard error kept quiet while the
// display and sound libraries probe.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace fo::desktop {

// Standard error sent to /dev/null while it lives: the sound and display libraries print many
// lines of their own while probing, where one line of ours says what matters.
class QuietStderr {
public:
    QuietStderr() : saved_(::dup(2)) {
        std::fflush(stderr);
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (null >= 0) {
            ::dup2(null, 2);
            ::close(null);
        }
    }
    ~QuietStderr() {
        std::fflush(stderr);
        if (saved_ < 0) return;
        ::dup2(saved_, 2);
        ::close(saved_);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_;
};

// Why there is no display to open a window on, or empty when there is one. SDL falls back to
// drawing off screen when it finds no display; that counts as none unless asked for by name.
std::string noDisplay();

}  // namespace fo::desktop
