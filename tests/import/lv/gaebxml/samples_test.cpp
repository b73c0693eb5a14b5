// Real tenders open whole.
#include <map>

#include <gtest/gtest.h>

#include "import/lv/gaeb2000/gaeb2000_driver.h"
#include "receiver.h"
#include "support/process.h"

namespace {

// The dump writes "None" where there is no value. It becomes an unset number, so a missing price
// does not pass for 0.
LvNumber Figure(std::string_view column) {
    return column == "None" ? LvNumber() : LvNumber(LeadingDouble(column));
}

class GaebXmlSample : public testing::TestWithParam<const char*> {};

TEST_P(GaebXmlSample, HasThePositionsThatAnotherReaderFinds) {
    SKIP_WITHOUT_REFERENCE_DATA();
    const auto path = test::ReferenceSample(GetParam());
    Receiver lv;
    lv.keepAsRead = true;
    ASSERT_TRUE(lv.Import(path)) << lv.host.Transcript();
    EXPECT_EQ(lv.MessageTexts(), "");
    // The phase that was read has to match the file's extension, for example 83 and ".x83".
    EXPECT_EQ(".x" + std::to_string(lv.header.dp), path.extension());
    EXPECT_EQ(lv.GetProgress(), 100);

    // The transparent comparator lets the map be searched with the string views of the columns.
    // The pointers refer to elements of lv, so lv must not import again while the map is in use.
    std::map<std::string, const CVunLvPosition*, std::less<>> positions;
    for (const CVunLvPosition& position : lv.positions) {
        positions[test::BareOz(position.oz)] = &position;
    }
    // The receiver keeps surcharges in a list of their own, but the dump has them among the
    // positions, so both go into one map.
    for (const CVunLvPosition& position : lv.surcharges) {
        positions[test::BareOz(position.oz)] = &position;
    }

    const std::string dump = test::RunLvCheck({"dump", path}).output;
    // Without cutting the final line break the split could yield an empty last line, and the count
    // below would be one too high. The first line of the dump holds no position and is left out.
    const auto lines = Split(WithoutTrailing(dump, "\n"), '\n');
    ASSERT_EQ(lv.positions.size() + lv.surcharges.size(), lines.size() - 1);
    for (const std::string_view line : std::span(lines).subspan(1)) {
        SCOPED_TRACE(line);
        const auto columns = Split(line, '\t');
        ASSERT_TRUE(positions.contains(columns.at(0)));
        const CVunLvPosition& position = *positions.find(columns[0])->second;
        EXPECT_EQ(position.quantity, Figure(columns.at(1)));
        EXPECT_EQ(AnsiToUtf8(position.unit), columns.at(2));
        EXPECT_EQ(position.unitPrice, Figure(columns.at(3)));
        // Blanks and line breaks are dropped on both sides, so the comparison is about the
        // characters alone.
        EXPECT_EQ(test::WithoutSpace(AnsiToUtf8(position.description.text.shortAscii)),
                  test::WithoutSpace(columns.at(4)));
    }
}

INSTANTIATE_TEST_SUITE_P(, GaebXmlSample,
                         testing::Values("bauausfuehrung.x83", "bauausfuehrung.x84", "geoelektrik.x83",
                                         "photovoltaik.x83", "photovoltaik-3.2.x83", "rohbau.x83",
                                         "texterstellung.x81"));

// The twins mark some plain passages as completions, which brings quotes, and one of them has lost its "±".
std::string LongText(const CVunLvPosition& position) {
    // Both twins pass through this function, so a real apostrophe disappears from both and does
    // not make a difference.
    chain text = position.description.text.longAscii;
    return test::WithoutSpace(AnsiToUtf8(text.CharRemove('\'').CharRemove(U'±'_ansi)));
}

TEST(GaebXmlSamples, HaveTheLongTextsOfTheirGaeb2000Twins) {
    SKIP_WITHOUT_REFERENCE_DATA();
    for (const std::string stem : {"geoelektrik", "photovoltaik", "rohbau"}) {
        Receiver lv;
        test::LvReceiver twin({.createGaeb2000 = CreateGAEB2000ImpDriver});
        ASSERT_TRUE(lv.Import(test::ReferenceSample(stem + ".x83")));
        ASSERT_TRUE(twin.Import(test::ReferenceSample(stem + ".p83")));
        // The positions are paired by index and not by OZ, so equal counts have to be certain
        // before the loop.
        ASSERT_EQ(lv.positions.size(), twin.positions.size());
        for (std::size_t i = 0; i < lv.positions.size(); ++i) {
            EXPECT_EQ(LongText(lv.positions[i]), LongText(twin.positions[i]))
                << stem << ' ' << lv.positions[i].oz.formatted;
        }
    }
}

}  // namespace
