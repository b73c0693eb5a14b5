/*
 * Feeds the GAEB2000 exporter element by element, as an export run does, and checks the finished
 * file and the messages collected on the way. A run opens with Begin, takes groups, positions and
 * notes in LV order, and is finished by End, which Compact and Outline call themselves. Header
 * fields and export options are therefore set before Begin, and a further check on other data
 * needs a new Begin. Compact shows the fields as written, while Outline shows only which element
 * lies in which.
 */
#include "support/exporter_test.h"

#include <functional>
#include <regex>

#include "exportdriver/gaeb2000/gaeb2000_exporter.h"

namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

class Gaeb2000Exporter : public test::ExporterTest<CVunLvGAEB2000ExpDriver, LvExportType::Gaeb2000> {
protected:
    // The file on one line: block(key=value;…).
    std::string Compact() {
        // Each step relies on the one before. The begin and end marks of blocks go first, because
        // the last pattern would otherwise take their bracketed names for keys. "[end]" has to go
        // before that pattern too, or it would become "end=". So "[OZ]01[end]" turns into
        // "OZ=01;".
        std::string text = std::regex_replace(End(), std::regex("\r\n *"), "");
        text = std::regex_replace(text, std::regex(R"(#begin\[(\w+)\])"), "$1(");
        text = std::regex_replace(text, std::regex(R"(#end\[\w+\])"), ")");
        text = std::regex_replace(text, std::regex(R"(\[end\])"), ";");
        return std::regex_replace(text, std::regex(R"(\[(\w+)\])"), "$1=");
    }

    // The OZs and the names of the other elements, each followed by its own in brackets.
    std::string Outline() {
        // Reads the written bytes back with the GAEB parser, so the nesting is that of the file
        // and not of the exporter's own state.
        GaebDocument document(GaebSyntax::Gaeb2000);
        EXPECT_TRUE(document.LoadBytes(End()));
        return OutlineOf(document.Root().Child("Vergabe").Child("LV"));
    }

private:
    // Goes down only into children that have an OZ or a description, so plain data blocks do not
    // show up. An element without an OZ is shown by its block name, as "Hinweis" or "UnterBeschr".
    // The comma is set only between neighbours and the brackets only where something is inside.
    static std::string OutlineOf(GaebNode block) {
        std::string text;
        for (const GaebNode child : block.Children()) {
            if (child.Child("OZ") || child.Child("Beschreibung")) {
                const std::string inner = OutlineOf(child);
                text += (text.empty() ? "" : ",") + (child.Child("OZ") ? child.Text("OZ") : chain(child.Name())).Str();
                text += inner.empty() ? "" : '(' + inner + ')';
            }
        }
        return text;
    }
};

TEST_F(Gaeb2000Exporter, ElementsGoUnderTheirOwnDeepestGroup) {
    ASSERT_TRUE(Begin());
    // A note's level is one more than the number of groups around it: "a" with level 1 stands
    // outside the groups, "b" with level 3 in 01.01. The group "01.__" gets no block of its own,
    // so its position and the level 3 note "c" land in 01. An omitted level is written as blanks
    // of its width, which makes 01.__.0020 into "01  0020" and __.__.0030 into four blanks and
    // "0030".
    ASSERT_TRUE(Note("", "a", 1) && Group("01") && Group("01.01") && Position("01.01.0010") && m_export.ExportUB({}) &&
                Position("01.01.0010.A") && Note("", "b", 3) && Group("01.__") && Position("01.__.0020") &&
                Note("", "c", 3) && Group("__.02") && Position("__.02.0010") && Position("__.__.0030"));
    EXPECT_EQ(Outline(),
              "Hinweis,01(0101(01010010(UnterBeschr),01010010A,Hinweis),01  0020,Hinweis),  02(  020010),    0030");
    EXPECT_EQ(Messages(), "");

    // Without omitted levels the export run writes a group "01.__"; a position without one stays out of 01.01.
    m_export.omittedLevelsAllowed = false;
    ASSERT_TRUE(Begin() && Group("01") && Group("01.01") && Position("01.01.0010") && Position("01.__.0020"));
    EXPECT_EQ(Outline(), "01(0101(01010010),01  0020)");

    // A group behind an omitted level leaves the one of another number, as its positions do.
    m_export.omittedLevelsAllowed = true;
    // Three group levels are needed here, so that a level can follow the omitted second one.
    m_header.ozMask = LvOzMask::FromMaskText("112233PPPPI");
    ASSERT_TRUE(Begin() && Group("01") && Group("01.01") && Group("01.01.01") && Group("01.__.02") &&
                Position("01.__.02.0010"));
    EXPECT_EQ(Outline(), "01(0101(010101),01  02(01  020010))");
}

// The format's notes and execution descriptions have no catalogue assignments: they are named by the group that
// holds them, once each, and by "LV" outside the groups.
TEST_F(Gaeb2000Exporter, NamesTheGroupsWhoseNotesAndExecutionDescriptionsLoseTheirCatalogueAssignments) {
    m_header.catalogs["K"].name = "DIN 276";
    const LvCatalogAssigns assigns = {{.catalogId = "K", .code = "330"}};
    const auto note = [&](int level, bool assigned) {
        CVunLvHinweistext text;
        text.level = level;
        if (assigned) {
            text.catalogAssigns = assigns;
        }
        return m_export.ExportHinweistext(std::move(text));
    };
    const auto execution = [&](bool inItsDescription) {
        CVunLvAusfBeschreibung text;
        text.number = "1";
        (inItsDescription ? text.descriptions.emplace_back().catalogAssigns : text.catalogAssigns) = assigns;
        text.descriptions.resize(1);
        return m_export.ExportAusfBeschreibung(std::move(text));
    };
    // Level 0 means the group that is open at the moment. The note without assignments in 01
    // causes no report. The two assigned notes in 01.01 name that group once, and the level 2 note
    // after the position falls back to 01.
    ASSERT_TRUE(Begin() && note(1, true) && Group("01") && note(0, false) && Group("01.01") && note(0, true) &&
                note(3, true) && Position("01.01.0010") && note(2, true) && Group("02") && Group("02.01") &&
                execution(true) && Group("03") && execution(false) && Group("04") && Group("04.01"));
    EXPECT_EQ(
        Outline(),
        "Hinweis,01(Hinweis,0101(Hinweis,Hinweis,01010010),Hinweis),02(0201(AusfBeschr)),03(AusfBeschr),04(0401)");
    // The groups are named in the order in which they first lose something, so 01 comes after
    // 01.01. 02.01 and 03 follow each other directly and are joined to a range.
    EXPECT_EQ(Messages(),
              "Die Datenart 86 dieses Formats hat an Hinweistexten und Ausführungsbeschreibungen keinen Platz für "
              "Katalogzuordnungen; sie wurden nicht ausgegeben an denen in (LV: außerhalb der Bereiche): LV, 01.01, "
              "01, 02.01 bis 03\n");
}

TEST_F(Gaeb2000Exporter, AMaskMayHaveMoreThanFiveGroupLevels) {
    m_header.ozMask = LvOzMask::FromMaskText("12345PP");
    // The mask text gives five group levels of one digit, and the inserted "Los" makes six.
    // "12345610" is then six group digits and the two-digit position number 10.
    ASSERT_TRUE(m_header.ozMask.InsertLevel(1, 1, "Los", true, true));
    ASSERT_TRUE(Begin());
    for (const char* oz : {"1", "12", "123", "1234", "12345", "123456"}) {
        ASSERT_TRUE(Group(oz));
    }
    ASSERT_TRUE(Position("12345610"));
    EXPECT_EQ(Outline(), "1(12(123(1234(12345(123456(12345610))))))");
}

TEST_F(Gaeb2000Exporter, WhatHasNoGroupIsReported) {
    // The level 2 note needs an open group of the first level, and at this point there is none.
    ASSERT_TRUE(Begin() && Note("", "a", 2) && Group("01") && Group("01.01") && Position("01.01.0010"));
    CVunLvPosition tooDeep;
    tooDeep.oz = LvOzValue::FromText("01.01.01.0020", LvOzValue::Kind::Position, false);
    // A position without its group is reported but is no failure, so the call still returns true.
    // The sub-description after it is dropped as well: the outline shows none below 01010010, the
    // last position written.
    ASSERT_TRUE(m_export.ExportPosition(tooDeep) && m_export.ExportUB({}));
    EXPECT_EQ(Outline(), "01(0101(01010010))");
    EXPECT_EQ(Messages(),
              "Zum Hinweistext (Ebene 2) fehlt die zugehörige Gruppenstufe!\n"
              "Zur OZ \"01.01.01.0020\" (Ebene 4) fehlt die zugehörige Gruppenstufe!\n");

    // A group is treated more strictly than a note or a position: if the group directly above it
    // is not open, the call fails. 02.01 is refused both at the start and while 01 is open.
    for (const char* groupAbove : {"", "01"}) {
        ASSERT_TRUE(Begin() && (*groupAbove == '\0' || Group(groupAbove)));
        EXPECT_FALSE(Group("02.01")) << groupAbove;
    }
}

TEST_F(Gaeb2000Exporter, PricesAndSumsAreWrittenOnlyWhenWanted) {
    auto group = Make<CVunLvGruppe>("01");
    // 2.125 % off 100 leaves 97.875, which is written with two decimals as 97,88, while the
    // percentage keeps three. The tax rate is set but does not appear in the expected group.
    group.sums = {.summe = 100, .nachlass_proz = 2.125, .summe_nach_nachlass = 97.875, .mwst = 19};
    auto position = Make<CVunLvPosition>("01.__.0010");
    position.freeQuantity = true;
    position.quantity = 1;
    // For a free quantity the bidder's 3 is written, not the 1 of the LV. The total fits it: 3 ×
    // 0.0125 = 0.0375, rounded to 0.04.
    position.EditDetails().bidderQuantity = 3;
    position.unitPrice = 0.0125;
    position.total = 0.04;
    position.EditDetails().timeShare = 0.5;
    // Starts a new run each time, so the same group and position can be written with and without
    // prices.
    const auto write = [&] {
        EXPECT_TRUE(Begin() && m_export.ExportGruppe(group) && m_export.ExportPosition(position) &&
                    m_export.ExportUB({}));
        return Compact();
    };
    EXPECT_THAT(write(), HasSubstr("LVBereich(OZ=01;Bez=k.A.;Position(OZ=01  0010;FrMenge=J;Menge=3,000;EP=0,0125;"
                                   "GB=0,04;Zeit=0,500;Beschreibung()LeitBeschr=J;UnterBeschr(UbNr=1;Beschreibung()))"
                                   "_VUN_Dummy=;Summe=100,00;NachlassProz=2,125;SummeNachNL=97,88;)"));
    m_export.withPrices = false;
    // "Zeit" follows "Menge" directly, which shows that unit price and total are both gone. The
    // bidder's quantity is no price and stays.
    EXPECT_THAT(write(), AllOf(HasSubstr("Menge=3,000;Zeit=0,500;"), Not(HasSubstr("Summe"))));
}

TEST_F(Gaeb2000Exporter, TheDialectAnnouncesItselfFirstAndKeepsLongNames) {
    m_header.projectName = "Turnhalle";
    // Nine digits, one more than the standard format keeps; the project name "Turnhalle" is also
    // one character too long and loses its last letter.
    m_header.clientDpNo = "123456789";
    ASSERT_TRUE(Begin());
    EXPECT_THAT(Compact(),
                AllOf(HasSubstr("Name=Turnhall;"), HasSubstr("AG(Adresse(Name1=k.A.;PLZ=k.A.;)DVNr=12345678;")));

    CVunLvUserKavroObject note;
    note.text = "**010203A ";
    auto position = Make<CVunLvPosition>("01.01.0010");
    // The position holds only the address, so the note has to live until the export is done.
    position.userObject = &note;
    ASSERT_TRUE(Begin(LvExportType::Dulm) && m_export.ExportPosition(position));
    // The dialect's mark has to be the very first field of the file, hence StartsWith. The name is
    // no longer cut, and of the note's text only the digits 010203 reach the main OZ field.
    EXPECT_THAT(Compact(), AllOf(StartsWith("GAEB(_VUN_DULM=;"), HasSubstr("_VUN_UrsprungGAEBVersion=ANDERE;"),
                                 HasSubstr("Name=Turnhalle;"), HasSubstr("_VUN_OENormOZ_Main=010203;")));
}

TEST_F(Gaeb2000Exporter, ForeignNamesAndUnknownCatalogsDoNoHarm) {
    // The bracket and the line break would upset the file's own marks if they stood in a key. Both
    // become underscores, and the two names are joined to "_a_b_c_d".
    m_header.userAttributes = {{"a]b", "c\nd", "x"}};
    m_header.catalogs["1"].name = "DIN 276";
    // Catalogue "2" is not among the header's catalogues. Its assignment is left out with a
    // message, and the one for "1" is still written.
    m_header.catalogAssigns = {{.catalogId = "1", .code = "330"}, {.catalogId = "2", .code = "1"}};
    // The remark belongs to the project, but the project has no name; the text must reach the file
    // all the same.
    m_header.preliminaryRemarks.emplace_back().origin = LvTextOrigin::Project;
    m_header.preliminaryRemarks.back().SetAscii("Zum Projekt ohne Namen", LvTextPart::Long);
    ASSERT_TRUE(Begin());
    EXPECT_THAT(Compact(),
                AllOf(HasSubstr("KatZuord(KatNam=DIN 276;KatSchl=330;)_a_b_c_d=x;"), HasSubstr("Zum Projekt")));
    EXPECT_THAT(Messages(), HasSubstr("Katalog-ID \"2\""));

    // A position's content is composed apart from the tree, by the same rules.
    auto position = Make<CVunLvPosition>("01.01.0010");
    // The length is given because the text contains a null character, at which a plain literal
    // would end: x, the null and the five characters of "[end]" make 7. In the file the null
    // becomes a blank, and "[ end]" gets a blank inside so that it cannot close the field early.
    position.userAttributes = {{"a]b", "c\nd", chain(std::string("x\0[end]", 7))}};
    ASSERT_TRUE(Begin() && Group("01") && m_export.ExportPosition(position));
    // Looks at the raw file, since Compact would replace the very marks and line breaks that
    // matter here.
    EXPECT_THAT(End(), HasSubstr("\r\n     [_a_b_c_d]x [ end][end]\r\n"));
}

TEST_F(Gaeb2000Exporter, AHugeTextIsWrittenWholeInItsPlace) {
    // Larger than the pieces in which the file is written.
    std::string longText;
    // Gives 73,890 characters, and the numbered lines let the test find the first and the last
    // one.
    for (int line = 0; line < 3000; ++line) {
        longText += "Zeile " + std::to_string(line) + " des Langtexts\n";
    }
    auto huge = Make<CVunLvPosition>("01.01.0020");
    huge.description.text.SetAscii(longText, LvTextPart::Long);
    ASSERT_TRUE(Begin() && Group("01") && Group("01.01") && Position("01.01.0010") && m_export.ExportPosition(huge) &&
                Position("01.01.0030"));
    const std::string file = Compact();
    const std::size_t start = file.find("Zeile 0 des Langtexts");
    const std::size_t end = file.find("Zeile 2999 des Langtexts");
    // A search without a result gives the largest possible value, so the end of the text has to be
    // found before its place is compared.
    ASSERT_NE(end, file.npos);
    EXPECT_LT(file.find("Position(OZ=01010020;"), start);
    EXPECT_LT(end, file.find("Position(OZ=01010030;"));
}

TEST_F(Gaeb2000Exporter, AFailedSaveIsAFailure) {
    ASSERT_TRUE(Begin() && Group("01") && Position("01.01.0010"));
    // Makes a directory with something in it at the path of the export file, so that no file can
    // be written there.
    std::filesystem::create_directories(m_path / "in the way");
    // Calls the exporter directly because the returned false is what counts; the message alone
    // would not tell the caller that the save failed.
    EXPECT_FALSE(m_export.End(true));
    EXPECT_THAT(Messages(), HasSubstr("kann nicht geschrieben werden"));
}

TEST_F(Gaeb2000Exporter, ATradeDocumentNeedsItsOrderData) {
    m_export.acceptOrderData = true;
    // This phase is written as 94. As long as the header has no order data, the exporter falls
    // back to the award block and says that the phase does not fit.
    m_header.dp = GaebPhase::kPriceOffer;
    ASSERT_TRUE(Begin());
    EXPECT_THAT(Compact(), HasSubstr("Vergabe(DP=94;"));
    EXPECT_THAT(Messages(), HasSubstr("Die Datenart 94 passt nicht"));

    m_header.order.Emplace();
    auto position = Make<CVunLvPosition>("01.01.0010");
    // Only the number at the end of the ID is used: "ID-VUN-17" gives 17 and "ID2" gives 2.
    position.order.Emplace().id = "ID-VUN-17";
    ASSERT_TRUE(Begin() && Group("01") && Note("", "a", 2) && m_export.ExportPosition(position));
    position.order->id = "ID2";
    // The referenced OZ is written instead of the position's own, so "01  0020" appears and not
    // 01010010.
    position.order->ozReferences = {{.oz = "01.__.0020"}};
    position.order->netPrice = 4.2;
    ASSERT_TRUE(m_export.ExportPosition(position) && m_export.ExportUB({}));
    // The three closing brackets at the end belong to the item, the order and the file: items
    // stand directly in the order, without the group 01 around them.
    EXPECT_THAT(Compact(), AllOf(HasSubstr("Bestellung(DP=94;BestInfo(AnfrArt=P;AnfrNrKunde=k.A.;AngebNrLief=k.A.;"),
                                 HasSubstr("))BestPosition(LfdNr=17;"),
                                 testing::EndsWith("BestPosition(LfdNr=2;OZ=01  0020;ArtMenge=0,000;ME=k.A.;"
                                                   "ArtLangtext=k.A.;PrNetto=4,200;)))")));
    // The note and the sub-description have no place in an order; they are left out, and one
    // message names these kinds of element.
    EXPECT_THAT(Messages(), testing::EndsWith(": Unterbeschreibungen, Hinweistexte und Ausführungsbeschreibungen.\n"));
}

// Each case gives the head what the award document either holds or has no element for; a head of what it holds names
// nothing.
TEST_F(Gaeb2000Exporter, NamesWhatOfTheHeadItHasNoPlaceFor) {
    // A null name marks the case in which everything has a place; the others list what the message
    // must name, in its order.
    const struct {
        std::function<void(CVunLvHeader&)> give;
        const char* named;
    } cases[] = {
        {[](CVunLvHeader& h) {
             h.projectName = "11530";
             h.projectDescription.SetAscii("Neubau", LvTextPart::Long);
             h.lvName = "01";
             h.submissionPlace = "Rathaus";
             h.contractNo = "A-17";
             h.constructionStart = LvDateTime("20260504000000");
             h.client = {.Name1 = "Stadt", .Strasse = "Markt 1", .Telefon = "0345"};
             h.site = {.Name1 = "Schulhof", .Ort = "Lindau"};
             h.changeOrders.emplace_back().number = "2";
             h.preliminaryRemarks.emplace_back().SetAscii("Es gilt die VOB.", LvTextPart::Long);
         },
         nullptr},
        {[](CVunLvHeader& h) {
             h.projectId = "P-1";
             h.boqId = "B-1";
             h.bidCommentsAllowed = true;
             h.clientAcctRecNo = "D-7";
         },
         "Projekt-ID, Zulassung von Bieterkommentaren, LV-ID der Vergabe, Debitorennummer beim Auftraggeber"},
        // A party or a site goes out only with a name or a number.
        {[](CVunLvHeader& h) {
             h.client.Strasse = "Markt 1";
             h.site.Ort = "Lindau";
             // One bank entry is enough to be named, even an empty one.
             h.bidder = {.Name1 = "Bau GmbH", .banks = {{}}};
         },
         "Anschrift und weitere Angaben des Auftraggebers, Baustelle, Zusatztext und Bankverbindungen von Adressen"},
        {[](CVunLvHeader& h) {
             h.changeOrderNo = "3";
             h.costTypes["L"].unit = "h";
             h.projectCatalogAssigns = {{.catalogId = "K", .code = "300"}};
             h.awardCatalogAssigns = {{.catalogId = "K", .code = "300"}};
         },
         "Nachtragsnummer und -status des LV, Kostenarten, Katalogzuordnungen des Projekts, Katalogzuordnungen der "
         "Vergabe"},
        {[](CVunLvHeader& h) {
             // Short and long text are set on the same remark. Only the short one is named, as the
             // long text has its place, which the first case shows.
             LvText& remark = h.preliminaryRemarks.emplace_back();
             remark.SetAscii("Allgemeines", LvTextPart::Short);
             remark.SetAscii("Es gilt die VOB.", LvTextPart::Long);
             h.CreateQtyDetermHeader();
         },
         "Kurztexte der Vorbemerkungen, Daten der Mengenermittlung"},
    };
    for (const auto& [give, named] : cases) {
        // Starts from an empty header, or the fields of the case before would be named again.
        // Phase and mask are lost with it and have to be set anew.
        m_header = {};
        m_header.dp = GaebPhase::kAward;
        m_header.ozMask = LvOzMask::FromMaskText("1122PPPP");
        give(m_header);
        SCOPED_TRACE(named ? named : "nothing");
        ASSERT_TRUE(Begin());
        const std::string file = Compact();
        if (!named) {
            EXPECT_THAT(file, AllOf(HasSubstr("PrjInfo(Name=11530;Beschreib=Neubau;"), HasSubstr("AbgabeOrt=Rathaus;"),
                                    HasSubstr("AusfBeginn=04.05.2026;AuftrNr=A-17;NaInfo(NachtrNr=2;"),
                                    HasSubstr("AG(Adresse(Name1=Stadt;Strasse=Markt 1;PLZ=k.A.;Telefon=0345;)"),
                                    HasSubstr("AusfOrt(Adresse(Name1=Schulhof;PLZ=k.A.;Ort=Lindau;))"),
                                    HasSubstr("LVInfo(Name=01;")));
        }
        // Compares the whole message text, so a field named without need fails the case just as a
        // missing one does.
        EXPECT_EQ(Messages(), named ? "Im Kopf der GAEB2000-Datei ist kein Platz für diese Angaben; sie wurden nicht "
                                      "ausgegeben: " +
                                          std::string(named) + ".\n"
                                    : "");
    }
}

// An order item's numbers and delivery address are cut to their widths, each named once with its items; the head has
// no field for the bidder's clerk.
TEST_F(Gaeb2000Exporter, NamesWhatItCutsOfOrderItemsAndTheClerkItLeavesOut) {
    m_export.acceptOrderData = true;
    m_header.dp = GaebPhase::kPriceOffer;
    m_header.order.Emplace();
    m_header.bidderClerk = "Huber";
    ASSERT_TRUE(Begin() && Group("01"));
    for (const char* oz : {"01.01.0010", "01.01.0020", "01.01.0030"}) {
        auto position = Make<CVunLvPosition>(oz);
        CVunLvOrderPosition& article = position.order.Emplace();
        // Has 19 characters, of which 15 are kept: "ART-2026-0417-0".
        article.articleNo = "ART-2026-0417-00815";
        // Only the last item gets the 45-character name, which is cut to 40. The two messages thus
        // differ: the article numbers are given as a range of items, the name with a single OZ.
        if (std::string_view(oz).ends_with("30")) {
            article.deliveryPlace = {.Name1 = chain(std::string(45, 'x')), .PLZ = "88131"};
        }
        ASSERT_TRUE(m_export.ExportPosition(position));
    }
    const std::string file = Compact();
    EXPECT_THAT(file, AllOf(HasSubstr("ArtNr=ART-2026-0417-0;"), Not(HasSubstr("Huber"))));
    EXPECT_THAT(Messages(),
                AllOf(HasSubstr("Der Kopf der GAEB2000-Datei hat kein Feld für den Sachbearbeiter des Bieters "
                                "\"Huber\"; er wurde nicht ausgegeben.\n"),
                      HasSubstr("An Bestellpositionen der GAEB2000-Datei wurde gekürzt: BestPosition ArtNr (15 "
                                "Zeichen): 01.01.0010 bis 01.01.0030\n"),
                      HasSubstr("An Bestellpositionen der GAEB2000-Datei wurde gekürzt: BestPosition Name1 (40 "
                                "Zeichen): 01.01.0030\n")));
}

}  // namespace
