// A catalogue position through the menu of the real window, with the stand-in for the component.
#include <QLineEdit>

#include "base/files/profile.h"
#include "framework/ui/qt_text.h"
#include "support/folders.h"
#include "support/ui/started_window.h"

namespace {

ScanAppParts WithComponent() {
    ScanAppParts parts;
    parts.dbdFolder = test::BuildPath("tests/dbd");
    return parts;
}

class DbdDialogTest : public testing::Test, protected test::StartedWindow {
protected:
    using StartedWindow::Run;

    DbdDialogTest() : StartedWindow(WithComponent()) {
        const std::filesystem::path profile = app.GetUserIni();
        VunProfilePutString("DBD-Test", "Erstellen", "1", profile);
        VunProfilePutString("DBD-Test", "Kurztext", "Estrich", profile);
        VunProfilePutString("DBD-Test", "Einheit", "m2", profile);
        VunProfilePutString("DBD-Test", "Menge", "3", profile);
    }
};

TEST_F(DbdDialogTest, AsksForOzAndQuantityAndInsertsTheLinesOfTheFormat) {
    // An empty document takes the catalogue's own format.
    ui.OnDialog([](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "DBD-Eingabe");
        auto& quantity = test::Field<QLineEdit>(dialog, "Menge:");
        EXPECT_EQ(quantity.text(), "3,000");
        test::Type(test::Field<QLineEdit>(dialog, "Ordnungszahl:"), "01.0010");
        // The delivered quantity 3 is offered as "3,000"; clearing it leaves the quantity out of
        // the inserted line.
        test::Type(quantity, "");
        test::Click(dialog, "OK");
    });
    Run(Command::InsertDbdPosition);
    // Without this check, a dialog that never opened would skip the expectations in its handler
    // unnoticed.
    EXPECT_TRUE(ui.AllDialogsSeen());
    EXPECT_EQ(Doc().Format().GetName(), "Kavro DBD");
    EXPECT_EQ(Text(), "01.0010" + std::string(16, ' ') + "m2\n" + std::string(19, ' ') + "Estrich\n\n");

    // Abbrechen inserts nothing.
    ui.OnDialog([](QDialog& dialog) { test::Click(dialog, "Abbrechen"); });
    Run(Command::InsertDbdPosition);
    // Still the three lines of the first insertion, the empty one included.
    EXPECT_EQ(Doc().GetLineCount(), 3);
    Run(Command::SelectDbdCatalog);
}

}  // namespace
