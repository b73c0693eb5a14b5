// The print wrapper over a real template: expressions, template functions, hook commands, the checks of a template
// and the messages of a failed run.
#include <gmock/gmock.h>

#include <array>

#include "log/log.h"
#include "platform/host/scripted_host.h"
#include "platform/os/code_page.h"
#include "printing/arithmetic.h"
#include "printing/page_generator.h"
#include "printing/value_texts.h"
#include "support/files.h"

namespace {

using testing::HasSubstr;

// A template class of its own, as the comparison report and the PDF export have.
class TestTemplate : public CVunDruckvorlageFile {
public:
    explicit TestTemplate(const CVunFilePath& path) : CVunDruckvorlageFile(path, "VunTestDruckvorlage") {
        m_kind = "DVL";
        m_program = "VUN-Kavro";
        m_area = "LV-Vergleich";
    }
    std::unique_ptr<CVunDruckvorlageFile> Clone() const override { return std::make_unique<TestTemplate>(*this); }
};

constexpr std::string_view kLayout = R"(Schrift Text "DejaVu Sans" 9
Variable @VunExecuteOnStart = "Set" + T + "Titel" + T + "Vergleich"
Seitenteil
  Text 0 0 100 Text = "Seite"
Ende
Tabelle 10 200
  Zeile
    Zelle 0 100 Text = "Zeile"
  Ende
Ende
)";

class PrintWrapper : public testing::Test {
protected:
    CVunFilePath MakeTemplate(std::string_view options, std::string_view layout = kLayout) {
        TestTemplate file(m_path);
        EXPECT_TRUE(file.Create(StorageMode::ReadWrite));
        EXPECT_TRUE(file.WriteStream(layout, "VORLAGE-LST"));
        if (!options.empty()) {
            EXPECT_TRUE(file.WriteStream(options, "OPTIONEN-INI"));
        }
        file.Close();
        return m_path;
    }

    chain Call(CVunLlJob& job, std::string request, bool evaluate = true) {
        report::EvaluationRecord record{.request = std::move(request), .evaluate = evaluate};
        job.OnEvaluate(record);
        return record.error ? chain("Fehler: " + record.errorText) : chain(record.result);
    }

    ScriptedHost m_host;
    test::TempDir m_folder;
    CVunFilePath m_path = m_folder / "vorlage.dvl";
};

// An OZ as a report shows it: its levels without their padding, without a level left out, and quoted levels as
// they read.
TEST(ValueTexts, AnOzShowsItsLevelsWithoutPaddingOrLevelsLeftOut) {
    const struct {
        std::string_view formatted;
        int levels;
        std::string_view shown;
    } cases[] = {
        {"01.02.0030", 3, "01.02.0030"},   {" 1. 2.  30", 3, "1.2.30"}, {"01.__.0030", 3, "01.0030"},
        {"01.02.0030.A", 3, "01.02.0030"}, {"01..0030.", 4, "01.0030"}, {"__.__", 2, "__.__"},
        {"'1.5'.02", 2, "1.5.02"},         {"'1.5'. 2 ", 1, "1.5"},     {"", 0, ""},
    };
    for (const auto& [formatted, levels, shown] : cases) {
        const LvOzValue oz{.formatted = chain(formatted), .levels = levels};
        EXPECT_EQ(OzToText(oz), chain(shown)) << formatted;
    }
}

TEST(ArithmeticalExpression, EvaluatesOrNamesTheFault) {
    const struct {
        const char* text;
        double value;
        const char* fault;
    } cases[] = {
        {"", 0, ""},
        {"1+2*3", 7, ""},
        {"-2 ** 2", 4, ""},
        {"2 ** -1", 0.5, ""},
        {"2 ** 3 ** 2", 64, ""},
        {"8 / 2 / 2", 2, ""},
        {"3.5*2", 7, ""},
        {"2,5", 0, "Syntaxfehler"},
        {".5", 0, "Syntaxfehler"},
        {"1.2.3", 0, "Syntaxfehler"},
        {"(1+2", 0, "Klammer ) fehlt"},
        {"1+2)", 0, "Klammer ) zuviel"},
        {"2 3", 0, "Rechenzeichen fehlt"},
        {"2*", 0, "Unvollständig"},
        {"1/0", 0, "Div. / Null"},
    };
    for (const auto& [text, value, fault] : cases) {
        CVunArithmeticalExpr expression(text);
        double result = -1;
        chain error;
        const bool ok = expression.Evaluate(result, error);
        EXPECT_EQ(ok, *fault == 0) << text;
        EXPECT_EQ(error, chain(fault)) << text;
        if (ok) {
            EXPECT_DOUBLE_EQ(result, value) << text;
        }
    }
    chain text;
    chain error;
    EXPECT_TRUE(CVunArithmeticalExpr("1/0").Check(text, error));
}

// Each "(" and each sign nests one level deeper; a long run of them is a syntax error, not a crash.
TEST(ArithmeticalExpression, RefusesNestingWithoutBound) {
    for (const std::string& text : {std::string(100'000, '('), std::string(100'000, '-') + "1"}) {
        CVunArithmeticalExpr expression(text);
        double value = 0;
        chain error;
        EXPECT_FALSE(expression.Evaluate(value, error));
        EXPECT_EQ(error, "Syntaxfehler");
    }
}

TEST_F(PrintWrapper, TemplateFunctionsAnswerTheirRequests) {
    TestTemplate file(MakeTemplate(""));
    CVunLlJob job(file, StorageMode::Read, 740);
    ASSERT_TRUE(job.IsOk());
    job.DefineNamedVariable("Menge", "1.234,5");
    job.ExecuteHookCommands(
        "Set\x01Preis\x01"
        "2,5");
    const struct {
        std::string request;
        std::string_view answer;
    } cases[] = {
        {"Calculate\x01"
         "2*3\x01"
         "2",
         "6,00"},
        {"Calculate\x01"
         "2*3\x01"
         "20",
         "6"},
        {"Calculate\x01"
         "10/3\x01-1",
         "3"},
        {"Calculate\x01Menge*Preis\x01"
         "2",
         "3.086,25"},
        {"Calculate\x01"
         "1/0\x01"
         "2",
         "[Error]"},
        {"GetDeformatted\x01"
         "1.234,56",
         "1234.56"},
        {"GetFormatted\x01Menge", "1.234,5"},
        {"GetFormatted\x01"
         "Fehlt",
         "[Error]"},
        {"Get\x01Preis", "2,5"},
        {"Get\x01Menge", "[Error]"},
        {"Get", "Fehler: Verwendung: \"Get\"+T+<Variablenname> "},
        {"GetArrayElement\x01Liste\x01"
         "0",
         "[Error]"},
        {"InsertPhantomSpaces\x01"
         "ab",
         "a\x02"
         "b\x02"},
        {"InsertSoftHyphens\x01"
         "ab",
         "Fehler: \"InsertSoftHyphens\" ist nicht verfügbar!"_ansi},
        {"MessageBox\x01Halt\x01"
         "2",
         "Fehler: Falscher Argumentwert, möglich sind: \"1\"=Abbruch oder \"0\"=Kein Abbruch"_ansi},
        {"Unbekannt\x01x", "Fehler: 'Unbekannt' kann nicht interpretiert werden!"},
    };
    for (const auto& [request, answer] : cases) {
        EXPECT_EQ(Call(job, request), chain(std::string(answer))) << request;
    }
    // A ruling line is 200 characters on the printer, and as many as asked for in an export.
    EXPECT_EQ(Call(job, "Linie=").GetLength(), 200);
    EXPECT_EQ(Call(job, "linie-"), chain(std::string(200, '-')));
    // In check mode only the name counts.
    EXPECT_EQ(Call(job,
                   "Calculate\x01"
                   "1/0\x01"
                   "2",
                   false),
              "");
    EXPECT_EQ(Call(job,
                   "Nix\x01"
                   "1",
                   false),
              "Fehler: 'Nix' kann nicht interpretiert werden!");
    EXPECT_TRUE(m_host.messages.empty());
}

// Records the lines that the job draws, at 254 dots per inch: a tenth of a millimetre is one dot.
struct Surface : report::DrawSurface {
    double DotsPerInchY() const override { return 254; }
    void DrawLine(double x1, double y1, double x2, double y2, double width) override {
        lines.push_back({x1, y1, x2, y2, width});
    }
    std::vector<std::array<double, 5>> lines;
};

TEST_F(PrintWrapper, ValuesDefinedByNumberAreSetAgainAndSurviveForgottenDefinitions) {
    const TextTable rows(ThisModuleTexts(), {{TextId{18408}, "Projekt.Umsatzsteuer|Umsatzsteuer|"},
                                             {TextId{18409}, "Projekt.Größe|Größe|"}});
    const TextScope scope(ThisModuleTexts());
    TestTemplate file(MakeTemplate(""));
    CVunLlJob job(file, StorageMode::Read, 740);
    ASSERT_TRUE(job.IsOk());
    for (const auto& [number, utf8Name] : {std::pair{18408U, "Projekt.Umsatzsteuer"}, {18409U, "Projekt.Größe"}}) {
        const TextId id{number};
        const std::string name = Utf8ToAnsi(utf8Name);
        const auto value = [&] { return job.GetVariableValue(name); };
        EXPECT_TRUE(job.DefineVariable(id, "19"));
        EXPECT_EQ(value(), chain("19")) << utf8Name;
        EXPECT_TRUE(job.DefineVariable(id, "7"));
        EXPECT_TRUE(job.DefineField(id, "0"));
        EXPECT_EQ(value(), chain("7")) << utf8Name;
        job.Engine()->NewDefinitions();
        EXPECT_EQ(value(), std::nullopt) << utf8Name;
        EXPECT_TRUE(job.DefineVariable(id));
        EXPECT_EQ(value(), chain(Utf8ToAnsi(utf8Name).substr(8))) << utf8Name;
        EXPECT_TRUE(job.DefineNamedVariable(name, "16"));
        EXPECT_EQ(value(), chain("16")) << utf8Name;
        EXPECT_TRUE(job.DefineVariable(id, "5"));
        EXPECT_EQ(value(), chain("5")) << utf8Name;
    }
}

TEST_F(PrintWrapper, LineObjectsAreDrawnInTheirThickness) {
    TestTemplate file(MakeTemplate(""));
    CVunLlJob job(file, StorageMode::Read, 740);
    const auto draw = [&](const char* name) {
        Surface surface;
        report::DrawRecord record{.name = name, .surface = &surface, .left = 10, .top = 20, .right = 110};
        report::Notification notification{.draw = &record};
        EXPECT_EQ(job.OnEngineMessage(report::Message::DrawObject, notification), 0);
        return surface.lines;
    };
    using Line = std::array<double, 5>;
    EXPECT_THAT(draw("Linie.DoppeltDicke00"), testing::ElementsAre(Line{10, 20, 110, 20, 1}, Line{10, 23, 110, 23, 1}));
    EXPECT_THAT(draw("Linie.EinfachDicke15"), testing::ElementsAre(Line{10, 20, 110, 20, 15}));
    EXPECT_THAT(draw("Linie.Punkt"), testing::IsEmpty());
}

// The saved mark, the version stamped when the project is saved, and the description texts.
TEST_F(PrintWrapper, AnswersTheEnginesMarksStampsAndDescriptions) {
    TestTemplate file(MakeTemplate("[Allgemein]\nErforderlicheAppVersionsNr=700\n"));
    CVunLlJob job(file, StorageMode::Read, 740);
    ASSERT_TRUE(job.IsOk());
    const auto mark = [&](int message, report::MarkRecord record) {
        report::Notification notification{.mark = &record};
        const int result = job.OnEngineMessage(message, notification);
        return std::array<int, 4>{result, record.a, record.b, record.c};
    };
    EXPECT_EQ(mark(report::Message::GetMark, {.a = 5, .b = 3, .c = 9}), (std::array<int, 4>{2, 0, 0, 0}));
    EXPECT_EQ(mark(report::Message::GetMark, {.a = 5, .b = 0, .c = 9}), (std::array<int, 4>{1, 5, 0, 9}));
    EXPECT_EQ(mark(report::Message::SetMark, {.a = 4, .b = 1, .c = 9}), (std::array<int, 4>{2, 4, 4, 0}));
    EXPECT_EQ(mark(report::Message::GetMark, {.a = 0, .b = 6, .c = 1}), (std::array<int, 4>{2, 4, 4, 0}));

    const auto saved = [&](int value) {
        report::Notification notification{.value = value};
        EXPECT_EQ(job.OnEngineMessage(report::Message::ProjectSaved, notification), 0);
        return CVunIniKeyValue(TemplateKey::kRequiredAppVersion, job.Ini()).Read();
    };
    EXPECT_EQ(saved(513), 700);
    EXPECT_EQ(saved(514), 740);

    job.descriptions[chain("Position.EP")] = "Der Einheitspreis";
    const auto describe = [&](std::string_view name) {
        report::Notification notification{.text = name};
        job.OnEngineMessage(report::Message::Description, notification);
        return std::string(notification.answer);
    };
    EXPECT_EQ(describe("Position.EP"), "Der Einheitspreis");
    EXPECT_EQ(describe("Position.GB"), "");
}

TEST_F(PrintWrapper, AMessageBoxOfTheTemplateStopsTheRunUnlessToldNot) {
    TestTemplate file(MakeTemplate(""));
    CVunLlJob job(file, StorageMode::Read, 740);
    Call(job,
         "MessageBox\x01Weiter\x01"
         "0");
    EXPECT_TRUE(job.IsOk());
    Call(job, "MessageBox\x01Halt");
    EXPECT_FALSE(job.IsOk());
    EXPECT_EQ(job.GetErrorState(), CVunLlJob::kStopped);
    EXPECT_EQ(m_host.Transcript(), "Weiter\nHalt");

    // In a logged batch run the message is a line of the log, not an error that would end the run.
    m_host.messages.clear();
    VunLogFileMemInit();
    CVunLlJob logged(file, StorageMode::Read, 740);
    Call(logged,
         "MessageBox\x01Weiter\x01"
         "0");
    const auto line = VunLogFileGetError();
    VunLogFileClose();
    EXPECT_THAT(line, testing::Optional(testing::AllOf(testing::StartsWith("W: "), testing::EndsWith(": Weiter"))));
    EXPECT_TRUE(logged.IsOk());
    EXPECT_TRUE(m_host.messages.empty());
}

TEST_F(PrintWrapper, HookCommandsStopAtTheFirstUnknownWord) {
    TestTemplate file(MakeTemplate(""));
    CVunLlJob job(file, StorageMode::Read, 740);
    job.ExecuteHookCommands(
        "Set\x01"
        "A\x01x\x01Unbekannt\x01Set\x01"
        "B\x01y");
    job.ExecuteHookCommands(
        "CalculateVariable\x01"
        "C\x01"
        "1+1\x01"
        "1\x01Set\x01"
        "9\x01z");
    EXPECT_EQ(job.LookupVariable("A"), chain("x"));
    EXPECT_EQ(job.LookupVariable("B"), std::nullopt);
    EXPECT_EQ(job.LookupVariable("C"), chain("2,0"));
}

TEST_F(PrintWrapper, ATemplateOfAnotherKindOrAreaOrANewerProgramIsRefused) {
    const struct {
        const char* options;
        const char* message;
    } cases[] = {
        {"[Allgemein]\nTyp=XYZ\nApp=VUN-Kavro\nBereich=Auftrag\n",
         "Die ausgewählte Datei 'vorlage.dvl' ist keine Druckvorlage."},
        {"[Allgemein]\nTyp=DVL\nApp=VUN-Kavro\nBereich=Auftrag\n",
         "Die ausgewählte Druckvorlage 'vorlage.dvl' ist nur im Bereich Auftrag von VUN-Kavro verwendbar.\n\n"
         "Bitte wählen Sie eine für den Bereich LV-Vergleich geeignete Druckvorlage aus."},
        {"[Allgemein]\nErforderlicheAppVersionsNr=999\n", "ab der Version 9.9.9 von"},
    };
    for (const auto& [options, message] : cases) {
        m_host.messages.clear();
        TestTemplate file(MakeTemplate(options));
        const CVunLlJob job(file, StorageMode::Read, 740);
        EXPECT_FALSE(job.IsOk()) << options;
        EXPECT_THAT(m_host.Transcript(), HasSubstr(message));
    }
    // Without kind, program or area, and with a number that the program has reached, it is accepted.
    m_host.messages.clear();
    TestTemplate file(MakeTemplate("[Allgemein]\nTyp=DVL\nErforderlicheAppVersionsNr=720\n"));
    EXPECT_TRUE(CVunLlJob(file, StorageMode::Read, 740).IsOk());
    EXPECT_EQ(m_host.Transcript(), "");
}

TEST_F(PrintWrapper, AFileThatIsNoTemplateIsRefusedByName) {
    test::WriteFile(m_path, "[Allgemein]\n");
    TestTemplate file(m_path);
    EXPECT_FALSE(CVunLlJob(file, StorageMode::Read, 740).IsOk());
    EXPECT_THAT(m_host.Transcript(), HasSubstr("ist keine Druckvorlage dieses Programms."));

    // A template of this class whose identity holds another value is damaged. Like a file that is no template, that
    // is a message of the log in a batch run; the failed print is its error.
    TestTemplate other(m_folder / "andere.dvl");
    ASSERT_TRUE(other.Create(StorageMode::ReadWrite));
    ASSERT_TRUE(other.WriteStream(std::string_view("\x63\0\0\0", 4), other.GetIdentityStream()));
    other.Close();
    VunLogFileMemInit();
    EXPECT_FALSE(CVunLlJob(other, StorageMode::Read, 740).IsOk());
    const auto line = VunLogFileGetError();
    VunLogFileClose();
    EXPECT_THAT(line, testing::Optional(testing::AllOf(
                          testing::StartsWith("W: "),
                          HasSubstr("andere.dvl\" ist beschädigt und kann nicht geöffnet werden."_ansi))));
}

// A copy that fails leaves the template where it was.
TEST_F(PrintWrapper, SaveAsKeepsThePathWhenTheCopyFails) {
    TestTemplate file(MakeTemplate(""));
    EXPECT_FALSE(file.SaveAs(m_folder / "fehlt" / "kopie.dvl"));
    EXPECT_EQ(file.GetPath(), m_path);
    EXPECT_TRUE(file.SaveAs(m_folder / "kopie.dvl"));
    EXPECT_EQ(file.GetPath(), m_folder / "kopie.dvl");
}

TEST_F(PrintWrapper, TypedKeysQuoteWhatWouldLoseItsBlanks) {
    TestTemplate file(MakeTemplate(""));
    CVunLlJob job(file, StorageMode::Read, 740);
    CVunIniKeyValue text(TemplateKey::kExportOutputText, job.Ini());
    CVunIniKeyValue version(TemplateKey::kRequiredAppVersion, job.Ini());
    EXPECT_EQ(version.Read(), -1);
    EXPECT_EQ(text.ReadText(), "Datei im TXT-Format");
    for (const char* value : {" Liste", "Liste", ""}) {
        ASSERT_TRUE(text.Put(value));
        const std::string stored = test::ReadFile(job.WorkSite().GetOptionsFilePath());
        const std::string expected = *value == ' ' ? std::string("\"") + value + "\"" : value;
        EXPECT_THAT(stored, HasSubstr("AusgabeNachText=" + expected + "\r\n")) << value;
    }
    EXPECT_EQ(CVunIniKeyValue(CVunIniKey<int>{.section = "S", .key = "Eintrag", .digits = 2}, job.Ini(), 7).KeyName(),
              "Eintrag07");
}

// The first three faults of the layout are shown, and "..." for the rest.
TEST_F(PrintWrapper, AFaultyLayoutNamesItsFirstThreeFaults) {
    TestTemplate file(MakeTemplate("", "A\nB\nC\nD\nE\n"));
    CVunLlSeitenDruck print(file, StorageMode::Read, 740);
    print.SetPrintOptions({.output = PdfOutput(), .path = m_folder / "out.pdf"}, false);
    print.Run();
    EXPECT_TRUE(print.IsFailed());
    EXPECT_THAT(m_host.Transcript(), HasSubstr("Die Druckvorlage enthält Fehler.\n\nZeile 1: unbekanntes Wort 'A'\n"
                                               "Zeile 2: unbekanntes Wort 'B'\nZeile 3: unbekanntes Wort 'C'\n...\n"));
    EXPECT_FALSE(print.Finish());
    EXPECT_FALSE(std::filesystem::exists(m_folder / "out.pdf"));
}

// Counts the pages that the generator asks for.
struct Pages : CVunLlDruckenBasis {
    explicit Pages(CVunLlSeitenGenerator& generator) { m_generator = &generator; }
    int OnNewPage() override {
        ++m_pageCounter;
        return m_generator->PrintVariablesPart();
    }
    int Count() const { return m_pageCounter; }
};

// A hook that the layout lacks is not looked for again while it prints; a run over a changed layout finds its hooks.
TEST_F(PrintWrapper, ARunFindsTheHooksOfItsLayout) {
    TestTemplate file(MakeTemplate(""));
    CVunLlSeitenDruck print(file, StorageMode::Read, 740);
    print.SetPrintOptions({.output = PdfOutput(), .path = m_folder / "out.pdf"}, false);
    print.Run();
    Pages pages(print);
    pages.OnNewPage();
    ASSERT_TRUE(print.PrintTableLine(&pages));
    ASSERT_TRUE(print.PrintTableLine(&pages));
    EXPECT_EQ(print.GetJob().LookupVariable("Zeile"), std::nullopt);
    test::WriteFile(
        print.GetJob().WorkSite().GetLayoutFilePath(),
        std::string(kLayout) + "Variable @VunExecuteOnPostTableLine = \"Set\" + T + \"Zeile\" + T + \"1\"\n");
    print.Run();
    pages.OnNewPage();
    ASSERT_TRUE(print.PrintTableLine(&pages));
    EXPECT_EQ(print.GetJob().LookupVariable("Zeile"), chain("1"));
    EXPECT_TRUE(print.Finish());
    EXPECT_EQ(m_host.Transcript(), "");
}

// A template whose table lines are chosen by the kinds of line that its fields list.
class KindsTemplate : public TestTemplate {
public:
    static constexpr std::array<TextId, 3> kKinds{TextId{18300}, TextId{18301}, TextId{18302}};

    using TestTemplate::TestTemplate;
    void DefineFields(CVunLlJob& job) override {
        job.DefineFieldList(kKinds);
        CVunDruckvorlageFile::DefineFields(job);
    }
};

TEST_F(PrintWrapper, OnlyTheLineKindChosenLastIsOnAlsoAfterTheRunStartsAgain) {
    const TextTable rows(ThisModuleTexts(), {{TextId{18300}, "Art.A|1|B|"},
                                             {TextId{18301}, "Art.B|1|B|"},
                                             {TextId{18302}, "Art.C|1|B|"},
                                             {TextId{18303}, "Art.D|1|B|"}});
    const TextScope scope(ThisModuleTexts());
    KindsTemplate file(MakeTemplate("", R"(Schrift Text "DejaVu Sans" 9
Variable Arten = Art.A + Art.B + Art.C
Tabelle 10 200
  Zeile
    Zelle 0 100 Text = Arten
  Ende
Ende
)"));
    CVunLlSeitenDruck print(file, StorageMode::Read, 740);
    print.SetPrintOptions({.output = PdfOutput(), .path = m_folder / "out.pdf"}, false);
    const auto kinds = [&] { return print.GetJob().ReadTemplateVariable("Arten").value_or("none"); };
    const auto select = [&](TextId kind, bool on = true) {
        EXPECT_TRUE(print.SelectLineKind(KindsTemplate::kKinds, on, kind));
        return kinds();
    };
    print.Run();
    EXPECT_EQ(kinds(), "111");  // the samples
    EXPECT_EQ(select(TextId{18301}), "010");
    EXPECT_EQ(select(TextId{18300}), "100");
    EXPECT_EQ(select(TextId{18300}), "100");
    EXPECT_EQ(select(TextId{18302}), "001");
    // A kind off the list is chosen besides the listed ones, which are all off; "off" turns all but the kind on.
    EXPECT_EQ(select(TextId{18303}), "000");
    EXPECT_EQ(select(TextId{18301}), "010");
    EXPECT_EQ(select(TextId{18300}, false), "011");
    EXPECT_EQ(select(TextId{18302}), "001");
    // A new run defines the samples again, and the next choice sets every kind.
    print.Run();
    EXPECT_EQ(kinds(), "111");
    EXPECT_EQ(select(TextId{18302}), "001");
    EXPECT_EQ(select(TextId{18300}), "100");
    EXPECT_TRUE(print.Finish());
}

TEST_F(PrintWrapper, ARunPrintsLinesOverPagesAndRunsTheStartHook) {
    TestTemplate file(MakeTemplate(""));
    CVunLlSeitenDruck print(file, StorageMode::Read, 740);
    print.SetPrintOptions({.output = PdfOutput(), .path = m_folder / "out.pdf"}, false);
    EXPECT_EQ(print.Title(), "Dateiausgabe");
    print.Run();
    Pages pages(print);
    pages.OnNewPage();
    for (int line = 0; line < 200; ++line) {
        ASSERT_TRUE(print.PrintTableLine(&pages));
    }
    EXPECT_TRUE(print.Finish());
    EXPECT_GE(pages.Count(), 3);
    EXPECT_EQ(print.GetJob().LookupVariable("Titel"), chain("Vergleich"));
    EXPECT_TRUE(test::ReadFile(m_folder / "out.pdf").starts_with("%PDF"));
    EXPECT_EQ(m_host.Transcript(), "");
}

}  // namespace
