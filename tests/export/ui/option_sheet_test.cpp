// The option sheets of the GAEB drivers, inside their plug-ins.
#include <QLineEdit>
#include <QPrintPreviewWidget>

#include "export/ui/window_fixture.h"
#include "framework/ui/controls/edit_int.h"
#include "platform/os/code_page.h"
#include "platform/report/report_engine.h"
#include "printing/ui/print_dialog.h"
#include "support/folders.h"
#include "support/process.h"

namespace {

using test::Button;
using test::Click;
using test::Field;
using test::Type;
using testing::HasSubstr;

// Opens each driver's option sheet from the real window, works its fields and checks the exported
// file for what was entered. Reactions to dialogs and messages are queued through ui and must be
// registered before the click or key that brings them up, often from inside the handler of the
// sheet. Export serves the drivers that ask about the OZ format after their sheet; the other tests
// select the driver and press F9 themselves. A refused OK leaves the sheet open, so one handler
// can try several inputs in a row.
class OptionSheet : public ExportWindowFixture {
protected:
    // The step leaves the sheet with OK.
    std::string Export(std::string_view driver, const std::function<void(QDialog&)>& step) {
        Scan(kTender);
        EXPECT_TRUE(exporter.SelectDriver(driver));
        ui.OnDialog([&](QDialog& sheet) {
            step(sheet);
            // Registered after the step, so that messages expected by the step itself come first
            // in the queue.
            ui.OnMessage("Ordnungszahlen-Format");
        });
        PressF9();
        EXPECT_TRUE(Reaches(State::Idle) && run.IsComplete());
        // The name is taken from the run, because the step may have changed it in the sheet.
        return test::ReadFile(run.Files().exported);
    }
};

TEST_F(OptionSheet, Gaeb90WritesWhatThePagesSay) {
    const std::string file = Export("GAEB90", [this](QDialog& sheet) {
        Choose(sheet, "Datenart", "D84");
        EXPECT_TRUE(TextOf(sheet, "Dateiname").endsWith("/lv.d84"));
        // A D84 leaves the choices for the short text disabled.
        EXPECT_FALSE(Button(sheet, "Ersten").isEnabled() || Field(sheet, "shortTextLines").isEnabled());
        ui.OnFileDialog(folder / "anfrage.D83");
        Click(sheet, "Auswählen");
        // Picking a file name that ends in D83 is enough to enable them again.
        EXPECT_TRUE(Button(sheet, "Ersten").isEnabled());
        Choose(sheet, "kurz", "DM");
        // The short currency name fills in the long one, which is what the file is checked for.
        EXPECT_EQ(Field<QComboBox>(sheet, "lang").currentText(), "Deutsche Mark");

        Choose(sheet, "OZ-Maske", "1111PPPPI");
        Click(sheet, "Ordnungszahlen mit Nullen auffüllen");
        Type(Field(sheet, "Bezeichnung"), "Garage");
        // Commas pass as separators and two digits as a year. Return rewrites the field as
        // 05.03.2024 without closing the sheet.
        Type(Field(sheet, "Datum"), "5,3,24");
        QTest::keyClick(&Field(sheet, "Datum"), Qt::Key_Return);
        EXPECT_EQ(TextOf(sheet, "Datum"), "05.03.2024");
        // This is no date, and OK still accepts the sheet: the file has 05.03.24, the last valid
        // entry.
        Type(Field(sheet, "Datum"), "kein Datum");
        Click(sheet, "OK");
    });
    EXPECT_EQ(run.Files().exported, folder / "anfrage.D83");
    // With the mask 1111PPPPI and the zeros filled in, group 1 and position 10 become 0001 and
    // 0010 behind the record kind 21.
    EXPECT_THAT(file, AllOf(HasSubstr("83L"), HasSubstr("1111PPPPI"), HasSubstr("\n2100010010"),
                            HasSubstr("Deutsche Mark"), testing::ContainsRegex("01Garage +05.03.24")));
}

TEST_F(OptionSheet, OnormA2063OffersTheKindsOfItsEditionAndWantsTheNamesOfTheLv) {
    static constexpr std::string_view kGroupedTender =
        "01           Rohbau\n"
        "01.01        Erdarbeiten\n"
        "01.01.10     Aushub\n"
        "             5 m\n";
    Scan(kGroupedTender);
    ASSERT_TRUE(exporter.SelectDriver("ÖNORM A2063"_ansi));
    ui.OnDialog([&](QDialog& sheet) {
        EXPECT_TRUE(TextOf(sheet, "Dateiname").endsWith("/lv.onlv"));
        auto& kinds = Field<QComboBox>(sheet, "LV-Art");
        Choose(sheet, "Version", "2009-06-01");
        // The list of kinds depends on the edition, with nine entries for 2009 and ten for 2015. A
        // kind that both know must stay selected when the list is filled anew.
        EXPECT_EQ(kinds.count(), 9);
        Choose(sheet, "LV-Art", "Angebots-LV");
        Choose(sheet, "Version", "2015-07-15");
        EXPECT_EQ(kinds.count(), 10);
        EXPECT_EQ(kinds.currentText(), "Angebots-LV");
        // Four names are still empty here: code, project, title and currency. OK is refused until
        // all of them are typed in.
        ui.OnMessage("nicht alle notwendigen Felder");
        Click(sheet, "OK");
        EXPECT_TRUE(sheet.isVisible());
        Type(Field(sheet, "LV-Code"), "LV-7");
        Type(Field(sheet, "Vorhaben"), "Garage");
        Type(Field(sheet, "LV-Bezeichnung"), "Rohbau");
        Type(Field(sheet, "Währungs-Kz"), "EUR");
        ui.OnMessage("Ordnungszahlen-Format");
        Click(sheet, "OK");
    });
    PressF9();
    ASSERT_TRUE(Reaches(State::Idle) && run.IsComplete());
    const std::string file = test::ReadFile(run.Files().exported);
    // The chosen kind names an element of the file, and the short text goes into "stichwort".
    EXPECT_THAT(file, AllOf(HasSubstr("<angebots-lv>"), HasSubstr("<lvcode>LV-7</lvcode>"),
                            HasSubstr("<vorhaben>Garage</vorhaben>"), HasSubstr("<stichwort>Aushub</stichwort>")));
}

TEST_F(OptionSheet, Sia451WritesTheFileAndTheTextThatThePageNames) {
    const std::string file = Export("SIA451", [this](QDialog& sheet) {
        EXPECT_TRUE(TextOf(sheet, "Dateiname").endsWith("/SIA451.01s"));
        QWidget& limit = *sheet.findChild<CVunEditInt*>();
        // The limit can only be edited while its box is ticked.
        EXPECT_FALSE(limit.isEnabled());
        Click(sheet, "max. Zeilen pro Position:");
        EXPECT_TRUE(limit.isEnabled());
        Click(sheet, "Nur markierten Kurztext");
        // An export onto the LV itself is refused at OK, and the name is to be corrected.
        Type(Field(sheet, "Dateiname"), "lv.txt");
        ui.OnMessage("identisch mit dem des Leistungsverzeichnisses");
        Click(sheet, "OK");
        EXPECT_TRUE(sheet.isVisible());
        Type(Field(sheet, "Dateiname"), "preise.01s");
        Click(sheet, "OK");
    });
    // A bare file name is taken relative to the folder of the LV.
    EXPECT_EQ(run.Files().exported, folder / "preise.01s");
    EXPECT_THAT(file, AllOf(HasSubstr("\r\nB001"), HasSubstr("Aushub\r\n")));
    // The pattern skips 41 characters after a line break, so it looks for a 3 in column 42.
    EXPECT_THAT(file, testing::Not(testing::ContainsRegex("\n.{41}3")));
}

TEST_F(OptionSheet, ARefusalLeadsToTheFieldOnItsPage) {
    Export("GAEB90", [this](QDialog& sheet) {
        // Presses OK, answers the message with the given button and expects the field to be
        // visible and focused. As the fields lie on different pages, this also proves that the
        // sheet turned to the right one.
        const auto expectRefusal = [&](const QString& message, const QString& button, QWidget& field) {
            Button(sheet, "Auswählen");
            ui.OnMessage(message, button);
            Click(sheet, "OK");
            EXPECT_TRUE(field.isVisible() && sheet.focusWidget() == &field) << message.toStdString();
        };
        Type(Field(sheet, "Dateiname"), "lv.txt");
        expectRefusal("identisch mit dem des Leistungsverzeichnisses", "OK", Field(sheet, "Dateiname"));
        Type(Field(sheet, "Dateiname"), "lv.d81");

        // With this extension the protocol would be called lv.txt, which is the LV itself.
        Type(Field(sheet, "Dateityp"), "txt");
        expectRefusal("Name der Protokolldatei", "OK", Field(sheet, "Dateityp"));
        Type(Field(sheet, "Dateityp"), "log");

        Click(sheet, "Zeilenlänge Langtext");
        Type(Field(sheet, "Zeilenlänge Langtext:"), "56");
        expectRefusal("höchstens 70 Zeichen", "OK", Field(sheet, "Zeilenlänge Langtext:"));
        // The box is cleared again, since the refused length would otherwise stop the next OK as
        // well.
        Click(sheet, "Zeilenlänge Langtext");

        Click(sheet, "Mehrstellige Unterpositionen erlauben");
        // "Nein" leads back to the box and leaves it ticked, so that the same question can be
        // answered with "Ja" below and the export goes on.
        expectRefusal("ausserhalb des GAEB90-Standards", "Nein",
                      Button(sheet, "Mehrstellige Unterpositionen erlauben"));
        ui.OnMessage("ausserhalb des GAEB90-Standards", "Ja");
        Click(sheet, "OK");
    });
    EXPECT_TRUE(exists(folder / "lv.d81") && exists(folder / "lv.log"));
}

TEST_F(OptionSheet, ThePartnersDialectAlwaysHasLongOzs) {
    // The entry has to be in the driver file before Export selects the driver by its name.
    exporter.List().File().Write({"OSTREL", "KavroG90OstrelSoftware.dll", "Ostrel"});
    Export("OSTREL", [](QDialog& sheet) {
        const QAbstractButton& longOz = Button(sheet, "Erweiterung auf max. 14 Stellen für Spezial-Anwendungen (ZA77)");
        // The box is ticked and locked, so a user of this driver cannot go back to short OZs.
        EXPECT_TRUE(longOz.isChecked() && !longOz.isEnabled());
        Click(sheet, "OK");
    });
}

TEST_F(OptionSheet, Gaeb2000FollowsTheChoiceOfExtension) {
    const std::string file = Export("GAEB2000", [this](QDialog& sheet) {
        // The click switches the "p" off: the file becomes lv.d83 and not lv.p83.
        Click(sheet, "\"p\" in Dateiendung verwenden (p81-p88)");
        Choose(sheet, "Datenart", "D83");
        Type(Field(sheet, "LV-Name"), "Tiefgarage");
        Type(Field(sheet, "shortTextLines"), "0");
        ui.OnMessage("von 1 bis 99");
        Click(sheet, "OK");
        // The 0 still stands in the field, but with the short text alone its range no longer
        // matters and OK goes through.
        Click(sheet, "Nur Kurztext");
        Click(sheet, "OK");
    });
    EXPECT_EQ(run.Files().exported, folder / "lv.d83");
    // The name is cut to eight characters: "Tiefgarage" becomes "Tiefgara".
    EXPECT_THAT(file, HasSubstr("[Name]Tiefgara[end]"));
}

TEST_F(OptionSheet, GaebXmlProposesTheNewestVersion) {
    const std::string file = Export("GAEBDAXML", [](QDialog& sheet) {
        EXPECT_EQ(Field<QComboBox>(sheet, "GAEB-Version").currentText(), "GAEB DA XML 3.3");
        Click(sheet, "OK");
    });
    EXPECT_THAT(file, HasSubstr("http://www.gaeb.de/GAEB_DA_XML/DA81/3.3"));
    // Where the checker cannot run, both sides are empty and only the checks above count.
    EXPECT_EQ(test::LvCheckRuns() ? test::LvCheckFaults({"validate", run.Files().exported}) : "", "");
}

TEST_F(OptionSheet, GaebXmlOffersThePhasesOfItsVersion) {
    const std::string file = Export("GAEBDAXML", [this](QDialog& sheet) {
        Choose(sheet, "Datenart", "87");
        Choose(sheet, "GAEB-Version", "GAEB DA XML 3.0");
        // Version 3.0 does not offer phase 87, so the choice becomes empty and is not replaced by
        // another phase. OK then asks for one.
        EXPECT_EQ(Field<QComboBox>(sheet, "Datenart").currentIndex(), -1);
        ui.OnMessage("nicht alle notwendigen Felder");
        Click(sheet, "OK");
        Choose(sheet, "Datenart", "83");
        // Phase 83 exists in 3.1 too and survives the change of version, as the ending x83 shows.
        Choose(sheet, "GAEB-Version", "GAEB DA XML 3.1");
        Click(sheet, "OK");
    });
    EXPECT_EQ(run.Files().exported, folder / "lv.x83");
    EXPECT_THAT(file, AllOf(HasSubstr("<Version>3.1</Version>"), HasSubstr("<DP>83</DP>")));
}

TEST_F(OptionSheet, OenormWritesTheNormOfItsFirstPage) {
    Scan(kTender);
    ASSERT_TRUE(exporter.SelectDriver("ÖNORM"_ansi));
    ui.OnDialog([&](QDialog& sheet) {
        EXPECT_TRUE(TextOf(sheet, "Dateiname").endsWith("/lv.dtn"));
        Click(sheet, "ÖNORM B 2062");
        Click(sheet, "Umbruch des Textes");
        // The click on the line wrapping also decides whether lines of the short text may be
        // joined.
        EXPECT_FALSE(Button(sheet, "Zeilen verbinden beim Kurztext").isEnabled());
        Type(Field(sheet, "Dateiname"), "lv.txt");
        ui.OnMessage("identisch mit dem des Leistungsverzeichnisses");
        Click(sheet, "OK");
        // A name without an extension gets the driver's own, here .dtn.
        Type(Field(sheet, "Dateiname"), (folder / "angebot").native().c_str());
        Click(sheet, "OK");
        // The sheet's handler is still running here, so the reaction is in place before the run
        // asks about the OZ format.
        ui.OnMessage("Ordnungszahlen-Format");
    });
    PressF9();
    ASSERT_TRUE(Reaches(State::Idle) && run.IsComplete());
    EXPECT_EQ(run.Files().exported, folder / "angebot.dtn");
    // ÖNORM B 2062 begins with the records "A" and "B".
    EXPECT_THAT(test::ReadFile(folder / "angebot.dtn"),
                AllOf(testing::StartsWith(std::string(12, ' ') + "A"), HasSubstr("    0100010 N      Aushub")));
}

TEST_F(OptionSheet, XmlAsksForTheDataKindAndKeepsTheGroupsOfASecondExport) {
    const auto count = [](const std::string& file, std::string_view what) {
        std::size_t n = 0;
        // Starts the next search one character further on, which is enough to count each tag once.
        for (std::size_t at = file.find(what); at != std::string::npos; at = file.find(what, at + 1)) {
            ++n;
        }
        return n;
    };
    std::size_t groups = 0;
    // Both rounds export the same tender to the same name, so the second one meets the file of the
    // first.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        Scan(kTender);
        ASSERT_TRUE(exporter.SelectDriver("XML"));
        // Without a question on the OZ format: the format takes every mask.
        ui.OnDialog([&](QDialog& sheet) {
            EXPECT_TRUE(TextOf(sheet, "Dateiname").endsWith("/lv.xml"));
            // Only the first round has to choose the data kind. The second finds it remembered and
            // is asked about overwriting instead.
            if (round == 0) {
                EXPECT_EQ(Field<QComboBox>(sheet, "Datenart").currentIndex(), -1);
                ui.OnMessage("nicht alle notwendigen Felder");
                Click(sheet, "OK");
                Choose(sheet, "Datenart", "83");
            } else {
                ui.OnMessage("bereits vorhanden", "Ja");
            }
            Click(sheet, "OK");
        });
        PressF9();
        ASSERT_TRUE(Reaches(State::Idle) && run.IsComplete());
        const std::string file = test::ReadFile(run.Files().exported);
        EXPECT_THAT(file, HasSubstr("<dp>83</dp>"));
        // The first round sets the measure and the second must match it. If groups were added to
        // those of the first export, the count would grow.
        groups = round == 0 ? count(file, "<gruppe>") : groups;
        EXPECT_EQ(count(file, "<gruppe>"), groups);
    }
    // Two counts of zero would be equal as well, so there must be at least one group.
    EXPECT_GT(groups, 0U);
}

}  // namespace

namespace {

// Adds a start for the PDF driver that only waits for the run to become idle. Unlike Export it
// does not demand a complete run, because a cancelled sheet also has to end there.
class PdfSheetTest : public OptionSheet {
protected:
    void StartPdf(const std::function<void(QDialog&)>& step) {
        Scan(kTender);
        ASSERT_TRUE(exporter.SelectDriver("PDF"));
        ui.OnDialog(step);
        PressF9();
        ASSERT_TRUE(Reaches(State::Idle));
    }
};

TEST_F(PdfSheetTest, EscapeWritesAndOpensNothing) {
    StartPdf([](QDialog& sheet) {
        EXPECT_EQ(sheet.windowTitle(), "Export PDF");
        EXPECT_TRUE(TextOf(sheet, "Dateiname").endsWith("/lv.pdf"));
        QTest::keyClick(&sheet, Qt::Key_Escape);
    });
    // Idle alone does not tell a cancelled run from a finished one, hence the look at IsComplete
    // and at the file.
    EXPECT_FALSE(run.IsComplete());
    EXPECT_FALSE(exists(folder / "lv.pdf"));
}

// The sheet only asks and probes: an existing file changes when the report is complete, not before. On a desktop
// without a program for PDF files the run says where the report is.
TEST_F(PdfSheetTest, AnExistingFileStaysUntilTheReportReplacesIt) {
    test::WriteFile(folder / "bericht.pdf", "alt");
    const std::filesystem::path opener = test::WriteFile(folder / "bin" / "xdg-open", "#!/bin/sh\nexit 3\n");
    permissions(opener, std::filesystem::perms::owner_all);
    // PATH belongs to the whole process, so it is kept here and put back after the run.
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QByteArray::fromStdString((folder / "bin").native() + ":") + path);
    StartPdf([this](QDialog& sheet) {
        Type(Field(sheet, "Dateiname"), "lv.txt");
        ui.OnMessage("identisch mit dem des Leistungsverzeichnisses");
        Click(sheet, "OK");
        EXPECT_TRUE(sheet.isVisible());
        Type(Field(sheet, "Dateiname"), "bericht.pdf");
        // "Nein" returns to the sheet with the name still in it, and the next OK asks again.
        ui.OnMessage("bereits vorhanden", "Nein");
        Click(sheet, "OK");
        EXPECT_TRUE(sheet.isVisible());
        ui.OnMessage("bereits vorhanden", "Ja");
        Click(sheet, "OK");
        // The sheet has accepted the name, but the old contents must still be there, as the report
        // is not yet written.
        EXPECT_EQ(test::ReadFile(folder / "bericht.pdf"), "alt");
        // This message comes after the sheet, once the opener has failed, and has to name the full
        // path of the report.
        ui.OnMessage("Der Bericht wurde in die Datei\n" + QString::fromStdString((folder / "bericht.pdf").string()) +
                     "\ngeschrieben. Es ist kein Programm eingerichtet");
    });
    qputenv("PATH", path);
    EXPECT_TRUE(run.IsComplete());
    EXPECT_TRUE(ui.AllDialogsSeen());
    const std::string pdf = test::ReadFile(folder / "bericht.pdf");
    EXPECT_TRUE(pdf.starts_with("%PDF"));
    // The text is read back out of the PDF, so the report must hold real characters and not just
    // pictures of them.
    EXPECT_THAT(test::RunProcess({"pdftotext", (folder / "bericht.pdf").string(), "-"}).output,
                AllOf(HasSubstr("Aushub"), HasSubstr("7,000")));
}

// "Drucken..." asks where the report goes instead of showing the sheet; "Seitenansicht" shows the pages that the
// export has.
TEST_F(PdfSheetTest, PrintingAsksWhereTheReportGoesAndThePreviewShowsItsPages) {
    const QtPrintUi printUi;
    // The desktop shows what it is given.
    const std::filesystem::path opener = test::WriteFile(folder / "bin" / "xdg-open", "#!/bin/sh\nexit 0\n");
    permissions(opener, std::filesystem::perms::owner_all);
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QByteArray::fromStdString((folder / "bin").native() + ":") + path);
    Scan(kTender);
    test::Show(Frame());
    const std::filesystem::path printed = folder / "gedruckt.pdf";
    // Without a printer a message comes before the dialog. On a machine with one, waiting for it
    // would leave a reaction unused.
    if (report::PrinterNames().empty()) {
        ui.OnMessage("Es ist kein Drucker installiert");
    }
    ui.OnDialog([&](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Drucken");
        EXPECT_TRUE(test::Button(dialog, "Drucker für weitere Ausgaben verwenden").isVisible());
        // Without a printer the file must already be chosen. With one, either choice may be set,
        // and the click below settles it.
        EXPECT_TRUE(test::Button(dialog, "Exportdatei").isChecked() || !report::PrinterNames().empty());
        test::Click(dialog, "Exportdatei");
        QLineEdit* file = nullptr;
        for (QLineEdit* edit : dialog.findChildren<QLineEdit*>()) {
            // The field is recognised by the name proposed in it, since the dialog has other edit
            // fields too.
            file = edit->text().endsWith("/lv.pdf") ? edit : file;
        }
        ASSERT_NE(file, nullptr);
        // The name differs from the proposal, so that the check for lv.pdf below can show that
        // nothing was written there.
        file->setText(QString::fromStdString(printed.string()));
        test::Click(dialog, "OK");
    });
    Run(Command::FilePrint);
    ASSERT_TRUE(Reaches(State::Idle));
    EXPECT_TRUE(ui.AllDialogsSeen());
    ASSERT_TRUE(test::ReadFile(printed).starts_with("%PDF"));
    EXPECT_THAT(test::RunProcess({"pdftotext", printed.string(), "-"}).output, HasSubstr("Aushub"));
    EXPECT_FALSE(exists(folder / "lv.pdf"));

    const std::string info = test::RunProcess({"pdfinfo", printed.string()}).output;
    // The number stands behind the six characters of "Pages:", and stoi skips the blanks before
    // it.
    const int pages = std::stoi(info.substr(info.find("Pages:") + 6));
    ui.OnDialog([&](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Seitenansicht - Druck");
        const auto* preview = dialog.findChild<QPrintPreviewWidget*>();
        ASSERT_NE(preview, nullptr);
        // The preview has to break the pages as the printed file does, so its count is compared
        // with the file and not with a fixed number.
        EXPECT_EQ(preview->pageCount(), pages);
        // Closing the preview lets the run become idle.
        dialog.reject();
    });
    Run(Command::FilePrintPreview);
    ASSERT_TRUE(Reaches(State::Idle));
    EXPECT_TRUE(ui.AllDialogsSeen());
    qputenv("PATH", path);
}

}  // namespace
