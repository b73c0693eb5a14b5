// Real tenders open whole.
#include <gtest/gtest.h>

#include "base/strings.h"
#include "receiver.h"
#include "support/process.h"

namespace {

using test::BareOz;
using test::WithoutSpace;

class Gaeb2000Sample : public testing::TestWithParam<const char*> {};

TEST_P(Gaeb2000Sample, HasThePositionsThatAnotherReaderFinds) {
    SKIP_WITHOUT_REFERENCE_DATA();
    const auto path = test::ReferenceSample(GetParam());
    Receiver lv;
    ASSERT_TRUE(lv.Import(path)) << lv.host.Transcript();
    // Each message turns into a failure of its own, and the comparison below still runs.
    for (const LvMessage& message : lv.GetMessages()) {
        ADD_FAILURE() << AnsiToUtf8(message.Format());
    }
    EXPECT_EQ(lv.header.dp, 83);
    for (const CVunLvGruppe& group : lv.groups) {
        // The comparison works both ways: a group with a title must not be marked as inferred, and
        // one without a title must be.
        EXPECT_EQ(group.title.shortAscii.IsEmpty(), group.inferred) << group.oz.formatted;
    }

    const std::string dump = test::RunLvCheck({"dump", path}).output;
    const auto lines = Split(WithoutTrailing(dump, "\n"), '\n');
    // The dump opens with a heading line, so position i stands on line i + 1. The final newline is
    // cut off before the split so that it does not count as a line. A wrong count stops here,
    // before the loop indexes past the end.
    ASSERT_EQ(lv.positions.size(), lines.size() - 1);
    for (std::size_t i = 0; i < lv.positions.size(); ++i) {
        const CVunLvPosition& position = lv.positions[i];
        const auto columns = Split(lines[i + 1], '\t');
        SCOPED_TRACE(lines[i + 1]);
        EXPECT_EQ(BareOz(position.oz), columns.at(0));
        EXPECT_EQ(position.quantity, LeadingDouble(columns.at(1)));
        EXPECT_EQ(AnsiToUtf8(position.unit), columns.at(2));
        // Both sides lose their spacing, so a different line break does not count. Column 3 is
        // passed over.
        EXPECT_EQ(WithoutSpace(AnsiToUtf8(position.description.text.shortAscii)),
                  WithoutSpace(std::string(columns.at(4))));
        EXPECT_FALSE(position.description.text.longAscii.IsEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(, Gaeb2000Sample, testing::Values("geoelektrik.p83", "photovoltaik.p83", "rohbau.p83"));

}  // namespace
