/*
 * Checks how numbers and dates are read from GAEB XML nodes, and how many messages the document
 * then holds. Nodes are added below the root of an empty document, read by the functions under
 * test, and the messages are counted at the end.
 */
#include "lvmodel/gaeb_values.h"

#include <gtest/gtest.h>

namespace {

TEST(GaebXmlValues, AMissingNumberIsNotZeroAndAFaultyOneIsReported) {
    GaebDocument document(GaebSyntax::DaXml);
    const GaebNode root = document.Root();
    EXPECT_TRUE(GaebXmlNodeNumber({}).IsNull());
    EXPECT_TRUE(GaebXmlNodeNumber(root.AddChild("UP")).IsNull());
    EXPECT_EQ(GaebXmlNodeNumber(root.AddText("UP", "0")), 0.0);
    EXPECT_EQ(GaebXmlNodeNumber(root.AddText("UP", " -1.25 ")), -1.25);
    // Some faulty numbers still give a value. With both separators the last is the decimal one, a
    // single comma is decimal (12,500 is 12.5), and repeated commas must group by threes:
    // 1,234,567 is read, 1,2,3 is null.
    const std::pair<const char*, LvNumber> faulty[] = {
        {"1,234.5", 1234.5}, {"-1.234,5", -1234.5}, {"1,234,567", 1234567}, {"12,50", 12.5}, {"12,500", 12.5},
        {"1.5,3", {}},       {"1,2,3", {}},         {"12 345.00", {}},      {"1O.00", {}},   {"n/a", {}},
    };
    for (const auto& [text, expected] : faulty) {
        EXPECT_EQ(GaebXmlNodeNumber(root.AddText("UP", text)), expected) << text;
    }
    document.Check();
    // One message for each faulty text, so the four readings before them must stay silent.
    EXPECT_EQ(document.Messages().size(), std::size(faulty));
}

TEST(GaebXmlValues, DatesAreCompletedAndChecked) {
    // A missing month or day becomes 01. A bad time also discards a good date.
    const char* const cases[][3] = {{"2024-03-05", "10:06:45", "20240305100645"},
                                    {"2024-03", "", "20240301000000"},
                                    {"2024", "", "20240101000000"},
                                    {"", "10:06:45", "00000101000000"},
                                    {"2023-02-29", "", "00000101000000"},
                                    {"2024-03-05", "25:00", "00000101000000"}};
    GaebDocument document(GaebSyntax::DaXml);
    const GaebNode root = document.Root();
    for (const auto& [date, time, expected] : cases) {
        EXPECT_EQ(GaebXmlNodeDateTime(root.AddText("Date", date), root.AddText("Time", time)).GetText(), expected);
    }
    document.Check();
    // Three rows lose their date but two messages are expected, so a date can be missing without a
    // report.
    EXPECT_EQ(document.Messages().size(), 2U);
}

}  // namespace
