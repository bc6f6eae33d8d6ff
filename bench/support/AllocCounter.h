#pragma once
// Counts every global heap allocation made by this process, so benchmarks can
// report allocations per operation next to their timings.
#include <cstdint>

namespace bench {
// Total number of calls to the global operator new since start-up.
std::uint64_t AllocationCount();
}  // namespace bench
