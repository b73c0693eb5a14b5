// The built program, with an empty home and no display.
#include <gmock/gmock.h>

#include <dlfcn.h>

#include "base/texts/text_table.h"
#include "platform/os/code_page.h"
#include "platform/os/paths.h"
#include "support/files.h"
#include "support/folders.h"
#include "support/process.h"

namespace {

namespace fs = std::filesystem;
using Arguments = std::vector<std::string>;
using testing::HasSubstr;
using testing::Not;

class Program : public testing::Test {
protected:
    // Line breaks at the end are dropped first, else the result would be empty: "a\r\nb\r\n" gives
    // "b". Where a search finds nothing, npos + 1 wraps to 0, so a single line comes back whole
    // and an empty text stays empty.
    static std::string LastLine(std::string text) {
        text.erase(text.find_last_not_of("\r\n") + 1);
        return text.substr(text.rfind('\n') + 1);
    }

    // Settings brought along from an installation name files in the program folder.
    void WriteSettingsOfTheProgramFolder() const {
        // The canonical path has its links resolved and needs the folder to exist; without a built
        // program this throws.
        const fs::path units = fs::canonical(test::BuildPath("bin")) / "Einheit.fmt";
        test::WriteFile(m_supplement / "VunKavro.ini", "[Dateien]\r\nEinheitenDatei=" + units.string() + "\r\n");
    }

    // Expects the entry of WriteSettingsOfTheProgramFolder to name the file of the same name in
    // the user's folder after the first start.
    void ExpectSettingsRelocated() const {
        EXPECT_THAT(test::ReadFile(m_supplement / "VunKavro.ini"),
                    HasSubstr("EinheitenDatei=" + (m_supplement / "Einheit.fmt").string()));
    }

    // The members below are initialised in this order and use those above them, so the order must
    // stay. The blank and the umlauts in the names take such paths through the command line, the
    // messages and the log.
    test::TempDir m_temp;
    fs::path m_folder = m_temp / "Büro Süd";
    // The tender is written while the fixture is constructed, so it is there before a test body
    // begins.
    fs::path m_input = test::WriteFile(m_folder / "Lös 1.txt",
                                       "01             Rohbau\r\n"
                                       "01 01 0010     Oberboden abtragen\r\n"
                                       "               100,000 m2                                      EP 12,50\r\n");
    fs::path m_output = m_folder / "Lös 1.d83";
    // The tests prepare and read this folder themselves, so the started program has to see the
    // same home as the test process.
    fs::path m_supplement = os::DataHome() / "VUN/VUN-Kavro";
};

TEST_F(Program, AFaultyBatchCallEndsWithItsMessageAndStatus3) {
    // A case lists just what makes it fail; the loop adds -b and the output. The first lacks an
    // export driver, and the third shows that driver names are case-sensitive.
    const std::pair<Arguments, std::string> cases[] = {
        {{m_input}, "sowie der Export-Treiber angegeben werden."},
        {{m_folder / "fehlt.txt", "-O", "GAEB90"}, "Büro Süd/fehlt.txt\" konnte nicht gefunden werden."},
        {{m_input, "-O", "GAEB90", "-I", "gaeb90"}, "Import-Treiber \"gaeb90\" ist unbekannt."},
        {{m_input, "-O", "GAEB90", "-F", "x"}, "Das Format \"x\" ist nicht vorhanden!"},
        {{m_input, "-O", "GAEB90", "-x"}, "Ungültige Kommandozeilen-Option: x"},
        {{test::WriteFile(m_folder / "leer.txt", ""), "-O", "GAEB90"}, "leer.txt\" ist leer!"},
    };
    const fs::path log = m_folder / "Lauf ä.log";
    // The pairs are copied, since the arguments grow within the loop while the table is const.
    for (auto [arguments, message] : cases) {
        SCOPED_TRACE(message);
        arguments.insert(arguments.end(), {"-b", "-o", m_output});
        const test::ProcessResult plain = test::RunKavro(arguments);
        EXPECT_EQ(plain.status, 3);
        EXPECT_THAT(LastLine(plain.output), HasSubstr(message));

        // The same call again with a log, here in the spelling with a slash: the message must move
        // to the log and leave the output empty.
        arguments.insert(arguments.end(), {"/log", log});
        const test::ProcessResult logged = test::RunKavro(arguments);
        EXPECT_EQ(logged.status, 3);
        EXPECT_EQ(logged.output, "");
        // The log is in the ANSI code page, so it is converted before it is compared with the
        // UTF-8 message. The cases share one log file; taking its last line finds the latest
        // message even if older ones stand above it.
        EXPECT_THAT(LastLine(AnsiToUtf8(test::ReadFile(log))), HasSubstr(message));
        EXPECT_FALSE(fs::exists(m_output));
    }
    // Nothing of the failed runs stands in the way of the next one.
    const test::ProcessResult next =
        test::RunKavro({"-b", m_input, "-o", m_output, "-O", "GAEB90", "-F", "Kavro DBD-Kalk.ansätze"});
    EXPECT_EQ(next.status, 0);
    EXPECT_TRUE(fs::exists(m_output));
}

TEST_F(Program, TheLogEmptiesNeitherTheTenderNorAnEarlierExport) {
    // The earlier export has to exist, so that a log opened for writing would visibly empty it.
    test::WriteFile(m_output, "00");
    // The log is given the path of the input, then that of the output. The refusal has to appear
    // in the program's output, and the file must keep its content.
    for (const fs::path& log : {m_input, m_output}) {
        const std::string before = test::ReadFile(log);
        const test::ProcessResult result = test::RunKavro({"-b", m_input, "-o", m_output, "-O", "GAEB90", "-log", log});
        EXPECT_EQ(result.status, 3);
        EXPECT_THAT(result.output, HasSubstr("Log-Datei"));
        EXPECT_EQ(test::ReadFile(log), before);
    }
}

TEST_F(Program, SaysInOneLineThatAWindowNeedsADisplay) {
    const test::ProcessResult result = test::RunKavro({m_input});
    EXPECT_EQ(result.status, 3);
    // Equality with the last line plus a line feed means exactly one line. An empty output fails
    // here as well.
    EXPECT_EQ(result.output, LastLine(result.output) + '\n');
    EXPECT_THAT(result.output, HasSubstr("Anzeige"));
}

TEST_F(Program, TheFirstStartFillsTheUsersFoldersAndOverwritesNothing) {
    // A units file of the user's own is there before the first start, which must not replace it
    // with the installed one.
    test::WriteFile(m_supplement / "Einheit.fmt", "Fuder\r\n");
    WriteSettingsOfTheProgramFolder();

    const test::ProcessResult result = test::RunKavro({"-VunInitialisierung"});
    EXPECT_EQ(result.status, 0);
    EXPECT_THAT(result.output, HasSubstr("Die Applikation VUN-Kavro wurde initialisiert!"));
    EXPECT_EQ(test::ReadFile(m_supplement / "Einheit.fmt"), "Fuder\r\n");
    ExpectSettingsRelocated();
    EXPECT_THAT(test::ReadFile(m_supplement / "Export.lst"), HasSubstr("GAEB90=\"\"KavroGaeb90.dll\" \"GAEB 90\"\""));
    EXPECT_TRUE(fs::exists(os::DocumentsFolder() / "VUN/VUN-Kavro-Dateien/Doppelgarage.txt"));
    // The settings are those of this release now, and the next start upgrades nothing.
    EXPECT_THAT(test::ReadFile(m_supplement / "VunKavro.ini"), HasSubstr("ReleaseNr="));

    // The second call, with the setup's switch added, succeeds too but prints nothing, not even
    // the message of success.
    const test::ProcessResult again = test::RunKavro({"-VunInitialisierung", "-VunStartedFromSetup"});
    EXPECT_EQ(again.status, 0);
    EXPECT_EQ(again.output, "");
}

TEST_F(Program, AFirstStartWhoseSamplesCannotBeCopiedNamesThemAndSucceeds) {
    // A plain file that has the name of a parent folder makes creating the sample folder fail,
    // whatever rights the user has.
    test::WriteFile(os::DocumentsFolder() / "VUN", "a file in the way of the sample folder");
    WriteSettingsOfTheProgramFolder();
    const test::ProcessResult result = test::RunKavro({"-VunInitialisierung"});
    // Missing samples are no reason to fail: the run names the folder, still reports success and
    // relocates the settings.
    EXPECT_EQ(result.status, 0);
    EXPECT_THAT(result.output, HasSubstr("VUN-Kavro-Dateien\" kann nicht angelegt werden!"));
    EXPECT_THAT(result.output, HasSubstr("wurde initialisiert"));
    ExpectSettingsRelocated();
}

TEST_F(Program, AFailedFirstStartIsNotReportedAsASuccess) {
    // A folder that has the name of a file keeps that file from being written, again independent
    // of the user's rights.
    fs::create_directories(m_supplement / "VunPrgDir.txt");
    const test::ProcessResult result = test::RunKavro({"-VunInitialisierung"});
    EXPECT_EQ(result.status, 3);
    EXPECT_THAT(result.output, HasSubstr("trat ein Fehler auf!"));
    EXPECT_THAT(result.output, Not(HasSubstr("wurde initialisiert")));
}

// The offers of the start would be answered Yes through the log.
TEST_F(Program, ABatchRunMakesNoOfferOfTheStart) {
    // The folder of the registered command exists, but VunScan.exe is not put into it, so the
    // entry points to a missing program.
    fs::create_directories(os::HomeFolder() / "old");
    const fs::path registry = test::WriteFile(os::ConfigHome() / "VUN/Registry.ini",
                                              "[Software\\Classes\\VunScan.Imp.Lv\\shell\\open\\command]\r\n@=" +
                                                  (os::HomeFolder() / "old/VunScan.exe").string() + " %1\r\n");
    const std::string before = test::ReadFile(registry);
    const fs::path input =
        test::WriteFile(m_folder / "Doppelgarage.txt", test::ReadFile(test::SourcePath("samples/Doppelgarage.txt")));
    const test::ProcessResult result =
        test::RunKavro({"-b", "-i", input, "-F", "Kavro DBD-Kalk.ansätze", "-o", m_output, "-O", "GAEB90"});
    EXPECT_EQ(result.status, 0);
    // The registry must stay the same byte for byte, and neither of the two keys below may turn up
    // in the settings.
    EXPECT_EQ(test::ReadFile(registry), before);
    const std::string profile = test::ReadFile(m_supplement / "VunKavro.ini");
    EXPECT_THAT(profile, Not(HasSubstr("DatenUebernahmeVunScanning")));
    EXPECT_THAT(profile, Not(HasSubstr("RegistrierungsAbfrageBeimStart")));
}

// This test program links what the main program links.
TEST(ProgramTexts, NoNumberHasTwoTexts) {
    EXPECT_THAT(AppTexts().Conflicts(), testing::IsEmpty());
    EXPECT_THAT(BaseTexts().Conflicts(), testing::IsEmpty());
}

// A plug-in holds the tables of every static library that it links; of two texts of one number only one can be shown.
// The plug-ins stay mapped after they are closed, so that what the start-up of their libraries left behind stays
// reachable for the leak check.
TEST(ProgramTexts, NoPlugInHasANumberWithTwoTexts) {
    using Conflicts = std::size_t (*)(unsigned*, std::size_t);
    // Counts the plug-ins that were checked, so that a folder without them cannot pass as one
    // without conflicts.
    int plugIns = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(test::BuildPath("lib/vun-kavro"))) {
        const std::string name = entry.path().filename().string();
        // Other libraries need not export the function looked up below; a name such as
        // libplatform_report.so is skipped.
        if (!name.starts_with("Kavro") || entry.path().extension() != ".so") {
            continue;
        }
        // RTLD_LOCAL keeps the symbols of one plug-in from being used to resolve those of the
        // plug-ins loaded after it.
        void* library = dlopen(entry.path().c_str(), RTLD_LAZY | RTLD_LOCAL | RTLD_NODELETE);
        ASSERT_NE(library, nullptr) << dlerror();
        // The lookup goes by the plain name and the cast checks nothing, so the exported function
        // must have C linkage and the signature of Conflicts.
        const auto conflicts = reinterpret_cast<Conflicts>(dlsym(library, "KavroTextConflicts"));
        ASSERT_NE(conflicts, nullptr) << name;
        std::vector<unsigned> numbers(16);
        // The returned count may exceed the buffer, hence the limit: 20 conflicts leave the 16
        // numbers that fit, and 0 leaves an empty list.
        numbers.resize(std::min(conflicts(numbers.data(), numbers.size()), numbers.size()));
        EXPECT_THAT(numbers, testing::IsEmpty()) << name;
        dlclose(library);
        ++plugIns;
    }
    EXPECT_GE(plugIns, 20);
}

}  // namespace
