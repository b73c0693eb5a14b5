// One function for each reader of outside bytes. The fuzzer and the test that replays its finds run the same ones.
#pragma once

#include <span>
#include <string_view>

#include "targets/workplace.h"

namespace fuzz {

struct Target {
    std::string_view name;  // also that of its dictionary and of its folder in regressions/
    void (*run)(std::string_view input, Workplace& workplace);
};

std::span<const Target> Targets();

}  // namespace fuzz
