// The memory of a process as the kernel reports it in /proc/<pid>/smaps_rollup.
#pragma once

#include <optional>
#include <string>

namespace quiz::bench {

struct MemoryKb {
    long proportional = 0;  // Pss: private pages plus a share of each shared one
    long unshared = 0;      // Private_Clean + Private_Dirty: what no other process maps
    // Pss split by what the pages hold:
    long anonymous = 0;  // Pss_Anon: the heap and other memory the process allocated
    long shmem = 0;  // Pss_Shmem: shared memory, such as a window's image shared with the X server
    long file = 0;   // Pss_File: pages of mapped files, the libraries' code and the fonts
};

// The memory of a process ("self" for this one), or nothing when it cannot be read.
std::optional<MemoryKb> ReadMemory(const std::string& process = "self");

}  // namespace quiz::bench
