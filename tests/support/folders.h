// Where tests find the sources, the built programs and the reference data.
#pragma once

#include <filesystem>

namespace test {

std::filesystem::path SourcePath(const std::filesystem::path& relative);
std::filesystem::path BuildPath(const std::filesystem::path& relative);

// The home folder of the running test; empty when the test starts. The XDG folders lie below it.
std::filesystem::path HomePath();

// Real tenders, the published schemas and lvcheck lie beside the project, and may be absent. True when the tenders and
// lvcheck are there.
bool HasReferenceData();
std::filesystem::path ReferenceSample(const std::filesystem::path& name);
std::filesystem::path LvCheckProgram();

// The real GAEB DA XML tenders among the reference samples.
inline constexpr const char* kDaXmlTenders[] = {"bauausfuehrung.x83", "bauausfuehrung.x84",   "geoelektrik.x83",
                                                "photovoltaik.x83",   "photovoltaik-3.2.x83", "rohbau.x83",
                                                "texterstellung.x81"};

}  // namespace test

// The words of every skip for want of the reference data, by which ./test counts them.
#define KAVRO_REFERENCE_DATA_ABSENT "the reference data is absent: "

#define SKIP_WITHOUT_REFERENCE_DATA() \
    if (!test::HasReferenceData())    \
    GTEST_SKIP() << KAVRO_REFERENCE_DATA_ABSENT "../shared/gaeb"

// lvcheck judges our files independently of our readers; a test that asks it skips where it is absent.
#define SKIP_WITHOUT_LVCHECK()                            \
    if (!std::filesystem::exists(test::LvCheckProgram())) \
    GTEST_SKIP() << KAVRO_REFERENCE_DATA_ABSENT "../shared/tools/lvcheck"
