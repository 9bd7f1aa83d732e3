// Heap allocations made by the benchmark binary, counted by its replacement
// of the global operator new (every form: plain, array, aligned, nothrow).
// A benchmark reads the count before and after the code it measures.
#pragma once

#include <cstdint>

namespace bench_support {

/// Allocations through operator new since the program started.
uint64_t AllocationCount();

}  // namespace bench_support
