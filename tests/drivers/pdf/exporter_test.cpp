// The exporter of the PDF export on objects built by hand, over the installed template and over one of the test's.
#include <gmock/gmock.h>

#include "drivers/pdf/pdf_driver.h"
#include "platform/host/scripted_host.h"
#include "support/files.h"
#include "support/folders.h"
#include "support/process.h"

namespace {

using testing::HasSubstr;

// The objects are linked by address and none of the links owns its target: the header's source
// points to m_info, m_info to the print job, and the print job is built on the template. They are
// members so that they outlive Begin and still stand when End prints. Members are destroyed in
// reverse order, so the print job goes before its template.
class PdfExporter : public testing::Test {
protected:
    // Over the template at `path`, as the driver prepares the print.
    bool Begin(const CVunFilePath& path) {
        // The template has to be there before the print job, whose constructor takes it by
        // reference.
        m_template = std::make_unique<CVunLvLuLExpDvlFile>(path);
        m_print =
            std::make_unique<CVunLlSeitenDruck>(*m_template, StorageMode::Read, CLuLExportDriver::kProgramVersion);
        // The print job and the export below get the same path, which is also the one that PdfText
        // reads.
        m_print->SetPrintOptions({.output = PdfOutput(), .path = m_pdf}, false);
        m_info.printJob = m_print.get();
        m_header.source.userObject = &m_info;
        m_header.dp = 84;
        // Two places for the one group level and three for the position, so 01.001 is position 001
        // in group 01.
        m_header.ozMask = LvOzMask::FromMaskText("11PPP");
        m_header.projectName = "Garage";
        m_exporterId = m_export.AddExporter(std::make_unique<CVunLvLuLExpDriver>("PDF"), "PDF");
        // If Begin fails, the header is not exported; the caller sees false in either case.
        return m_export.Begin(m_pdf, m_exporterId) && m_export.ExportHeader(m_header);
    }

    // The OZ is read with the mask in m_header, so the mask has to be set by the time of the call.
    // The short text carries the OZ, "Estrich 01.001" for 01.001, so that a test can find a
    // certain position in the printed text.
    CVunLvPosition Position(std::string_view oz, double quantity, double unitPrice) const {
        CVunLvPosition position;
        position.oz = LvOzValue::FromTextAndMask(oz, m_header.ozMask);
        position.quantity = quantity;
        position.unit = "m2";
        position.unitPrice = unitPrice;
        position.total = quantity * unitPrice;
        position.description.text.SetAscii("Estrich " + std::string(oz), LvTextPart::Short);
        return position;
    }

    // The "-" sends the text to standard output, which is what is returned. The file has to be
    // complete, so this comes after End.
    std::string PdfText() const { return test::RunProcess({"pdftotext", m_pdf.string(), "-"}).output; }

    TextScope m_texts{ThisModuleTexts()};
    ScriptedHost m_host;
    test::TempDir m_folder;
    // Built from m_folder, which therefore has to be declared before it.
    std::filesystem::path m_pdf = m_folder / "lv.pdf";
    CVunLvExport m_export;
    LvExportType m_exporterId = LvExportType::None;
    CVunLvHeader m_header;
    CVunLvUserKavroFileInfo m_info;
    std::unique_ptr<CVunLvLuLExpDvlFile> m_template;
    std::unique_ptr<CVunLlSeitenDruck> m_print;
};

TEST_F(PdfExporter, PrintsPricesInTheirNotation) {
    ASSERT_TRUE(Begin(test::BuildPath("share/vun-kavro/supplement/Druckvorlagen/Standard-Export.dvl")));
    EXPECT_EQ(m_exporterId, LvExportType{13});
    CVunLvGruppe group;
    group.oz = LvOzValue::FromTextAndMask("01", m_header.ozMask);
    group.title.SetAscii("Estricharbeiten", LvTextPart::Short);
    ASSERT_TRUE(m_export.ExportGruppe(group));
    ASSERT_TRUE(m_export.ExportPosition(Position("01.001", 1234.5, 12.345)));
    ASSERT_TRUE(m_export.ExportPosition(Position("01.002", 2, 12.3)));
    ASSERT_TRUE(m_export.End(true)) << m_host.Transcript();
    // The host showed nothing while the report was printed; a template that fails would leave its
    // message here.
    EXPECT_EQ(m_host.Transcript(), "");
    const std::string text = PdfText();
    // Quantities show three decimals and a point for the thousands: 1234.5 becomes 1.234,500. A
    // unit price keeps a third decimal where it has one, 12.345 as 12,345, and otherwise shows
    // two, 12.3 as 12,30. The total of the second position is 2 * 12.3 = 24.6, shown as 24,60.
    for (const char* shown : {"Garage", "01.001", "Estrich 01.001", "1.234,500", "12,345", "01.002", "12,30", "24,60",
                              "Estricharbeiten", "Seite 1"}) {
        EXPECT_THAT(text, HasSubstr(shown));
    }
}

// An order prints its positions only, and the template's page part shows that it is one.
TEST_F(PdfExporter, AnOrderPrintsOnlyItsPositions) {
    const CVunFilePath path = m_folder / "bestellung.dvl";
    CVunLvLuLExpDvlFile file(path);
    ASSERT_TRUE(file.Create(StorageMode::ReadWrite));
    ASSERT_TRUE(file.WriteStream(R"(Schrift Text "DejaVu Sans" 9
Seitenteil
  Text 0 0 100 Text = Projekt.WW.Art + " " + Projekt.WW.AnfrageNr
Ende
Tabelle 10 250
  Zeile wenn nicht Ausgabe.EinleitungZeile und nicht Ausgabe.AbschlussZeile
    Zelle 0 100 Text = Wenn(Ausgabe.GruppeBeginn, Gruppe.Bezeichnung, Position.Kurztext + " " + Position.WW.ArtikelNr)
  Ende
Ende
)",
                                 "VORLAGE-LST"));
    // Closed before the same path is opened again for reading below.
    file.Close();
    m_export.acceptOrderData = true;
    // Creates the order that the next line writes to. The steps of the fixture's Begin are spelled
    // out in this test because Begin would set dp to 84 again.
    m_header.CreateOrderHeader();
    m_header.order->inquiryNo = "A-17";
    m_header.dp = 96;
    m_header.source.userObject = &m_info;
    m_template = std::make_unique<CVunLvLuLExpDvlFile>(path);
    m_print = std::make_unique<CVunLlSeitenDruck>(*m_template, StorageMode::Read, CLuLExportDriver::kProgramVersion);
    m_print->SetPrintOptions({.output = PdfOutput(), .path = m_pdf}, false);
    m_info.printJob = m_print.get();
    m_exporterId = m_export.AddExporter(std::make_unique<CVunLvLuLExpDriver>("PDF"), "PDF");
    ASSERT_TRUE(m_export.Begin(m_pdf, m_exporterId) && m_export.ExportHeader(m_header));

    CVunLvGruppe group;
    group.oz = LvOzValue::FromTextAndMask("01", m_header.ozMask);
    group.title.SetAscii("Titel der Gruppe", LvTextPart::Short);
    // The export takes the group and reports success. The template has a branch that would print
    // its title, so a title missing from the text is the exporter's doing and not the template's.
    ASSERT_TRUE(m_export.ExportGruppe(group));
    CVunLvPosition position = Position("01.001", 3, 2);
    position.order = std::make_unique<CVunLvOrderPosition>();
    position.order->articleNo = "4711";
    ASSERT_TRUE(m_export.ExportPosition(std::move(position)));
    ASSERT_TRUE(m_export.End(true)) << m_host.Transcript();
    const std::string text = PdfText();
    // The page part joins the kind of document, a blank and the inquiry number A-17 from the
    // header.
    EXPECT_THAT(text, HasSubstr("Bestellung A-17"));
    // The cell joins the short text "Estrich 01.001", a blank and the article number 4711.
    EXPECT_THAT(text, HasSubstr("Estrich 01.001 4711"));
    EXPECT_THAT(text, testing::Not(HasSubstr("Titel der Gruppe")));
}

// A line that fails stops the export: the report is not complete, so no file is written.
TEST_F(PdfExporter, AFailedTableLineFailsTheExportAndWritesNothing) {
    const CVunFilePath path = m_folder / "halt.dvl";
    CVunLvLuLExpDvlFile file(path);
    ASSERT_TRUE(file.Create(StorageMode::ReadWrite));
    // The cell calls the host's message box while it is evaluated, with a text that names the
    // position.
    ASSERT_TRUE(file.WriteStream(R"(Schrift Text "DejaVu Sans" 9
Tabelle 0 250
  Zeile wenn Ausgabe.Position
    Zelle 0 100 Text = Position.Kurztext + Programm("MessageBox" + T + "Halt bei " + Position.Ordnungszahl)
  Ende
Ende
)",
                                 "VORLAGE-LST"));
    file.Close();
    // Stands for the file of an earlier export, whose content has to survive.
    test::WriteFile(m_pdf, "alt");
    ASSERT_TRUE(Begin(path));
    EXPECT_FALSE(m_export.ExportPosition(Position("01.001", 1, 1)));
    // The failure is kept: End reports it too, although it is asked to complete the export.
    EXPECT_FALSE(m_export.End(true));
    // The message shows that the line was reached and evaluated, so the failure comes from the
    // line and not from an earlier step.
    EXPECT_EQ(m_host.Transcript(), "Halt bei 01.001");
    EXPECT_EQ(test::ReadFile(m_pdf), "alt");
}

}  // namespace
