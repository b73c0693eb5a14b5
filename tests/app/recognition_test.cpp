// From the command line to recognised lines, with the installed formats and units.
#include <gmock/gmock.h>

#include "base/texts/format.h"
#include "platform/os/code_page.h"
#include "support/folders.h"
#include "support/started_app.h"

namespace {

using testing::ElementsAre;

// The OZs and the figures, one entry for each line that has any.
std::vector<std::string> Recognise(const std::filesystem::path& file) {
    const test::StartedApp started({}, {file, "-F", "Kavro DBD-Kalk.ansätze"});
    std::vector<std::string> found;
    // Line numbers run from 1 up to and including the count.
    for (int number = 1; number <= started.Doc().GetLineCount(); ++number) {
        const ScanLineRecord& line = *started.Doc().GetLine(number);
        // A line with an OZ gives its number and the text from column 16 on, where the text column
        // begins. Other lines need both a quantity and a unit price; the rest give no entry.
        if (line.Has(ScanLineFlags::Oz)) {
            found.push_back(AnsiToUtf8(line.oz) + "|" + AnsiToUtf8(line.GetText(16, 0, true)));
        } else if (line.Has(ScanLineFlags::Quantity) && line.Has(ScanLineFlags::UnitPrice)) {
            // A line without a total is listed with 0.00; nothing is computed from quantity and
            // price.
            const double total = line.Has(ScanLineFlags::TotalPrice) ? line.totalPrice.Get() : 0.0;
            found.emplace_back(
                VunFormat("%.3f %s %.2f %.2f", line.quantity.Get(), line.unit.View(), line.unitPrice.Get(), total)
                    .View());
        }
    }
    // Recognition has to run without any message to the host.
    EXPECT_EQ(started.host.Transcript(), "");
    return found;
}

TEST(CatalogueFormat, ReadsATenderAlikeInAllCharacterSets) {
    const std::string utf8 =
        "01             Rohbau\r\n"
        "01 01          Erdarbeiten\r\n"
        "01 01 0010     Oberboden abtragen\r\n"
        "               100,000 m2                                      EP 12,50 GP 1.250,00 Euro\r\n"
        "01 01 0020     Baugrube für Gründung ausheben\r\n"
        "               40,000 m3                                       EP 20,00 GP 800,00 Euro\r\n";
    // The OEM bytes are made from the ANSI ones, as AnsiToOem expects those. The umlauts are what
    // differs: ü takes two bytes in UTF-8 and one in the others.
    for (const std::string& bytes : {utf8, Utf8ToAnsi(utf8), AnsiToOem(Utf8ToAnsi(utf8))}) {
        const test::TempDir folder;
        EXPECT_THAT(
            Recognise(test::WriteFile(folder / "Büro Süd/Lös 1.txt", bytes)),
            ElementsAre("01|Rohbau", "01 01|Erdarbeiten", "01 01 0010|Oberboden abtragen", "100.000 m2 12.50 1250.00",
                        "01 01 0020|Baugrube für Gründung ausheben", "40.000 m3 20.00 800.00"));
    }
}

TEST(CatalogueFormat, ReadsTheSampleAsItIs) {
    const test::TempDir folder;
    const std::vector<std::string> found =
        Recognise(test::WriteFile(folder / "lv.txt", test::ReadFile(test::SourcePath("samples/Doppelgarage.txt"))));
    constexpr int kGroups = 6;
    constexpr int kPositions = 11;
    // A group gives one entry, a position two, its OZ line and its price line: 6 + 2 * 11 = 28.
    EXPECT_EQ(found.size(), kGroups + 2 * kPositions);
    // The second line has no total and shows 0.00, not the product 4483.27.
    EXPECT_THAT(found, testing::IsSupersetOf({"0.520 t 1640.00 852.80", "58.300 m2 76.90 0.00"}));
}

}  // namespace
