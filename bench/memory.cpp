#include "bench/memory.h"

#include <fstream>
#include <sstream>

namespace quiz::bench {

std::optional<MemoryKb> ReadMemory(const std::string& process) {
    std::ifstream rollup("/proc/" + process + "/smaps_rollup");
    if (!rollup) return std::nullopt;
    MemoryKb memory;
    bool found = false;
    std::string line;
    while (std::getline(rollup, line)) {
        std::istringstream fields(line);
        std::string key;
        long kb = 0;
        if (!(fields >> key >> kb)) continue;
        if (key == "Pss:") {
            memory.proportional = kb;
            found = true;
        } else if (key == "Private_Clean:" || key == "Private_Dirty:") {
            memory.unshared += kb;
        } else if (key == "Pss_Anon:") {
            memory.anonymous = kb;
        } else if (key == "Pss_Shmem:") {
            memory.shmem = kb;
        } else if (key == "Pss_File:") {
            memory.file = kb;
        }
    }
    if (!found) return std::nullopt;
    return memory;
}

}  // namespace quiz::bench
