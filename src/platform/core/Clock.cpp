/*
 * Gives the wall time as the machine's clock or a pinned time plus a shift in seconds, and
 * converts times to and from a fixed local text form.
 */
#include "platform/core/Clock.h"

#include <cmath>
#include <cstdio>

namespace fo {

std::time_t WallClock::now() {
    return (isPinned_ ? pinned_ : std::time(nullptr)) + static_cast<std::time_t>(std::llround(shiftSeconds_));
}

void WallClock::shiftHours(double hours) {
    // Shifts add up: 24 and then -1 leave 23 hours, 82800 seconds.
    shiftSeconds_ += hours * 3600.0;
}

std::string WallClock::format(std::time_t t) {
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%m/%d/%Y %H:%M:%S", &tm);
    return buf;
}

bool WallClock::parse(const std::string& text, std::time_t& out) {
    std::tm tm{};
    int consumed = 0;
    // %n is not counted among the six fields; comparing it with the length refuses trailing text.
    if (std::sscanf(text.c_str(), "%2d/%2d/%4d %2d:%2d:%2d%n", &tm.tm_mon, &tm.tm_mday, &tm.tm_year,
                    &tm.tm_hour, &tm.tm_min, &tm.tm_sec, &consumed) != 6 ||
        consumed != static_cast<int>(text.size()))
        return false;
    if (tm.tm_mon < 1 || tm.tm_mon > 12 || tm.tm_mday < 1 || tm.tm_mday > 31 || tm.tm_hour > 23 ||
        tm.tm_min > 59 || tm.tm_sec > 60 || tm.tm_year < 1900)
        return false;
    // mktime counts months from 0 and years from 1900, so 03 and 2024 become 2 and 124.
    tm.tm_mon -= 1;
    tm.tm_year -= 1900;
    tm.tm_isdst = -1;
    std::time_t t = std::mktime(&tm);
    if (t == static_cast<std::time_t>(-1)) return false;
    out = t;
    return true;
}

}  // namespace fo
