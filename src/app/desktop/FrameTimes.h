#pragma once
// The frame times of a measured run (--bench-frames), said as percentiles.
#include <ostream>
#include <vector>

namespace fo::desktop {

// One line: the count, median, p90, p99, max and mean of the frame times (ms) and the rate.
void printPercentiles(std::vector<double> ms, std::ostream& out);

}  // namespace fo::desktop
