// The bug report the window writes by itself: on a fault in the game or a crash, the game's record
// and its log, side by side, and one line to the player saying where they are.
#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <fstream>
#include <iterator>

#include "app/desktop/WindowRecord.h"
#include "platform/core/Log.h"
#include "platform/core/Notices.h"

namespace fo::desktop {
namespace {

// What the crash handler needs, ready before any crash: it may not allocate.
const WindowRecord* gRecorded = nullptr;
const app::RecordWriter* gWriter = nullptr;
char gLogPath[4096];
char gCrashLine[8192];
volatile std::sig_atomic_t gCrashing = 0;

void writeAll(int fd, const void* data, size_t n) {
    const char* p = static_cast<const char*>(data);
    while (n > 0) {
        const ssize_t w = ::write(fd, p, n);
        if (w <= 0) return;
        p += w;
        n -= static_cast<size_t>(w);
    }
}

void onCrash(int signal) {
    if (!gCrashing && gWriter) {
        gCrashing = 1;
        const std::vector<uint8_t>& rest = gWriter->unwritten();
        if (gWriter->descriptor() >= 0 && !rest.empty())
            writeAll(gWriter->descriptor(), rest.data(), rest.size());
        const int log = ::open(gLogPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (log >= 0) {
            for (const std::string& line : Log::lines()) {
                writeAll(log, line.data(), line.size());
                writeAll(log, "\n", 1);
            }
            ::close(log);
        }
        writeAll(2, gCrashLine, std::strlen(gCrashLine));
    }
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

constexpr int kCrashSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};
// What handled them before, given back when the record closes.
struct sigaction gBefore[std::size(kCrashSignals)];

std::string reportLine(const std::string& what, const std::string& record) {
    return what + "; its record and log are in " + record + " and " + record +
           ".log: attach both to a bug report";
}

}  // namespace

void WindowRecord::armCrashReport() {
    const std::string log = path() + ".log";
    const std::string line = "fieldops: " + reportLine("the game crashed", path()) + "\n";
    if (log.size() >= sizeof gLogPath || line.size() >= sizeof gCrashLine) return;
    std::memcpy(gLogPath, log.c_str(), log.size() + 1);
    std::memcpy(gCrashLine, line.c_str(), line.size() + 1);
    gRecorded = this;
    gWriter = &writer_;
    struct sigaction action {};
    action.sa_handler = onCrash;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    for (size_t i = 0; i < std::size(kCrashSignals); ++i) sigaction(kCrashSignals[i], &action, &gBefore[i]);
}

void WindowRecord::watchFaults() {
    const std::vector<std::string>& lines = Log::lines();
    if (logSeen_ > lines.size()) logSeen_ = 0;  // the log was cleared
    for (; logSeen_ < lines.size(); ++logSeen_)
        if (!reported_ && lines[logSeen_].starts_with("fault in ")) reportFault("the game met a fault");
}

void WindowRecord::writeLog() const {
    std::ofstream log(path() + ".log", std::ios::binary | std::ios::trunc);
    for (const std::string& line : Log::lines()) log << line << '\n';
}

void WindowRecord::reportFault(const std::string& what) {
    if (!on() || reported_) return;
    reported_ = true;
    writer_.flush();
    writeLog();
    Notices::post(reportLine(what, path()));
}

void WindowRecord::close() {
    if (!on()) return;
    if (reported_) writeLog();  // the log as it stood at the end, beside the whole record
    writer_.close();
    if (gRecorded == this) {
        for (size_t i = 0; i < std::size(kCrashSignals); ++i)
            sigaction(kCrashSignals[i], &gBefore[i], nullptr);
        gRecorded = nullptr;
        gWriter = nullptr;
    }
}

WindowRecord::~WindowRecord() {
    close();
}

}  // namespace fo::desktop
