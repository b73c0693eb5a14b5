// Where tests find the sources, the built programs and the reference data.
#pragma once

#include <filesystem>

namespace test {

std::filesystem::path SourcePath(const std::filesystem::path& relative);
std::filesystem::path BuildPath(const std::filesystem::path& relative);

// The home folder of the running test; empty when the test starts. The XDG folders lie below it.
std::filesystem::path HomePath();

// Real tenders, the published schemas and lvcheck lie beside the project, and may be absent.
bool HasReferenceData();
std::filesystem::path ReferenceSample(const std::filesystem::path& name);
std::filesystem::path LvCheckProgram();

}  // namespace test

#define SKIP_WITHOUT_REFERENCE_DATA() \
    if (!test::HasReferenceData())    \
    GTEST_SKIP() << "../shared/gaeb is absent"
