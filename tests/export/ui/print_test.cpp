// Printing from the window: the print options, a printer of a print service, and a file of some of the pages.
#include <QSpinBox>

#include "export/ui/window_fixture.h"
#include "printing/ui/print_dialog.h"
#include "support/files.h"
#include "support/print_service.h"
#include "support/process.h"

namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::Not;

class Printing : public ExportWindowFixture {
protected:
    // Enough positions for a few pages.
    static std::string LongTender() {
        std::string text = "01           Rohbau\n";
        for (int position = 10; position <= 990; position += 10) {
            char oz[16];
            std::snprintf(oz, sizeof oz, "01.%03d", position);
            text += std::string(oz) + "       Aushub Nr. " + std::to_string(position) + "\n             5 m\n";
        }
        return text;
    }
    static QString Entries(const QComboBox& box) {
        QStringList entries;
        for (int row = 0; row < box.count(); ++row) {
            entries << box.itemText(row);
        }
        return entries.join('|');
    }
    std::string PdfInfo(const std::filesystem::path& pdf) { return test::RunProcess({"pdfinfo", pdf.string()}).output; }

    const QtPrintUi printUi;
};

class PrintingToAPrinter : public Printing {
protected:
    PrintingToAPrinter() : service(folder.Path()) {}

    test::PrintService service;
};

// A system without a default printer still offers its printers. The paper, its source, the copies and their order
// that were chosen reach the printer, and the program run keeps them for the printer's next print.
TEST_F(PrintingToAPrinter, ThePrinterGetsWhatWasChosenAndKeepsItForTheRun) {
    SKIP_WITHOUT_PRINT_SERVICE(service);
    ASSERT_TRUE(service.AddQueue("Ablage"));
    ASSERT_TRUE(service.AddQueue("Kavro-PDF", test::kPdfPrinterDescription));
    Scan(kTender);
    test::Show(Frame());
    ui.OnDialog([&](QDialog& dialog) {
        EXPECT_TRUE(test::Button(dialog, "Drucker").isChecked());
        EXPECT_EQ(Entries(test::Field<QComboBox>(dialog, "printers")), "Ablage|Kavro-PDF");
        Choose(dialog, "printers", "Kavro-PDF");
        EXPECT_EQ(test::Field<QComboBox>(dialog, "Papierformat").currentText(), "A4");
        Choose(dialog, "Papierformat", "A3");
        EXPECT_EQ(Entries(test::Field<QComboBox>(dialog, "Papierquelle")), "Schacht 1|Schacht 2|Manuelle Zufuhr");
        Choose(dialog, "Papierquelle", "Manuelle Zufuhr");
        test::Field<QSpinBox>(dialog, "Exemplare").setValue(2);
        test::Click(dialog, "Sortieren");
        test::Click(dialog, "Drucker für weitere Ausgaben verwenden");
        test::Click(dialog, "OK");
    });
    Run(Command::FilePrint);
    ASSERT_TRUE(Reaches(State::Idle));
    EXPECT_TRUE(ui.AllDialogsSeen());
    const std::filesystem::path printed = test::WriteFile(folder / "gedruckt.pdf", service.WaitForJob("Kavro-PDF"));
    ASSERT_TRUE(test::ReadFile(printed).starts_with("%PDF"));
    EXPECT_THAT(PdfInfo(printed), HasSubstr("(A3)"));
    EXPECT_THAT(test::RunProcess({"pdftotext", printed.string(), "-"}).output, HasSubstr("Aushub"));
    EXPECT_THAT(service.JobOptions("Kavro-PDF"), AllOf(testing::StartsWith("2 "), HasSubstr("InputSlot=Manual"),
                                                       HasSubstr("PageSize=A3"), HasSubstr("ollate")));

    ui.OnDialog([&](QDialog& dialog) {
        EXPECT_EQ(test::Field<QComboBox>(dialog, "printers").currentText(), "Kavro-PDF");
        EXPECT_EQ(test::Field<QComboBox>(dialog, "Papierformat").currentText(), "A3");
        EXPECT_EQ(test::Field<QComboBox>(dialog, "Papierquelle").currentText(), "Manuelle Zufuhr");
        EXPECT_EQ(test::Field<QSpinBox>(dialog, "Exemplare").value(), 2);
        EXPECT_TRUE(test::Button(dialog, "Sortieren").isChecked());
        // Another printer shows its own settings, and the first keeps those chosen.
        Choose(dialog, "printers", "Ablage");
        EXPECT_EQ(test::Field<QSpinBox>(dialog, "Exemplare").value(), 1);
        EXPECT_FALSE(test::Button(dialog, "Sortieren").isChecked());
        Choose(dialog, "printers", "Kavro-PDF");
        EXPECT_EQ(test::Field<QComboBox>(dialog, "Papierformat").currentText(), "A3");
        // The printer's own settings dialog edits the settings that the run keeps.
        ui.OnDialog([](QDialog& properties) {
            auto* size = properties.findChild<QComboBox*>("pageSizeCombo");
            ASSERT_NE(size, nullptr);
            size->setCurrentIndex(size->findText("Letter", Qt::MatchStartsWith));
            properties.accept();
        });
        test::Click(dialog, "Eigenschaften...");
        EXPECT_EQ(test::Field<QComboBox>(dialog, "Papierformat").currentText(), "Letter");
        EXPECT_EQ(test::Field<QSpinBox>(dialog, "Exemplare").value(), 2);
        test::Click(dialog, "Abbrechen");
    });
    Run(Command::FilePrint);
    ASSERT_TRUE(Reaches(State::Idle));
    EXPECT_TRUE(ui.AllDialogsSeen());
}

// A PDF file holds the pages of the ranges. A file that is to be replaced but cannot be deleted is named, and the
// dialog stays for another choice.
TEST_F(Printing, AFileGetsThePagesOfItsRangesAndOneThatCannotGoIsNamed) {
    const std::filesystem::path kept = test::WriteFile(folder / "gesperrt.pdf", "alt");
    permissions(kept, std::filesystem::perms::owner_read);
    const std::filesystem::path part = folder / "auszug.pdf";
    Scan(LongTender());
    test::Show(Frame());
    if (report::PrinterNames().empty()) {
        ui.OnMessage("Es ist kein Drucker installiert");
    }
    ui.OnDialog([&](QDialog& dialog) {
        test::Click(dialog, "Exportdatei");
        EXPECT_TRUE(test::Field(dialog, "pageRanges").isEnabled());
        test::Type(test::Field(dialog, "pageRanges"), "2-3");
        EXPECT_TRUE(test::Button(dialog, "Seiten").isChecked());
        test::Field<QLineEdit>(dialog, "file").setText(QString::fromStdString(kept.string()));
        ui.OnMessage("bereits", "Ja");
        ui.OnMessage("kann nicht gelöscht werden");
        test::Click(dialog, "OK");
        EXPECT_TRUE(dialog.isVisible());
        test::Field<QLineEdit>(dialog, "file").setText(QString::fromStdString(part.string()));
        // The test's desktop has no program for PDF files.
        ui.OnMessage("Der Bericht wurde in die Datei\n" + QString::fromStdString(part.string()));
        test::Click(dialog, "OK");
    });
    Run(Command::FilePrint);
    ASSERT_TRUE(Reaches(State::Idle));
    EXPECT_TRUE(ui.AllDialogsSeen());
    EXPECT_EQ(test::ReadFile(kept), "alt");
    EXPECT_THAT(PdfInfo(part), HasSubstr("Pages:           2\n"));
    EXPECT_THAT(test::RunProcess({"pdftotext", part.string(), "-"}).output,
                AllOf(HasSubstr("Seite 2"), HasSubstr("Seite 3"), Not(HasSubstr("Seite 1\n")),
                      // The foot names the report's file, and not the one that the run wrote meanwhile.
                      HasSubstr("auszug.pdf"), Not(HasSubstr("LV-Druck"))));
}

// Ranges that hold none of the report's pages write no file and say so once, without naming an export file that a
// print does not have.
TEST_F(Printing, RangesBeyondTheLastPageWriteNothingAndSaySoOnce) {
    const std::filesystem::path target = folder / "leer.pdf";
    Scan(LongTender());
    test::Show(Frame());
    if (report::PrinterNames().empty()) {
        ui.OnMessage("Es ist kein Drucker installiert");
    }
    ui.OnDialog([&](QDialog& dialog) {
        test::Click(dialog, "Exportdatei");
        test::Type(test::Field(dialog, "pageRanges"), "90-");
        test::Field<QLineEdit>(dialog, "file").setText(QString::fromStdString(target.string()));
        ui.OnMessage("Der Druckbereich \"90-\" enthält keine Seite des Berichts (Seiten 1 bis ");
        test::Click(dialog, "OK");
    });
    Run(Command::FilePrint);
    ASSERT_TRUE(Reaches(State::Idle));
    EXPECT_TRUE(ui.AllDialogsSeen());
    EXPECT_FALSE(std::filesystem::exists(target));
}

}  // namespace
