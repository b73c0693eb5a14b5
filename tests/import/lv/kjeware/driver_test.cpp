/*
 * Runs the KJEware import against a partner database in a temporary folder and checks both the LV
 * that is read and the status left in the database. A test fills the tables, writes a hand-off
 * file that names the LV and the connection, and imports that file. The driver then fetches the LV
 * from the database and sets its status from 0 to 9 once the whole LV is read. Further tests cover
 * the quoting of connection values, the choice of an LV by the user and a batch run in a process
 * of its own.
 */
#include "import/lv/kjeware/kjeware_driver.h"

#include <gmock/gmock.h>

#include "partner_database.h"
#include "platform/os/code_page.h"
#include "support/folders.h"
#include "support/lv_receiver.h"
#include "support/process.h"

namespace {

using testing::HasSubstr;

class KjeImport : public testing::Test {
protected:
    KjeImport() {
        // The profile names the keyword under which the server goes into the connection string. It
        // is "Database" here because the tests run on an SQLite file, and it has to be written
        // before the first import.
        test::WriteFile(m_profile, "[KJEware]\nServerSchluessel=Database\n");
        m_lv.RegisterDriver(CreateKjeWareImpDriver(CVunLvKjeWareImpDriver::kName), CVunLvKjeWareImpDriver::kName);
        // The LV has ID 7, which HandOff() names by default, and status 0, which means that it has
        // not been taken over yet.
        db.Exec(
            R"(insert into VUN_LV_HEADER (ID, STATUS, LV_BEZ, OZ_MASKE, LV_DATUM, ERSTELLT_AM, ORGDATEINAME, KJE_TEXT,
                   DATENART, LV_SUMMENETTO, TYP, EPANTEILBEZ1, EPANTEILBEZ2)
                   values (7, 0, 'Rohbau', '11PPPP', '2026-03-01', '2026-02-27 10:30', 'C:\LV\rohbau.d83', 'Schule',
                   83, '1,5', 0, 'Lohn', 'Stoff'))");
    }

    // The hand-off file that the partner writes.
    std::filesystem::path HandOff(const std::string& headerId = "7", const std::string& password = {},
                                  std::string server = {}) const {
        // An empty server stands for the fixture's own database. A test passes another one to make
        // the connection fail.
        server = server.empty() ? db.File().string() : server;
        // The name is the same for each call, so a new hand-off file replaces the one before.
        return test::WriteFile(m_folder / "lv.kje", "[KJEware]\r\nVersion=1\r\nHEADERID=" + headerId +
                                                        "\r\nUID=kalk\r\nPWD=" + password + "\r\nSERVER=" + server +
                                                        "\r\n");
    }

    // The status is read from the database anew, so it shows what the driver really wrote.
    std::string Status() { return db.Value("select STATUS from VUN_LV_HEADER where ID = 7"); }
    const CVunLvKjeWareImpDriver& Driver() const {
        // The cast to a reference throws std::bad_cast if the last import ran with another driver.
        return dynamic_cast<const CVunLvKjeWareImpDriver&>(*m_lv.GetCurrentDriver());
    }

    // The order of these members counts: the profile path and the database need the folder, and
    // the receiver needs the profile path.
    test::TempDir m_folder;
    std::filesystem::path m_profile = m_folder / "profile.ini";
    test::LvReceiver m_lv{{.profile = m_profile}};
    test::PartnerDatabase db{m_folder / "partner.db"};
};

TEST(KjeConnection, BracesValuesThatCouldAddAKey) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"geheim", "geheim"},
        {"x;DRIVER=/a.so", "{x;DRIVER=/a.so}"},
        {"x;DRIVER={Evil}", "{x;DRIVER={Evil}}}"},
        {" blank", "{ blank}"},
        {"a@b", "{a@b}"},
    };
    // A plain value stays as it is. One with a semicolon, a leading blank or an "@" goes into
    // braces, and a closing brace inside is doubled. So x;DRIVER={Evil} ends in three braces: two
    // for its own and one that closes the value.
    for (const auto& [value, written] : cases) {
        EXPECT_EQ(OdbcConnectionValue(value), written) << value;
    }
    EXPECT_EQ(KjeConnectionString("", "p;w", "DBQ", "srv"), "DRIVER={Microsoft ODBC for Oracle};PWD={p;w};DBQ=srv;");
}

TEST_F(KjeImport, ReadsTheLvAndMarksItAsTakenOver) {
    // This is long enough to show a text that is cut off on the way, and it is followed by a
    // second piece that has to be joined on.
    const std::string longText(5017, 'x');
    db.Exec("insert into VUN_LV_VORBEMERKUNG values (" + std::to_string(db.Object(7, 'V')) + ", " +
            std::to_string(db.Text("Vorbemerkung", {"gilt\r\n", "für alle"})) + ")");
    db.Group(7, "01", "Erdbau");
    db.Position(7, "01.0010", db.Text("Aushub", {longText, "\nEnde"}), ", MENGE, EINHEIT, EP, BIETERTEXT",
                ", '12.5', 'm3', '1,5', 'Fabrikat B'");
    // The note is created between the two positions, and the outline has to show it there, as H0.
    const int note = db.Object(7, 'H');
    db.Exec("insert into VUN_LV_HINWEIS values (" + std::to_string(note) + ", " + std::to_string(db.Text("Achtung")) +
            ")");
    db.Position(7, "01.0020", db.Text("Verfüllen"), ", MENGE, EINHEIT", ", '3', 'm3'");

    // The password contains what looks like a second DRIVER key. The import can reach the database
    // just because the value is braced.
    ASSERT_TRUE(m_lv.Import(HandOff("7", "x;DRIVER={Evil}"))) << m_lv.host.Transcript() << m_lv.MessageTexts();
    EXPECT_EQ(m_lv.outline, "G01 P01.0010 H0 P01.0020");
    EXPECT_EQ(m_lv.header.lvLabel, "Rohbau");
    EXPECT_EQ(m_lv.header.ozMask.ToSimpleMaskText(), "11PPPP");
    EXPECT_EQ(m_lv.header.lvDate.GetIsoDate(), "2026-03-01");
    EXPECT_EQ(m_lv.header.sums.summe.GetValue(), 15);  // the comma groups digits
    // The header sets two names. The missing ones stay as empty lines, so a name can still be
    // found by its place.
    EXPECT_EQ(m_lv.header.upShareNames, "Lohn\nStoff\n\n\n\n\n");
    ASSERT_EQ(m_lv.header.preliminaryRemarks.size(), 1U);
    // The two stored pieces are joined without anything in between, and the CR of the first piece
    // is dropped.
    EXPECT_EQ(AnsiToUtf8(m_lv.header.preliminaryRemarks[0].longAscii), "gilt\nfür alle");
    EXPECT_EQ(m_lv.fileInfo.sourcePath, "C:\\LV\\rohbau.d83");

    ASSERT_EQ(m_lv.positions.size(), 2U);
    const CVunLvPosition& first = m_lv.positions[0];
    EXPECT_EQ(first.description.text.shortAscii, "Aushub");
    // The bidder's text is put on a line of its own at the end of the long text.
    EXPECT_EQ(first.description.text.longAscii, longText + "\nEnde\nFabrikat B");
    EXPECT_EQ(first.quantity.GetValue(), 12.5);
    // The price was stored as '1,5', so it follows the same rule as the sum above, while the point
    // in '12.5' is a decimal point.
    EXPECT_EQ(first.unitPrice.GetValue(), 15);
    EXPECT_EQ(m_lv.groups.at(0).title.shortAscii, "Erdbau");

    EXPECT_EQ(Status(), "9");
    EXPECT_EQ(m_lv.GetProgress(), 100);
    EXPECT_EQ(Driver().GetHeaderId(), 7);
    EXPECT_EQ(Driver().GetErstelltAm().GetDisplayDate(), "27.02.2026");
    EXPECT_EQ(Driver().GetKjeText(), "Schule");
}

TEST_F(KjeImport, LeavesOutAnObjectOfUnknownTypeAndReadsOn) {
    // The unknown objects stand before and between the positions, which shows that reading goes on
    // after each. The LV still counts as taken over.
    db.Object(7, 'X');
    db.Position(7, "01.0010", db.Text("Aushub"));
    db.Object(7, 'Q');
    db.Position(7, "01.0020", db.Text("Verfüllen"));

    ASSERT_TRUE(m_lv.Import(HandOff()));
    EXPECT_EQ(m_lv.outline, "P01.0010 P01.0020");
    EXPECT_EQ(m_lv.MessageTexts(), "\"X\" ist kein gültiger Objekt-Typ\n\"Q\" ist kein gültiger Objekt-Typ\n");
    EXPECT_EQ(Status(), "9");
}

TEST_F(KjeImport, AFailedReadEndsTheImportWithoutMarkingTheLv) {
    db.Position(7, "01.0010", db.Text("Aushub"));
    // The first position can be read and the second cannot. One missing text makes the whole
    // import fail, and the status stays 0.
    db.Position(7, "01.0020", 99);  // no such text

    EXPECT_FALSE(m_lv.Import(HandOff()));
    EXPECT_THAT(m_lv.host.Transcript(), HasSubstr("Keine Daten gefunden zum SQL-Befehl"));
    EXPECT_THAT(m_lv.host.Transcript(), HasSubstr("from VUN_LV_TEXT where ID = 99"));
    EXPECT_EQ(Status(), "0");
}

TEST_F(KjeImport, SaysWhichLvIsMissingAndNeverShowsTheConnection) {
    // An empty HEADERID is taken as 0, and no LV has this ID.
    EXPECT_FALSE(m_lv.Import(HandOff("", "geheim")));
    EXPECT_THAT(m_lv.host.Transcript(), HasSubstr("Das Leistungsverzeichnis mit der ID 0 wurde nicht gefunden!"));

    // SQLite creates a database file that does not exist, so a wrong file name alone might still
    // connect. The missing folder makes opening fail.
    EXPECT_FALSE(m_lv.Import(HandOff("7", "geheim", (m_folder / "nowhere/partner.db").string())));
    EXPECT_THAT(m_lv.host.Transcript(), HasSubstr("Es kann keine Verbindung zur Datenbank hergestellt werden!"));
    EXPECT_THAT(m_lv.host.Transcript(), testing::Not(HasSubstr("geheim")));
}

TEST_F(KjeImport, ClaimsOnlyAHandOffFileWithAVersion) {
    const CVunLvImpDriver& driver = *m_lv.GetDriver(LvImportSlot::kBuiltInCount + 1);
    auto& probing = const_cast<CVunLvImpDriver&>(driver);
    EXPECT_NE(probing.Probe(HandOff()), 0);
    // The key has to be there with a value: an empty Version is not enough, and neither is a
    // version in another section.
    EXPECT_EQ(probing.Probe(test::WriteFile(m_folder / "a.kje", "[KJEware]\nVersion=\nHEADERID=7\n")), 0);
    EXPECT_EQ(probing.Probe(test::WriteFile(m_folder / "b.kje", "[Other]\nVersion=1\n")), 0);
}

TEST_F(KjeImport, NumbersMerchandiseAsItComesAndPassesGroupsOver) {
    // TYP 1 turns the LV into a merchandise inquiry. The fixture's header has 0, so the other
    // tests read an ordinary one.
    db.Exec(R"(update VUN_LV_HEADER set TYP = 1, WW_ANFRAGEART = 'Projekt', WW_ANFRAGENR = 'A-17' where ID = 7)");
    db.Group(7, "01", "Leuchten");
    db.Position(7, "01.0010", db.Text("Leuchte"), ", WW_ARTNR, WW_KOMMENTAR", ", '4711', 'eilt'");
    db.Position(7, "01.0030", db.Text("Lampe"));

    ASSERT_TRUE(m_lv.Import(HandOff())) << m_lv.host.Transcript();
    // The positions are numbered 1 and 2 although their OZs are 01.0010 and 01.0030. The group
    // leaves no trace, neither here nor in the mask, which has places for the position alone.
    EXPECT_EQ(m_lv.outline, "P     1 P     2");
    EXPECT_EQ(m_lv.header.ozMask.ToSimpleMaskText(), "PPPPPP");
    ASSERT_TRUE(m_lv.header.order);
    // The database's word "Projekt" is translated into this fixed key, while the number is passed
    // on as it is.
    EXPECT_EQ(m_lv.header.order->inquiryKind, "project-inquires");
    EXPECT_EQ(m_lv.header.order->inquiryNo, "A-17");
    ASSERT_TRUE(m_lv.positions.at(0).order);
    EXPECT_EQ(m_lv.positions[0].order->articleNo, "4711");
    EXPECT_EQ(m_lv.positions[0].Details().bidderComments.at(0).shortAscii, "eilt");
}

TEST_F(KjeImport, LetsTheUserChooseAnLvUnderTheDebugTopic) {
    db.Exec("insert into VUN_LV_HEADER (ID, LV_BEZ, OZ_MASKE) values (3, 'Alt', '11PPPP'), (5, '" +
            std::string(80, 'b') + "', '11PPPP')");
    // The answers are used up in turn: the first dialog takes row 1, counted from 0, and the
    // second is cancelled, which ends that import. The LVs are offered with the highest ID first,
    // as 7, 5, 3, so row 1 is the one with ID 5.
    m_lv.host.rowChoices = {1, std::nullopt};
    setenv("VUNDEBUG", "KJE", 1);
    const bool read = m_lv.Import(HandOff(""));
    const bool cancelled = !m_lv.Import(HandOff(""));
    // The variable belongs to the whole process. It is removed before the first assertion, because
    // a failing ASSERT leaves the test at once and would keep the topic switched on for the tests
    // that follow.
    unsetenv("VUNDEBUG");

    ASSERT_TRUE(read) << m_lv.host.Transcript();
    EXPECT_TRUE(cancelled);
    ASSERT_EQ(m_lv.host.tables.size(), 2U);
    const HostTable& offered = m_lv.host.tables[0];
    EXPECT_EQ(offered.caption, "LV-Auswahl");
    ASSERT_EQ(offered.rows.size(), 3U);
    EXPECT_EQ(offered.rows[0].at(0), "7");
    // The table shows the first 59 characters of the label. The LV itself keeps the full 80, as
    // the last check says.
    EXPECT_EQ(offered.rows[1].at(1), std::string(59, 'b'));
    EXPECT_EQ(offered.rows[2].at(0), "3");
    EXPECT_EQ(m_lv.header.lvLabel, std::string(80, 'b'));
}

}  // namespace

namespace {

// The partner's hand-off file in a batch run, with the server keyword of SQLite in the profile.
TEST_F(KjeImport, ConvertsInABatchRun) {
    // The batch run is a process of its own and is not given the fixture's profile, so the keyword
    // has to be set in a profile under the home folder.
    const std::filesystem::path supplement = test::HomePath() / ".local/share/VUN/VUN-Kavro";
    std::string profile = test::ReadFile(test::SourcePath("data/supplement/VunKavro.ini"));
    // The 23 characters are the length of "ServerSchluessel=SERVER". If the profile lacks this
    // entry, replace() throws std::out_of_range and the test fails here.
    profile.replace(profile.find("ServerSchluessel=SERVER"), 23, "ServerSchluessel=Database");
    test::WriteFile(supplement / "VunKavro.ini", profile);

    // The text ends in a word of its own, so the search in the output fails if the end is cut off.
    const std::string longText = std::string(5013, 'x') + "ENDE";
    db.Object(7, 'X');
    db.Group(7, "01", "Erdbau");
    db.Position(7, "01.0010", db.Text("Aushub", {longText}), ", MENGE, EINHEIT", ", '12.5', 'm3'");
    db.Position(7, "01.0020", db.Text("Verfüllen"), ", MENGE, EINHEIT", ", '3', 'm3'");

    const std::filesystem::path output = m_folder / "d.x83";
    const test::ProcessResult run =
        test::RunKavro({"-b", "-i", HandOff("7", "x;DRIVER={Evil}"), "-o", output, "-O", "GAEBDAXML"});
    // The object of unknown type gives a warning in the output, but the run still has to end with
    // 0 and mark the LV as taken over.
    ASSERT_EQ(run.status, 0);
    EXPECT_THAT(run.output, HasSubstr("W: "));
    EXPECT_THAT(run.output, HasSubstr("\"X\" ist kein gültiger Objekt-Typ"));
    const std::string written = test::ReadFile(output);
    EXPECT_THAT(written, HasSubstr(longText));
    EXPECT_THAT(written, HasSubstr("Verfüllen"));
    EXPECT_EQ(Status(), "9");
}

}  // namespace
