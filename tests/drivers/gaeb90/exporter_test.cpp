/*
 * Exports small LVs through the GAEB90 exporter and checks the written records column by column,
 * together with the messages about data the format cannot hold. Each test fills m_header before
 * Begin, then sends groups, positions and notes in LV order, and End closes the export and gives
 * back the file. Records picks the wanted record types out of that file, so an expectation lists
 * only the lines a test is about. Messages that sum up several elements are read after End. The
 * type given to Begin chooses between plain GAEB90 and its extended forms.
 */
#include "support/exporter_test.h"

#include <functional>

#include "base/strings.h"
#include "exportdriver/gaeb90/gaeb90_exporter.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

using Gaeb90Exporter = test::ExporterTest<CVunLvGAEB90ExpDriver, LvExportType::Gaeb90>;

// The records of those types, without their running numbers.
std::vector<std::string> Records(std::string_view file, std::string_view types) {
    // The first two characters of a line are looked up in types, a list of record numbers parted
    // by blanks. A kept line is cut to 74 columns and loses its trailing blanks, so empty fields
    // at the end of a record show as a shorter string. The result has the order of the file, not
    // that of types.
    std::vector<std::string> records;
    for (const std::string_view line : Split(file, '\n')) {
        if (!line.empty() && types.find(line.substr(0, 2)) != types.npos) {
            records.emplace_back(WithoutTrailingBlanks(line.substr(0, 74)));
        }
    }
    return records;
}

TEST_F(Gaeb90Exporter, APositionCarriesItsKindsAndItsTotalBeforeTheDiscount) {
    ASSERT_TRUE(Begin());
    auto position = Make<CVunLvPosition>("01.02.0030");
    position.ausfArt.Set(7, 0);
    position.quantity = 8;
    position.unit = "Stunden";
    position.unitPrice = 12.5;
    // The total below is the price after the discount: 8 x 12.5 = 100, less 10 percent is 90.
    // Record 23 must hold the 100, as 000000010000 in hundredths, and the discount as the factor
    // 0.9 with six decimals, 0900000.
    position.EditDetails().discountPercent = 10;
    position.total = 90;
    // Given in percent but written as a quantity: 25 percent of 8 is 2, which record 27 holds with
    // three decimals as 00000002000.
    position.EditDetails().partialQuantities.emplace_back().percent = 25;
    ASSERT_TRUE(m_export.ExportPosition(position));
    CVunLvUB sub;
    sub.number = "7";
    ASSERT_TRUE(m_export.ExportUB(sub));
    // The tenth alternative must not pass for the first.
    position = Make<CVunLvPosition>("01.02.0040");
    // Alternative 0 above is written as G with a number behind the flags. Alternative 10 gets its
    // A but no number, so the expected record ends after ANN.
    position.ausfArt.Set(7, 10);
    ASSERT_TRUE(m_export.ExportPosition(position));

    // The unit has four columns, which cuts Stunden to Stun, and the number 7 given to ExportUB is
    // filled to two digits in record 24.
    EXPECT_THAT(
        Records(End(), "21 23 24 27"),
        ElementsAre("2101020030 GNN007      00000008000Stun", "2301020030  00000012500 000000010000            0900000",
                    "27                              00000002000", "2407", "2101020040 ANN", StartsWith("2301020040")));
}

// The file has four shares of a unit price: a fifth or sixth is named with its position.
TEST_F(Gaeb90Exporter, NamesThePositionsWhoseFifthOrSixthPriceShareItCannotHold) {
    ASSERT_TRUE(Begin());
    // Shares count from 0: index 3 is the fourth share and still has a field, 4 and 5 are the
    // fifth and sixth. So the first position stays unnamed and the other two form one run.
    for (const auto& [oz, share] :
         {std::pair{"01.02.0010", 3}, std::pair{"01.02.0020", 4}, std::pair{"01.02.0030", 5}}) {
        auto position = Make<CVunLvPosition>(oz);
        position.quantity = 1;
        position.unitPrice = 10;
        position.SetUpShare(share, 2.5);
        ASSERT_TRUE(m_export.ExportPosition(position));
    }
    End();
    EXPECT_THAT(Messages(), HasSubstr("Die EP-Anteile 5 und 6 wurden nicht ausgegeben, da GAEB90 nur 4 EP-Anteile "
                                      "hat: 01.02.0020 bis 01.02.0030\n"));
}

TEST_F(Gaeb90Exporter, NamesTheGroupsWhoseTitleItCutsAfterNineLines) {
    ASSERT_TRUE(Begin());
    std::string longTitle;
    // The words add up to 850 characters, more than nine lines of 74 columns (666) could take
    // however the text is wrapped.
    for (int word = 0; word < 120; ++word) {
        longTitle += "Wort" + std::to_string(word) + " ";
    }
    // The short title of 02 fits and parts the cut ones, so the message must name 01 alone and 03
    // to 04 as a run.
    for (const auto& [oz, title] : {std::pair{"01", longTitle}, std::pair{"02", std::string("Erdarbeiten")},
                                    std::pair{"03", longTitle}, std::pair{"04", longTitle}}) {
        auto group = Make<CVunLvGruppe>(oz);
        group.title.SetAscii(title, LvTextPart::Short);
        ASSERT_TRUE(m_export.ExportGruppe(group));
    }
    End();
    EXPECT_THAT(Messages(), HasSubstr("Der Titel einer Gruppe wurde nach 9 Zeilen abgeschnitten, da GAEB90 für den "
                                      "Titel nicht mehr Zeilen hat: 01, 03 bis 04\n"));
}

TEST_F(Gaeb90Exporter, ALosNumberKeepsItsValueInItsTwoPlacesOrIsRefused) {
    // The mask gives the lot three digits, the file only two: 007 fits as 07, while 100 would lose
    // a digit and is refused.
    m_header.ozMask = LvOzMask::FromMaskText("1112PPPP");
    m_header.ozMask.SetLevelName(1, LvOzMask::kLotName);
    ASSERT_TRUE(Begin());
    ASSERT_TRUE(Group("007") && Group("007.1") && Position("007.1.0010"));
    // Below the lot the numbers go without it: group 007.1 is 1 in record 11, and position
    // 007.1.0010 is 10010 in record 21. The mask in record 00 drops the lot's places as well and
    // is filled with zeros to nine, 1PPPP0000.
    EXPECT_THAT(Records(End(), "00 10 11 21"),
                ElementsAre(HasSubstr(" 1PPPP000090X"), "1007", "111        N", "2110010    NNN"));

    ASSERT_TRUE(Begin());
    EXPECT_FALSE(Group("100"));
    EXPECT_THAT(m_export.GetMessages().back().text, HasSubstr("Los 100:"));
}

TEST_F(Gaeb90Exporter, ADiscountThatHasNoFactorInTheFileLowersThePrices) {
    auto position = Make<CVunLvPosition>("01.02.0030");
    position.quantity = 8;
    position.unitPrice = 12.5;
    // A full discount would be the factor 0. The price is lowered to nothing instead, and record
    // 23 ends after the number. The discount of the head goes out as an amount: 100 percent of 5
    // is -5.00, written -000000000500.
    position.EditDetails().discountPercent = 100;
    m_header.sums.summe = 5;
    m_header.sums.nachlass_proz = 100;
    ASSERT_TRUE(Begin() && m_export.ExportPosition(position));
    EXPECT_THAT(Records(End(), "23 99"), ElementsAre("2301020030", HasSubstr("-000000000500")));

    position.EditDetails().discountPercent = 10;
    position.total = 90;
    // In this phase the prices stand in record 22, which carries no factor: 12.5 less 10 percent
    // is 11.25, written 00000011250. The total of 90 is already the price after the discount and
    // goes out unchanged.
    m_header.dp = GaebPhase::kCostEstimate;
    ASSERT_TRUE(Begin() && m_export.ExportPosition(position));
    EXPECT_THAT(Records(End(), "22"), ElementsAre("2201020030  00000011250 000000009000"));
}

TEST_F(Gaeb90Exporter, ACompletionHasLinesOfItsOwn) {
    ASSERT_TRUE(Begin());
    auto position = Make<CVunLvPosition>("01.02.0030");
    // A completion inside a line breaks it into three records: the text before, the completion,
    // the text after. TB01 becomes the mark 01B, and the inner brackets turn into apostrophes. The
    // blank line stays as an empty record 26, but the line break at the very end adds none.
    position.description.text.SetAscii("Fabrikat [TB01:[...]] oder\n\n[TA12:Farbe [rot]]\nliefern\n", LvTextPart::Long);
    ASSERT_TRUE(m_export.ExportPosition(position));
    EXPECT_THAT(Records(End(), "26"),
                ElementsAre("26   Fabrikat", "2601B'...'", "26    oder", "26", "2612AFarbe 'rot'", "26   liefern"));
}

TEST_F(Gaeb90Exporter, WhatSkipsALevelStandsOutsideTheGroupsOfThatLevel) {
    // Record 31 closes a group. The position without a second level closes 01.01 first but stays
    // inside 01; the group without a first level then closes 01 as well. Its own closing record
    // comes at the end, with blanks for the level it skips.
    ASSERT_TRUE(Begin() && Group("01") && Group("01.01") && Position("01.__.0020") && Group("__.02"));
    EXPECT_THAT(Records(End(), "21 31"), ElementsAre("310101", "2101  0020 NNN", "3101", "31  02"));
}

TEST_F(Gaeb90Exporter, UserAttributesBecomePrivateRecords) {
    const std::string word(40, 'x');
    // A name of ZA and two digits becomes the record type itself, here 75. ZA7x does not qualify
    // and goes out as name and value in record 71, like the others; a first part such as Lieferant
    // is joined to the name with a hyphen.
    m_header.userAttributes = {{"", "ZA75", "frei"},
                               {"", "Farbe", "rot"},
                               {"Lieferant", "Nr", ""},
                               {"", "ZA7x", "Wert"},
                               {"", "Lang", word + ' ' + word},
                               {"", word + word, "ab"}};
    ASSERT_TRUE(Begin());
    // A record has 72 columns behind its type. The name of 80 characters is cut to 70 and the
    // colon takes one more, which leaves one column for the value, so ab needs two records. The
    // value of Lang wraps at its blank instead, and each record repeats the name.
    const std::string cut = "71" + std::string(70, 'x') + ':';
    EXPECT_THAT(Records(End(), "71 75"), ElementsAre("75frei", "71Farbe:rot", "71Lieferant-Nr:", "71ZA7x:Wert",
                                                     "71Lang:" + word, "71Lang:" + word, cut + 'a', cut + 'b'));
}

TEST_F(Gaeb90Exporter, ANoteHasOnlyALongTextAndSaysWhatItLost) {
    ASSERT_TRUE(Begin());
    // The three notes have a long text only, a short text only, and both. A short text alone moves
    // into the long text; beside a long text it is dropped. Each of the two cases has its own
    // message.
    ASSERT_TRUE(Note("", "eins") && Note("zwei", "") && Note("Titel", "drei"));
    EXPECT_THAT(Records(End(), "26"), ElementsAre("26   eins", "26   zwei", "26   drei"));
    EXPECT_THAT(Messages(), HasSubstr("\"zwei...\" wurde als Langtext ausgegeben"));
    EXPECT_THAT(Messages(), HasSubstr("Kurztext des Hinweistextes \"Titel...\" wurde nicht ausgegeben"));

    // With short texts only, the note loses its text, yet the long text of the preliminary remark
    // is still written as T1.
    m_header.textVersion = LvTextVersion::ShortOnly;
    m_header.preliminaryRemarks.emplace_back().SetAscii("Vorab", LvTextPart::Long);
    ASSERT_TRUE(Begin() && Note("Titel", "drei"));
    EXPECT_THAT(Records(End(), "T1 20 26"), ElementsAre("T1Vorab", "20"));
    EXPECT_THAT(Messages(), StartsWith("Der Hinweistext \"Titel...\" wurde nicht ausgegeben"));

    // A bid has no notes: they go, and one message says so.
    m_header.dp = GaebPhase::kBid;
    // The comparison below is exact, so two notes may give only one message, and nothing from the
    // runs before may be left in it. LV stands for notes outside any group.
    ASSERT_TRUE(Begin() && Note("Titel", "drei") && Note("", "vier"));
    EXPECT_THAT(Records(End(), "20 26"), IsEmpty());
    EXPECT_EQ(Messages(),
              "Die Hinweistexte wurden nicht ausgegeben, da die Datenart 84 dieses Formats keine hat; sie "
              "stehen in den Gruppen: LV\n");
}

// Each case gives the head what the records either hold or have no field for; a head of what they hold names nothing.
TEST_F(Gaeb90Exporter, NamesWhatOfTheHeadItHasNoPlaceFor) {
    const struct {
        int dp;
        std::function<void(CVunLvHeader&)> give;
        // Null when the records hold everything the case gives, so that no message may appear.
        const char* named;
    } cases[] = {
        {86,
         [](CVunLvHeader& h) {
             h.projectLabel = "Schule Nord";
             h.projectName = "Schule";  // the label begins with it
             h.lvLabel = "Rohbauarbeiten";
             h.lvName = "Rohbau";
             // One date serves three fields of record 01: the first and last show the day only,
             // the middle one adds the time, 10:00.
             h.lvDate = h.openingDate = h.awardPeriodEnd = LvDateTime("20260301100000");
             h.client.Name1 = "Stadt";
             h.clientAwardNo = "V-1";
             h.bidder.Name1 = "Bau GmbH";
             h.bidderNo = "7";
             h.currency = "EUR";
             h.upShareCount = 2;
             // The empty names after the second share must not count as shares without a place.
             h.upShareNames = "Lohn\nStoffe\n\n\n\n\n";
             h.timeUnit = "h";
             h.preliminaryRemarks.emplace_back().SetAscii("Vorab", LvTextPart::Long);
             h.userAttributes = {{"", "ZA75", "frei"}};
         },
         nullptr},
        {83, [](CVunLvHeader& h) { h.projectName = "11530"; }, "Projektname"},
        {83, [](CVunLvHeader& h) { h.projectLabel = "Schule\nzweiter Bauabschnitt"; },
         "Projektbezeichnung ab der zweiten Zeile"},
        {83,
         [](CVunLvHeader& h) {
             // Unlike in the first case, the label does not begin with the name, so the name would
             // be lost unnoticed and has to be listed.
             h.lvLabel = "PV-Anlage";
             h.lvName = "442";
             h.projectId = "P-1";
             h.projectDescription.SetAscii("Neubau", LvTextPart::Long);
         },
         "Projekt-ID, Projektbeschreibung, Name des LV"},
        {83,
         [](CVunLvHeader& h) {
             h.submissionPlace = "Rathaus";
             h.contractNo = "A-17";
             h.constructionEnd = LvDateTime("20261231000000");
             h.bidCommentsAllowed = true;
         },
         "Zulassung von Bieterkommentaren, Ort der Angebotsabgabe, Vertragsnummer, Beginn und Ende der Ausführung"},
        // Record 04 belongs to a bid and later phases; records 03 and 04 take the first name line.
        {83, [](CVunLvHeader& h) { h.bidder.Name1 = "Bau GmbH"; }, "Auftragnehmer"},
        {84,
         [](CVunLvHeader& h) {
             // The first name line of each party has a record in this phase. One further field,
             // the town or the telephone, is enough for the address to be listed.
             h.client = {.Name1 = "Stadt", .Ort = "Halle"};
             h.bidder = {.Name1 = "Bau GmbH", .Telefon = "0345"};
             h.bidderClerk = "Frau Roth";
             h.clientAcctRecNo = "D-7";
         },
         "Anschrift und weitere Angaben des Auftraggebers, Debitorennummer beim Auftraggeber, Anschrift und weitere "
         "Angaben des Auftragnehmers, Sachbearbeiter des Auftragnehmers"},
        {83, [](CVunLvHeader& h) { h.site.Strasse = "Hafen 2"; }, "Baustelle"},
        {86,
         [](CVunLvHeader& h) {
             h.changeOrderNo = "3";
             h.changeOrders.emplace_back().number = "3";
             h.costTypes["L"].unit = "h";
         },
         "Nachtragsnummer und -status des LV, Angaben zu den Nachträgen, Kostenarten"},
        // Record 06 belongs to a call for bids and later phases, and has four shares.
        {81, [](CVunLvHeader& h) { h.timeUnit = "Std"; }, "EP-Anteile und Zeiteinheit"},
        {83,
         [](CVunLvHeader& h) {
             // Four of the five names fit into record 06. The message speaks of shares 5 and 6
             // together, although only a fifth is given.
             h.upShareCount = 5;
             h.upShareNames = "Lohn\nStoffe\nGeräte\nSonstiges\nNachunternehmer\n"_ansi;
         },
         "Bezeichnungen der EP-Anteile 5 und 6"},
        {83,
         [](CVunLvHeader& h) {
             LvText& remark = h.preliminaryRemarks.emplace_back();
             remark.SetAscii("Allgemeines", LvTextPart::Short);
             remark.SetAscii("Es gilt die VOB.", LvTextPart::Long);
         },
         "Kurztexte der Vorbemerkungen"},
    };
    for (const auto& [dp, give, named] : cases) {
        // A fresh head for each case, since anything left from the one before would turn up in the
        // message.
        m_header = {};
        m_header.dp = dp;
        m_header.ozMask = LvOzMask::FromMaskText("1122PPPP");
        give(m_header);
        SCOPED_TRACE(named ? named : "nothing");
        ASSERT_TRUE(Begin());
        const std::string file = End();
        if (!named) {
            EXPECT_THAT(
                Records(file, "00 01 02 03 04 06 08 T1 75"),
                ElementsAre("T1Vorab", "00        86LV-1                    7                         1122PPPP090",
                            "01Rohbauarbeiten                          01.03.2601.03.2610:0001.03.26", "02Schule Nord",
                            "03Stadt", "04Bau GmbH", "062h             Lohn          Stoffe", "08EUR", "75frei"));
        }
        // Compared as a whole, not searched: a field listed without need fails the case just as
        // one left out does.
        EXPECT_EQ(Messages(), named ? "Im Kopf der GAEB90-Datei ist kein Platz für diese Angaben; sie wurden nicht "
                                      "ausgegeben: " +
                                          std::string(named) + ".\n"
                                    : "");
    }
}

TEST_F(Gaeb90Exporter, OnlyTheExtendedTypesTakeALongMask) {
    // Ten places, one more than the mask field of record 00 holds. The extended types write the
    // mask and the numbers at full width in records of their own.
    m_header.ozMask = LvOzMask::FromMaskText("111222PPPP");
    EXPECT_FALSE(Begin());
    m_export.End(false);
    EXPECT_THAT(m_host.Transcript(), HasSubstr("kann nicht im Format GAEB90 exportiert werden"));

    m_header.dp = GaebPhase::kCallForBids;
    ASSERT_TRUE(Begin(LvExportType::Gaeb90Za77) && Position("001.002.0030"));
    EXPECT_THAT(Records(End(), "77"), ElementsAre(HasSubstr("111222PPPP"), HasSubstr("0010020030")));
    ASSERT_TRUE(Begin(LvExportType::Wyx));
    EXPECT_THAT(End(), StartsWith("80VUN-WYX"));
}

TEST_F(Gaeb90Exporter, AFailedExportLeavesTheOldFile) {
    test::WriteFile(m_path, "old");
    auto position = Make<CVunLvPosition>("01.02.0030");
    // With three decimals the price needs 13 digits, and the field of record 23 has 11.
    position.unitPrice = 1e9;
    ASSERT_TRUE(Begin());
    EXPECT_FALSE(m_export.ExportPosition(position));
    // End is asked to finish the file, but after a refused position it has to fail and leave the
    // old content in place.
    EXPECT_FALSE(m_export.End(true));
    EXPECT_EQ(test::ReadFile(m_path), "old");
}

}  // namespace
