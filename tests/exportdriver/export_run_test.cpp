// What an export does to the files around it, and how it fails.
#include <filesystem>

#include "recording_driver.h"
#include "support/texts.h"

namespace test {
namespace {

using ExportRun = ExportTest;

using test::Contains;

// The same handle goes through an aborted, an unfinished and a complete export. The old content
// must survive the first two, and the third alone may replace it.
TEST_F(ExportRun, OnlyACompleteExportReplacesTheFile) {
    WriteFile(start.exportPath, "old");
    Options().showProtocol = true;
    const auto showsProtocol = [&] {
        ScanExpInfoBuf info;
        return ScanExpInfoGet(handle, &info, ScanExpInfoType::ShowProtocol) && info.showProtocol;
    };

    ASSERT_TRUE(Begin({2}) && Send({{.oz = "10"}}));
    // A position has been sent by now, yet the file under the final name is untouched until the
    // end.
    EXPECT_EQ(ReadFile(start.exportPath), "old");
    EXPECT_FALSE(ScanExpEnd(handle, true));
    // The option asks for the protocol to be shown, but an aborted export does not do so.
    EXPECT_FALSE(showsProtocol());
    EXPECT_TRUE(Contains(Protocol(), "Anzahl Positionen:     1"));
    constexpr std::string_view kNotWritten = "Der Export wurde abgebrochen. Die Export-Datei wurde nicht geschrieben.";
    EXPECT_TRUE(Protocol().ends_with(std::string(kNotWritten) + "\r\n"));

    ASSERT_TRUE(Begin({2}));
    // This time the caller does not abort, but nothing was sent after Begin, so the end itself has
    // to fail.
    EXPECT_FALSE(ScanExpEnd(handle, false)) << "no end record";
    EXPECT_EQ(ReadFile(start.exportPath), "old");

    EXPECT_TRUE(Export({2}, {{.oz = "10"}}));
    EXPECT_EQ(ReadFile(start.exportPath), "new");
    EXPECT_TRUE(showsProtocol());
    // The protocol starts afresh with every export, so nothing of the aborted one is left in it.
    EXPECT_FALSE(Contains(Protocol(), kNotWritten));
    EXPECT_EQ(host.Transcript(), "");
}

TEST_F(ExportRun, RefusesPathsThatCannotOrMustNotBeWritten) {
    start.batch = true;
    // The protocol takes its name from the export file: source.d83 would lead to source.prt and
    // overwrite this text.
    start.sourcePath = WriteFile(folder / "source.prt", "source");
    // The link has a name of its own but leads to the LV, so comparing names would not be enough
    // to protect it.
    std::filesystem::create_symlink(start.lvPath, folder / "link.d83");
    const std::pair<const char*, const char*> cases[] = {
        {"lv.txt", "Der Dateiname ist identisch mit dem des Leistungs"},
        {"link.d83", "Der Dateiname ist identisch mit dem des Leistungs"},
        {"out.prt", "identisch mit dem der Protokolldatei"},
        {"source.d83", "Der Name der Protokolldatei ist identisch"},
        {"missing/out.d83", "missing/out.d83"},
    };
    for (const auto& [name, message] : cases) {
        // Cleared for each case, so that a message of the case before cannot satisfy the check.
        host.messages.clear();
        start.exportPath = folder / name;
        EXPECT_FALSE(ScanExpStart(handle, &start)) << name;
        EXPECT_TRUE(Contains(host.Transcript(), message)) << name << ": " << host.Transcript();
    }
    // Refusing is not enough: neither file may have been touched on the way.
    EXPECT_EQ(ReadFile(start.lvPath), "lv");
    EXPECT_EQ(ReadFile(start.sourcePath), "source");
}

TEST_F(ExportRun, WritesToDevicesAndReportsAFullOne) {
    start.exportPath = "/dev/null";
    EXPECT_TRUE(Export({2}, {{.oz = "10"}}));
    ScanExpInfoBuf info;
    ScanExpInfoGet(handle, &info, ScanExpInfoType::ProtocolPath);
    // An export to a device gets no protocol beside it, so the path is empty.
    EXPECT_EQ(info.protocolPath, "");

    // Linux lets /dev/full be opened but fails each write for want of space, so the fault shows
    // while writing and not at the start.
    start.exportPath = "/dev/full";
    EXPECT_FALSE(Export({2}, {{.oz = "10"}}));
    EXPECT_EQ(host.Transcript(), "Die Export-Datei \"/dev/full\" wurde nicht geschrieben.\nKein Platz");
}

TEST_F(ExportRun, EscapeAndExceptionsEndItWithoutAFile) {
    // The user's Escape is seen at the second poll: position 10 has gone to the driver by then, 20
    // has not.
    host.escapeAtPoll = 2;
    EXPECT_FALSE(Export({2}, {{.oz = "10"}, {.oz = "20"}}));
    EXPECT_EQ(Outline(), "P 10");
    EXPECT_TRUE(Contains(Protocol(), "     Abbruch durch den Anwender!\r\n"));

    // The unit makes the recording driver throw. The exception must end as a message and a false
    // result instead of reaching the caller.
    EXPECT_FALSE(Export({2}, {{.oz = "10", .unit = "throw"}}));
    EXPECT_TRUE(Contains(host.Transcript(), "Im Exporttreiber ist ein Fehler aufgetreten"));
    EXPECT_FALSE(exists(start.exportPath));
}

TEST_F(ExportRun, AnEmptySlotRefusesTheStart) {
    EXPECT_EQ(LvExportTypeName(Driver().type), "Nr. 13");
    Driver().type = LvExportType::Gaeb90;
    EXPECT_FALSE(ScanExpStart(handle, &start));
    EXPECT_EQ(host.Transcript(), "Dieser Exporttreiber steht momentan nicht zur Verfügung!");
}

TEST_F(ExportRun, MessagesForceASuppressedProtocol) {
    // The option stays set for the second export too, where a message overrides it.
    Options().suppressProtocol = true;
    ASSERT_TRUE(Export({2}, {{.oz = "10"}}));
    EXPECT_FALSE(exists(folder / "out.prt"));

    // The Unterbeschreibung follows a group and no position, so it is left out and only the group
    // reaches the driver.
    ASSERT_TRUE(Export(
        {2, 2}, {{.oz = "01"}, {.kind = ScanExpRecKind::Unterbeschreibung, .elements = {"<Unterbeschreibung> 4"}}}));
    EXPECT_EQ(Outline(), "G 01");
    // The forced protocol begins with the message itself.
    EXPECT_TRUE(Protocol().starts_with("\r\n     Die Unterbeschreibung 4 wurde nicht ausgegeben.\r\n     Eine"));
    EXPECT_TRUE(host.Transcript().starts_with("Beim Export sind Probleme aufgetreten."));
}

TEST_F(ExportRun, AnUnwritableProtocolIsOnlyAWarning) {
    // A folder that bears the name of the protocol keeps the file from being opened for writing.
    create_directory(folder / "out.prt");
    EXPECT_TRUE(Export({2}, {{.oz = "10"}}));
    EXPECT_TRUE(Contains(host.Transcript(), "out.prt"));
}

// Metres and pieces make no sum: a section of different units, and the LV, show none.
TEST_F(ExportRun, QuantitiesAreSummedOnlyWhereTheyShareTheirUnit) {
    // Section 1 adds 3 m and 2 m to 5,000. Section 2 has 4 m and 5 St, so its quantity stays blank
    // while its prices still add up to 9,00. The LV mixes units as well and shows just the 14,00.
    ASSERT_TRUE(Export({1, 1}, {
                                   {.oz = "1"},
                                   {.oz = "1.1", .quantity = 3, .unit = "m", .unitPrice = 1},
                                   {.oz = "1.2", .quantity = 2, .unit = "m", .unitPrice = 1},
                                   {.oz = "2"},
                                   {.oz = "2.1", .quantity = 4, .unit = "m", .unitPrice = 1},
                                   {.oz = "2.2", .quantity = 5, .unit = "St", .unitPrice = 1},
                               }));
    for (const char* line : {
             "     Summe Abschnitt 1                       5,000                                     5,00",
             "     Summe Abschnitt 2                                                                 9,00",
             "     Gesamtsumme                                                                      14,00",
         }) {
        // The line is compared from break to break, so a sum that should not be there would make
        // the match fail.
        EXPECT_TRUE(Contains(Protocol(), std::string("\n") + line + "\r\n")) << line << '\n' << Protocol();
    }
}

TEST_F(ExportRun, TheProtocolMarksAndSumsTheTotals) {
    const std::vector<Item> items{
        {.oz = "1"},
        {.oz = "1.1", .quantity = 3, .unitPrice = 0.335},
        {.oz = "1.2", .quantity = 2, .unitPrice = 5, .total = 10.01},
        {.oz = "1.3", .quantity = 1000, .unitPrice = 1000, .total = 1e6},
        {.oz = "1.4", .quantity = 1, .unitPrice = 7, .type = ScanExpPosType::Alternativposition},
        {.oz = "2", .type = ScanExpPosType::Alternativposition},
        {.oz = "2.1", .total = 50},
    };
    ASSERT_TRUE(Export({1, 1}, items));
    // The alternative 1.4 counts in the quantity, 3 + 2 + 1000 + 1 = 1.006, but not in the price,
    // 1,01 + 10,01 + 1.000.000,00 = 1.000.011,02. Section 2 is an alternative as a whole, so its
    // 50,00 stands in brackets and is left out of the Gesamtsumme.
    for (const char* line : {
             "     OZ-Maske für Export : 1P",
             "     1.1             1.1                     3,000 m2                    0,335         1,01 *",
             "     1.2             1.2                     2,000 m2                    5,000        10,01 ?",
             "     1.3             1.3                 1.000,000 m2                1.000,000 1.000.000,00  ",
             "     1.4             1.4            A        1,000 m2                    7,000     nur E.P.  ",
             "     Summe Abschnitt 1                   1.006,000                             1.000.011,02",
             "     2.1             2.1                                  ?????                       50,00  ",
             "     Summe Abschnitt 2                       0,000                             (      50,00)",
             "     Gesamtsumme                         1.006,000                             1.000.011,02",
         }) {
        EXPECT_TRUE(Contains(Protocol(), std::string("\n") + line + "\r\n")) << line << '\n' << Protocol();
    }

    // None of these items carries prices found amid text, so the remark must be absent here before
    // the next export calls it forth.
    EXPECT_FALSE(Contains(Protocol(), "zwischen Text"));
    ASSERT_TRUE(Export({1, 1}, {{.oz = "1"}, {.oz = "1.1", .quantity = 3, .unitPrice = 3, .pricesAmidText = "3 4"}}));
    EXPECT_TRUE(Contains(Protocol(), "Position 1.1: Die Preise \"3 4\" stehen zwischen Text in den Preisspalten."))
        << Protocol();

    // A work description shows no prices: neither the sums of the sections nor amounts such as
    // 1.000.000,00 and 1.000.011,02 may appear.
    Options().dataKind = GaebPhase::kWorkDescription;
    ASSERT_TRUE(Export({1, 1}, items));
    EXPECT_FALSE(Contains(Protocol(), "Summe Abschnitt") || Contains(Protocol(), "1.000.0"));
    // A bid leaves out the quantities: no unit in the rows and no sum 1.006.
    Options().dataKind = GaebPhase::kBid;
    ASSERT_TRUE(Export({1, 1}, items));
    // The unit stands between blanks in a position's row; the protocol's head names a folder of random letters.
    EXPECT_FALSE(Contains(Protocol(), " m2 ") || Contains(Protocol(), "1.006"));
}

}  // namespace
}  // namespace test
