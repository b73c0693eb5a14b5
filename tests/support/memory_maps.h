// What the system says of this process's own mappings.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

namespace test {

// Whether the mapping that holds the address may have huge pages, as madvise(MADV_HUGEPAGE) lets it.
inline bool MayHaveHugePages(const void* address) {
    const auto wanted = reinterpret_cast<std::uintptr_t>(address);
    std::ifstream maps("/proc/self/smaps");
    bool inside = false;
    for (std::string line; std::getline(maps, line);) {
        std::uintptr_t first = 0;
        std::uintptr_t end = 0;
        char dash = 0;
        if (std::istringstream range(line); range >> std::hex >> first >> dash >> end && dash == '-') {
            inside = first <= wanted && wanted < end;
        } else if (inside && line.starts_with("VmFlags:")) {
            return (line + ' ').find(" hg ") != std::string::npos;
        }
    }
    ADD_FAILURE() << "no mapping holds " << address;
    return false;
}

}  // namespace test
