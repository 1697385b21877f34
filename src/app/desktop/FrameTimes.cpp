/*
 * Sorts its own copy of the frame times and writes their spread as a single line, or nothing when
 * there are none.
 */
#include "app/desktop/FrameTimes.h"

#include <algorithm>
#include <cstdio>
#include <numeric>

namespace fo::desktop {

void printPercentiles(std::vector<double> ms, std::ostream& out) {
    if (ms.empty()) return;
    std::sort(ms.begin(), ms.end());
    // Nearest rank, with no blending between neighbours: of 10 times, q 0.5 gives index 5 and q
    // 0.9 gives 8 (0.9 * 9 + 0.5 = 8.6, cut).
    auto at = [&](double q) {
        return ms[std::min(ms.size() - 1, static_cast<size_t>(q * (ms.size() - 1) + 0.5))];
    };
    double mean = std::accumulate(ms.begin(), ms.end(), 0.0) / static_cast<double>(ms.size());
    char line[200];
    std::snprintf(
        line, sizeof line,
        "frames %zu: median %.2f ms, p90 %.2f ms, p99 %.2f ms, max %.2f ms, mean %.2f ms (%.0f fps)",
        ms.size(), at(0.5), at(0.9), at(0.99), ms.back(), mean, mean > 0 ? 1000.0 / mean : 0.0);
    out << line << std::endl;
}

}  // namespace fo::desktop
