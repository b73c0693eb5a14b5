// Replays the seeds of the fuzzer and every input with which it has found a fault.
#include <gtest/gtest.h>

#include "support/files.h"
#include "support/folders.h"
#include "targets/targets.h"

namespace {

class Replay : public testing::TestWithParam<fuzz::Target> {};

TEST_P(Replay, EveryKeptInput) {
    const fuzz::Target& target = GetParam();
    fuzz::Workplace workplace(test::HomePath());
    for (const auto& file : std::filesystem::directory_iterator(test::SourcePath("fuzz/regressions") / target.name)) {
        EXPECT_NO_THROW(workplace.Run(target, test::ReadFile(file))) << file;
    }
}

INSTANTIATE_TEST_SUITE_P(Fuzz, Replay, testing::ValuesIn(fuzz::Targets().begin(), fuzz::Targets().end()),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
