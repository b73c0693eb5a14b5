// The report engine on small layouts: its faults, the paging of long lines and how the PDF reaches its place.
#include <gmock/gmock.h>

#include <QPrinter>
#include <algorithm>
#include <functional>
#include <numeric>
#include <regex>

#include "platform/os/code_page.h"
#include "platform/report/report_engine.h"
#include "support/files.h"
#include "support/process.h"

namespace {

using testing::HasSubstr;
namespace Result = report::Result;

constexpr std::string_view kLayout = R"(Seite A4
Rand 20 15 15 15
Schrift Text "DejaVu Sans" 10
Seitenteil
  Text 0 0 100 Text = "Seite " + Seite
Ende
Tabelle 10 100
  Zeile wenn Art = "Text"
    Zelle 0 170 Text = Inhalt
  Ende
Ende
)";

// Owns a job over a layout and says what the engine told it.
class Engine : public testing::Test {
protected:
    void SetUp() override {
        m_job.SetNotify([this](int message, report::Notification& notification) {
            if (message == report::Message::EngineError) {
                faults.emplace_back(notification.text);
            } else if (message == report::Message::Evaluate) {
                report::EvaluationRecord& record = *notification.evaluation;
                requests.push_back((record.evaluate ? "run " : "check ") + record.request);
                record.result = "<" + record.request + ">";
                record.error = record.request == "Unbekannt";
                record.errorText = "'Unbekannt' kann nicht interpretiert werden!";
            } else if (message == report::Message::DrawObject) {
                const report::DrawRecord& record = *notification.draw;
                record.surface->DrawLine(record.left, record.top, record.right, record.top, 4);
            }
            return 0;
        });
        m_job.DefineVariable("Seite", "1", report::ValueKind::Text);
        m_job.DefineField("Art", "Text", report::ValueKind::Text);
        m_job.DefineField("Inhalt", "", report::ValueKind::Text);
    }

    int Start(std::string_view layout) {
        test::WriteFile(m_project, layout);
        const int result = m_job.PrintStart(m_project, report::OutputMode::Export);
        m_job.SetPrintOptionText(report::PrintOption::TextFormat, "PDF");
        m_job.SetPrintOptionText(report::PrintOption::TextOutputFile, m_pdf.string());
        return result;
    }

    // Prints a page part as the programs do when the engine says that the page is full.
    int NewPage() {
        m_job.DefineVariable("Seite", std::to_string(m_job.PageCount() + 1), report::ValueKind::Text);
        return m_job.PrintVariablesPart();
    }

    std::string PdfText() const { return test::RunProcess({"pdftotext", m_pdf.string(), "-"}).output; }
    static std::string LayoutText(const std::filesystem::path& pdf) {
        return test::RunProcess({"pdftotext", "-layout", pdf.string(), "-"}).output;
    }

    // Prints the lines, with their page parts, as the programs do.
    void PrintLines(const std::vector<std::string>& texts) {
        ASSERT_EQ(NewPage(), 0);
        for (const std::string& text : texts) {
            m_job.DefineField("Inhalt", text, report::ValueKind::Text);
            int result = m_job.PrintTableLine();
            for (int pageFull = 0; result == Result::PageFull && pageFull < 10; ++pageFull) {
                ASSERT_EQ(NewPage(), 0);
                result = m_job.PrintTableLine();
            }
            ASSERT_EQ(result, 0);
        }
        ASSERT_EQ(m_job.FinishTable(), 0);
    }

    test::TempDir m_folder;
    std::filesystem::path m_project = m_folder / "VORLAGE.LST";
    std::filesystem::path m_pdf = m_folder / "out.pdf";
    report::Job m_job;
    std::vector<std::string> faults;
    std::vector<std::string> requests;
};

TEST_F(Engine, RefusesAFaultyLayoutWithTheLineAndTheFault) {
    const std::string deep = std::string(100, '(') + "\"x\"" + std::string(100, ')');
    std::string chainOfJoins = "\"x\"";
    for (int term = 0; term < 5000; ++term) {
        chainOfJoins += " + \"x\"";
    }
    const struct {
        std::string layout;
        std::string fault;
    } cases[] = {
        {"Seitenteil\nBild 0 0 10\nEnde\n", "Zeile 2: unbekanntes Wort 'Bild'"},
        {"Seitenteil\n", "Zeile 1: 'Ende' fehlt"},
        {"Seitenteil\nText 0 0 10 Fett = \"x\"\nEnde\n", "Zeile 2: unbekannte Schrift 'Fett'"},
        {"Schrift Text \"DejaVu Sans\" 9\nSeitenteil\nText 0 0 10 Text = " + deep + "\nEnde\n",
         "Zeile 3: Syntaxfehler: zu tief geschachtelt"},
        {"Schrift Text \"DejaVu Sans\" 9\nSeitenteil\nText 0 0 10 Text = " + chainOfJoins + "\nEnde\n",
         "Zeile 3: Ausdruck zu lang"},
        {"Schrift Text \"DejaVu Sans\" 9\nSeitenteil\nText 0 0 10 Text = Seiten\nEnde\n",
         "Zeile 3: unbekannter Name 'Seiten'"},
        {"Schrift Text \"DejaVu Sans\" 9\nSeitenteil\nText 0 0 10 Text = Programm(\"Unbekannt\")\nEnde\n",
         "Zeile 3: 'Unbekannt' kann nicht interpretiert werden!"},
        {"Schrift Text \"DejaVu Sans\" 9\nSeitenteil\nText 0 0 10 Text = (\"a\" + \"b\"\nEnde\n",
         "Zeile 3: Klammer ) fehlt"},
    };
    for (const auto& [layout, fault] : cases) {
        faults.clear();
        EXPECT_EQ(Start(layout), Result::LayoutFaulty) << layout;
        EXPECT_THAT(faults, testing::Contains(fault)) << layout;
    }
    EXPECT_EQ(Start(""), Result::EmptyLayout);
    EXPECT_EQ(m_job.PrintStart(m_folder / "fehlt.lst", report::OutputMode::Export), Result::NoProjectFile);
}

TEST_F(Engine, AsksTheProgramOnceToCheckAndThenForEachValue) {
    ASSERT_EQ(Start("Schrift Text \"DejaVu Sans\" 9\nTabelle 0 100\nZeile\nZelle 0 50 Text = Programm(\"Calc\" + "
                    "Inhalt)\nEnde\nEnde\n"),
              0);
    m_job.DefineField("Inhalt", "1", report::ValueKind::Text);
    ASSERT_EQ(m_job.PrintTableLine(), 0);
    ASSERT_EQ(m_job.EndPrint(), 0);
    EXPECT_THAT(requests, testing::ElementsAre("check Calc", "run Calc1"));
    EXPECT_THAT(PdfText(), HasSubstr("<Calc1>"));
}

// A table line reads its field before a variable of the same name, also one defined after the line was printed or
// after the definitions were forgotten; texts beyond ASCII compare as their characters.
TEST_F(Engine, LinesArePrintedWhereTheirConditionsHold) {
    m_job.DefineVariable("A", "1", report::ValueKind::Text);
    m_job.DefineVariable("B", "", report::ValueKind::Text);
    ASSERT_EQ(Start(R"(Schrift Text "DejaVu Sans" 9
Tabelle 0 250
  Zeile
    Zelle 0 100 Text = "Fall " + Inhalt
  Ende
  Zeile wenn A
    Zelle 0 100 Text = "wahr"
  Ende
  Zeile wenn A = "ä"
    Zelle 0 100 Text = "gleich"
  Ende
  Zeile wenn "" <> A und "0" = A
    Zelle 0 100 Text = "null"
  Ende
  Zeile wenn nicht A oder B = "x"
    Zelle 0 100 Text = "nicht-oder"
  Ende
  Zeile wenn Wenn(B, A, "1")
    Zelle 0 100 Text = "wenn"
  Ende
Ende
)"),
              0);
    const struct {
        std::string_view a;  // Windows-1252
        std::string_view b;
        std::string_view printed;
    } cases[] = {
        {"", "", "Fall 1\nnicht-oder\nwenn"},         {"0", "x", "Fall 2\nnull\nnicht-oder"},
        {"\xE4", "", "Fall 3\nwahr\ngleich\nwenn"},   {"a\xE4", "", "Fall 4\nwahr\nwenn"},
        {"x", "x", "Fall 5\nwahr\nnicht-oder\nwenn"},
    };
    m_job.DefineField("Inhalt", "0", report::ValueKind::Text);
    ASSERT_EQ(m_job.PrintTableLine(), 0);
    std::string expected = "Fall 0\nwahr\nwenn\n";
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        m_job.DefineField("A", cases[i].a, report::ValueKind::Text);
        m_job.DefineField("B", cases[i].b, report::ValueKind::Text);
        m_job.DefineField("Inhalt", std::to_string(i + 1), report::ValueKind::Text);
        ASSERT_EQ(m_job.PrintTableLine(), 0);
        expected += std::string(cases[i].printed) + "\n";
    }
    m_job.NewDefinitions();
    m_job.DefineField("A", "x", report::ValueKind::Text);
    m_job.DefineField("Inhalt", "6", report::ValueKind::Text);
    ASSERT_EQ(m_job.PrintTableLine(), 0);
    expected += "Fall 6\nwahr\nwenn\n";
    ASSERT_EQ(m_job.EndPrint(), 0);
    EXPECT_EQ(PdfText(), expected + "\n\f");
}

// A line's condition is decided again once a value that it read changes, is shadowed, comes or is forgotten; what
// it did not read, past a part that decided it, does not count. One that asks the program asks it each time.
TEST_F(Engine, AConditionDecidesAsTheValuesAreWhenTheLineIsPrinted) {
    m_job.DefineVariable("A", "1", report::ValueKind::Text);
    m_job.DefineVariable("B", "0", report::ValueKind::Text);
    ASSERT_EQ(Start(R"(Schrift Text "DejaVu Sans" 9
Variable C = "1"
Tabelle 0 250
  Zeile
    Zelle 0 100 Text = "Fall " + Inhalt
  Ende
  Zeile wenn A und B
    Zelle 0 100 Text = "beide"
  Ende
  Zeile wenn C
    Zelle 0 100 Text = "c"
  Ende
  Zeile wenn Programm("P" + A) = "<P1>"
    Zelle 0 100 Text = "programm"
  Ende
Ende
)"),
              0);
    const auto field = [&](std::string_view name, std::string_view value) {
        m_job.DefineField(name, value, report::ValueKind::Text);
    };
    const struct {
        std::function<void()> change;
        std::string_view printed;
    } cases[] = {
        {[] {}, "programm"},
        {[] {}, "programm"},
        {[&] { m_job.DefineVariable("B", "0", report::ValueKind::Text); }, "programm"},
        {[&] { field("B", "1"); }, "beide\nprogramm"},  // a field before the variable
        {[&] { field("A", "0"); }, ""},
        {[&] { field("B", "0"); }, ""},  // unread: A decides
        {[&] { field("A", "1"); }, "programm"},
        {[&] { field("B", "1"); }, "beide\nprogramm"},
        {[&] { field("C", "1"); }, "beide\nc\nprogramm"},  // was the layout's variable, which no line reads
        {[&] {
             m_job.NewDefinitions();
             field("A", "1");
             field("B", "1");
         },
         "beide\nprogramm"},
    };
    std::string expected;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        cases[i].change();
        field("Inhalt", std::to_string(i + 1));
        ASSERT_EQ(m_job.PrintTableLine(), 0) << i;
        expected += "Fall " + std::to_string(i + 1) + "\n" + std::string(cases[i].printed) +
                    (cases[i].printed.empty() ? "" : "\n");
    }
    ASSERT_EQ(m_job.EndPrint(), 0);
    EXPECT_EQ(PdfText(), expected + "\n\f");
    EXPECT_EQ(std::ranges::count_if(requests, [](const std::string& r) { return r.starts_with("run "); }),
              std::ssize(cases));
}

// A text is laid out again once a value that it reads changes, is shadowed or is forgotten, and only then; one that
// asks the program asks it each time.
TEST_F(Engine, ATextShowsTheValuesAsTheyAreWhenItIsPrinted) {
    m_job.DefineVariable("K", "1", report::ValueKind::Text);
    m_job.DefineVariable("A", "a", report::ValueKind::Text);
    m_job.DefineVariable("B", "", report::ValueKind::Text);
    ASSERT_EQ(Start(R"(Schrift Text "DejaVu Sans" 9
Seitenteil
  Text 0 0 100 Text = "Kopf " + K + " " + A
Ende
Tabelle 10 250
  Zeile
    Zelle 0 100 Text = "Zeile " + A + Wenn(B, "/" + B, "")
  Ende
  Zeile wenn Inhalt
    Zelle 0 100 Text = Programm("Calc" + A)
  Ende
Ende
)"),
              0);
    ASSERT_EQ(m_job.PrintVariablesPart(), 0);
    const auto print = [&] { ASSERT_EQ(m_job.PrintTableLine(), 0); };
    print();
    print();
    m_job.DefineField("A", "b", report::ValueKind::Text);  // before the variable in a table line
    print();
    m_job.DefineField("B", "x", report::ValueKind::Text);
    print();
    m_job.DefineField("B", "", report::ValueKind::Text);
    print();
    report::Value* b = m_job.DefineFieldAt("B", "y", report::ValueKind::Text);
    print();
    report::Job::Redefine(*b, "y", report::ValueKind::Text);
    print();
    report::Job::Redefine(*b, "z", report::ValueKind::Text);
    print();
    m_job.DefineField("Inhalt", "1", report::ValueKind::Text);
    print();
    print();
    ASSERT_EQ(m_job.PrintVariablesPart(), 0);  // the page part reads the variable, not the field
    m_job.NewDefinitions();
    m_job.DefineVariable("K", "2", report::ValueKind::Text);
    m_job.DefineVariable("A", "c", report::ValueKind::Text);
    m_job.DefineField("B", "", report::ValueKind::Text);
    ASSERT_EQ(m_job.PrintVariablesPart(), 0);
    print();
    m_job.DefineField("Inhalt", "1", report::ValueKind::Text);
    print();
    ASSERT_EQ(m_job.EndPrint(), 0);
    EXPECT_EQ(PdfText(),
              "Kopf 1 a\nZeile a\nZeile a\nZeile b\nZeile b/x\nZeile b\nZeile b/y\nZeile b/y\nZeile b/z\nZeile b/z\n"
              "<Calcb>\nZeile b/z\n<Calcb>\n\n\fKopf 1 a\n\n\fKopf 2 c\nZeile c\nZeile c\n<Calcc>\n\n\f");
    EXPECT_THAT(requests, testing::ElementsAre("check Calca", "run Calcb", "run Calcb", "run Calcc"));
}

// A line longer than a page goes on over the following pages, and every -998 comes with something printed.
TEST_F(Engine, ALineLongerThanAPageRunsOverPagesInOrder) {
    ASSERT_EQ(Start(kLayout), 0);
    ASSERT_EQ(NewPage(), 0);
    std::string text;
    for (int paragraph = 1; paragraph <= 120; ++paragraph) {
        text += "Absatz " + std::to_string(paragraph) + "\n";
    }
    m_job.DefineField("Inhalt", text, report::ValueKind::Text);
    int pageFull = 0;
    int result = m_job.PrintTableLine();
    while (result == Result::PageFull && pageFull < 100) {
        ++pageFull;
        ASSERT_EQ(NewPage(), 0);
        result = m_job.PrintTableLine();
    }
    ASSERT_EQ(result, 0);
    ASSERT_EQ(m_job.FinishTable(), 0);
    ASSERT_EQ(m_job.EndPrint(), 0);
    EXPECT_EQ(m_job.PageCount(), pageFull + 1);
    EXPECT_GE(pageFull, 2);

    const std::string pdf = PdfText();
    std::vector<int> numbers;
    const std::regex paragraph("Absatz (\\d+)");
    for (auto match = std::sregex_iterator(pdf.begin(), pdf.end(), paragraph); match != std::sregex_iterator();
         ++match) {
        numbers.push_back(std::stoi((*match)[1]));
    }
    std::vector<int> expected(120);
    std::iota(expected.begin(), expected.end(), 1);
    EXPECT_EQ(numbers, expected);
    EXPECT_THAT(pdf, HasSubstr("Seite 3"));
}

TEST_F(Engine, NeverAnswersPageFullTwiceWithoutProgress) {
    ASSERT_EQ(Start(kLayout), 0);
    ASSERT_EQ(NewPage(), 0);
    m_job.DefineField("Inhalt", std::string(40, 'x') + "\n" + std::string(40, 'y'), report::ValueKind::Text);
    int lines = 0;
    while (m_job.PrintTableLine() == 0 && lines < 1000) {
        ++lines;
    }
    ASSERT_LT(lines, 1000);
    // The page is full and the program begins no new one: the engine does, rather than refuse the line again.
    EXPECT_EQ(m_job.PrintTableLine(), 0);
    EXPECT_EQ(m_job.PageCount(), 2);
}

// A table lower than one text line still takes each line once, on a page of its own whose page part the program
// printed.
TEST_F(Engine, ALineTallerThanTheTableIsPrintedOnce) {
    constexpr std::string_view kLow = R"(Schrift Text "DejaVu Sans" 10
Seitenteil
  Text 0 250 100 Text = "Seite " + Seite
Ende
Tabelle 0 2
  Zeile
    Zelle 0 170 Text = Inhalt
  Ende
Ende
)";
    ASSERT_EQ(Start(kLow), 0);
    ASSERT_EQ(NewPage(), 0);
    for (const char* text : {"Eins", "Zwei\nDrei"}) {
        m_job.DefineField("Inhalt", text, report::ValueKind::Text);
        int result = m_job.PrintTableLine();
        for (int pageFull = 0; result == Result::PageFull && pageFull < 10; ++pageFull) {
            ASSERT_EQ(NewPage(), 0);
            result = m_job.PrintTableLine();
        }
        ASSERT_EQ(result, 0) << text;
    }
    ASSERT_EQ(m_job.FinishTable(), 0);
    ASSERT_EQ(m_job.EndPrint(), 0);
    const std::string pdf = PdfText();
    for (const char* word : {"Eins", "Zwei", "Drei", "Seite 1", "Seite 2", "Seite 3"}) {
        const std::regex once(word);
        EXPECT_EQ(std::distance(std::sregex_iterator(pdf.begin(), pdf.end(), once), std::sregex_iterator()), 1) << word;
    }
    EXPECT_EQ(m_job.PageCount(), 3);
}

TEST_F(Engine, WritesThePdfWholeAtTheEndAndNothingWhenAborted) {
    test::WriteFile(m_pdf, "alt");
    ASSERT_EQ(Start(kLayout), 0);
    ASSERT_EQ(NewPage(), 0);
    m_job.DefineField("Inhalt", "Erste Zeile\x02mit\x02Umbruchstellen", report::ValueKind::Text);
    ASSERT_EQ(m_job.PrintTableLine(), 0);
    EXPECT_EQ(test::ReadFile(m_pdf), "alt");
    m_job.AbortPrint();
    EXPECT_EQ(test::ReadFile(m_pdf), "alt");

    ASSERT_EQ(Start(kLayout), 0);
    ASSERT_EQ(NewPage(), 0);
    m_job.DefineField("Inhalt", "Grüße"_ansi, report::ValueKind::Text);
    ASSERT_EQ(m_job.PrintTableLine(), 0);
    ASSERT_EQ(m_job.EndPrint(), 0);
    EXPECT_TRUE(test::ReadFile(m_pdf).starts_with("%PDF"));
    EXPECT_THAT(PdfText(), HasSubstr("Grüße"));
}

TEST_F(Engine, RefusesAnExportFormatItCannotWrite) {
    ASSERT_EQ(Start(kLayout), 0);
    m_job.SetPrintOptionText(report::PrintOption::TextFormat, "RTF");
    EXPECT_EQ(NewPage(), Result::ExportFailed);
    EXPECT_EQ(m_job.PrintTableLine(), Result::ExportFailed);
    EXPECT_EQ(m_job.EndPrint(), Result::ExportFailed);
    EXPECT_FALSE(std::filesystem::exists(m_pdf));
}

// A whole cell is never broken: what stands right of it in its line moves right, and the next line is as it was.
TEST_F(Engine, AWholeCellStaysOnOneLineAndPushesItsNeighbour) {
    ASSERT_EQ(Start(R"(Schrift Text "DejaVu Sans" 9
Tabelle 0 250
  Zeile
    Zelle 0 12 Text ganz = Inhalt
    Zelle 13 100 Text = "Beschreibung"
  Ende
Ende
)"),
              0);
    PrintLines({"2.40.40.40.40.2560", "1.2"});
    ASSERT_EQ(m_job.EndPrint(), 0);
    const std::string text = LayoutText(m_pdf);
    EXPECT_THAT(text, testing::ContainsRegex("2\\.40\\.40\\.40\\.40\\.2560 +Beschreibung"));
    EXPECT_THAT(text, testing::ContainsRegex("1\\.2 +Beschreibung"));
}

// The pages that go to a printer, here its PDF output, and those of the preview are the pages of the export.
TEST_F(Engine, APrinterAndThePreviewGetThePagesOfTheExport) {
    std::vector<std::string> texts;
    for (int line = 1; line <= 60; ++line) {
        texts.push_back("Zeile " + std::to_string(line) +
                        " mit einem Text, der über die Breite der Zelle geht und "
                        "deshalb an den Leerzeichen umbrochen wird");
    }
    ASSERT_EQ(Start(kLayout), 0);
    PrintLines(texts);
    ASSERT_EQ(m_job.EndPrint(), 0);
    const int pages = m_job.PageCount();
    ASSERT_GE(pages, 2);
    const std::string exported = LayoutText(m_pdf);

    const std::filesystem::path printed = m_folder / "drucker.pdf";
    test::WriteFile(m_project, kLayout);
    ASSERT_EQ(m_job.PrintStart(m_project, report::OutputMode::Printer), 0);
    m_job.SetPrintOptionText(report::PrintOption::TextOutputFile, printed.string());
    PrintLines(texts);
    ASSERT_EQ(m_job.EndPrint(), 0);
    EXPECT_EQ(LayoutText(printed), exported);

    ASSERT_EQ(m_job.PrintStart(m_project, report::OutputMode::Preview), 0);
    PrintLines(texts);
    ASSERT_EQ(m_job.EndPrint(), 0);
    EXPECT_EQ(m_job.PreviewPageCount(), pages);
    const std::filesystem::path previewed = m_folder / "vorschau.pdf";
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(previewed.string()));
    ASSERT_TRUE(m_job.PaintPreview(printer));
    EXPECT_EQ(LayoutText(previewed), exported);

    // Only the pages asked for go to the printer.
    ASSERT_EQ(m_job.PrintStart(m_project, report::OutputMode::Printer), 0);
    m_job.SetPrintOptionText(report::PrintOption::TextOutputFile, printed.string());
    m_job.SetPrintOptionText(report::PrintOption::TextPageRanges, "2-");
    PrintLines(texts);
    ASSERT_EQ(m_job.EndPrint(), 0);
    EXPECT_THAT(LayoutText(printed), testing::Not(HasSubstr("Zeile 1 ")));
    EXPECT_THAT(LayoutText(printed), HasSubstr("Zeile 60"));

    // Ranges that hold none of its pages print nothing and say so, for the printer and the export alike.
    const std::string before = test::ReadFile(printed);
    for (const report::OutputMode mode : {report::OutputMode::Printer, report::OutputMode::Export}) {
        faults.clear();
        test::WriteFile(m_project, kLayout);
        ASSERT_EQ(m_job.PrintStart(m_project, mode), 0);
        if (mode == report::OutputMode::Export) {
            m_job.SetPrintOptionText(report::PrintOption::TextFormat, "PDF");
        }
        m_job.SetPrintOptionText(report::PrintOption::TextOutputFile, printed.string());
        m_job.SetPrintOptionText(report::PrintOption::TextPageRanges, std::to_string(pages + 1) + "-");
        PrintLines(texts);
        EXPECT_NE(m_job.EndPrint(), 0);
        EXPECT_THAT(faults, testing::ElementsAre(
                                HasSubstr("keine Seite des Berichts (Seiten 1 bis " + std::to_string(pages) + ")")));
        EXPECT_EQ(test::ReadFile(printed), before);
    }
}

// The export writes a PDF of its own: its pages look as those of the printer's PDF output do, with every glyph of
// each font embedded, in whatever face and size.
TEST_F(Engine, TheExportLooksAsThePrintedPagesDo) {
    constexpr std::string_view kFaces = R"(Seite A4
Rand 20 15 15 15
Schrift Text "DejaVu Sans" 10
Schrift Fett "DejaVu Sans" 14 fett
Schrift Schräg "DejaVu Sans" 8 kursiv
Seitenteil
  Text 0 0 100 Fett = "Seite " + Seite
  Objekt 0 8 170 Linie
Ende
Tabelle 12 250
  Zeile wenn Art = "Text"
    Abstand 1
    Zelle 0 120 Text = Inhalt
    Zelle 125 45 Schräg rechts = "Größe: " + Inhalt
  Ende
Ende
)";
    std::vector<std::string> texts = {
        "Fließestrich über Fußbodenheizung, äöüÄÖÜß €", "fi fl ffi 0123456789 ()[]*\\ ABCDEFGHIJKLMNOPQRSTUVWXYZ",
        "abcdefghijklmnopqrstuvwxyz", "Zweite Zeile mit einem Text, der über die Breite der Zelle geht",
        // Broken into lines by Qt's layout, in the font of the lines that the engine lays out itself.
        "Ein Text von mehreren Zeilen, den die Zelle nicht in einer fasst: er wird an seinen Wörtern umbrochen, "
        "Zeile um Zeile, bis er ganz dasteht."};
    // With the letters of Windows-1252 beyond ASCII a font has more glyphs than its codes of one byte reach.
    for (unsigned c = 0xC0; c <= 0xFF; c += 16) {
        std::string letters;
        for (unsigned letter = c; letter < c + 16; ++letter) {
            letters += static_cast<char>(letter);
        }
        texts.push_back(letters);
    }
    ASSERT_EQ(Start(kFaces), 0);
    PrintLines(texts);
    ASSERT_EQ(m_job.EndPrint(), 0);
    const std::filesystem::path printed = m_folder / "drucker.pdf";
    ASSERT_EQ(m_job.PrintStart(m_project, report::OutputMode::Printer), 0);
    m_job.SetPrintOptionText(report::PrintOption::TextOutputFile, printed.string());
    PrintLines(texts);
    ASSERT_EQ(m_job.EndPrint(), 0);
    EXPECT_EQ(LayoutText(m_pdf), LayoutText(printed));

    const std::string fonts = test::RunProcess({"pdffonts", m_pdf.string()}).output;
    EXPECT_THAT(fonts, testing::ContainsRegex("Bold .* yes +yes +yes"));
    EXPECT_THAT(fonts, testing::ContainsRegex("Oblique .* yes +yes +yes"));
    EXPECT_THAT(fonts, testing::Not(testing::ContainsRegex(" no +(yes|no) +(yes|no)")));
    // Each font of the layout once, whoever laid its texts out.
    const std::size_t listed = static_cast<std::size_t>(std::ranges::count(fonts, '\n'));
    EXPECT_EQ(listed, 2 + 3) << fonts;

    // Grey levels of the first page at 100 dots per inch.
    const auto render = [&](const std::filesystem::path& pdf) {
        const std::filesystem::path image = pdf.parent_path() / pdf.stem();
        test::RunProcess({"pdftoppm", "-r", "100", "-gray", "-singlefile", pdf.string(), image.string()});
        const std::string pgm = test::ReadFile(image.string() + ".pgm");
        std::size_t at = 0;
        for (int field = 0; field < 4; ++field) {  // P5, width, height, largest value
            at = pgm.find_first_of(" \n", pgm.find_first_not_of(" \n", at)) + 1;
        }
        return pgm.substr(at);
    };
    const std::string exported = render(m_pdf);
    const std::string expected = render(printed);
    ASSERT_EQ(exported.size(), expected.size());
    std::size_t ink = 0;
    std::size_t differing = 0;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        ink += static_cast<unsigned char>(expected[i]) < 128 ? 1 : 0;
        differing +=
            std::abs(int{static_cast<unsigned char>(exported[i])} - static_cast<unsigned char>(expected[i])) > 64;
    }
    EXPECT_GT(ink, 2000u);
    EXPECT_LT(differing, ink / 100);
}

// More characters of one font than its codes of one byte reach: each one comes back from the PDF as it was printed.
TEST_F(Engine, EveryCharacterOfAFontComesBackFromThePdf) {
    std::vector<std::string> texts(1);     // as the program defines them, in Windows-1252
    std::vector<std::string> expected(1);  // as a reader gives them, in UTF-8
    for (unsigned c = 0x21; c <= 0xFF; ++c) {
        if ((c >= 0x7F && c <= 0xA0) || c == 0xAD) {
            continue;  // controls, the blank that never breaks and the soft hyphen show nothing of their own
        }
        if (texts.back().size() >= 40) {
            texts.emplace_back();
            expected.emplace_back();
        }
        texts.back() += static_cast<char>(c);
        if (c < 0x80) {
            expected.back() += static_cast<char>(c);
        } else {
            expected.back() += static_cast<char>(0xC0 | (c >> 6));
            expected.back() += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    ASSERT_EQ(Start(kLayout), 0);
    PrintLines(texts);
    ASSERT_EQ(m_job.EndPrint(), 0);
    const std::string text = PdfText();
    for (const std::string& line : expected) {
        EXPECT_THAT(text, HasSubstr(line));
    }
}

// Texts come again after more others than the engine keeps laid out, of one line and of several, laid out by Qt and
// without it: each shows what it says, wherever its place was taken over in between.
TEST_F(Engine, TextsThatComeAgainAfterManyOthersShowAsTheyDid) {
    std::vector<std::string> texts;
    std::string expected;
    for (int line = 1; line <= 3000; ++line) {
        std::string text = "Posten " + std::to_string(line);
        if (line % 7 == 0) {
            text = "m2";
        } else if (line % 11 == 0) {
            text = "Langtext " + std::to_string(line % 3) + " auf einer Zeile, die umbricht, weil sie viel zu lang " +
                   "ist f\xFCr die Breite ihrer Zelle, und dann noch ein wenig l\xE4nger wird";
        } else if (line % 13 == 0) {
            text = "Oben " + std::to_string(line) + "\nUnten " + std::to_string(line % 5);
        }
        texts.push_back(text);
        expected += text;
    }
    ASSERT_EQ(Start(kLayout), 0);
    PrintLines(texts);
    ASSERT_EQ(m_job.EndPrint(), 0);
    const auto squeezed = [](std::string text) {
        std::erase_if(text, [](char c) { return c == ' ' || c == '\n' || c == '\f'; });
        return text;
    };
    std::string shown = squeezed(PdfText());
    for (int page = m_job.PageCount(); page >= 1; --page) {
        const std::string number = "Seite" + std::to_string(page);
        const std::size_t at = shown.find(number);
        ASSERT_NE(at, std::string::npos) << number;
        shown.erase(at, number.size());
    }
    EXPECT_EQ(shown, squeezed(AnsiToUtf8(expected)));
}

// A report of hundreds of pages is not held in memory until it ends, and still reaches its place whole.
TEST_F(Engine, AReportOfManyPagesIsWrittenWhole) {
    // Words that a compression cannot shorten much.
    std::vector<std::string> texts;
    std::uint32_t random = 1;
    for (int line = 1; line <= 20000; ++line) {
        std::string text = "Zeile " + std::to_string(line) + " einer";
        for (int letter = 0; letter < 60; ++letter) {
            random = random * 1664525 + 1013904223;
            text += letter % 8 == 0 ? ' ' : static_cast<char>('a' + (random >> 24) % 26);
        }
        texts.push_back(text);
    }
    ASSERT_EQ(Start(kLayout), 0);
    PrintLines(texts);
    ASSERT_EQ(m_job.EndPrint(), 0);
    ASSERT_GT(std::filesystem::file_size(m_pdf), 1U << 20);
    // Readers mend a table of objects that points elsewhere without a word: every place that it gives is checked.
    const std::string pdf = test::ReadFile(m_pdf);
    const std::size_t table = std::stoull(pdf.substr(pdf.rfind("startxref") + 10));
    ASSERT_EQ(pdf.substr(table, 7), "xref\n0 ");
    const std::size_t objects = std::stoull(pdf.substr(table + 7));
    const std::size_t entries = pdf.find('\n', table + 7) + 1 + 20;  // after the entry of object 0
    for (std::size_t object = 1; object < objects; ++object) {
        const std::size_t offset = std::stoull(pdf.substr(entries + 20 * (object - 1), 10));
        ASSERT_EQ(pdf.substr(offset, pdf.find('\n', offset) - offset), std::to_string(object) + " 0 obj");
    }
    const std::string info = test::RunProcess({"pdfinfo", m_pdf.string()}).output;
    EXPECT_THAT(info, testing::ContainsRegex("Pages: +" + std::to_string(m_job.PageCount()) + "\n"));
    const std::string text = PdfText();
    EXPECT_THAT(text, HasSubstr("Zeile 1 einer"));
    EXPECT_THAT(text, HasSubstr("Zeile 7500 einer"));
    EXPECT_THAT(text, HasSubstr("Zeile 20000 einer"));
    EXPECT_THAT(text, HasSubstr("Seite " + std::to_string(m_job.PageCount())));
}

}  // namespace
