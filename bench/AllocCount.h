#pragma once
// How many times the benchmark program has allocated from the free store so far.
#include <cstdint>

namespace fo::bench {

uint64_t allocations();

}  // namespace fo::bench
