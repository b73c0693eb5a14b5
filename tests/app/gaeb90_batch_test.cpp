// GAEB 90 files of other programs through the built program, back to GAEB 90.
#include <gmock/gmock.h>

#include "support/files.h"
#include "support/folders.h"
#include "support/gaeb90_lines.h"
#include "support/process.h"

namespace {

namespace fs = std::filesystem;
using testing::ContainsRegex;
using testing::HasSubstr;
using testing::Not;

class Gaeb90Batch : public testing::Test {
protected:
    test::ProcessResult Convert(const fs::path& input, std::vector<std::string> more = {}) const {
        std::vector<std::string> arguments{"-b", "-i", input, "-o", m_output, "-O", "GAEB90"};
        arguments.insert(arguments.end(), more.begin(), more.end());
        return test::RunKavro(arguments);
    }

    fs::path Write(const std::vector<std::string>& lines) const {
        return test::WriteFile(m_folder / "lv.d86", test::Gaeb90File(lines));
    }

    test::TempDir m_folder;
    fs::path m_output = m_folder / "out.d86";
};

TEST_F(Gaeb90Batch, AnLvOf100000PositionsEndsWithTheLastFiveDigitsOfItsCount) {
    SKIP_WITHOUT_REFERENCE_DATA();
    const fs::path input = m_folder / "x.d86";
    ASSERT_EQ(test::RunLvCheck({"make", "100000", input}).status, 0);
    const test::ProcessResult result = Convert(input);
    ASSERT_EQ(result.status, 0) << result.output;
    EXPECT_EQ(result.output, "");

    const std::string file = test::ReadFile(m_output);
    std::size_t positions = 0;
    for (std::size_t at = file.find("\r\n21"); at != std::string::npos; at = file.find("\r\n21", at + 1)) {
        ++positions;
    }
    EXPECT_EQ(positions, 100'000U);
    EXPECT_THAT(file, ContainsRegex("\r\n99[^\r]{67}00000[0-9]{6}\r\n$"));
}

}  // namespace
