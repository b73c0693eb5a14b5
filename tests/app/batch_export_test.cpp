// The whole road on the built program: a tender goes in, GAEB 90 or GAEB 2000 comes out.
#include <algorithm>

#include <gmock/gmock.h>

#include "base/strings.h"
#include "platform/os/code_page.h"
#include "support/files.h"
#include "support/folders.h"
#include "support/gaeb90_lines.h"
#include "support/process.h"

namespace {

namespace fs = std::filesystem;
using Arguments = std::vector<std::string>;
using testing::ContainsRegex;
using testing::HasSubstr;
using testing::Not;

// One position in the layout of the built-in catalogue format.
std::string Position(const std::string& oz, const std::string& quantity, const std::string& prices,
                     const std::string& kind = {}) {
    // Fifteen blanks are the width of an OZ such as "01 01 0010" (10 characters) plus the 5 blanks
    // behind it, so the lines below the first start in the column of the text.
    const std::string indent(15, ' ');
    // The quantity is padded to 48 characters, which puts the prices at offset 15 + 48 = 63 of
    // their line. A kind such as "Grundposition" gets a line of its own between the text and the
    // quantity; an empty kind leaves that line out.
    return oz + "     Leistung\r\n" + (kind.empty() ? "" : indent + "*** " + kind + "\r\n") + indent +
           VunStrAdjustLeft(quantity, 48).Str() + prices + "\r\n";
}

// Prepares a temporary folder with the sample tender for each test and runs the built program on
// it. The helpers hand back the program's status and output, and the tests read the exported file,
// the protocol and the log from the folder.
class BatchExport : public testing::Test {
protected:
    // Runs a batch conversion of one file. The words in more follow the fixed options, and
    // launcher holds the words of a command that is to start the program, such as env with a
    // locale. It asserts nothing, so the caller has to check the status before it reads the output
    // file.
    static test::ProcessResult Convert(const fs::path& input, const fs::path& output, const std::string& driver,
                                       const Arguments& more = {}, Arguments launcher = {}) {
        // The paths enter the list through the implicit conversion of fs::path to its native
        // string type. That type is std::string on POSIX systems; where it is a wide string, this
        // line does not compile.
        Arguments arguments{"-b", "-i", input, "-o", output, "-O", driver};
        arguments.insert(arguments.end(), more.begin(), more.end());
        return test::RunKavro(arguments, std::move(launcher));
    }

    // Converts m_input with the catalogue format named by -F. A plain text needs such a format, as
    // a run without one is refused; a GAEB file that is recognised as such goes straight through
    // Convert.
    test::ProcessResult Scan(const fs::path& output, const std::string& driver, Arguments launcher = {}) const {
        return Convert(m_input, output, driver, {"-F", "Kavro DBD-Kalk.ansätze"}, std::move(launcher));
    }

    // Overwrites the sample in m_input with a small tender. Its two headings open the groups 01
    // and 01 01, so the positions passed in have to carry an OZ that begins with "01 01".
    void SetTender(const std::string& positions) const {
        test::WriteFile(m_input, "01             Rohbau\r\n01 01          Erdarbeiten\r\n" + positions);
    }

    // Reads the protocol, which takes the name of the output file with the ending prt, so this
    // fits exports to out.d83. The text goes from the OEM code page by way of ANSI to UTF-8, so
    // that it can be compared with the literals here. Under a UTF-8 locale the file is UTF-8
    // already and has to be read without this.
    std::string Protocol() const { return AnsiToUtf8(VunOemToAnsi(test::ReadFile(m_folder / "out.prt"))); }

    // The folder has to stay the first member: members are initialised in the order of their
    // declaration, and m_input writes its file into this folder with the bytes of m_sample.
    test::TempDir m_folder;
    std::string m_sample = test::ReadFile(test::SourcePath("samples/Doppelgarage.txt"));
    fs::path m_input = test::WriteFile(m_folder / "lv.txt", m_sample);
    // This is a path without a file until an export succeeds, which lets a test on a fresh folder
    // take its absence as proof that nothing was written.
    fs::path m_output = m_folder / "out.d83";
};

TEST_F(BatchExport, TheSampleTenderBecomesNumberedRecordsOf80Columns) {
    const test::ProcessResult result = Scan(m_output, "GAEB90");
    ASSERT_EQ(result.status, 0);
    EXPECT_EQ(result.output, "");

    const std::string file = test::ReadFile(m_output);
    // A record is 80 columns plus CR and LF, 82 bytes. The check of the remainder below makes sure
    // that the loop meets whole records.
    constexpr std::size_t kRecord = 82;
    ASSERT_EQ(file.size() % kRecord, 0U);
    for (std::size_t line = 0; line < file.size() / kRecord; ++line) {
        EXPECT_EQ(file.substr(line * kRecord + 74, 8), std::to_string(1'000'001 + line).substr(1) + "\r\n");
    }
    // The quantity is written in thousandths without a decimal mark: 0,520 t becomes 00000000520.
    EXPECT_THAT(file, HasSubstr("2101020030 NNN         00000000520t "));
    // The unit price has three decimals and the total two: 1640,000 is written as 00001640000, and
    // 0,520 x 1640,00 = 852,80 as 000000085280.
    EXPECT_THAT(file, HasSubstr("2301020030  00001640000 000000085280"));
    // Byte 81 is the ü of the OEM code page. The literal is split behind it because "c" is a
    // hexadecimal digit too and would otherwise be read as part of the escape.
    EXPECT_THAT(file, HasSubstr("Grundst\x81"
                                "ck"));
    // Cubic metres, square metres and tonnes make no quantity sum; hours alone do.
    EXPECT_THAT(Protocol(), ContainsRegex("Summe Abschnitt 01.02 {30,}4.597,52"));
    // This section does have a quantity sum: 8,000 hours at 58,00 make 464,00. The sums without
    // one show a gap of at least 30 blanks instead.
    EXPECT_THAT(Protocol(), ContainsRegex("Summe Abschnitt 02.01 +8,000 +464,00"));
    EXPECT_THAT(Protocol(), ContainsRegex("Gesamtsumme {30,}11.223,28"));
}

// Checks the exports with a separate reader, so that an error shared by the program's own writer
// and reader would still show. The same expected lines serve both drivers, which ties the two
// formats to the same figures.
TEST_F(BatchExport, AnotherProgramReadsTheSampleTendersFigures) {
    SKIP_WITHOUT_REFERENCE_DATA();
    for (const char* driver : {"GAEB90", "GAEB2000"}) {
        ASSERT_EQ(Scan(m_output, driver).status, 0);
        const std::string dump = test::RunLvCheck({"dump", m_output}).output;
        // The dump separates OZ, quantity, unit, unit price and short text by tabs. Two of the
        // patterns stop behind the price and leave the text open.
        for (const char* line :
             {"11 positions", "1.1.10\t96.000\tm2\t4.800\tOberboden abtragen", "1.2.30\t0.520\tt\t1640.000\t",
              "1.3.20\t58.300\tm2\t76.900\tAußenwand Porenbeton", "2.1.10\t8.000\th\t58.000\t"}) {
            EXPECT_THAT(dump, HasSubstr(line)) << driver;
        }
    }
}

// Three positions cover a total that the tender does not state, one that disagrees with its
// factors, and one that must stay out of the sum.
TEST_F(BatchExport, TheProtocolMarksDoubtfulTotalsAndSumsNoAlternative) {
    // The first position has no GP, so its total is worked out as 10 x 2,50 = 25,00 and gets an
    // asterisk. The second states 30,01 although 3 x 10,00 is 30,00; the stated total is kept and
    // gets a question mark.
    SetTender(Position("01 01 0010", "10,000 m2", "EP 2,50") +
              Position("01 01 0020", "3,000 m2", "EP 10,00 GP 30,01 Euro", "Grundposition") +
              Position("01 01 0030", "3,000 m2", "EP 500,00 GP 1.500,00 Euro", "Alternativposition"));
    ASSERT_EQ(Scan(m_output, "GAEB90").status, 0);
    // The class [^\n]* keeps the match within one row, so that the mark found belongs to the
    // position named before it.
    EXPECT_THAT(Protocol(), ContainsRegex("0010[^\n]* 25,00 ?\\*"));
    EXPECT_THAT(Protocol(), ContainsRegex("0020[^\n]* 30,01 ?\\?"));
    // The sum is 25,00 + 30,01 = 55,01. Had the alternative been counted, its 1.500,00 would make
    // it 1.555,01.
    EXPECT_THAT(Protocol(), ContainsRegex("Gesamtsumme +[0-9,]+ +55,01"));
}

// Runs a table of tenders and output paths that have to fail, and checks after each run the
// status, the message, the bytes of the input and the files left in the folder.
TEST_F(BatchExport, EveryFailureEndsWithItsReasonAndStatus3AndHarmsNoFile) {
    struct Case {
        std::string positions;
        fs::path output;
        std::string driver;
        std::string message;
        // The empty default lets the rows that need no special surroundings leave the launcher
        // out.
        Arguments launcher{};
    };
    const std::string good = Position("01 01 0010", "1,000 m2", "EP 2,50");
    std::string many;
    // The numbers 1000 to 2999 give 2000 different four-digit OZ in rising order, so these tenders
    // fail by their size and not by a repeated OZ. At two records of 82 bytes for each position
    // the export comes to 328,000 bytes, above even the larger limit of 262,144.
    for (int number = 1000; number < 3000; ++number) {
        many += Position("01 01 " + std::to_string(number), "1,000 m2", "EP 2,50");
    }
    // Files cannot grow beyond 128 KB, or twice that where the shell counts in larger blocks.
    const Arguments smallDisk = {"sh", "-c", "trap '' XFSZ; ulimit -f 256; exec \"$@\"", "sh"};
    // A write to /dev/full fails as on a full disk. For smallDisk the shell ignores XFSZ and
    // passes that on through exec, so a write beyond the limit returns an error instead of killing
    // the program; the last "sh" becomes $0 and the program with its arguments "$@". In the last
    // row 123.456.789,00 needs twelve digits with its three decimals, where the price field of a
    // 23 record has eleven.
    const Case cases[] = {
        {good + good, m_output, "GAEB90", "gleich der vorherigen"},
        {good + Position("01 01 0020", "1,000 m2", "EP 2,50") + good, m_output, "GAEB90", "kommt mehrfach vor"},
        {good, m_output, "NIX", "NIX"},
        {good, m_folder / "fehlt/out.d83", "GAEB90", "fehlt/out.d83"},
        {good, m_input, "GAEB90", "identisch mit dem des Leistungsverzeichnisses"},
        {good, m_folder / "out.prt", "GAEB2000", "identisch mit dem der Protokolldatei"},
        {good, "/dev/full", "GAEB90", "/dev/full"},
        {good, "/dev/full", "GAEB2000", "/dev/full"},
        {good, "/dev/full", "GAEBDAXML", "/dev/full"},
        {good, "/dev/full", "PDF", "\"/dev/full\"! Auf dem Datenträger ist nicht genug Speicherplatz."},
        {many, m_output, "GAEB90", "out.d83", smallDisk},
        {many, m_output, "GAEB2000", "out.d83", smallDisk},
        {many, m_output, "GAEBDAXML", "out.d83", smallDisk},
        {Position("01 01 0010", "1,000 m2", "EP 123.456.789,00"), m_output, "GAEB90", "123456789"},
    };
    for (const Case& failure : cases) {
        SCOPED_TRACE(failure.driver + ": " + failure.message);
        SetTender(failure.positions);
        // The bytes are taken after SetTender, as each case writes its own tender. The comparison
        // after the run matters most for the row whose output path is the input itself.
        const std::string input = test::ReadFile(m_input);
        const test::ProcessResult result = Scan(failure.output, failure.driver, failure.launcher);
        EXPECT_EQ(result.status, 3);
        EXPECT_THAT(result.output, HasSubstr(failure.message));
        EXPECT_EQ(test::ReadFile(m_input), input);
        // Any other name here would be a half-written export or a temporary file left behind;
        // out.d83 is not in the list. The entries convert to temporary paths, whose life the const
        // reference extends to the end of the pass.
        for (const fs::path& file : fs::directory_iterator(m_folder.Path())) {
            EXPECT_THAT(file.filename().string(), testing::AnyOf("lv.txt", "lv.sce", "out.prt"));
        }
        // A protocol that stays says at once that its list is no result.
        if (fs::exists(m_folder / "out.prt")) {
            EXPECT_THAT(Protocol(), testing::StartsWith("Der Export wurde abgebrochen."));
            // The protocol is removed so that the next case cannot pass its check with the
            // protocol of this one.
            fs::remove(m_folder / "out.prt");
        }
    }
}

// -i waits for its value, which the option behind it does not take from it.
TEST_F(BatchExport, AnOptionWithoutItsValueLeavesTheNextOptionItsOwn) {
    const fs::path log = m_folder / "run.log";
    // The option -o stands where the value of -i would be, and m_input comes last without an
    // option. The run can succeed if -o keeps m_output and the waiting -i takes the free path at
    // the end.
    const test::ProcessResult result = test::RunKavro(
        {"-b", "-i", "-o", m_output, "-O", "GAEB90", "-F", "Kavro DBD-Kalk.ansätze", "-log", log, m_input});
    // The log is streamed into the failure message, since it holds the reason when a logged run
    // fails.
    ASSERT_EQ(result.status, 0) << test::ReadFile(log);
    EXPECT_THAT(test::ReadFile(m_output), HasSubstr("2101020030 NNN"));
}

// A batch run exports with the built-in settings, which allow letters in an OZ, with a log and without; the file says
// so in its head. The window refuses them by the stored settings.
TEST_F(BatchExport, AnOzWithALetterIsTakenByTheBuiltInSettingsAndNamedInTheHead) {
    SetTender(Position("01 01 00X0", "1,000 m2", "EP 2,50"));
    const fs::path log = m_folder / "run.log";
    // The first round adds no option and the second adds a log, because a run without a log and a
    // logged one must apply the same settings.
    for (const Arguments& more : {Arguments{}, Arguments{"-log", log}}) {
        SCOPED_TRACE(more.size());
        // The format is spelled out here and passed through Convert, as Scan has no parameter for
        // further options.
        Arguments arguments{"-F", "Kavro DBD-Kalk.ansätze"};
        arguments.insert(arguments.end(), more.begin(), more.end());
        const test::ProcessResult result = Convert(m_input, m_output, "GAEB90", arguments);
        ASSERT_EQ(result.status, 0);
        const std::string file = test::ReadFile(m_output);
        // The line feed in front ties the match to the start of a record. 21 is the record's kind,
        // followed by the groups 01 and 01 and the position 00X0.
        EXPECT_THAT(file, HasSubstr("\n21010100X0 NNN"));
        EXPECT_THAT(AnsiToUtf8(VunOemToAnsi(file)), ContainsRegex("GAEB-Datei alphanummerische Ordnungszahlen!"));
    }
}

// A service runs on a platform that draws into memory: nobody could answer a box there, so the run is a logged one.
TEST_F(BatchExport, OnAPlatformWithoutAScreenARunWithoutALogAsksNobody) {
    // The command timeout ends a run that waits for an answer after 60 seconds. Its own status is
    // then 124, which matches neither the 3 nor the 0 expected below, so a hanging box fails the
    // test instead of blocking it.
    const Arguments service = {"timeout", "60", "env", "QT_QPA_PLATFORM=offscreen"};
    const std::string good = Position("01 01 0010", "1,000 m2", "EP 2,50");
    SetTender(good + good);
    const test::ProcessResult refused = Scan(m_output, "GAEB90", service);
    EXPECT_EQ(refused.status, 3);
    // The prefix "E: " is the one that errors have in a log, which shows that the message went to
    // the output as a log line.
    EXPECT_THAT(refused.output, HasSubstr("E: "));
    EXPECT_THAT(refused.output, HasSubstr("gleich der vorherigen"));
    EXPECT_FALSE(fs::exists(m_output));

    // The same surroundings with a valid tender have to succeed, so the refusal above is due to
    // the repeated OZ and not to the platform.
    SetTender(good);
    const test::ProcessResult done = Scan(m_output, "GAEB90", service);
    EXPECT_EQ(done.status, 0);
    EXPECT_TRUE(fs::exists(m_output));
}

// People read the protocol and the log in a terminal: in UTF-8 where their locale reads it so, else in the code pages.
TEST_F(BatchExport, TheProtocolAndTheLogFollowTheLocale) {
    const fs::path log = m_folder / "log.txt";
    // No file of this name is written. Its ü makes the encoding visible in the error that the log
    // has to record.
    const fs::path missing = m_folder / "Kündigung.txt";
    for (const bool utf8 : {true, false}) {
        SCOPED_TRACE(utf8 ? "UTF-8" : "C");
        // LANG decides the character set where neither LC_ALL nor LC_CTYPE is set, as both of them
        // take precedence over it.
        const Arguments locale = {"env", utf8 ? "LANG=C.UTF-8" : "LANG=C"};
        ASSERT_EQ(Scan(m_output, "GAEB90", locale).status, 0);
        const std::string protocol = test::ReadFile(m_folder / "out.prt");
        // The protocol is read as raw bytes, because Protocol() would convert a UTF-8 file once
        // more. Outside UTF-8 the protocol is in the OEM code page, whereas the log below is in
        // ANSI.
        EXPECT_THAT(protocol, HasSubstr(utf8 ? "OZ-Maske für Export" : AnsiToOem(Utf8ToAnsi("OZ-Maske für Export"))));
        // The substring alone would not show that the rest of the file keeps to the same encoding.
        // In OEM the ü is the single byte 81, which cannot start a UTF-8 character, so the check
        // has to fail for the C locale.
        EXPECT_EQ(IsValidUtf8(protocol), utf8);

        EXPECT_EQ(Convert(missing, m_output, "GAEB90", {"-log", log}, locale).status, 3);
        EXPECT_THAT(test::ReadFile(log), HasSubstr(utf8 ? "Kündigung" : Utf8ToAnsi("Kündigung")));
    }
}

// Exports the sample once directly to GAEB90 and once by way of the partner's format, then
// compares the two GAEB90 files. Whatever the partner's format loses or changes shows up as a
// difference.
TEST_F(BatchExport, ThePartnersDialectReadsBack) {
    ASSERT_EQ(Scan(m_folder / "direct.d83", "GAEB90").status, 0);
    ASSERT_EQ(Scan(m_folder / "partner.d83", "OSTREL-SOFTWARE").status, 0);
    EXPECT_THAT(test::ReadFile(m_folder / "partner.d83"), testing::StartsWith("80VUN-OSTREL"));
    ASSERT_EQ(Convert(m_folder / "partner.d83", m_output, "GAEB90").status, 0);
    // The comparison starts at the first record of kind 11 and so leaves out the head. Without
    // such a record find returns npos and substr throws, so two files without a body cannot count
    // as equal.
    const auto body = [](const std::string& file) { return file.substr(file.find("\n11")); };
    EXPECT_EQ(body(test::ReadFile(m_output)), body(test::ReadFile(m_folder / "direct.d83")));
}

TEST_F(BatchExport, AWarningInTheHeadIsNotRepeatedByTheNextExport) {
    // The OZ A010 holds a letter, which makes the export put a notice into the head of its file.
    // The second export then reads a file that has this notice already and would add its own.
    test::WriteFile(m_input, test::Gaeb90File({test::Gaeb90Opening("PPPP"), "21A010     NNN", "99"}));
    ASSERT_EQ(Convert(m_input, m_folder / "first.d83", "GAEB90").status, 0);
    ASSERT_EQ(Convert(m_folder / "first.d83", m_output, "GAEB90").status, 0);
    const std::string file = test::ReadFile(m_output);
    EXPECT_THAT(file, HasSubstr("ACHTUNG"));
    // The first and the last hit are the same when the word occurs once. They would be equal
    // without a hit as well, which the check before this one rules out.
    EXPECT_EQ(file.find("ACHTUNG"), file.rfind("ACHTUNG"));
}

// Sends a private record of the head and one of a position through both GAEB formats and back.
// Both intermediate files are written from the same input before the loop reads them.
TEST_F(BatchExport, OurOwnPrivateRecordsComeBackAsTheyWere) {
    test::WriteFile(m_input, test::Gaeb90File({test::Gaeb90Opening("PPPP"), "71VUN-Info:Kopf",
                                               "210010     NNN         00000002500m", "25kurz", "71VUN-Info:Posten",
                                               test::Gaeb90Record({{1, "99"}, {70, "00001"}})}));
    const fs::path gaeb2000 = m_folder / "between.p83";
    const fs::path gaeb90 = m_folder / "between.d83";
    ASSERT_EQ(Convert(m_input, gaeb2000, "GAEB2000").status, 0);
    ASSERT_EQ(Convert(m_input, gaeb90, "GAEB90").status, 0);
    for (const fs::path& between : {gaeb2000, gaeb90}) {
        SCOPED_TRACE(between.filename().string());
        ASSERT_EQ(Convert(between, m_output, "GAEB90").status, 0);
        const std::string file = test::ReadFile(m_output);
        EXPECT_THAT(file, ContainsRegex("\n71VUN-Info:Kopf +[0-9]+\r\n"));
        // The private record has to follow the text of its position directly, so that it still
        // belongs to that position after the round trip. The digits before the line end are the
        // record number.
        EXPECT_THAT(file, ContainsRegex("\n25kurz +[0-9]+\r\n71VUN-Info:Posten +[0-9]+\r\n"));
        // The records carry the prefix "VUN-" from the start; a writer that put it in front again
        // would produce the doubled form.
        EXPECT_THAT(file, testing::Not(HasSubstr("VUN-VUN")));
    }
}

TEST_F(BatchExport, AnUneditedTextKeepsItsFormatting) {
    // The text holds bold type, two blanks between paragraph marks and a blank at its end, which a
    // parser that rebuilt the RTF could easily drop. The check looks for these very bytes, and the
    // export goes to GAEB2000 because GAEB90 has no place for formatting.
    const std::string text = R"({\rtf1 {\b fett}\par  \par Ende })";
    test::WriteFile(m_input,
                    "#begin[GAEB]\n#begin[Vergabe]\n[DP]83[end]\n#begin[LV]\n#begin[LVInfo]\n#begin[LVGlied]\n"
                    "[Typ]Position[end]\n[Laenge]2[end]\n#end[LVGlied]\n#end[LVInfo]\n#begin[Position]\n[OZ]10[end]\n"
                    "#begin[Beschreibung]\n[Kurztext]kurz[end]\n[Langtext]" +
                        text + "[end]\n#end[Beschreibung]\n#end[Position]\n#end[LV]\n#end[Vergabe]\n#end[GAEB]\n");
    ASSERT_EQ(Convert(m_input, m_output, "GAEB2000").status, 0);
    EXPECT_THAT(test::ReadFile(m_output), HasSubstr(text));
}

// A faulty RTF tender is exported with what could be read, and the fault is among the warnings.
TEST_F(BatchExport, AFaultyRtfTenderKeepsTheLinesRead) {
    // The column rule of the text format holds inside RTF too: 15 blanks, "100,000 m2" and 38 more
    // blanks put EP at offset 63, as do 15 + 9 + 39 in the second position. In the raw literal a
    // backslash stands once, in the ordinary ones it is doubled.
    const std::string first = R"({\rtf1 01             Rohbau\par 01 01 0010     Oberboden abtragen\par )" +
                              std::string(15, ' ') + "100,000 m2" + std::string(38, ' ') + "EP 12,50\\par ";
    const std::string second = "01 01 0020     Boden laden\\par " + std::string(15, ' ') + "50,000 m3" +
                               std::string(39, ' ') + "EP 8,00\\par ";
    // The first tender lacks its closing brace, and both positions are read up to the end of the
    // file. In the second the first of the two braces closes the document and the other is one too
    // many, so the position behind them is not read.
    const struct {
        std::string rtf;
        const char* warning;
        bool secondRead;
    } cases[] = {
        {first + second, "W: Unerwartete Dateiende! Schließende geschweifte Klammer erwartet!", true},
        {first + "}}" + second + "}", "W: Zuviele schließende geschweifte Klammer \"}\"!", false},
    };
    const fs::path log = m_folder / "run.log";
    for (const auto& [rtf, warning, secondRead] : cases) {
        SCOPED_TRACE(warning);
        const fs::path input = test::WriteFile(m_folder / "lv.rtf", Utf8ToAnsi(rtf));
        const test::ProcessResult result =
            Convert(input, m_output, "GAEB90", {"-F", "Kavro DBD-Kalk.ansätze", "-log", log});
        ASSERT_EQ(result.status, 0) << test::ReadFile(log);
        // The log is converted from ANSI before the comparison, as the expected warnings contain
        // an ß.
        EXPECT_THAT(AnsiToUtf8(test::ReadFile(log)), HasSubstr(warning));
        const std::string exported = test::ReadFile(m_output);
        EXPECT_THAT(exported, HasSubstr("2101010010 "));
        // Compares two truth values, so one line covers both cases: the second position has to be
        // there in the first and has to be missing in the second.
        EXPECT_EQ(exported.find("2101010020 ") != std::string::npos, secondRead);
    }
}

// The level widths are those of two groups, the position and the index.
std::string Gaeb2000Lv(const std::array<int, 4>& widths, const std::string& info, const std::string& body) {
    std::string lv = "#begin[GAEB]\n#begin[Vergabe]\n[DP]83[end]\n#begin[LV]\n#begin[LVInfo]\n" + info;
    // The counter level runs along with the list of types and picks the width for each. {2, 2, 4,
    // 1} gives two group levels of two places, a position of four and an index of one.
    for (int level = 0; const std::string type : {"LVStufe", "LVStufe", "Position", "Index"}) {
        lv += "#begin[LVGlied]\n[Typ]" + type + "[end]\n[Laenge]" + std::to_string(widths[level++]) +
              "[end]\n#end[LVGlied]\n";
    }
    return lv + "#end[LVInfo]\n" + body + "#end[LV]\n#end[Vergabe]\n#end[GAEB]\n";
}

// Wraps a body in one group. Calls can be nested for the lower level, and the OZ is written at
// full width, as "01000000" for group 01 and "01020000" for 01.02.
std::string Gaeb2000Group(const std::string& oz, const std::string& body) {
    return "#begin[LVBereich]\n[OZ]" + oz + "[end]\n[Bez]Titel[end]\n" + body + "#end[LVBereich]\n";
}

// Gives a position with 2,5 Fass, a short and a long text and no price. The caller has to pass an
// OZ that fits the level widths of the surrounding file.
std::string Gaeb2000Position(const std::string& oz) {
    return "#begin[Position]\n[OZ]" + oz +
           "[end]\n[ME]Fass[end]\n[Menge]2,5[end]\n#begin[Beschreibung]\n[Kurztext]kurz[end]\n[Langtext]lang[end]\n"
           "#end[Beschreibung]\n#end[Position]\n";
}

// Feeds five spellings of the same position 01.02.0010 and expects the same records from all of
// them, without a word on the output.
TEST_F(BatchExport, TheHabitsOfOtherProgramsChangeNoPosition) {
    const std::string position = Gaeb2000Position("01020010");
    // In the third tender the first level is three places wide and the OZ begins with a blank; the
    // export still has to give 2101020010. The last two declare one kind of text absent while the
    // position has both, and both have to be exported.
    const std::pair<const char*, std::string> tenders[] = {
        {"groups filled with zeros",
         test::Gaeb90File({test::Gaeb90Opening(), "11010000000N", "11010200000N",
                           "2101020010 NNN         00000002500Fass", "25kurz", "26   lang", "31010200000",
                           "31010000000", test::Gaeb90Record({{1, "99"}, {70, "00001"}})})},
        {"the same in GAEB 2000",
         Gaeb2000Lv({2, 2, 4, 1}, "", Gaeb2000Group("01000000", Gaeb2000Group("01020000", position)))},
        {"places that no OZ uses", Gaeb2000Lv({3, 2, 4, 1}, "", Gaeb2000Position(" 01020010"))},
        {"long texts declared absent", Gaeb2000Lv({2, 2, 4, 1}, "[KurzLang]2[end]\n", position)},
        {"short texts declared absent", Gaeb2000Lv({2, 2, 4, 1}, "[KurzLang]3[end]\n", position)},
    };
    for (const auto& [habit, tender] : tenders) {
        SCOPED_TRACE(habit);
        const test::ProcessResult result = Convert(test::WriteFile(m_input, tender), m_output, "GAEB90");
        ASSERT_EQ(result.status, 0);
        EXPECT_EQ(result.output, "");
        // The 2,5 Fass become 2500 thousandths, and the count in the closing record 99 is that of
        // the one position.
        EXPECT_THAT(test::ReadFile(m_output),
                    ContainsRegex("\n2101020010 NNN +00000002500Fass.*\n25kurz.*\n26   lang.*\n99 +00001"));
    }
}

// Some writers leave the last #end[GAEB] out: the file is read whole, and one warning says so. A file that breaks off
// before, inside the LV, is refused, as its last positions would be lost.
TEST_F(BatchExport, AGaebFileWithoutItsLastEndIsReadOnlyWhenItsBlocksAreClosed) {
    // The second position gets an RTF text. The search finds the value "lang" and not the tag
    // before it, since "[Langtext]" is written with a capital letter. The word "laden" in it later
    // serves as the place for a cut.
    std::string rtf = Gaeb2000Position("01020020");
    rtf.replace(rtf.find("lang"), 4, R"({\rtf1 {\b Boden} laden\par })");
    const std::string whole = Gaeb2000Lv(
        {2, 2, 4, 1}, "", Gaeb2000Group("01000000", Gaeb2000Group("01020000", Gaeb2000Position("01020010") + rtf)));
    // The file ends here behind the line feed of #end[Vergabe], so all inner blocks are closed.
    const std::string withoutEnd = whole.substr(0, whole.rfind("#end[GAEB]"));
    // Holds the file up to the point where the second position begins, so that a broken one can be
    // put in its place.
    const std::string secondPosition = withoutEnd.substr(0, withoutEnd.rfind("#begin[Position]"));
    std::string withoutPositionEnd = withoutEnd;
    // "#end[Position]" and its line feed are 15 characters. The search from the back takes the end
    // of the second position, so the next end that the reader meets is that of the group around
    // it.
    withoutPositionEnd.erase(withoutPositionEnd.rfind("#end[Position]\n"), 15);
    // The text ends with a line feed, so the number of line feeds is the number of its last line,
    // which the warning has to name.
    const std::string lastLine = std::to_string(std::ranges::count(withoutEnd, '\n'));
    // The first case is accepted with a warning and the others are refused. The messages are
    // regular expressions, which is why the brackets in them are escaped.
    const struct {
        const char* fault;
        std::string file;
        std::string message;
    } cases[] = {
        {"only #end[GAEB] missing", withoutEnd,
         "W: [^\n]*Zeile +" + lastLine +
             " [^\n]*Es fehlt die Zeile #end\\[GAEB\\][^\n]*endet mit #end\\[Vergabe\\]\\."},
        {"cut before #end[Vergabe]", withoutEnd.substr(0, withoutEnd.rfind("#end[Vergabe]")),
         "Die Datei endet vor #end\\[Vergabe\\]"},
        {"cut inside a position", secondPosition + "#begin[Position]\n[OZ]01020020[end]\n[ME]Fa",
         "Zum Wert \\[ME\\] fehlt \\[end\\]"},
        {"cut after a value of a position", whole.substr(0, whole.rfind("[Menge]")),
         "Die Datei endet vor #end\\[Position\\]"},
        {"#end[Position] missing", withoutPositionEnd,
         "#end\\[LVBereich\\] steht an der Stelle von #end\\[Position\\]"},
        {"cut inside an RTF text", whole.substr(0, whole.find("laden")), "Zum Wert \\[Langtext\\] fehlt \\[end\\]"},
    };
    for (const auto& [fault, file, message] : cases) {
        SCOPED_TRACE(fault);
        // The export of the accepted case would otherwise still be there and fail the checks that
        // a refused file leaves no output.
        fs::remove(m_output);
        const test::ProcessResult result = Convert(test::WriteFile(m_folder / "lv.p83", file), m_output, "GAEB90");
        EXPECT_THAT(result.output, ContainsRegex(message));
        // The full text tells the accepted case from the refused ones, so the table needs no
        // further field for it.
        if (file == withoutEnd) {
            ASSERT_EQ(result.status, 0);
            // The other line names the bold of the RTF text, which the file has no place for.
            EXPECT_EQ(std::ranges::count(result.output, '\n'), 2) << result.output;
            EXPECT_THAT(result.output,
                        HasSubstr("Texte wurden ohne Fettdruck ausgegeben, da GAEB90 keine "
                                  "Textformatierung kennt (Texte ohne OZ bei ihrer Gruppe): 01.02.0020\n"));
            // Both positions are there and the closing record counts two, so the missing last line
            // cost no data.
            EXPECT_THAT(test::ReadFile(m_output), ContainsRegex("\n2101020010 .*\n2101020020 .*\n99 +00002"));
        } else {
            EXPECT_EQ(result.status, 3);
            // A refusal has to name the block that was really left open, not the outermost one,
            // whose end is missing in nearly all of these files as well.
            EXPECT_THAT(result.output, Not(HasSubstr("#end[GAEB]")));
            EXPECT_FALSE(fs::exists(m_output));
        }
    }
}

// The lines of an LV read from a GAEB file are not the file's, so a refused OZ is named by its element; in a text it
// is named by its line (EveryFailureEndsWithItsReasonAndStatus3AndHarmsNoFile).
TEST_F(BatchExport, ARepeatedPositionOfAnLvFileIsNamedByItsElement) {
    const std::string position = Gaeb2000Position("01020010");
    // The position is put twice into the same group, so the repeated OZ follows directly upon the
    // first.
    const std::string tender =
        Gaeb2000Lv({2, 2, 4, 1}, "", Gaeb2000Group("01000000", Gaeb2000Group("01020000", position + position)));
    const test::ProcessResult result = Convert(test::WriteFile(m_input, tender), m_output, "GAEB90");
    EXPECT_EQ(result.status, 3);
    EXPECT_THAT(result.output, HasSubstr("E: "));
    // Groups count as elements: 01 is the first, 01.02 the second, the first position the third
    // and its repetition the fourth.
    EXPECT_THAT(result.output, HasSubstr("Fehler bei der Ordnungszahl \"01.02.0010\" im 4. Element des eingelesenen "
                                         "LV: Ordnungszahl ist gleich der vorherigen"));
}

TEST_F(BatchExport, APageBreakDoesNotPartTheFirstPositionFromItsKind) {
    // One of these lengths puts the line with the kind at the foot of the first page.
    for (int length = 44; length < 56; ++length) {
        // The parentheses call the constructor that makes length copies of the line. T0 goes in
        // front of them and T9 behind, followed by the tender itself.
        std::vector<std::string> lines(length, "T1Vorwort");
        lines.insert(lines.begin(), "T0");
        lines.insert(lines.end(), {"T9", test::Gaeb90Opening("PPPP"), "210010     NEN         00000002500m",
                                   test::Gaeb90Record({{1, "99"}, {70, "00001"}})});
        ASSERT_EQ(Convert(test::WriteFile(m_input, test::Gaeb90File(lines)), m_output, "GAEB90").status, 0);
        // The E in the middle of "NEN" is the kind of the position. Losing the line with the kind
        // would turn it into the N of an ordinary position; the length in the message tells where
        // the page broke.
        EXPECT_THAT(test::ReadFile(m_output), HasSubstr("210010     NEN")) << length;
    }
}

TEST_F(BatchExport, RealTendersLoseNothing) {
    SKIP_WITHOUT_REFERENCE_DATA();
    for (const fs::path& sample : fs::directory_iterator(test::ReferenceSample(""))) {
        // The sample is copied first, so that files the program writes beside its input land in
        // the temporary folder and not among the reference data. The copy keeps its name, as the
        // ending helps to choose the reader.
        const fs::path input = test::WriteFile(m_folder / sample.filename(), test::ReadFile(sample));
        for (const std::string driver : {"GAEB2000", "GAEB90"}) {
            SCOPED_TRACE(sample.filename().string() + " to " + driver);
            const test::ProcessResult result = Convert(input, m_output, driver);
            // This sample has an OZ longer than the nine places of GAEB90. The refusal is the
            // right result there, and without an export there is nothing to compare.
            if (driver == "GAEB90" && sample.stem() == "bauausfuehrung") {
                EXPECT_EQ(result.status, 3);
                EXPECT_THAT(result.output, HasSubstr("nicht mehr als 9 Stellen"));
                continue;
            }
            ASSERT_EQ(result.status, 0);
            // The comparison is made by a separate program on the two files themselves, so it does
            // not rest on the reader under test.
            const test::ProcessResult comparison = test::RunLvCheck({"compare", input, m_output});
            EXPECT_EQ(comparison.status, 0);
        }
    }
}

}  // namespace

// Passes as log or output a path that the same run reads or writes under another role. The run has
// to be refused before it touches that file, which the bytes before and after prove.
TEST_F(BatchExport, NoLogOrExportTakesThePlaceOfAFileThatIsRead) {
    // This first run creates lv.sce beside lv.txt and also leaves an out.d83, so the cases below
    // have real files that could be overwritten.
    ASSERT_EQ(Scan(m_output, "GAEB90").status, 0);
    const fs::path companion = m_folder / "lv.sce";
    ASSERT_TRUE(fs::exists(companion));
    const char* logClash = "darf nicht zugleich die Import- oder die Exportdatei sein";
    // The member kept names the file whose bytes have to survive. It is the import file, an
    // earlier export or the companion, and an empty log stands for a run without -log.
    const struct {
        fs::path output;
        fs::path log;
        fs::path kept;
        const char* message;
    } cases[] = {
        {m_folder / "other.d83", m_input, m_input, logClash},
        {m_output, m_output, m_output, logClash},
        {m_folder / "other.d83", companion, companion, "darf nicht die Datei sein, die die Markierungen des Textes"},
        {companion, {}, companion, "identisch mit dem der Datei, die die Markierungen des Textes enthält"},
    };
    for (const auto& clash : cases) {
        SCOPED_TRACE(clash.output.filename().string() + " " + clash.log.filename().string());
        const std::string bytes = test::ReadFile(clash.kept);
        Arguments more{"-F", "Kavro DBD-Kalk.ansätze"};
        if (!clash.log.empty()) {
            more.insert(more.end(), {"-log", clash.log});
        }
        const test::ProcessResult result = Convert(m_input, clash.output, "GAEB90", more);
        EXPECT_EQ(result.status, 3);
        EXPECT_THAT(result.output, HasSubstr(clash.message));
        EXPECT_EQ(test::ReadFile(clash.kept), bytes);
        // Where other.d83 is the output, this shows that the clash of the log stopped the export
        // as well.
        EXPECT_FALSE(fs::exists(m_folder / "other.d83"));
    }
}

// The protocol is written whole at the end, and would sweep away the warnings of the import.
TEST_F(BatchExport, ALogInThePlaceOfTheProtocolKeepsEveryWarning) {
    std::string lv = test::ReadFile(test::SourcePath("tests/app/fixtures/contract.x86"));
    // "<Qty>20.000<" is 12 characters long. Should the fixture lose this quantity, find returns
    // npos and replace throws, so the test cannot go on with a tender that has no fault.
    lv.replace(lv.find("<Qty>20.000<"), 12, "<Qty>20,0,0<");
    const fs::path input = test::WriteFile(m_folder / "lv.x86", lv);
    // The name is the one that the protocol of out.d83 gets, so log and protocol meet without the
    // command line naming the protocol.
    const fs::path log = m_folder / "out.prt";

    const test::ProcessResult result = Convert(input, m_output, "GAEB90", {"-log", log});
    EXPECT_EQ(result.status, 3);
    // Both lines have to be in the log: the warning from the import, which came first, and the
    // reason for the refusal, which came later.
    EXPECT_THAT(test::ReadFile(log), AllOf(HasSubstr("W: Fehler  [Zeile     53 Sp.  11] Der Wert \"20,0,0\""),
                                           HasSubstr("darf nicht zugleich die Protokolldatei sein")));
    EXPECT_FALSE(fs::exists(m_output));

    // A device takes both, as it takes any number of writers.
    fs::remove(log);
    fs::create_symlink("/dev/null", log);
    // The faulty quantity is still in the input, yet the run succeeds. So the refusal above came
    // from the shared file and not from the warning.
    EXPECT_EQ(Convert(input, m_output, "GAEB90", {"-log", "/dev/null"}).status, 0);
    EXPECT_TRUE(fs::exists(m_output));
}

TEST_F(BatchExport, AGaebXmlFileThatCannotBeReadEndsTheRunAndWritesNothing) {
    // Builds a small GAEB XML tender with one group and one position. The version is the one thing
    // that varies, so a refusal of "3.4" cannot have another cause.
    const auto award = [](const std::string& version) {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<GAEB><GAEBInfo><Version>" + version +
               "</Version></GAEBInfo><Award><DP>83</DP><BoQ><BoQInfo>"
               "<BoQBkdn><Type>BoQLevel</Type><Length>2</Length><Num>Yes</Num></BoQBkdn>"
               "<BoQBkdn><Type>Item</Type><Length>4</Length><Num>Yes</Num></BoQBkdn></BoQInfo><BoQBody>"
               "<BoQCtgy RNoPart=\"01\"><BoQBody><Itemlist><Item RNoPart=\"0010\"><Qty>2</Qty><QU>m</QU></Item>"
               "</Itemlist></BoQBody></BoQCtgy></BoQBody></BoQ></Award></GAEB>\n";
    };
    const fs::path input = m_folder / "lv.x83";
    // This run proves that the tender is readable as it stands. Its export has to go before the
    // loop, which takes the absence of the file as a sign of refusal.
    ASSERT_EQ(Convert(test::WriteFile(input, award("3.3")), m_output, "GAEB90").status, 0);
    fs::remove(m_output);

    const std::string good = award("3.3");
    // The second case ends while elements are still open. The third loses its last four characters
    // and ends with "</GA", inside the very last tag.
    const std::pair<std::string, const char*> cases[] = {
        {award("3.4"), "Die Versionsnummer 3.4 der GAEB-Datei ist unbekannt!"},
        {good.substr(0, good.find("</Itemlist>")), "Fehler beim Lesen der Datei"},
        {good.substr(0, good.size() - 4), "Fehler beim Lesen der Datei"},
    };
    for (const auto& [bytes, message] : cases) {
        SCOPED_TRACE(message);
        const test::ProcessResult result = Convert(test::WriteFile(input, bytes), m_output, "GAEB90");
        EXPECT_EQ(result.status, 3);
        EXPECT_THAT(result.output, HasSubstr(message));
        EXPECT_FALSE(fs::exists(m_output));
    }
}

// Such a file opens as text, which a batch run without a format cannot convert: it names the format and the fault.
TEST_F(BatchExport, AGaebFileThatNoReaderTakesIsNamedWithItsFault) {
    const std::string xml = test::ReadFile(test::SourcePath("tests/app/fixtures/contract.x86"));
    // Drops the first line of the fixture, which holds the XML declaration, and leaves the rest as
    // it is.
    const std::string undeclared = xml.substr(xml.find('\n') + 1);
    const std::string badMask = test::Gaeb90File({test::Gaeb90Opening("XY12PPPPI"), "0101Rohbau", "99"});
    const char* asXml = "wird als GAEB DA XML-Datei nicht gelesen: ";
    // Where a format is recognised, the first message names it and the next ones the fault. The
    // rows tender.d83 and lv.txt hold the same bytes, so it is the ending that makes the first a
    // damaged GAEB90 file and the second a text without a format.
    const struct {
        const char* name;
        std::string bytes;
        std::vector<std::string> messages;
    } cases[] = {
        {"cut.x83", undeclared.substr(0, 300), {asXml, "E: [^\n]*Zeile [0-9]+, Spalte [0-9]+: "}},
        {"few.X83", "<?xm", {asXml, "E: [^\n]*Zeile 1, Spalte 4: "}},
        {"undeclared.x86", undeclared, {asXml, "nicht mit der XML-Deklaration"}},
        {"marks.x86", "\xEF\xBB\xBF\xEF\xBB\xBF" + xml, {asXml, "mehr als einer Byte-Order-Markierung"}},
        {"mask.d83",
         badMask,
         {"wird als GAEB90-Datei nicht gelesen: ", "Interpretation ist fehlerhaft", "E: [^\n]*Zeile 1, [^\n]* Spalte"}},
        {"tender.d83", m_sample, {"wird als GAEB90-Datei nicht gelesen: ", "Zeilenart ist nicht zulässig"}},
        {"cut.p83", "#begin[GA", {"wird als GAEB2000-Datei nicht gelesen: ", "Zeile 1, Spalte 1: "}},
        {"lv.txt", m_sample, {"Sie haben noch kein Format ausgewählt"}},
        {"tag.txt", "<Angebot Nr. 4>\n" + m_sample, {"Sie haben noch kein Format ausgewählt"}},
    };
    for (const auto& [name, bytes, messages] : cases) {
        SCOPED_TRACE(name);
        const fs::path input = test::WriteFile(m_folder / name, bytes);
        const test::ProcessResult result = Convert(input, m_output, "GAEB90");
        EXPECT_EQ(result.status, 3);
        for (const std::string& message : messages) {
            EXPECT_THAT(result.output, ContainsRegex(message));
        }
        // Rows with one message are those where no format was recognised. They have to show the
        // general hint about the missing format, and the others must not show it.
        const bool named = messages.size() > 1;
        EXPECT_THAT(result.output, HasSubstr(name));
        EXPECT_EQ(result.output.find("noch kein Format") == result.output.npos, named);
        EXPECT_FALSE(fs::exists(m_output));
    }
}

// Writes ASCII text as UTF-16 with the low byte first, behind the byte order mark FF FE: "A"
// becomes 41 00. The scheme does not fit characters beyond ASCII, whose UTF-8 bytes would each
// turn into a character.
std::string Utf16(std::string_view text) {
    std::string wide = "\xFF\xFE";
    for (const char c : text) {
        wide += c;
        wide += '\0';
    }
    return wide;
}

// The other formats in XML are told by their root even where the file is damaged, and their reader names the fault;
// the line formats in UTF-16 are told by their decoded start; a file of no format names those it was tried as.
TEST_F(BatchExport, AFileOfAnotherFormatThatNoReaderTakesIsNamedWithItsFault) {
    const std::string declaration = "<?xml version='1.0' encoding='UTF-8'?>\n";
    const std::string ns = " xmlns='http://vun.example/VUN-Kavro/VUNLV'";
    // The fault and its place on the error's own line, also where the reader's message has a line break before it.
    const std::string place = "E: [^\n]*Zeile [0-9]+, Spalte [0-9]+: ";
    // Each entity repeats the one before it six times, so &d; grows from ten letters to 10 x 6 x 6
    // x 6 = 2160.
    const std::string laughs =
        "<!DOCTYPE raw.bestek [<!ENTITY a 'aaaaaaaaaa'><!ENTITY b '&a;&a;&a;&a;&a;&a;'>"
        "<!ENTITY c '&b;&b;&b;&b;&b;&b;'><!ENTITY d '&c;&c;&c;&c;&c;&c;'>]>";
    // The record is 3 + 9 + 6 + 82 = 100 characters long, and the five digits of its number
    // follow. The second record in the table fills up to the same width with 3 + 97.
    const std::string lbRecord = "001         010599" + std::string(82, ' ');
    const std::string asRsx = "wird als RSX nicht gelesen: ";
    const std::string unread = "Fehler beim Lesen der Datei";
    // The messages are regular expressions, so literal parentheses are escaped. In "latin.rsx" the
    // byte DF is not valid in the declared UTF-8, and the literal is split behind it because "e"
    // would count as a further hexadecimal digit. "wide-unmarked.001" drops the two bytes of the
    // mark and still has to be recognised as UTF-16.
    const struct {
        const char* name;
        std::string bytes;
        std::vector<std::string> messages;
        bool named = true;  // the file is named
    } cases[] = {
        {"cut.rsx", declaration + "<raw.bestek><raw.contractinfo><raw.xml.versie>1.5</raw.xml", {asRsx, place}},
        {"root-cut.rsx", declaration + "<raw.bes", {asRsx, place + "unexpected end of input"}},
        {"latin.rsx",
         declaration + "<raw.bestek><romptekst>Stra\xDF"
                       "e</romptekst></raw.bestek>",
         {asRsx, place}},
        {"zero.rsx", declaration + "<raw.bestek><romptekst>&#0;</romptekst></raw.bestek>", {asRsx, place}},
        {"laughs.rsx", declaration + laughs + "<raw.bestek><romptekst>&d;</romptekst></raw.bestek>", {asRsx, place}},
        {"wide.rsx",
         Utf16(declaration + "<raw.bestek><raw.contractinfo/></raw.bestek>"),
         {asRsx + "Die Datei ist in UTF-16 geschrieben, ihre XML-Deklaration nennt aber \"UTF-8\". Zeile", place}},
        {"roots.xml", declaration + "<VUNLV" + ns + "><kennung/></VUNLV><VUNLV" + ns + "/>", {unread, place}},
        {"raw-nul.xml",
         declaration + "<VUNLV" + ns + "><kennung>a" + std::string(1, '\0') + "</kennung></VUNLV>",
         {unread, place}},
        {"wide.xml",
         Utf16(declaration + "<VUNLV" + ns + "><kennung/></VUNLV>"),
         {unread, "Die Datei ist in UTF-16 geschrieben, ihre XML-Deklaration nennt aber \"UTF-8\". Zeile", place}},
        {"entity.xml",
         declaration + "<!DOCTYPE VUNLV [<!ENTITY % outside SYSTEM 'missing.dtd'> %outside;]><VUNLV" + ns + "/>",
         {"keine Leistungsverzeichnis- oder Warenwirtschaftsdaten enthalten! Die Datei verweist auf \"missing.dtd\", "
          "was nicht geladen wird."},
         false},
        {"wide.onlv",
         Utf16(declaration + "<onlv xmlns='http://www.oenorm.at/schema/A2063/2015-07-15'/>"),
         {"ist fehlerhaft und wird nicht gelesen",
          "Die Datei ist in UTF-16 geschrieben, ihre XML-Deklaration nennt aber \"UTF-8\"", place}},
        // Without the export driver "XC4" the program takes no file of this import or that of XC4, but their readers
        // still name the fault of a damaged one.
        {"laughs.xml",
         declaration + "<XMLExportData2><Type>&#0;</Type></XMLExportData2>",
         {"wird als iTwo XMLExportData2 nicht gelesen: ", place}},
        {"cut.xc4",
         declaration + "<XC4><stavba><znacka>S-1</znacka><nazev>Sch",
         {"wird als XC4 nicht gelesen: ", place}},
        {"whole.xc4",
         declaration + "<XC4><stavba><znacka>S-1</znacka><nazev>Schule</nazev></stavba></XC4>",
         {"wird als XC4 nicht gelesen: Dateien im Format XC4 werden nur gelesen, wo die Exportliste \\(Export.lst\\) "
          "einen Export-Treiber \"XC4\" nennt."}},
        {"wide.001",
         Utf16("V;050;A;20250408;EUR;Katalog;\r\nA;N;4711;Melder;;Stck;1;1;12400;\r\n"),
         {"E: [^\n]*wird als DATANORM5-Datei nicht gelesen: Die Datei ist in UTF-16 geschrieben."}},
        {"wide-unmarked.001",
         Utf16("V;050;A;20250408;EUR;Katalog;\r\nA;N;4711;Melder;;Stck;1;1;12400;\r\n").substr(2),
         {"E: [^\n]*wird als DATANORM5-Datei nicht gelesen: Die Datei ist in UTF-16 geschrieben."}},
        {"wide.qvo",
         Utf16("000;QVO;1.0\nK00;84;M;AG-1;;;;;1122PPPP;\n"),
         {"wird als QVO-Datei nicht gelesen: Die Datei ist in UTF-16"}},
        {"wide.ugl",
         Utf16(std::string(116, ' ').replace(0, 3, "KOP") + "04.00\r\n"),
         {"wird als UGL4-Datei nicht gelesen: Die Datei ist in UTF-16"}},
        {"wide.lb",
         Utf16(lbRecord + "00000\r\n" + lbRecord.substr(0, 3) + std::string(97, ' ') + "00001\r\n"),
         {"wird als LB StB-By-Datei nicht gelesen: Die Datei ist in UTF-16"}},
        {"old.001",
         "V 120825Artikel" + std::string(108, ' ') + "04EUR\r\nA;N;1;Melder\r\n",
         {"E: [^:]*: Die Datei \"[^\"]*old.001\" ist eine DATANORM-4-Datei; gelesen wird nur DATANORM 5"}},
        {"headless.001",
         "T;N;K1;1;01;Melder;\r\nA;N;4711;Melder;;Stck;1;1;12400;\r\n",
         {"E: [^:]*: Die Datei \"[^\"]*headless.001\" beginnt mit einem Satz \"T\" statt mit dem Kopfsatz"}},
        {"junk.bin",
         "\x01\x02\x03 kein LV\n",
         {"noch kein Format",
          "wurde als Text eingelesen: sie ist in keinem der Formate QVO, GAEB90, .*RSX, XML.*, RTF"}},
    };
    for (const auto& [name, bytes, messages, named] : cases) {
        SCOPED_TRACE(name);
        const fs::path input = test::WriteFile(m_folder / name, bytes);
        const test::ProcessResult result = Convert(input, m_output, "GAEB90");
        EXPECT_EQ(result.status, 3);
        for (const std::string& message : messages) {
            EXPECT_THAT(result.output, ContainsRegex(message));
        }
        // Compares with the expected value rather than demanding the name, as the message for
        // "entity.xml" speaks of the file without naming it.
        EXPECT_EQ(result.output.find(name) != result.output.npos, named);
        // Of these files "junk.bin" is the one that belongs to no format and gets the general
        // hint. The comparison goes through std::string, since two char pointers would be compared
        // by address.
        EXPECT_EQ(result.output.find("noch kein Format") == result.output.npos, name != std::string("junk.bin"));
        EXPECT_FALSE(fs::exists(m_output));
    }
}

// An element that its file gives no OZ is refused as such, by its place in the LV read, whatever the format.
TEST_F(BatchExport, AnImportedElementWithoutAnOzIsNamedByItsPlace) {
    // Both positions of the RSX file share this quantity and text, so the missing number is all
    // that tells the second from the first.
    const std::string quantity =
        "<dl22.eenheid.res.verpl>m3</dl22.eenheid.res.verpl><dl22.hoev.res.verpl "
        "kenmerk='V'>2</dl22.hoev.res.verpl><romptekst>Aushub</romptekst>";
    const std::string rsx =
        "<?xml version='1.0' encoding='UTF-8'?>\n<raw.bestek><raw.contractinfo><raw.xml.versie>"
        "1.5</raw.xml.versie><raw.bestek.nr>B-7</raw.bestek.nr></raw.contractinfo><dl2.compleet>"
        "<dl22.compleet><dl22.bpost.tussenhoofd><dl22.bpost.tussenhoofdnr>01"
        "</dl22.bpost.tussenhoofdnr><romptekst>Grondwerk</romptekst><dl22.bpost.6cijfer.0>"
        "<dl22.bpost.nr6.0>010010</dl22.bpost.nr6.0>" +
        quantity + "</dl22.bpost.6cijfer.0><dl22.bpost.6cijfer.0>" + quantity +
        "</dl22.bpost.6cijfer.0></dl22.bpost.tussenhoofd></dl22.compleet></dl2.compleet>"
        "</raw.bestek>";
    // Each file has a position with a number followed by one without, so the place in the message
    // has to be counted and cannot be a fixed one.
    const std::pair<const char*, std::string> cases[] = {
        {"numberless.rsx", rsx},
        {"numberless.qvo",
         "000;QVO;1.0\nK00;84;M;AG-1;;;;;1122PPPP;\nP01;01010010;;;;;12500;;m3;;01.01.0010\nP25;Aushub\n"
         "P01;;;;;;12500;;m3;;\nP25;Aushub\n999;;0\n"},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        const test::ProcessResult result = Convert(test::WriteFile(m_folder / name, bytes), m_output, "GAEB90");
        EXPECT_EQ(result.status, 3);
        // In the RSX file the heading and the numbered position come first, which makes the faulty
        // one the third element. The QVO file has no heading record, and the faulty position is
        // the second. The pattern accepts either place.
        EXPECT_THAT(result.output, ContainsRegex("E: [^\n]*Das [23]\\. Element des eingelesenen LV hat keine "
                                                 "Ordnungszahl"));
        EXPECT_THAT(result.output, Not(HasSubstr("OZfehlt")));
        EXPECT_FALSE(fs::exists(m_output));
    }
}

// A control character in a line file is read as a blank, and the line that held it is named: a text that loses a
// letter so is not taken without a word.
TEST_F(BatchExport, ALineFileWithControlCharactersNamesTheirLine) {
    using namespace std::string_literals;
    // The literals holding \0 end in the suffix s, which takes their length from the literal. A
    // string built from a plain char pointer would end at the zero byte and lose the rest of the
    // file.
    const struct {
        const char* name;
        std::string bytes;
        const char* message;
    } cases[] = {
        {"lv.01s",
         "A010324451-92                            1                                                  Schulhaus\r\n"
         "G011   000100                            2                                                  Aus\0ub\r\n"
         "G011   000100                            6 A+0000000002000   +000000001000\r\n"
         "Z                                            0000000000003\r\n"s,
         "W: Fehler in der Zeile 2. Sie enthält Steuerzeichen, die als Leerzeichen gelesen werden; Zeilen mit "
         "Steuerzeichen: 1."},
        {"katalog.001",
         "V;050;A;20250408;EUR;Katalog 2025;Firma;Herr Muster;\r\n"
         "A;N;4711;Mel\0er;Typ 420;Stck;1;1;12400;001;;;;;;;;;;;0;;3;;\r\n"s,
         "W: Fehler in der Zeile 2. Sie enthält Steuerzeichen"},
        {"partner.qvo",
         "000;QVO;1.0\nK00;84;M;AG-1;;;;;1122PPPP;\nP01;01010010;;;;;12500;;m3;;01.01.0010\nP25;Aus\0ub\n999;;0\n"s,
         "W: Fehler in der Zeile 4. Sie enthält Steuerzeichen"},
        {"bestellung.001",
         "KOPK1                  ANANF-1          Neubau" + std::string(59, ' ') + "20240315EUR04.00\r\n" +
             "POA                    ART            00000012500Ka\0el"s + std::string(75, ' ') + "000000002502" +
             std::string(40, ' ') + "H\r\n",
         "Der Satz in Zeile 2 enthält Steuerzeichen, die als Leerzeichen gelesen werden; Sätze mit Steuerzeichen: 1."},
    };
    for (const auto& [name, bytes, message] : cases) {
        SCOPED_TRACE(name);
        const test::ProcessResult result = Convert(test::WriteFile(m_folder / name, bytes), m_output, "GAEBDAXML");
        // The control character brings a warning and not a refusal, so the export has to finish.
        EXPECT_EQ(result.status, 0);
        // The messages are plain text here and not regular expressions, so their full stops need
        // no escape. The line they name is the one with the zero byte: the second in three of the
        // files, the fourth in "partner.qvo".
        EXPECT_THAT(result.output, HasSubstr(message));
    }
}
