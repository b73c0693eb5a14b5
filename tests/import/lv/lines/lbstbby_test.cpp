/*
 * Writes small fixed-width catalogues, imports them through the registered driver and compares the
 * outline, header, positions and messages that the receiver gathered. Catalogue turns pairs of key
 * and text into numbered records by way of Record, and ImportRecords joins these into a file.
 * Settings written with Set reach the driver through the profile path that OnBegin hands over, so
 * they count from the next import on.
 */
#include <gmock/gmock.h>

#include "base/files/profile.h"
#include "import/lv/lines/lbstbby_driver.h"
#include "support/files.h"
#include "support/folders.h"
#include "support/lv_receiver.h"

namespace {

using testing::HasSubstr;
using testing::IsEmpty;

class LbStBBy : public test::LvReceiver {
public:
    // The base is built before m_profile, so the path is spelled out again; both name the same
    // file.
    LbStBBy() : LvReceiver({.profile = test::HomePath() / "profile.ini"}) {
        RegisterDriver(CreateLbStBByImpDriver("LB StB-By"), "LB StB-By");
    }

    bool ImportRecords(const std::vector<std::string>& records) {
        std::string text;
        for (const std::string& record : records) {
            text += record + "\r\n";
        }
        return Import(test::WriteFile(m_folder / "lb.txt", text));
    }

    // The section is the name under which the driver was registered.
    void Set(std::string_view key, std::string_view value) const {
        VunProfilePutString("LB StB-By", key, value, m_profile);
    }

    test::TempDir m_folder;

private:
    // As the program's receiver does, it names the user's profile to the drivers.
    bool OnBegin() override {
        fileInfo.profilePath = m_profile;
        return true;
    }

    const std::filesystem::path m_profile = test::HomePath() / "profile.ini";
};

// One record of 105 characters: the LB number 001, the key from column 4 and the running number.
std::string Record(int number, std::string_view key, std::string_view longText = {}, std::string_view shortText = {}) {
    // Each field overwrites blanks, which keeps the length at 105 as long as it fits: the key up
    // to column 18, the long text from 19 to 78, the short text from 79 to 100.
    std::string line(105, ' ');
    line.replace(0, 3, "001");
    line.replace(3, key.size(), key);
    line.replace(18, longText.size(), longText);
    line.replace(78, shortText.size(), shortText);
    // Pads to five digits: 7 becomes 100007 and then "00007".
    const std::string running = std::to_string(100000 + number).substr(1);
    line.replace(100, 5, running);
    return line;
}

std::vector<std::string> Catalogue(const std::vector<std::pair<std::string, std::string>>& blocks) {
    // The key puts 010599 into columns 13 to 18, which the import reads as 1 May 1999.
    std::vector<std::string> records{Record(0, "         010599", "Katalog")};
    records.push_back(Record(1, "000", "Vorbemerkung"));
    for (const auto& [key, text] : blocks) {
        // The count of records so far is the running number, so the numbers have no gap; the short
        // text is the first letter of the long one.
        records.push_back(Record(static_cast<int>(records.size()), key, text, text.substr(0, 1)));
    }
    records.push_back(Record(static_cast<int>(records.size()), "99999999999"));
    return records;
}

// Blanks at the start of a key keep the digits above it: "   45" and "   67" both continue 123. An
// empty key continues the text before it.
TEST(LbStBByImport, MakesAPositionOfEveryPathThroughTheBlocks) {
    LbStBBy lv;
    ASSERT_TRUE(
        lv.ImportRecords(Catalogue({{"123", "Wand &$& cm"}, {"   45", "Putz"}, {"", "weiter"}, {"   67", "Farbe"}})));
    EXPECT_THAT(lv.MessageTexts(), IsEmpty());
    EXPECT_EQ(lv.outline, "G001 P001.12345000000 P001.12367000000");
    EXPECT_EQ(lv.header.lvDate.GetText(), "19990501000000");
    ASSERT_EQ(lv.header.preliminaryRemarks.size(), 1U);
    ASSERT_EQ(lv.positions.size(), 2U);
    // Made of 07, the LB number 001 and the key 12345; the first two digits follow a setting, as
    // the test of the settings shows.
    EXPECT_EQ(lv.positions[0].description.Details().stlnr, "0700112345");
    EXPECT_EQ(lv.positions[0].description.text.longAscii, "Wand '.....' cm\nPutz\nweiter");
    EXPECT_EQ(lv.positions[1].description.text.longAscii, "Wand '.....' cm\nFarbe");
    EXPECT_EQ(lv.positions[1].description.text.shortAscii, "W\nF");
}

// The key " 99" leaves its first place blank with no block above to fill it.
TEST(LbStBByImport, NamesAPacketThatLeadsToNoPositionAndReadsOn) {
    LbStBBy lv;
    ASSERT_TRUE(lv.ImportRecords(Catalogue({{" 99", "daneben"}, {"456", "Boden"}})));
    EXPECT_THAT(lv.MessageTexts(), HasSubstr("nicht an der ersten Stelle"));
    EXPECT_EQ(lv.outline, "G001 P001.45600000000");
}

// The same empty catalogue first gives the bare group, then with the settings a dummy position and
// the remark as a note instead of in the header.
TEST(LbStBByImport, FollowsItsSettings) {
    LbStBBy lv;
    ASSERT_TRUE(lv.ImportRecords(Catalogue({})));
    EXPECT_EQ(lv.outline, "G001");

    lv.Set("DummyPositionAnlegen", "1");
    lv.Set("VorbemerkungAlsHinweistext", "1");
    lv.Set("AusgabeJahrInStLNr", "09");
    ASSERT_TRUE(lv.ImportRecords(Catalogue({})));
    EXPECT_EQ(lv.outline, "G001 H0 P001.10000000000");
    EXPECT_THAT(lv.header.preliminaryRemarks, IsEmpty());
    ASSERT_TRUE(lv.ImportRecords(Catalogue({{"1", "x"}})));
    EXPECT_EQ(lv.positions.back().description.Details().stlnr, "090011");
}

TEST(LbStBByImport, TakesOnlyFilesThatBeginLikeACatalogue) {
    std::vector<std::string> records = Catalogue({{"123", "Wand"}});
    // The numbers now run 0, 2, 2, 3, and the import refuses the file as a whole.
    records[1].replace(100, 5, "00002");
    LbStBBy lv;
    EXPECT_FALSE(lv.ImportRecords(records));
    EXPECT_THAT(lv.positions, IsEmpty());
}

}  // namespace
