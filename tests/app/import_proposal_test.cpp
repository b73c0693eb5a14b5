// What an opened file proposes for its export.
#include <gtest/gtest.h>

#include "export/exporter.h"
#include "import/drivers/import_drivers.h"
#include "platform/os/code_page.h"
#include "support/gaeb90_lines.h"
#include "support/started_app.h"

namespace {

// Opens files one after another in a single running application and checks which export driver is
// selected after each. Gaeb90Lv builds a small GAEB90 file in memory, optionally with an extra
// first line, and ExportingApp adds the exporter whose driver list Selected reads. The selection
// outlives an opened file, so the test sets it to GAEB2000 before the opens that must leave it
// alone.
std::string Gaeb90Lv(const std::string& firstLine = {}) {
    std::vector<std::string> lines{test::Gaeb90Opening(), "01Rohbau",
                                   test::Gaeb90Record({{1, "2101010010 NNN"}, {24, "00000001000m"}}), "25Graben", "99"};
    if (!firstLine.empty()) {
        lines.insert(lines.begin(), firstLine);
    }
    return test::Gaeb90File(lines);
}

struct ExportingApp : test::StartedApp {
    ExportingApp() : StartedApp(Parts()) {}

    // Static, because its result is the argument of the base class constructor, which runs before
    // the object's own part exists.
    static ScanAppParts Parts() {
        ScanAppParts parts = ImportParts();
        parts.makeExporter = [](CScanApp& app) { return std::make_unique<Exporter>(app); };
        return parts;
    }

    chain Selected() const { return Exporter::Of(app).List().GetSelectedDriver(); }
};

TEST(ImportProposal, SelectsTheListedDriverOfTheFormatOnly) {
    ExportingApp s;
    ASSERT_TRUE(Exporter::Of(s.app).SelectDriver("GAEB2000"));
    ASSERT_TRUE(s.Open(Gaeb90Lv(), "lv.d83"));
    EXPECT_EQ(s.Selected(), "GAEB90");

    // Neither a file that names no format nor one whose driver the list lacks changes the choice.
    ASSERT_TRUE(Exporter::Of(s.app).SelectDriver("GAEB2000"));
    ASSERT_TRUE(s.Open("{\\rtf1 abc}", "lv.rtf"));
    EXPECT_EQ(s.Selected(), "GAEB2000");
    // The same LV with one line in front is recognised as another document type.
    ASSERT_TRUE(s.Open(Gaeb90Lv("80VUN-WYX"), "wyx.d83"));
    EXPECT_EQ(s.Doc().GetDocType().current, DocTypeCode::Gaeb90Wyx);
    const std::string typeLine =
        "VUN LV-Info:        Datei-Typ" + std::string(14, ' ') + std::string("GAEB90 für WYX"_ansi);
    EXPECT_NE(s.Text().find(typeLine), std::string::npos) << s.Text();
    EXPECT_EQ(s.Selected(), "GAEB2000");
    EXPECT_EQ(s.host.Transcript(), "");
}

}  // namespace
