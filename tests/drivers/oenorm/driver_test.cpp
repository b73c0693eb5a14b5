/*
 * Tests the ÖNORM driver at two depths. The rule tests call the mask rule and the choice of share
 * designations directly, without a driver. The driver tests load one through the fixture, set up
 * m_start, call Start and compare the file, the stored settings and the transcript of the host.
 * The last test feeds records by hand in the order a scan sends them, from the head to the end of
 * the LV, because the numbers of notes and alternatives depend on their neighbours.
 */
#include <gtest/gtest.h>

#include "base/texts/texts.h"
#include "drivers/oenorm/oenorm_driver.h"
#include "framework/files/file_path.h"
#include "platform/os/code_page.h"
#include "support/driver_test.h"

namespace {

using onorm::Norm;

// The driver's texts are seen inside its scope only.
class OenormRules : public testing::Test {
    TextScope m_texts{ThisModuleTexts()};
};

TEST_F(OenormRules, FitsOrRefusesAMask) {
    // The rule widens a mask that is too narrow and refuses one that is too wide. For B2062 12ppp
    // becomes 112PPPP: the first level grows to two places, the positions to four, and small
    // letters are taken as capitals. For B2063 the positions grow to five places.
    const struct {
        Norm norm;
        std::string_view mask;
        std::string_view result;  // the fitted mask, or a part of the message
    } cases[] = {
        {Norm::B2062, "PPP", "11PPPPP"},
        {Norm::B2062, "12ppp", "112PPPP"},
        {Norm::B2062, "1122PPPP", "insgesamt zuviele Stellen"},
        {Norm::B2062, "0PPP", "Die Positionen P in der OZ-Maske fehlen!"},
        {Norm::B2062, "2PPP", "nicht lückenlos"},
        {Norm::B2062, "1PPPIIX", "an Stelle 7!"},
        {Norm::B2062, "1234PPI", "zuviele Gruppenstufen"},
        {Norm::B2063, "11PPPPI", "11PPPPPI"},
        {Norm::B2063, "1122334455PP", "nur 1-stellig sein"},
        {Norm::B2063, "111PP", "höchstens 2-stellig"},
    };
    for (const auto& c : cases) {
        chain mask = c.mask;
        // The mask is changed in place, and a message comes back only on refusal, so the two
        // outcomes share one result string.
        const std::optional<chain> message = ApplyOenormMaskRule(mask, c.norm);
        const std::string result = message ? AnsiToUtf8(*message) : mask.Str();
        EXPECT_NE(result.find(c.result), std::string::npos) << c.mask << ": " << result;
    }
}

TEST_F(OenormRules, TheLvsShareNamesChooseTheDesignationAndTheMapping) {
    const struct {
        // The first value is the number of shares, and their names follow.
        std::vector<chain> values;  // of EPAnteile
        char code;
        std::vector<int> targets;
    } cases[] = {
        {{"3", "Lohn", "Material", "Sonstiges"}, '3', {0, 1, 2}},
        {{"2", "A", "B"}, 'A', {0, 1}},
        {{"4", "A", "B", "C", "D"}, 'B', {0, 1, 2, 2}},
        {{"2", "lohn", "Geräte"}, '2', {0, 1}},
        {{}, '1', {}},
    };
    for (const auto& c : cases) {
        // Known names give a fixed code, whatever their case: lohn counts as Lohn. Unknown ones
        // give A for two shares and B for four. The file then has three places, so the fourth
        // share is added to the third and both map to target 2. No values at all give code 1.
        const OenormShares shares = OenormShares::FromLv(c.values);
        EXPECT_EQ(shares.Code(), c.code);
        for (std::size_t j = 0; j < c.targets.size(); ++j) {
            EXPECT_EQ(shares.TargetOf(static_cast<int>(j)), c.targets[j]) << c.code << j;
        }
    }
}

class OenormDriver : public test::DriverTest {
protected:
    OenormDriver() { Load(std::make_unique<COenormExportDriver>(kSection, nullptr)); }
};

TEST_F(OenormDriver, ABatchRunWritesB2063WithDefaultsAndKeepsTheSettings) {
    // The fixture has already loaded a driver, so a new one is loaded once the settings are
    // stored. Both settings differ from what a batch run uses.
    Set("Norm", "1");
    Set("Textumbruch", "0");
    Load(std::make_unique<COenormExportDriver>(kSection, nullptr));
    m_start.batch = true;
    m_start.exportPath = m_folder / "lv.x";
    ASSERT_TRUE(Start());
    const std::string file = Export("Kurztext");
    EXPECT_EQ(file.substr(12, 1), "0");  // the first header record of ÖNORM B 2063
    EXPECT_NE(file.find("C  001 Kurztext"), std::string::npos);
    EXPECT_EQ(file.back(), '\x1A');
    // The settings are read after Unload, so that anything the driver stores on its way out is
    // seen too.
    Unload();
    EXPECT_EQ(Setting("Norm"), "1");
    EXPECT_EQ(Setting("Textumbruch"), "0");
}

TEST_F(OenormDriver, RefusesToWriteOverTheLv) {
    m_start.batch = true;
    const std::string lv = test::ReadFile(m_start.lvPath);
    // The LV moves to a path with another extension before the export is pointed at the same path,
    // so that the comparison of the two paths is what stops the run.
    m_start.lvPath = CVunFilePath(m_start.lvPath).SetExtension("dtn");
    test::WriteFile(m_start.lvPath, lv);
    m_start.exportPath = m_start.lvPath;
    EXPECT_FALSE(Start());
    EXPECT_EQ(test::ReadFile(m_start.lvPath), lv);
    EXPECT_NE(m_host.Transcript().find("identisch mit dem des Leistungsverzeichnisses"), std::string::npos);
}

// Each record's text is its OZ.
class OzText final : public ScanExpTextSource {
public:
    chain text;
    // Gives one line for each record: the line is set on every call, but only the first call
    // reports one.
    bool ReadLine(const ScanExpTextRequest&, bool first, chain& line) override {
        line = text;
        return first;
    }
};

TEST_F(OenormDriver, NumbersAlternativesAndPlacesNotesBetweenTheirNeighbours) {
    m_start.batch = true;
    m_start.exportPath = m_folder / "lv.x";
    ASSERT_TRUE(Start());
    ScanExpOzDimRec found;
    // Thirteen numbers on two levels of two places each, which the driver has to settle before the
    // first record.
    found.ozCount = 13;
    found.levels = 2;
    found.widths = {2, 2};
    ASSERT_EQ(m_driver->CheckOzDim(found), ScanExpOzDimResult::Settled) << found.message;
    // The second level of the LV holds the positions, so it is moved behind all group levels of
    // the layout.
    m_driver->SetLevelOffset(1, m_driver->GetExportLayout().GroupLevels());

    OzText source;
    OzParts previous;
    const auto send = [&](ScanExpRecKind kind, OzParts parts, ScanExpPosType type = ScanExpPosType::None) {
        ScanExpPosRec record;
        record.kind = kind;
        record.type = type;
        record.parts = parts;
        // Notes have no parts and leave previous as it was, so the record after a note still
        // refers to the last numbered element.
        record.previousParts = previous;
        record.firstChangedLevel = kind == ScanExpRecKind::Group ? 1 : 0;
        source.text = parts.empty() ? chain("Hinweis") : "Position " + parts.back();
        record.text = &source;
        record.hasQuantity = kind == ScanExpRecKind::Position;
        record.quantity = 1;
        record.unit = "m";
        EXPECT_TRUE(m_driver->PosOut(record));
        if (!parts.empty()) {
            previous = parts;
        }
    };
    send(ScanExpRecKind::LvHead, {});
    send(ScanExpRecKind::Group, {"01"});
    send(ScanExpRecKind::Position, {"01", "1"});
    // Ten alternatives, one more than a single digit can count.
    for (int oz = 2; oz <= 11; ++oz) {
        send(ScanExpRecKind::Position, {"01", chain(oz)}, ScanExpPosType::Alternativposition);
    }
    // Number 12 is left free between 11 and 13, and the note takes it. The second note has no
    // position after it and is dropped.
    send(ScanExpRecKind::Hinweistext, {});
    send(ScanExpRecKind::Position, {"01", "13"});
    send(ScanExpRecKind::Hinweistext, {});
    send(ScanExpRecKind::LvEnd, {});
    ASSERT_TRUE(m_driver->End(false));

    const std::string file = test::ReadFile(m_folder / "lv.x");
    const auto columns14To17 = [&](std::string_view oz) {
        // The search text starts at column 1: four blanks, seven digits, a blank and the N in
        // column 13. The four columns wanted therefore begin 13 characters after the hit.
        const std::size_t at = file.find("    " + std::string(oz) + " N");
        return at == std::string::npos ? std::string() : file.substr(at + 13, 4);
    };
    EXPECT_EQ(columns14To17("0100001"), "  01");  // the position before the alternatives takes their group
    // The digit behind W counts the alternatives from 1 to 9: positions 2 to 10 use them up, and
    // position 11 starts again at 1.
    EXPECT_EQ(columns14To17("0100002"), "W101");
    EXPECT_EQ(columns14To17("0100010"), "W901");
    EXPECT_EQ(columns14To17("0100011"), "W101");
    EXPECT_NE(file.find("    0100012 L  001 Hinweis"), std::string::npos);
    EXPECT_EQ(file.find("Hinweis"), file.rfind("Hinweis"));  // the note behind the last position has no place
}

}  // namespace
