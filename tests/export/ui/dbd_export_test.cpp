// A catalogue position inserted through the menu of the real window into a tender of another format, and exported.
#include <QLineEdit>
#include <regex>

#include "base/files/profile.h"
#include "export/ui/window_fixture.h"
#include "platform/os/code_page.h"
#include "support/folders.h"

namespace {

using test::Click;
using testing::HasSubstr;

// Inserts a position from a catalogue component into a tender and follows its values into the
// exported file. The fixture starts the application with the component's folder and writes the
// position's fields into the user's profile. The test then runs the menu command, answers the
// dialog for the OZ, and compares first the document's text and then the GAEB file with those
// fields.
ScanAppParts WithComponent() {
    ScanAppParts parts;
    parts.dbdFolder = test::BuildPath("tests/dbd");
    return parts;
}

class DbdExport : public ExportWindowFixture {
protected:
    DbdExport() : ExportWindowFixture(WithComponent()) {
        // The profile can only be asked for here, once the base class has built the application.
        const std::filesystem::path profile = app.GetUserIni();
        for (const auto& [key, value] : std::initializer_list<std::pair<const char*, const char*>>{
                 {"Erstellen", "1"},
                 {"Kurztext", "Estrich auf Trennlage"},
                 {"Kennung", "DBD 012.345.678"},
                 {"Langtext", "Zementestrich CT-C25-F4\\nDicke 45 mm, auf Trennlage"},
                 {"Ergaenzung", "Farbe: grau"},
                 {"Einheit", "m2"},
                 {"Menge", "3"},
                 {"Ep", "12.5"},
             }) {
            VunProfilePutString("DBD-Test", key, value, profile);
        }
    }
};

// Its OZ columns run to 13, and its text begins in 12: the texts go behind the OZ columns.
TEST_F(DbdExport, APositionOfTheCatalogueExportsWholeInAFormatWhoseTextBeginsAmongTheOzColumns) {
    ASSERT_TRUE(Open("01             Rohbau\n01 01          Estricharbeiten\n"));
    ASSERT_TRUE(Doc().LoadFormatByName("Kavro DBD-Kalk.ansätze"_ansi));
    View().SetCaret(1, 3);
    // The handler has to be registered first, as the dialog opens and closes within Run.
    ui.OnDialog([](QDialog& dialog) {
        test::Type(test::Field<QLineEdit>(dialog, "Ordnungszahl:"), "01 01 0010");
        Click(dialog, "OK");
    });
    Run(Command::InsertDbdPosition);
    EXPECT_TRUE(ui.AllDialogsSeen());
    // Thirteen blanks put the text into column 14, the first one behind the OZ columns.
    EXPECT_THAT(Text(), HasSubstr("\n             Farbe: grau\n"));
    // The total is worked out on insertion: 3 x 12.50 = 37.50.
    EXPECT_THAT(Text(), HasSubstr("EP  12,500  GP  37,50  Euro\n"));

    ASSERT_TRUE(exporter.SelectDriver("GAEBDAXML"));
    ui.OnDialog([](QDialog& sheet) {
        Choose(sheet, "Datenart", "86");
        Click(sheet, "OK");
    });
    ui.OnMessage("1 Positionen, davon 0 Unterpositionen");
    PressF9();
    ASSERT_TRUE(Reaches(State::Idle) && run.IsComplete());
    // Each run of tags, with the blanks around it, shrinks to one blank, so that the field
    // contents can be compared as one sentence.
    const std::string words =
        std::regex_replace(test::ReadFile(run.Files().exported), std::regex("(\\s*<[^>]*>\\s*)+"), " ");
    EXPECT_THAT(words, HasSubstr(" 3.000 m2 12.500 37.50 DBD 012.345.678 Zementestrich CT-C25-F4 Dicke 45 mm, auf "
                                 "Trennlage Farbe: grau Estrich auf Trennlage "));
}

}  // namespace
