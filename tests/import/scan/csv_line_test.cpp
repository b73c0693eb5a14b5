// The fields of a separated record line.
#include <gtest/gtest.h>

#include "import/scan/lines/csv_line.h"

namespace {

TEST(CsvLine, SplitsAtTheSeparatorsThatAreNotEscaped) {
    const struct {
        std::string_view text;
        char escape;
        std::vector<std::string_view> fields;
    } cases[] = {
        {"a;;b;", '\\', {"a", "", "b"}},  // a separator at the end adds no field
        {"a;b", '\\', {"a", "b"}},       {"", '\\', {}}, {";", '\\', {""}}, {"a\\;b;c\\\\", '\\', {"a;b", "c\\"}},
        {"a\\;b", '\0', {"a\\", "b"}},  // without an escape character a backslash is a letter
    };
    for (const auto& [text, escape, fields] : cases) {
        const CCSVLine line(text, ';', escape);
        // A wrong count has to end the test here, since the loop below could otherwise index past
        // the end of fields.
        ASSERT_EQ(line.GetFieldCount(), std::ssize(fields)) << text;
        for (int index = 0; index < line.GetFieldCount(); ++index) {
            EXPECT_EQ(line.GetField(index).View(), fields[index]) << text;
        }
        // The index just past the last field counts as empty, even index 0 of an empty line, so a
        // short record needs no count check first.
        EXPECT_TRUE(line.IsFieldEmpty(line.GetFieldCount())) << text;
    }
}

TEST(CsvLine, KeepsThirtyFieldsOfAtMost1023Characters) {
    std::string text;
    for (int field = 0; field < 32; ++field) {
        text += std::to_string(field) + ';';
    }
    // The joined string dies with this statement, so the fields read below cannot be views into
    // it. With the long field there are 33 fields for 30 places; field n holds the number n - 1,
    // which puts "28" at index 29.
    const CCSVLine line(std::string(1030, 'x') + ';' + text, ';');
    EXPECT_EQ(line.GetFieldCount(), 30);
    EXPECT_EQ(line.GetField(0).Len(), 1023);
    EXPECT_EQ(line.GetField(29).View(), "28");
    EXPECT_TRUE(line.IsFieldEmpty(30));
}

TEST(CsvLine, TellsTheFirstFieldAsASplitDoes) {
    const std::string longType = std::string(1030, 'E');
    for (const std::string& text :
         {std::string("E90;1"), std::string("E90"), std::string("E9\\0;1"), std::string("E\\;9;1"), std::string(";E90"),
          std::string("E90\\"), longType, longType + ";1", std::string("E900;1")}) {
        const CCSVLine line(text, ';', '\\');
        // The last type is itself cut to the length a split keeps, because field 0 of the
        // 1030-character text is cut the same way and has to match it.
        for (const std::string_view type : {std::string_view("E90"), std::string_view("E;9"), std::string_view(),
                                            std::string_view(longType).substr(0, CCSVLine::kMaxFieldLength)}) {
            EXPECT_EQ(CCSVLine::FirstFieldIs(text, ';', '\\', type), line.GetField(0) == type) << text << " " << type;
        }
    }
}

TEST(CsvLine, ReadsNumbersWithImpliedDecimals) {
    const CCSVLine line("12345;-500;;1,5;-;7", ';');
    const struct {
        int field;
        int decimals;
        CsvNumber result;
        double value;
    } cases[] = {
        {0, 2, CsvNumber::Valid, 123.45}, {1, 3, CsvNumber::Valid, -0.5}, {2, 2, CsvNumber::Empty, 0},
        {3, 2, CsvNumber::Invalid, 0},    {4, 0, CsvNumber::Invalid, 0},  {5, 0, CsvNumber::Valid, 7},
    };
    // The digits are divided by ten to the power of decimals: 12345 with 2 gives 123.45, -500 with
    // 3 gives -0.5. A written comma or a lone minus sign is Invalid, and read is then 0, as for an
    // empty field.
    for (const auto& [field, decimals, result, value] : cases) {
        double read = 0;
        EXPECT_EQ(line.GetNumber(field, decimals, read), result) << field;
        EXPECT_EQ(read, value) << field;
    }
}

}  // namespace
