#pragma once
// Counts every heap allocation made by this process, so benchmarks can
// report allocations per operation next to their timings: the global
// operator new (all its forms) and the C allocation functions (malloc,
// calloc, realloc, aligned_alloc, posix_memalign, memalign), so that code
// which allocates through either road is caught. Each allocation counts
// once: operator new takes its memory from the C library directly.
#include <cstdint>

namespace bench {
// Total number of heap allocations since start-up.
std::uint64_t AllocationCount();
}  // namespace bench
