/*
 * Builds paths from the source and build folders set at compile time, and finds the home folder
 * through the environment.
 */
#include "support/folders.h"

#include <cstdlib>

namespace test {

std::filesystem::path SourcePath(const std::filesystem::path& relative) {
    // Resolves ".." by text alone, so the path need not exist.
    return (SOURCE_DIR / relative).lexically_normal();
}

std::filesystem::path BuildPath(const std::filesystem::path& relative) {
    return BUILD_DIR / relative;
}

std::filesystem::path HomePath() {
    // Read on each call, as the home changes with every test.
    return std::getenv("HOME");
}

bool HasReferenceData() {
    return std::filesystem::exists(ReferenceSample("")) && std::filesystem::exists(LvCheckProgram());
}

std::filesystem::path ReferenceSample(const std::filesystem::path& name) {
    return SourcePath("../shared/gaeb/samples") / name;
}

std::filesystem::path LvCheckProgram() {
    return SourcePath("../shared/tools/lvcheck");
}

}  // namespace test
