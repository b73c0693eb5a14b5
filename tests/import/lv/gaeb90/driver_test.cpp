/*
 * Writes small GAEB 90 files record by record, imports them with the real driver and checks what
 * reaches the callbacks. The fixture puts the lines into one file in a temporary folder, and the
 * receiver appends a copy of every delivered object to the list of its kind. The tests then
 * compare those lists, the header and the collected messages, while the scripted host shows what
 * was reported outside the message list. Nothing in the receiver empties its lists, so a second
 * import into the same receiver adds to them. The last test sets whole tenders against the output
 * of lvcheck.
 */
#include "import/lv/gaeb90/driver.h"

#include <gtest/gtest.h>

#include "base/gaeb90/partner_oz.h"
#include "base/strings.h"
#include "lvmodel/driver/import.h"
#include "platform/host/scripted_host.h"
#include "platform/os/code_page.h"
#include "support/files.h"
#include "support/folders.h"
#include "support/gaeb90_lines.h"
#include "support/process.h"

namespace {

using test::Gaeb90Opening;
using test::Gaeb90Record;

// Keeps all that an import delivers.
struct Receiver : CVunLvImport {
    Receiver() : CVunLvImport({.createGaeb90 = CreateGAEB90ImpDriver}, false) {}

    template <class Object>
    static bool Keep(std::vector<Object>& list, const Object& object) {
        // The callbacks hand over a reference to an object of the importer, so the list stores a
        // copy that stays valid after the callback returns.
        list.push_back(object);
        // True accepts the object; a test that wants to stop an import has to override the
        // callback.
        return true;
    }

    bool OnGruppe(CVunLvGruppe& group) override { return Keep(groups, group); }
    bool OnHinweistext(CVunLvHinweistext& note) override { return Keep(notes, note); }
    bool OnAusfBeschreibung(CVunLvAusfBeschreibung& description) override { return Keep(executions, description); }
    bool OnPosition(CVunLvPosition& position) override { return Keep(positions, position); }
    bool OnZuschlagsPosition(CVunLvZuschlagsPosition& position) override { return Keep(surcharges, position); }
    bool OnUB(CVunLvUB& subDescription) override { return Keep(subDescriptions, subDescription); }

    const CVunLvHeader& Header() const { return m_header; }

    std::vector<int> MessageCodes() const {
        std::vector<int> codes;
        for (const LvMessage& message : GetMessages()) {
            codes.push_back(message.code);
        }
        return codes;
    }

    std::vector<CVunLvGruppe> groups;
    std::vector<CVunLvHinweistext> notes;
    std::vector<CVunLvAusfBeschreibung> executions;
    std::vector<CVunLvPosition> positions;
    std::vector<CVunLvZuschlagsPosition> surcharges;
    std::vector<CVunLvUB> subDescriptions;
};

class Gaeb90Import : public testing::Test {
protected:
    bool Import(const std::vector<std::string>& lines, int slot = LvImportSlot::kNone) {
        // The name is the same for each call, so a later import in one test replaces the file of
        // the earlier one.
        return lv.Import(test::WriteFile(dir / "lv.d83", test::Gaeb90File(lines)), slot);
    }

    test::TempDir dir;
    // Members are built in the order of declaration and destroyed in reverse, so the host exists
    // before the receiver and outlives it.
    ScriptedHost host;
    Receiver lv;
};

TEST_F(Gaeb90Import, ReadsTheHeader) {
    ASSERT_TRUE(Import({"T0", "T1one", "T1two", "T9", Gaeb90Opening("11PPPPI", 86),
                        Gaeb90Record({{1, "01Rohbau"}, {43, "01.01.8001.01.8110:3031.02.26"}}), "02Schule", "02Nord",
                        "03Stadt", "04Firma", "062Std           Lohn          Stoff", "08EUR   Euro", "71VUN-Info:abc",
                        "72other", "1101       N    Titel", "3101",
                        Gaeb90Record({{1, "9900000010000009500001900"}, {38, "-000000005000"}})}));
    const CVunLvHeader& header = lv.Header();
    EXPECT_EQ(header.source.format, "GAEB90");
    EXPECT_EQ(header.dp, 86);
    EXPECT_EQ(header.ozMask.GetLevelName(1), "Titel");
    EXPECT_EQ(header.lvLabel, "Rohbau");
    EXPECT_EQ(header.projectLabel, "Schule\nNord");
    // The three dates stand without a gap from column 43: 01.01.80, then 01.01.81 with 10:30, then
    // 31.02.26. The two-digit years fall on different sides of the century limit: 80 becomes 2080,
    // 81 becomes 1981.
    EXPECT_EQ(header.lvDate.GetIsoDate(), "2080-01-01");
    EXPECT_EQ(header.openingDate.FormatDisplay(), "01.01.1981 10:30");
    // There is no 31 February, so the date stays empty and the import still succeeds.
    EXPECT_TRUE(header.awardPeriodEnd.IsEmpty());
    EXPECT_EQ(header.client.Name1 + header.bidder.Name1 + header.currency, "StadtFirmaEUR");
    EXPECT_EQ(header.upShareNames, "Lohn\nStoff\n\n");
    // The closing record gives 000000100000 as 1000.00, then the factor 0950000 as 0.95, which
    // leaves a discount of 5 percent, then 1900 as 19.00 for the tax. The amount from column 38 is
    // -50.00 and is kept without its sign.
    EXPECT_EQ(header.sums.nachlass_proz, 5);
    EXPECT_EQ(header.sums.nachlass_abs, 50);
    EXPECT_EQ(header.sums.summe_nach_nachlass, 950);
    EXPECT_EQ(header.sums.mwst, 19);
    // The T1 lines between T0 and T9 form one remark, joined by line breaks.
    EXPECT_EQ(header.preliminaryRemarks.at(0).longAscii, "one\ntwo");
    chain attributes;
    for (const LvUserAttribute& attribute : header.userAttributes) {
        attributes << attribute.group << '/' << attribute.name << '=' << attribute.value << ' ';
    }
    // Record 71 is split at the hyphen and the colon into group, name and value. Record 72 has no
    // such parts: it is kept whole under the name ZA72 with an empty group.
    EXPECT_EQ(attributes, "VUN/Info=abc /ZA72=other ");
}

TEST_F(Gaeb90Import, ReadsAPositionWithAllItsRecords) {
    ASSERT_TRUE(
        Import({Gaeb90Opening("PPPP", 86), "062",
                Gaeb90Record({{1, "210010     GML0010XEW"}, {23, " 00000010000m2  N1  X"}}), "700010     VUNalt-10",
                Gaeb90Record({{1, "230010      00000010000 000000010000"}, {49, "0900000"}}), "30          0000001000",
                Gaeb90Record({{1, "27"}, {12, "Haus"}, {32, " 00000004000A"}}), Gaeb90Record({{1, "28"}, {58, "0005"}}),
                "25Putz", "26   Hersteller", "2601B'Gips'", "79STLB-Bau  VJ 2005 VM 10 LB 023 TLG 7 BM 1 BMI 2",
                "79STLB-Bau  AP 3 BM 4 AP 5 BM 6 BMI 7 AP 8", "2401            psch", "25Grund", "99"}));
    EXPECT_EQ(lv.MessageCodes(), std::vector<int>());
    const CVunLvPosition& position = lv.positions.at(0);
    // The number from record 70 is kept beside the OZ of record 21, with the prefix cut off.
    EXPECT_EQ(position.oz.raw, "alt-10");
    // The digits 0010 are read as 001 and 0: group 1, and number 0 in it, which is the base
    // variant.
    EXPECT_EQ(position.ausfArt, (LvAusfArt{1, 0, LvAusfArt::Kind::Base}));
    EXPECT_TRUE(position.bedarfArt.IsMitGB() && position.leadDescription && position.upBreakdownRequest &&
                position.toBeSurcharged && position.Details().repetitionDescription && position.description.complTSB);
    EXPECT_EQ(position.Details().referenceOz.formatted, "0005");
    EXPECT_EQ(position.unitPrice, 10);
    EXPECT_EQ(position.Details().discountPercent, 10);
    // The price 00000010000 means 10.000 and the total 000000010000 means 100.00. The factor
    // 0900000 is 0.9, so the discount is 10 percent and the total delivered is 90, after the
    // discount.
    EXPECT_EQ(position.total, 90);
    EXPECT_EQ(position.Details().upShares, (LvUnitPriceShares{10, 0}));
    EXPECT_EQ(position.Details().partialQuantities.at(0).quantity, 4);
    // Record 26 adds plain text, while 2601B makes a field numbered 01 whose content is the quoted
    // word.
    EXPECT_EQ(position.description.text.GetAsciiWithFields(LvTextPart::Long), "Hersteller\n[TB01:[Gips]]\n");
    ASSERT_TRUE(position.description.Details().stlb);
    // The source names just year and month, so the first day of the month is filled in.
    EXPECT_EQ(position.description.Details().stlb->versionDate.GetIsoDate(), "2005-10-01");
    // The second 79 record continues the first, so both together yield one identifier.
    EXPECT_EQ(position.description.Details().stlb->identifiers.size(), 1U);
    // Records 70 and 79 have been understood here and must not turn up a second time as user
    // attributes.
    EXPECT_TRUE(position.userAttributes.empty());
    // The sub-description has the unit psch and a blank quantity, which is read as 1.
    EXPECT_EQ(lv.subDescriptions.at(0).quantity, 1);
}

TEST_F(Gaeb90Import, LosIsTheFirstLevel) {
    ASSERT_TRUE(Import({Gaeb90Opening("1PP"), "1001Ost", "20", "111        A0012", "21110      NNN", "311", "3301",
                        "102 West", "21110      NNN", "332", "99"}));
    EXPECT_EQ(lv.Header().ozMask.GetLevelName(1), "Los");
    EXPECT_EQ(lv.groups.at(0).title.shortAscii, "Ost\n");
    // The note stands inside the first level, before a group of the second is opened, and so
    // belongs to level 2.
    EXPECT_EQ(lv.notes.at(0).level, 2);
    // A with the digits 0012 gives group 1, number 2 and the alternative kind.
    EXPECT_EQ(lv.groups.at(1).ausfArt, (LvAusfArt{1, 2, LvAusfArt::Kind::Alternative}));
    // West is followed directly by position 2.1.10. The group 2.1 between them has no record 11
    // and is supplied by the import as the fourth group.
    EXPECT_TRUE(lv.groups.at(3).inferred);
    EXPECT_EQ(lv.positions.at(0).oz.formatted, "01.1.10");
    // Padding is kept as it was written: 01 keeps its zero, and a one-digit number keeps its
    // blank.
    EXPECT_EQ(lv.positions.at(1).oz.formatted, " 2.1.10");
}

TEST_F(Gaeb90Import, TellsSurchargesFromPositions) {
    ASSERT_TRUE(Import({Gaeb90Opening("PPPP", 84), Gaeb90Record({{1, "230010"}, {56, " 00500"}}),
                        "230020      00000001000", "210030     NNN     Z", "210040     NNN     z", "99"}));
    // Only 0020 carries a unit price. 0010 has no record 21 and is recognised by its percentage,
    // 00500 for 5.00; 0030 and 0040 are recognised by the mark, in either case of the letter.
    EXPECT_EQ(lv.positions.size(), 1U);
    ASSERT_EQ(lv.surcharges.size(), 3U);
    EXPECT_EQ(lv.surcharges[0].surchargePercent, 5);
}

TEST_F(Gaeb90Import, ExecutionDescriptionCollectsItsTexts) {
    ASSERT_TRUE(Import({Gaeb90Opening("PPPP"), "210010     NNN", "41A1  Beton", "72y", "42", "26   one", "72x", "42",
                        "26   two", "210020     NNN", "25next", "41A2", "99"}));
    // A2 has no text and no record after it but 99, and is still delivered.
    ASSERT_EQ(lv.executions.size(), 2U);
    EXPECT_EQ(lv.executions[0].number + lv.executions[0].title, "A1Beton");
    EXPECT_EQ(lv.executions[0].descriptions.at(1).text.longAscii, "two\n");
    // The 72 record between the two 42 records belongs to the description as a whole, so both
    // attributes are found there.
    EXPECT_EQ(lv.executions[0].userAttributes.size(), 2U);
    // The position record ends the collecting, so this text goes to the position and not to A1.
    EXPECT_EQ(lv.positions.at(1).description.text.shortAscii, "next\n");
}

TEST_F(Gaeb90Import, DialectIsProbedAndDecoded) {
    ASSERT_TRUE(Import({"80VUN-OSTREL", Gaeb90Opening(""), "77MASKE            PPPPPPPPPP", "20", "21         NNN",
                        "77OZ               " + VunLvGaebExpEncodeOz("        10").Str(), "99"}));
    EXPECT_EQ(lv.Header().source.format, "GAEB90 für OSTREL-SOFTWARE"_ansi);
    // Record 20 brings no text, and the note is given a default heading.
    EXPECT_EQ(lv.notes.at(0).description.text.shortAscii, "Hinweis:");
    // The mask is empty in the opening record and the OZ is blank in record 21. Both come from 77
    // records instead, the OZ in encoded form.
    EXPECT_EQ(lv.positions.at(0).oz.formatted, "        10");
}

TEST_F(Gaeb90Import, SmallFaultsAreCollectedAndABadMaskOrACutFileEndsTheImport) {
    // The sub-description of the position that is left out would join the one before it.
    ASSERT_TRUE(Import({Gaeb90Opening("PPPP"), "210010     NNN0012", "210010     NNN", "2401", "99"}));
    EXPECT_TRUE(lv.subDescriptions.empty());
    // The first position has the numbers 001 and 2 but is marked N, so the assignment is dropped
    // with a message and the position stays. The second repeats its OZ and is refused.
    EXPECT_EQ(lv.positions.at(0).ausfArt, LvAusfArt());
    ASSERT_EQ(lv.GetMessages().size(), 2U);
    EXPECT_GE(lv.GetMessages()[0].text.Find("Zuordnungszahlen"), 0);
    EXPECT_GE(lv.GetMessages()[1].text.Find("mehrfach"), 0);
    // Small faults go to the message list and leave the host untouched.
    EXPECT_EQ(host.Transcript(), "");

    const std::pair<std::vector<std::string>, const char*> faulty[] = {
        {{Gaeb90Opening("X"), "99"}, "Ordnungszahl-Interpretation"},
        {{Gaeb90Opening("PPPP"), "210010     NNN", "25cut"}, "Zeilenart 99"},
    };
    for (const auto& [lines, reason] : faulty) {
        EXPECT_FALSE(Import(lines, LvImportSlot::kGaeb90));
        EXPECT_NE(host.Transcript().find(reason), std::string::npos) << host.Transcript();

        // Without a mask every OZ would be read wrong, and of a cut file a position may be lost unseen: a receiver
        // that lets the import go on does not change that.
        struct Lenient : Receiver {
            bool OnError(const LvMessage& /*message*/) override { return true; }
        } lenient;
        EXPECT_FALSE(lenient.Import(test::WriteFile(dir / "lv.d83", test::Gaeb90File(lines)), LvImportSlot::kGaeb90));
        // The cut file does hold a position, yet none may arrive. The receiver is new in each
        // round, so its list starts empty.
        EXPECT_TRUE(lenient.positions.empty());
    }
}

TEST_F(Gaeb90Import, AFileWhoseLvIsClosedIsReadWithoutRecord99) {
    ASSERT_TRUE(Import({Gaeb90Opening("11PPPP"), "1101       N", "2101  10   NNN", "25Boden", "3101"}));
    ASSERT_EQ(lv.positions.size(), 1U);
    ASSERT_EQ(lv.GetMessages().size(), 1U);
    const chain& text = lv.GetMessages()[0].text;
    EXPECT_GE(text.Find("Zeilenart 99"), 0) << text;
    EXPECT_GE(text.Find("Zeilenart 31"), 0) << text;
    EXPECT_EQ(lv.GetMessages()[0].line, 5);
}

TEST_F(Gaeb90Import, RealTendersHaveThePositionsThatLvcheckSees) {
    SKIP_WITHOUT_REFERENCE_DATA();
    for (const char* name : {"geoelektrik.d83", "lv39656.d83"}) {
        Receiver tender;
        ASSERT_TRUE(tender.Import(test::ReferenceSample(name))) << name;
        EXPECT_EQ(tender.MessageCodes(), std::vector<int>()) << name;

        // The dump is rebuilt as text so that one comparison covers heading, count, order and all
        // columns.
        chain dump = chain("GAEB 90, phase 83, ") << tender.positions.size() << " positions\n";
        for (const CVunLvPosition& position : tender.positions) {
            for (int level = 1; level <= position.oz.levels; ++level) {
                // Conversion to a number drops zeros and blanks, so 01 and a padded 1 print alike.
                dump << (level > 1 ? "." : "") << position.oz.GetLevelText(level).ToInt();
            }
            dump << '\t' << chain(position.quantity.GetValue(), 3) << '\t' << position.unit << "\tNone";
            char separator = '\t';
            chain text = position.description.text.shortAscii;
            for (IterTokensOfChain word(text.CharReplace('\n', ' '), ' '); word; ++word) {
                // The exchange yields a tab before the first word and a blank before each later
                // one. A position without words gets no separator at all.
                dump << std::exchange(separator, ' ') << *word;
            }
            dump << '\n';
        }
        EXPECT_EQ(AnsiToUtf8(dump), test::RunLvCheck({"dump", test::ReferenceSample(name)}).output);
    }
}

}  // namespace
