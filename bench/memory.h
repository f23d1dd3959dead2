// The memory of a process as the kernel reports it in /proc/<pid>/smaps_rollup.
#pragma once

#include <optional>
#include <string>

namespace quiz::bench {

struct MemoryKb {
    long proportional = 0;  // Pss: private pages plus a share of each shared one
    long unshared = 0;      // Private_Clean + Private_Dirty: what no other process maps
};

// The memory of a process ("self" for this one), or nothing when it cannot be read.
std::optional<MemoryKb> ReadMemory(const std::string& process = "self");

}  // namespace quiz::bench
