#pragma once
// Heap allocations made by the program so far (every operator new), so a benchmark can report what
// its measured work allocates and a test can require that it allocates nothing. The sanitizer build
// keeps its own allocator, and there nothing is counted.
#include <cstdint>

namespace testsupport {

// False where allocations are not counted.
bool allocationsCounted();
uint64_t allocationCount();

}  // namespace testsupport
