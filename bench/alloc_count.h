// How many times this process has asked the heap for memory. The benchmark
// binaries replace the global operator new to count; the product does not.
#pragma once

#include <cstdint>

namespace quiz::bench {

std::uint64_t HeapAllocations();

}  // namespace quiz::bench
