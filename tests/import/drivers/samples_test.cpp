// Real tenders, opened without a type, against the second opinion of lvcheck.
#include <algorithm>
#include <map>

#include "importing_app.h"
#include "support/folders.h"
#include "support/process.h"

namespace {

// The formats wrap and hyphenate differently, and the samples themselves differ in quotes and a Symbol sign.
std::string Letters(std::string_view utf8) {
    // In ANSI each of these characters is one byte, so a search by char finds it whole. In UTF-8
    // the no-break space and ± take two bytes, and erasing byte by byte would damage other
    // characters.
    std::string text = Utf8ToAnsi(utf8);
    std::erase_if(text, [](char c) { return " \t\n\u00A0-'±"_ansi.find(c) != std::string_view::npos; });
    return AnsiToUtf8(text);
}

// Text completions stand in the document as [TB01:head[content]tail].
bool HasCompletion(std::string_view text) {
    return text.find("[TA") != text.npos || text.find("[TB") != text.npos;
}

// Without the zeros that fill the levels, as lvcheck shows it.
std::string BareOz(std::string_view oz) {
    std::string bare;
    // 01.02.0010 becomes 1.2.10. A level with nothing left drops out together with its dot, so
    // 01.00.0010 becomes 1.10.
    for (const std::string_view level : Split(oz, '.')) {
        if (const std::string_view digits = WithoutLeading(level, "_0"); !digits.empty()) {
            bare.append(bare.empty() ? "" : ".").append(digits);
        }
    }
    return bare;
}

// Compares one position with one line of the dump, whose tab-separated fields are OZ, quantity,
// unit, unit price and short text. None marks a missing number, and then nothing is compared for
// it. A failed ASSERT leaves just this function, so the caller goes on with the next position.
void ExpectAsDumped(const ScannedItem& position, std::string_view dumped) {
    SCOPED_TRACE(dumped);
    const std::vector<std::string_view> fields = Split(dumped, '\t');
    ASSERT_GE(fields.size(), 5U);
    const ScanLineRecord& line = position.line;
    EXPECT_EQ(BareOz(line.oz), fields[0]);
    if (fields[1] != "None") {
        ASSERT_TRUE(line.Has(ScanLineFlags::Quantity)) << line.Text();
        EXPECT_NEAR(line.quantity, LeadingDouble(fields[1]), 0.0005);
        // A position without a unit shows ---- in the scanned line, where the dump has an empty
        // field.
        EXPECT_EQ(AnsiToUtf8(line.unit), fields[2].empty() ? "----" : fields[2]);
    }
    if (fields[3] != "None") {
        ASSERT_TRUE(line.Has(ScanLineFlags::UnitPrice)) << line.Text();
        EXPECT_NEAR(line.unitPrice, LeadingDouble(fields[3]), 0.0005);
    }
    if (!HasCompletion(position.shortText)) {
        EXPECT_EQ(Letters(position.shortText), Letters(fields[4]));
    }
}

TEST(Samples, OpenWithThePositionsThatLvCheckLists) {
    // Has to come before the loop, since directory_iterator throws if the folder cannot be opened.
    SKIP_WITHOUT_REFERENCE_DATA();
    // The key is the first letter behind the dot, d for .d83. A sample with another letter makes
    // at() throw and so fails the test.
    const std::map<char, DocTypeCode> types{
        {'d', DocTypeCode::Gaeb90}, {'p', DocTypeCode::Gaeb2000}, {'x', DocTypeCode::GaebDaXml}};
    ImportingApp s;
    for (const auto& sample : std::filesystem::directory_iterator(test::ReferenceSample(""))) {
        SCOPED_TRACE(sample.path());
        ASSERT_TRUE(s.Doc().OpenFile(sample.path(), {})) << s.host.Transcript();
        EXPECT_EQ(s.Doc().GetDocType().current, types.at(sample.path().extension().native()[1]));
        EXPECT_FALSE(Contains(s.Words(), "nicht vollständig eingelesen"));

        // The views in dumped point into this string, so it has to live as long as they do.
        const std::string dump = test::RunLvCheck({"dump", sample.path()}).output;
        const std::vector<std::string_view> dumped = Split(WithoutTrailing(dump, "\n"), '\n');
        const std::vector<ScannedItem> positions = s.Positions();
        // The first line of the dump is no position, hence the - 1 here and the + 1 below. The
        // sizes are asserted because the loop indexes both lists.
        ASSERT_EQ(positions.size(), dumped.size() - 1);
        for (std::size_t index = 0; index < positions.size(); ++index) {
            ExpectAsDumped(positions[index], dumped[index + 1]);
        }
    }
}

TEST(Samples, OfOneTenderGiveTheSamePositions) {
    SKIP_WITHOUT_REFERENCE_DATA();
    const std::pair<const char*, const char*> pairs[] = {{"geoelektrik.x83", "geoelektrik.d83"},
                                                         {"geoelektrik.x83", "geoelektrik.p83"},
                                                         {"photovoltaik.x83", "photovoltaik-3.2.x83"},
                                                         {"photovoltaik.x83", "photovoltaik.p83"},
                                                         {"rohbau.x83", "rohbau.p83"}};
    ImportingApp s;
    // Returns copies, because the next OpenFile on the same document replaces what was read. A
    // fatal ASSERT is not possible in a function that returns a value, so a failed open is noted
    // with EXPECT.
    const auto read = [&](const char* name) {
        EXPECT_TRUE(s.Doc().OpenFile(test::ReferenceSample(name), {}));
        std::vector<std::string> positions;
        for (const ScannedItem& item : s.Positions()) {
            // to_string writes six decimals, so quantities count as equal if they agree to that
            // precision.
            positions.push_back(BareOz(item.line.oz) + ' ' + std::to_string(item.line.quantity) + ' ' +
                                AnsiToUtf8(item.line.unit) + ' ' + Letters(item.shortText) + ' ' +
                                Letters(item.longText));
        }
        return positions;
    };
    for (const auto& [left, right] : pairs) {
        const std::vector<std::string> expected = read(left);
        const std::vector<std::string> actual = read(right);
        ASSERT_EQ(actual.size(), expected.size()) << right;
        for (std::size_t index = 0; index < actual.size(); ++index) {
            EXPECT_EQ(actual[index], expected[index]) << right;
        }
    }
}

}  // namespace
