#pragma once
// Counts every heap allocation made by this process (operator new and the
// malloc family alike), so benchmarks can report allocations per operation
// next to their timings.
#include <cstdint>

namespace bench {
// Total number of heap allocations since start-up: calls of the global
// operator new, malloc, calloc, realloc and the aligned allocators. (In a
// sanitizer build, which owns malloc, only operator new is counted.)
std::uint64_t AllocationCount();
}  // namespace bench
