#pragma once
// Heap allocations made by the benchmark program so far (every operator new), so a benchmark can
// report what its measured work allocates.
#include <cstdint>

namespace bench {

uint64_t allocationCount();

}  // namespace bench
