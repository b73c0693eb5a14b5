// The offers of a start with a window, and the dialog that takes an older installation's data over.
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>

#include "base/files/profile.h"
#include "framework/ui/qt_text.h"
#include "platform/os/paths.h"
#include "platform/os/registry.h"
#include "support/ui/started_window.h"

namespace {

namespace fs = std::filesystem;

// An installation of the older program in $HOME/old, named by its open command, with a format file of no formats.
fs::path InstallOlderProgram() {
    const fs::path folder = os::HomeFolder() / "old";
    test::WriteFile(folder / "VunScan.exe", "MZ");
    test::WriteFile(folder / "VunScan.ini", "[Dateien]\r\nFormatVerzeichnis=C:\\VUNSCAN\\DB\r\n");
    // The version text has 31 characters and replaces exactly 31 zero bytes, offsets 20 to 50, so
    // the file keeps its size of 2560 bytes.
    std::string formats(2560, '\0');
    formats.replace(20, 31, "Raima Data Manager Version 3.30");
    test::WriteFile(folder / "db/scformat.dat", formats);
    // The takeover dialog must later propose exactly this folder, so the command carries the full
    // path of the program, followed by the %1 placeholder.
    os::RegistrySet("Software\\Classes\\VunScan.Imp.Lv\\shell\\open\\command", "",
                    (folder / "VunScan.exe %1").string());
    return folder;
}

// The fallback "-" tells a mark that was never stored from a stored one, so a missing entry cannot
// pass for "1".
std::string TakeoverMark(const CScanApp& app) {
    return VunProfileGetString("Dateien", "DatenUebernahmeVunScanning", "-", app.GetProgramIni()).Str();
}

// The application as the program starts it with a window; the steps of the user go first.
struct WindowStart {
    // Members are built in declaration order: the window exists before the comma expression stores
    // its address in parts, and only then does app receive parts. Moving app above either of them
    // would hand it something not yet built.
    WindowStart() : window(ui.Host()), app((parts.window = &window, parts)) {}
    bool Start() { return app.InitInstance({}); }
    // The body runs before the members are destroyed, so the application shuts down while its
    // window and the UI session still exist.
    ~WindowStart() { app.ExitInstance(); }

    test::UiSession ui;
    MainWindow window;
    ScanAppParts parts;
    CScanApp app;
};

// Two answers are needed to be left alone: Nein to the takeover, then Nein to being reminded. The
// inner block makes the first start run ExitInstance before the second one is built.
TEST(StartOffers, AWindowStartAsksForTheTakeoverUntilTheUserDeclinesForGood) {
    InstallOlderProgram();
    {
        WindowStart start;
        start.ui.OnMessage("Daten von einer früheren Version VUN-Scanning", "Nein");
        start.ui.OnMessage("nochmal an die Datenübernahme erinnert", "Nein");
        ASSERT_TRUE(start.Start());
        EXPECT_TRUE(start.ui.AllDialogsSeen());
        EXPECT_EQ(TakeoverMark(start.app), "1");
    }
    // Any further question would fail the test.
    WindowStart again;
    ASSERT_TRUE(again.Start());
}

TEST(StartOffers, TheDialogProposesTheFolderAndEndsOnlyWithATakeover) {
    const fs::path older = InstallOlderProgram();
    WindowStart start;
    start.ui.OnMessage("Daten von einer früheren Version VUN-Scanning", "Ja");
    // This runs inside Start() while the dialog is open, so the message that an OK click brings up
    // has to be registered just before that click.
    start.ui.OnDialog([&](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Daten aus VUN-Scanning übernehmen");
        QLineEdit& folder = test::Field<QLineEdit>(dialog, "Verzeichnis der VUN-Scanning Installation:");
        EXPECT_EQ(folder.text().toStdString(), older.string());
        auto& formats = dynamic_cast<QCheckBox&>(test::Button(dialog, "Formate"));
        auto& overwrite = dynamic_cast<QCheckBox&>(test::Button(dialog, "vorhandene Formate überschreiben"));
        EXPECT_TRUE(formats.isChecked());
        EXPECT_TRUE(overwrite.isEnabled());
        formats.setChecked(false);
        EXPECT_FALSE(overwrite.isEnabled());
        formats.setChecked(true);

        // The home folder merely contains the installation in its subfolder old, so OK brings the
        // error message and the dialog stays open for another try.
        test::Type(folder, PathToQString(os::HomeFolder()));
        start.ui.OnMessage("konnte keine gültige VUN-Scanning Installation gefunden werden");
        test::Click(dialog, "OK");
        EXPECT_TRUE(dialog.isVisible());

        test::Type(folder, PathToQString(older));
        start.ui.OnMessage("gelesene Formate aus VUN-Scanning:");
        test::Click(dialog, "OK");
    });
    ASSERT_TRUE(start.Start());
    EXPECT_TRUE(start.ui.AllDialogsSeen());
    // A finished takeover leaves the same mark as declining for good.
    EXPECT_EQ(TakeoverMark(start.app), "1");

    // From the menu it is offered whatever the mark says; Abbrechen changes nothing.
    test::Show(start.window.Frame());
    start.ui.OnDialog([](QDialog& dialog) { test::Click(dialog, "Abbrechen"); });
    // trigger() has no effect on a disabled action, so the command states are brought up to date
    // first.
    start.window.Frame().UpdateCommands();
    start.window.Frame().Action(Command::DataTakeover).trigger();
    EXPECT_TRUE(start.ui.AllDialogsSeen());
}

TEST(StartOffers, NeinToTheFileTypesOpensTheOptionsWhereTheUserChooses) {
    const std::string classes = R"(Software\Classes\)";
    // The lookup goes from .d83 to the class Other.Tender and on to its open command. The sheet
    // shows Kalkulation, the program's file name without folder and quotes, and Angebot, the text
    // stored at the class.
    os::RegistrySet(classes + ".d83", "", "Other.Tender");
    os::RegistrySet(classes + R"(Other.Tender\shell\open\command)", "", R"("/opt/other/Kalkulation" "%1")");
    os::RegistrySet(classes + "Other.Tender", "", "Angebot");
    WindowStart start;
    start.ui.OnMessage("mit einem anderen Programm verknüpft", "Nein");
    start.ui.OnDialog([](QDialog& sheet) {
        EXPECT_EQ(sheet.windowTitle(), "Optionen");
        auto& types = *sheet.findChild<QListWidget*>();
        ASSERT_EQ(types.count(), 40);
        EXPECT_EQ(types.item(2)->text(), ".d83  Angebotsaufforderung (GAEB90/GAEB2000)");
        EXPECT_EQ(types.item(2)->checkState(), Qt::Unchecked);
        EXPECT_EQ(types.item(0)->checkState(), Qt::Checked);
        types.setCurrentRow(2);
        EXPECT_EQ(test::Field<QLineEdit>(sheet, "Standard-Programm:").text(), "Kalkulation");
        EXPECT_EQ(test::Field<QLineEdit>(sheet, "Beschreibung:").text(), "Angebot");
        EXPECT_TRUE(test::Button(sheet, "Eintrag \"Mit VUN-Kavro öffnen\" im Kontextmenü anzeigen").isChecked());
        // Row 2 is now claimed despite the earlier Nein, and row 38 is given up: what counts is
        // the state of the boxes at OK.
        types.item(2)->setCheckState(Qt::Checked);
        types.item(38)->setCheckState(Qt::Unchecked);  // .onlv
        test::Click(sheet, "OK");
    });
    ASSERT_TRUE(start.Start());
    EXPECT_TRUE(start.ui.AllDialogsSeen());
    EXPECT_EQ(os::RegistryGet(classes + ".d83", ""), "VunKavro.GAEB-File");
    // The unchecked type is left without a key, while .dta, which the user did not touch in the
    // sheet, is registered.
    EXPECT_FALSE(os::RegistryHasKey(classes + ".onlv"));
    EXPECT_EQ(os::RegistryGet(classes + ".dta", ""), "VunKavro.OENORM-File");
}

}  // namespace
