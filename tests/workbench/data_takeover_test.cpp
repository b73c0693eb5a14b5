// Taking the formats, units and replace patterns of an older installation over, and the offer at the start.
#include <gmock/gmock.h>

#include <cstring>

#include "base/files/profile.h"
#include "platform/os/paths.h"
#include "platform/os/registry.h"
#include "support/started_app.h"
#include "workbench/application/scan_window.h"
#include "workbench/setup/data_takeover.h"

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

// An older format file: the first page with the signature, then one page for each slot.
class OlderFormatFile {
public:
    OlderFormatFile() : m_bytes(kScanPageSize, '\0') { Put(0, 20, "Raima Data Manager Version 3.30"); }

    // A slot whose record has that name and the number 5 as its first column of text, -3 as its first kind column.
    OlderFormatFile& Add(std::string_view name) {
        const std::size_t page = m_bytes.size();
        m_bytes.resize(page + kScanPageSize, '\0');
        const std::size_t record = page + kScanSlotHeaderSize;
        Put(record, 214, name.substr(0, 26));
        PutNumber(record + 8 + 2 * 8, 5);  // textFirst
        PutNumber(record + 50, -3);        // kindColumn[0]
        PutNumber(record + 130, 0x000E);   // kindOptions[0]
        Put(record, 240, "*** Grundposition");
        Put(record, 1684, std::string(36, 'E'));  // a price text that fills its slot
        return *this;
    }
    OlderFormatFile& AddEmpty() {
        const std::size_t page = m_bytes.size();
        m_bytes.resize(page + kScanPageSize, '\0');
        m_bytes[page + 4] = m_bytes[page + 5] = '\xFF';
        return *this;
    }
    const std::string& Bytes() const { return m_bytes; }

private:
    void Put(std::size_t at, std::size_t offset, std::string_view text) {
        m_bytes.replace(at + offset, text.size(), text);
    }
    void PutNumber(std::size_t at, std::int16_t value) { std::memcpy(m_bytes.data() + at, &value, sizeof value); }

    std::string m_bytes;
};

class DataTakeover : public testing::Test {
protected:
    // The installation as the older program left it: names in capitals, paths of Windows.
    fs::path Install(const OlderFormatFile& formats) const {
        test::WriteFile(m_older / "VunScan.exe", "MZ");
        test::WriteFile(
            m_older / "VunScan.ini",
            "[Dateien]\r\nEinheitenDatei=C:\\VUNSCAN\\EINHEIT.FMT\r\nFormatVerzeichnis=C:\\VUNSCAN\\DB\r\n");
        test::WriteFile(m_older / "EINHEIT.FMT", "m2\r\n");
        test::WriteFile(m_older / "db/scformat.dat", formats.Bytes());
        return m_older;
    }

    std::string Counts() const { return m_started.host.Transcript(); }

    test::StartedApp m_started;
    fs::path m_older = m_started.folder / "old";
};

TEST_F(DataTakeover, ReadsEachSlotOnceAndCutsATextThatFillsItsSlot) {
    ASSERT_TRUE(TakeOverScanData(m_started.app, Install(OlderFormatFile()), {}));
    EXPECT_THAT(Counts(), testing::MatchesRegex(".*VUN-Scanning:\t   0.*übernommen:\t   0.*Formate:\t   0"));

    m_started.host.messages.clear();
    const std::string name(26, 'A');
    ASSERT_TRUE(TakeOverScanData(m_started.app, Install(OlderFormatFile().AddEmpty().Add(name)), {}));
    EXPECT_THAT(Counts(), testing::MatchesRegex(".*VUN-Scanning:\t   1.*übernommen:\t   1.*Formate:\t   0"));

    ScanFormRecord format;
    format.name = name.substr(0, 25);
    ASSERT_TRUE(m_started.app.FormatDatabase().ReadFormat(format));
    EXPECT_EQ(format.textFirst, 5);
    EXPECT_EQ(format.kindColumn[0], 0);  // brought into the range of columns
    EXPECT_EQ(format.kindOptions[0], 0x000E);
    EXPECT_EQ(std::string_view(format.kindText[0]), "*** Grundposition");
    EXPECT_EQ(std::string_view(format.priceTextBeforeEp), std::string(35, 'E'));
    EXPECT_EQ(format.kindCode[0], ScanPositionKind::Grundposition);
    EXPECT_EQ(format.kindCode[1], ScanPositionKind::Alternativposition);
    EXPECT_EQ(format.kindCode[2], ScanPositionKind::BedarfOhneGB);
}

TEST_F(DataTakeover, WidenedNumbersKeepTheirSign) {
    std::string older(kScanRecordSize, '\0');
    const std::int16_t minus = -7;
    std::memcpy(older.data() + 8 + 2 * 15, &minus, 2);  // quantityThousands
    std::memcpy(older.data() + 212, &minus, 2);         // ozColumnLimit, kept in range
    std::memcpy(older.data() + 1792, &minus, 2);        // priceTextFlags[0], 16 bits in both
    const ScanFormRecord format = ConvertScanFormat(older);
    EXPECT_EQ(format.quantityThousands, -7);
    EXPECT_EQ(format.ozColumnLimit.Get(), 0);
    EXPECT_EQ(format.priceTextFlags[0], 0xFFF9);
}

TEST_F(DataTakeover, ExistingFormatsAreSkippedOrOverwrittenAsTheUserSays) {
    const fs::path folder = Install(OlderFormatFile().Add("Eins").Add("Zwei").Add("Drei"));
    ASSERT_TRUE(TakeOverScanData(m_started.app, folder, {}));
    m_started.host.messages.clear();
    ASSERT_TRUE(TakeOverScanData(m_started.app, folder, {}));
    EXPECT_THAT(Counts(), testing::MatchesRegex(".*VUN-Scanning:\t   3.*übernommen:\t   0.*Formate:\t   0"));

    // Not all at once, then "Eins" yes, then stop at "Zwei".
    m_started.host.messages.clear();
    m_started.host.answers = {MessageAnswer::No, MessageAnswer::Yes, MessageAnswer::Cancel};
    ASSERT_TRUE(TakeOverScanData(m_started.app, folder, {.overwrite = true}));
    EXPECT_THAT(Counts(), HasSubstr("Das Format \"Zwei\" ist bereits vorhanden!"));
    EXPECT_THAT(Counts(), testing::Not(HasSubstr("\"Drei\"")));
    EXPECT_THAT(Counts(), testing::MatchesRegex(".*VUN-Scanning:\t   2.*übernommen:\t   1.*Formate:\t   1"));

    m_started.host.messages.clear();
    m_started.host.answers = {MessageAnswer::Yes};
    ASSERT_TRUE(TakeOverScanData(m_started.app, folder, {.overwrite = true}));
    EXPECT_THAT(Counts(), testing::MatchesRegex(".*VUN-Scanning:\t   3.*übernommen:\t   3.*Formate:\t   3"));
}

TEST_F(DataTakeover, RefusesWhatIsNoInstallationOrNoFormatFileAndCopiesTheUnits) {
    EXPECT_FALSE(TakeOverScanData(m_started.app, m_started.folder.Path(), {}));
    EXPECT_FALSE(TakeOverScanData(m_started.app, {}, {}));

    const fs::path folder = Install(OlderFormatFile());
    test::WriteFile(folder / "db/scformat.dat", OlderFormatFile().Bytes().substr(0, kScanPageSize - 1));
    EXPECT_FALSE(TakeOverScanData(m_started.app, folder, {.units = true}));
    EXPECT_EQ(Counts(), "scformat.dat ist keine VUN-Scanning Format-Datei!");
    // The program's own units file, whose name differs in case, is the one replaced.
    ASSERT_TRUE(fs::exists(m_started.app.GetProgramDir() / "Einheit.fmt"));
    EXPECT_EQ(test::ReadFile(m_started.app.GetProgramDir() / "Einheit.fmt"), "m2\r\n");
    EXPECT_FALSE(fs::exists(m_started.app.GetProgramDir() / "EINHEIT.FMT"));

    // Without the formats, the copies are all there is to do; a file that is not there is reported.
    m_started.host.messages.clear();
    EXPECT_TRUE(TakeOverScanData(m_started.app, folder, {.formats = false, .patterns = true}));
    EXPECT_EQ(Counts(), "");
    VunProfilePutString("Dateien", "ErsetzungsMuster", "C:\\VUNSCAN\\FEHLT.MST", folder / "VunScan.ini");
    EXPECT_TRUE(TakeOverScanData(m_started.app, folder, {.formats = false, .patterns = true}));
    EXPECT_THAT(Counts(), HasSubstr("kann nicht nach"));
}

struct TakeoverWindow final : ScanWindow {
    void OnDocumentCreated(CScanDoc&) override {}
    void OnDocumentClosing() override {}
    void OnBatchModeLeft() override {}
    std::optional<SaveTarget> AskSaveTarget(const SaveTarget& proposal) override { return proposal; }
    bool RunDataTakeover() override { return ++dialogs, takesOver; }
    void ShowFileTypeOptions() override {}

    int dialogs = 0;
    bool takesOver = false;
};

// The older program's open command names it, and its folder exists.
void RegisterOlderProgram() {
    const fs::path folder = os::HomeFolder() / "old";
    fs::create_directories(folder);
    os::RegistrySet("Software\\Classes\\VunScan.Imp.Lv\\shell\\open\\command", "",
                    (folder / "VunScan.exe %1").string());
}

TEST(TakeoverOffer, AsksOnlyWhileNoMarkIsSetAndAnOlderInstallationIsThere) {
    const auto start = [](TakeoverWindow& window, std::deque<MessageAnswer> answers) {
        ScanAppParts parts;
        parts.window = &window;
        ScriptedHost host;
        host.answers = std::move(answers);
        CScanApp app(std::move(parts));
        EXPECT_TRUE(app.InitInstance({}));
        const std::string mark =
            VunProfileGetString("Dateien", "DatenUebernahmeVunScanning", "-", app.GetProgramIni()).Str();
        app.ExitInstance();
        return std::pair(host.Transcript(), mark);
    };
    TakeoverWindow window;
    EXPECT_EQ(start(window, {}), std::pair(std::string(), std::string("-")));

    RegisterOlderProgram();
    // Reminded again: asked again. A dialog that was cancelled is no takeover.
    auto [asked, mark] = start(window, {MessageAnswer::Yes, MessageAnswer::Yes});
    EXPECT_THAT(asked, testing::StartsWith("VUN-Kavro hat Daten von einer früheren Version"));
    EXPECT_THAT(asked, HasSubstr("nochmal an die Datenübernahme erinnert"));
    EXPECT_EQ(mark, "-");
    EXPECT_EQ(window.dialogs, 1);

    EXPECT_EQ(start(window, {MessageAnswer::No, MessageAnswer::No}).second, "1");
    EXPECT_EQ(start(window, {}), std::pair(std::string(), std::string("1")));
    EXPECT_EQ(window.dialogs, 1);
}

TEST(TakeoverOffer, ADoneTakeoverIsMarkedWithoutAFurtherQuestion) {
    RegisterOlderProgram();
    TakeoverWindow window;
    window.takesOver = true;
    ScanAppParts parts;
    parts.window = &window;
    const test::StartedApp started(parts);
    EXPECT_EQ(started.host.messages.size(), 1U);
    EXPECT_EQ(window.dialogs, 1);
    EXPECT_EQ(VunProfileGetInt("Dateien", "DatenUebernahmeVunScanning", 0, started.app.GetProgramIni()), 1);
}

}  // namespace
