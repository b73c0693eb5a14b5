// Opening a file, the walk through its LV, and the elements of an award.
#include <gmock/gmock.h>

#include <cstdio>
#include <string>
#include <string_view>

#include "receiver.h"

namespace {

using testing::HasSubstr;

// The smallest file that gives an LV with one group and one position. It also serves as the good
// file after a failed one.
const std::string kSmallAward = Award(BoQ(Group("01", Items(Item("0010")))));

TEST(GaebXmlOpen, FindsTheDialectByTheRootElement) {
    const std::pair<const char*, int> cases[] = {
        {"GAEB", LvImportSlot::kGaebDaXml},       {"qvo:GAEB", LvImportSlot::kQvo},
        {"DREMONA:GAEB", LvImportSlot::kDremona}, {"siteco:GAEB", LvImportSlot::kBuiltInCount + 1},
        {"x:GAEB", LvImportSlot::kNone},          {"GAEBX", LvImportSlot::kNone},
    };
    for (const auto& [root, slot] : cases) {
        Receiver lv;
        // The result is left unchecked on purpose: two of the roots belong to no dialect, and what
        // counts is the slot that was chosen.
        lv.ImportXml(Award(BoQ("")), root);
        EXPECT_EQ(lv.GetCurrentSlot(), slot) << root;
    }
    // Single quotes in the declaration and a further processing instruction before the root must
    // not hide the root element.
    EXPECT_TRUE(
        Receiver().ImportBytes("<?xml version='1.0'?><?xml-stylesheet href='a'?><GAEB>" + kSmallAward + "</GAEB>"));
}

TEST(GaebXmlOpen, ReadsTheStandardNamespaceUnderAPrefix) {
    std::string prefixed;
    for (const char c : Award(BoQ(Group("01", Items(Item("0010", "<Qty>2.5</Qty><QU>m2</QU>")))), 86)) {
        // The character after each opening bracket decides: <Qty> becomes <gaeb:Qty> and </Qty>
        // becomes </gaeb:Qty>. The check looks at the output so far, so the bracket itself has
        // been copied one round earlier.
        if (prefixed.ends_with('<')) {
            prefixed += c == '/' ? "/gaeb:" : std::string("gaeb:") + c;
        } else {
            prefixed += c;
        }
    }
    Receiver lv;
    ASSERT_TRUE(lv.ImportBytes("<?xml version='1.0'?><gaeb:GAEB xmlns:gaeb='http://www.gaeb.de/GAEB_DA_XML/DA86/3.3'>" +
                               prefixed + "</gaeb:GAEB>"));
    // This prefix is bound to the standard namespace. It leads to the same dialect as a root
    // without a prefix, unlike the unknown prefix in the test above.
    EXPECT_EQ(lv.GetCurrentSlot(), LvImportSlot::kGaebDaXml);
    EXPECT_EQ(lv.outline, "G01 P01.0010");
    EXPECT_EQ(lv.positions[0].quantity, 2.5);
    EXPECT_EQ(lv.positions[0].unit, "m2");
}

TEST(GaebXmlOpen, SaysWhyAFileCannotBeReadAndThenReadsTheNext) {
    const std::pair<std::string, const char*> cases[] = {
        {"<GAEBInfo><Version>3.4</Version></GAEBInfo>" + kSmallAward,
         "Die Versionsnummer 3.4 der GAEB-Datei ist unbekannt!"},
        {kSmallAward.substr(0, kSmallAward.find("</Itemlist>")), "Fehler beim Lesen der Datei"},
        {"<PrjInfo/>", "Sie beinhaltet kein"},
        {Award("<AwardInfo/>"), "Sie beinhaltet kein\nLeistungsverzeichnis"},
        {Award("<BoQ/>"), "fehlt die Definition für das Ordnungszahlen-Schema"},
    };
    // The second case is cut before the first closing Itemlist, so elements are still open when
    // the content ends. The others are well formed but lack something: a known version, an award,
    // an LV or the breakdown of the OZ.
    for (const auto& [content, message] : cases) {
        Receiver lv;
        EXPECT_FALSE(lv.ImportXml(content));
        EXPECT_THAT(lv.host.Transcript(), HasSubstr(message));
        // The same receiver reads the good file next, which shows that a failure leaves nothing
        // behind that blocks it.
        EXPECT_TRUE(lv.ImportXml(kSmallAward));
        // Outline and messages are joined so that a leftover of either kind breaks the comparison.
        EXPECT_EQ(lv.outline + lv.MessageTexts(), "G01 P01.0010");
    }
}

TEST(GaebXmlWalk, DeliversTheElementsInOrderWithTheGroupsTheyNeed) {
    const struct {
        // How many group levels the breakdown declares above the positions. A position that stands
        // higher in the file needs inferred groups to fill them.
        int groupLevels;
        std::string body;
        // The delivered objects in order: G is a group from the file, g an inferred one, H a note,
        // A an execution description, P a position and U a sub-description. The number after H or
        // A is its level, and underscores stand for a number that the file does not give.
        const char* outline;
        // How many messages are expected; cases that leave it out must give none.
        std::size_t errors = 0;
    } cases[] = {
        {2,
         "<Remark/>" +
             Group("01", "<PerfDescr/>" + Group("02", Items("<Remark/>" +
                                                            Item("0010", "<SubDescr><SubDNo>1</SubDNo></SubDescr>")))) +
             "<Remark/>",
         "H1 G01 A2 G01.02 H3 P01.02.0010 U1 H1"},
        {2, Items("<Remark/>" + Item("0010")), "g__ g__.__ H3 P__.__.0010"},
        {2, Group("01", Items(Item("0010"))) + Group("02", Items(Item("0020"))),
         "G01 g01.__ P01.__.0010 G02 g02.__ P02.__.0020"},
        {2, Group("01", Group("01", Items(Item("0010")))) + Items(Item("0020")),
         "G01 G01.01 P01.01.0010 g__ g__.__ P__.__.0020"},
        {2, Group("01", Group("01", Items(Item("0010"))) + Group("02", Items(Item("0020")))),
         "G01 G01.01 P01.01.0010 G01.02 P01.02.0020"},
        {1, Group("01", Items("<Item RNoPart='0010' RNoIndex=' '/>")), "G01 P01.0010"},
        // The positions of a repeated group stay; the sub-descriptions of a refused position go with it.
        {1, Group("01", Items(Item("0010"))) + Group("01", Items(Item("0020"))), "G01 P01.0010 P01.0020", 1},
        {1, Group("01", Items(Item("0010") + "<Item RNoPart='0010'><SubDescr/></Item>" + Item("0030"))),
         "G01 P01.0010 P01.0030", 1},
        // A number wider than the breakdown declares widens its level, with a note.
        {1, Group("01", Items(Item("0010") + Item("00020"))), "G01 P01. 0010 P01.00020", 1},
        {1, Group("01", "<x:Box>" + Items(Item("0010")) + "</x:Box>"), "G01", 1},
    };
    for (const auto& [groupLevels, body, outline, errors] : cases) {
        Receiver lv;
        ASSERT_TRUE(lv.ImportXml(Award(BoQ(body, "", groupLevels))));
        // Inferred groups come before whatever first needs them, even a note: two declared levels
        // and a bare item list give g__ g__.__ H3 and then the position. They are not carried
        // over: after a real group 01.01, a list directly under the LV gets its own pair of
        // unnumbered groups.
        EXPECT_EQ(lv.outline, outline);
        // A foreign element such as x:Box is passed over with all it contains, so its position is
        // absent from the outline and one message remains. A refused duplicate likewise costs one
        // message, and its sub-description adds no second one.
        EXPECT_EQ(lv.GetMessages().size(), errors) << outline << '\n' << lv.MessageTexts();
    }
}

TEST(GaebXmlWalk, EndsWhateverTheGroupsAreCalled) {
    // The names include a quote, nothing at all, the dot that separates levels and the underscore
    // that marks an absent number, so a name can look like part of an OZ or like a placeholder.
    for (const char* number : {"&quot;", "&quot;1", "", ".", "1.", "_"}) {
        Receiver lv;
        lv.keepAsRead = true;
        // Three levels are declared but one is given, so the walk has to fill the other two below
        // a group with such a name. It must come to an end and still deliver the position.
        EXPECT_TRUE(lv.ImportXml(Award(BoQ(Group(number, Items(Item("0010"))), "", 3))));
        EXPECT_EQ(lv.positions.size(), 1U) << number;
    }
}

TEST(GaebXmlHeader, ReadsProjectAwardAndLv) {
    // Wraps a text in the nesting of an additional text, so the same form can be placed in the
    // project, the award and the file itself.
    const auto addText = [](const std::string& text) {
        return "<AddText><DetailAddText><p><span>" + text + "</span></p></DetailAddText></AddText>";
    };
    Receiver lv;
    ASSERT_TRUE(lv.ImportXml(
        "<GAEBInfo><Version>3.10</Version><VersDate>2021-05</VersDate><x:Key>7</x:Key></GAEBInfo>"
        "<PrjInfo><Cur>CHF</Cur>" +
        addText("Projekt") +
        "</PrjInfo><Award><DP>83Z</DP>"
        "<AwardInfo><Cur/><OpenDate>2026-03-02</OpenDate><OpenTime>10:30:00</OpenTime><COInfo><CONo>2</CONo>"
        "<COPhase>SupplBid</COPhase><COStatus>Approved</COStatus></COInfo></AwardInfo>"
        "<CTR><Address><City>Köln</City><Bank><IBAN>DE02</IBAN></Bank></Address></CTR>" +
        addText("Vergabe") +
        BoQ("",
            "<LblUPComp1>Lohn</LblUPComp1><LblUPComp3>Gerät</LblUPComp3><Totals><Total>10</Total>"
            "<VATPart VATPcnt='7.5'><TotalNetPart>4</TotalNetPart></VATPart><VATPart/></Totals>") +
        "</Award>" + addText("Datei")));
    const CVunLvHeader& header = lv.header;
    EXPECT_EQ(header.source.format, "GAEB DA XML");
    // The file gives 2021-05, and the day is filled in as the first.
    EXPECT_EQ(header.source.versionDate.GetIsoDate(), "2021-05-01");
    // An element with a foreign prefix is kept as an attribute: the prefix becomes the group, the
    // local name the name.
    EXPECT_THAT(header.source.userAttributes, testing::ElementsAre(testing::FieldsAre("x", "Key", "7")));
    EXPECT_EQ(header.dp, 83);
    // 83Z is split into the number 83 and the rest, which is kept as text.
    EXPECT_EQ(header.dpText, "Z");
    // The award has an empty Cur element, which must not wipe out the currency already read from
    // the project.
    EXPECT_EQ(header.currency, "CHF");
    // Date and time come from two elements and are joined into one value.
    EXPECT_EQ(header.openingDate.GetText(), "20260302103000");
    EXPECT_EQ(header.changeOrders.at(0).phase, LvSupplementInfo::Phase::SupplementBid);
    EXPECT_EQ(header.changeOrders.at(0).status, LvChangeOrderStatus::Approved);
    EXPECT_EQ(header.bidder.Ort, "Köln"_ansi);
    EXPECT_EQ(header.bidder.banks.at(0).iban, "DE02");
    // Six lines for six price components. The second has no label but keeps its empty line, or the
    // third would move up into its place.
    EXPECT_EQ(header.upShareNames, "Lohn\n\nGerät\n\n\n\n"_ansi);
    EXPECT_EQ(header.sums.vatParts.at(0).rate, 7.5);
    // A part without a rate stays null, which differs from a rate of zero.
    EXPECT_TRUE(header.sums.vatParts.at(1).rate.IsNull());
    std::string remarks;
    for (const LvText& text : header.preliminaryRemarks) {
        remarks += std::to_string(static_cast<int>(text.origin)) + text.longAscii.Str();
    }
    // The digit is the origin of each text. The remarks come in the order file, project, award,
    // although the text of the file stands last in it.
    EXPECT_EQ(remarks, "1Datei\n2Projekt\n3Vergabe\n");
}

TEST(GaebXmlHeader, AssignmentsMayPrecedeTheirCatalogue) {
    // The type is passed in so that the two spellings Pct and Absolut, the latter with a trailing
    // blank, can be tried with the same element.
    const auto assign = [](const std::string& id, const std::string& type) {
        return "<CtlgAssign><CtlgID>" + id + "</CtlgID><Quantity Type='" + type + "'>5</Quantity></CtlgAssign>";
    };
    const std::string catalog = "<Ctlg><CtlgID>K</CtlgID></Ctlg>";
    Receiver lv;
    // The assignments in the project and the award, and the one to X, stand before the catalogue
    // they need, so none can be judged when it is met. The catalogue K is given twice to provoke
    // the message about a repeated ID.
    ASSERT_TRUE(lv.ImportXml("<PrjInfo>" + assign("K", "Pct") + "</PrjInfo>" +
                             Award("<AwardInfo>" + assign("K", "Absolut ") + "</AwardInfo>" +
                                   BoQ("", assign("X", "") + catalog + catalog))));
    EXPECT_EQ(lv.header.projectCatalogAssigns.at(0).shareKind, LvCatalogAssign::ShareKind::Percent);
    EXPECT_EQ(lv.header.awardCatalogAssigns.at(0).shareKind, LvCatalogAssign::ShareKind::Absolute);
    // The assignment to the unknown X is dropped, not kept with an open reference.
    EXPECT_TRUE(lv.header.catalogAssigns.empty());
    // The repeated catalogue is named before the unknown X, although X stands first in the file: X
    // can be judged once the list of catalogues is complete.
    EXPECT_EQ(lv.MessageTexts(),
              "Die Katalog-ID \"K\" ist bereits für einen anderen Katalog vergeben!\n"
              "Die Katalog-ID \"X\" ist nicht in der Liste der Kataloge vorhanden!\n");
}

TEST(GaebXmlPosition, ReadsClassificationQuantitiesAndPrices) {
    const std::string boq = BoQ(
        Group(
            "01",
            Items(
                Item("0010",
                     "<ALNGroupNo>1</ALNGroupNo><ALNSerNo>2</ALNSerNo><Accepted>AltAccept</Accepted>"
                     "<Provis>WithTotal</Provis><ProvisAccpt>Yes</ProvisAccpt><Qty>12</Qty>"
                     "<QtySplit><QtyPcnt>50</QtyPcnt><Qty>6</Qty></QtySplit><UP>3.5</UP><UPComp2>3.5</UPComp2>"
                     "<Description><STLBBau><STLBBauID><ArtChrIdent>9</ArtChrIdent></STLBBauID></STLBBau></Description>"
                     "<CostApproach Key='L'><Value>2</Value></CostApproach><CostApproach Key='M'/>"
                     "<VUN:OZ>x</VUN:OZ><VUN:FremdOz>A/7</VUN:FremdOz><VUN:Farbe>rot</VUN:Farbe>") +
                Item("0020", "<Qty>viel</Qty>")),
            "<ALNBGroupNo>1</ALNBGroupNo><Accepted>BasReject</Accepted>"),
        "<CostType Key='L'/>");
    Receiver lv;
    lv.keepAsRead = true;
    ASSERT_TRUE(lv.ImportXml(Award(boq)));
    // BasReject on the group makes it a base variant that has been set aside; the group carries
    // its own classification, apart from that of its positions.
    EXPECT_EQ(lv.groups.at(0).ausfArt.kind, LvAusfArt::Kind::BaseDeferred);
    const CVunLvPosition position = lv.positions.at(0);
    // Group 1 and number 2 make the position an alternative, and AltAccept makes it the awarded
    // one. In the same way WithTotal and the Yes of ProvisAccpt combine into a single kind below.
    EXPECT_EQ(position.ausfArt.kind, LvAusfArt::Kind::AlternativeAwarded);
    EXPECT_EQ(position.bedarfArt.kind, LvBedarfArt::Kind::WithTotalAwarded);
    // In phase 83 a quantity belongs to the tender. The same file read as phase 84 below gives the
    // opposite answer.
    EXPECT_FALSE(position.freeQuantity);
    EXPECT_EQ(position.Details().partialQuantities.at(0).quantity, 6);
    // The split states both 50 percent and the quantity 6. The quantity is kept and the percentage
    // left null, so the two cannot contradict each other.
    EXPECT_TRUE(position.Details().partialQuantities.at(0).percent.IsNull());
    // UPComp2 is counted from 1 in the file and lands at index 1 here.
    EXPECT_EQ(position.Details().upShares[1], 3.5);
    EXPECT_TRUE(position.description.Details().stlb->identifiers.at(0).noIndex);
    // L is declared as a cost type in the LV, M is not. The approach with M is left out and named
    // in a message.
    EXPECT_EQ(position.Details().costApproaches.size(), 1U);
    // The number comes from FremdOz; the plain OZ element beside it has no effect on it. Neither
    // is kept as a user attribute, so Farbe is the one that remains.
    EXPECT_EQ(position.oz.raw, "A/7");
    EXPECT_THAT(position.userAttributes, testing::ElementsAre(testing::FieldsAre("VUN", "Farbe", "rot")));
    // The quantity of 0020 is a word, which gives a message without failing the import.
    EXPECT_THAT(lv.MessageTexts(), testing::AllOf(HasSubstr("Kostenarten-Schlüssel \"M\""), HasSubstr("viel")));

    // A quantity in a bid is the bidder's own.
    ASSERT_TRUE(lv.ImportXml(Award(boq, 84)));
    // The lists still hold the two positions of the first import, so index 2 is the first position
    // of the second one.
    EXPECT_TRUE(lv.positions.at(2).freeQuantity);
    EXPECT_EQ(lv.positions.at(2).Details().bidderQuantity, 12);
}

TEST(GaebXmlPosition, ResolvesReferencesForwardsAndReportsThoseThatLeadNowhere) {
    Receiver lv;
    ASSERT_TRUE(lv.ImportXml(Award(
        BoQ(Group("01", Items(Item("0010", "<RefRNo IDRef='I0020'/>") + Item("0020", "<RefPerfNo IDRef='A'/>") +
                              "<Item ID='I0020' RNoPart='0030'><RefPerfNo IDRef='B'/></Item>"
                              "<MarkupItem RNoPart='0040'><MarkupType>ListInSubQty</MarkupType><Markup>5</Markup>"
                              "<MarkupSubQty><RefItem IDRef='I0010'/></MarkupSubQty>"
                              "<MarkupSubQty><RefItem IDRef='C'/><SubQty>3</SubQty></MarkupSubQty></MarkupItem>"
                              "<PerfDescr ID='A'><PerfNo>4</PerfNo><Description/><Description/></PerfDescr>"))))));
    // The reference points forwards to I0020, which first stands on 0020 and is repeated on 0030.
    // The first holder wins.
    EXPECT_EQ(lv.positions.at(0).Details().referenceOz.formatted, "01.0020");
    // The reference names an ID, but what is delivered is the number of the description, which
    // stands at the end of the list.
    EXPECT_EQ(lv.positions.at(1).Details().ausfReference, "4");
    EXPECT_EQ(lv.executionDescriptions.at(0).descriptions.size(), 2U);
    const CVunLvZuschlagsPosition& surcharge = lv.surcharges.at(0);
    EXPECT_EQ(surcharge.surchargeKind, CVunLvZuschlagsPosition::Kind::Liste);
    EXPECT_EQ(surcharge.surchargePercent, 5);
    EXPECT_EQ(surcharge.surcharged.at(0).oz.formatted, "01.0010");
    // The reference to C leads nowhere, yet the entry stays in the list with its quantity. The
    // position is reported and keeps both entries.
    EXPECT_EQ(surcharge.surcharged.at(1).subQuantity, 3);
    EXPECT_EQ(
        lv.MessageTexts(),
        "Die eindeutige ID \"I0020\" zur Ordnungszahl \"01.0030\" ist bereits für eine andere Ordnungszahl vergeben! \n"
        "Position 01.0030:  Die Ausführungsbeschreibung mit der ID \"B\" ist nicht vorhanden!\n"
        "Position 01.0040:  Die Bezugsposition mit der ID \"C\" ist nicht vorhanden!\n");
}

// Each repetition of an ID among the groups and positions, or among the execution descriptions, is named; the two kinds
// may share one. The first element of an ID is the one that references find, also where the ID is not ASCII.
TEST(GaebXmlPosition, NamesEveryRepeatedIdAndReferencesFindTheFirst) {
    Receiver lv;
    // The second ID mixes a German and a Greek letter. Windows-1252 has no alpha, so an ID that
    // went through that code page could not be told from others with certainty.
    ASSERT_TRUE(lv.ImportXml(Award(
        BoQ(Group("01", Items("<Item ID='X' RNoPart='0010'/><Item ID='X' RNoPart='0020'/>"
                              "<Item ID='\u00c4\u03b1' RNoPart='0030'/><Item ID='X' RNoPart='0040'/>"
                              "<Item ID='\u00c4\u03b1' RNoPart='0050'/>" +
                              Item("0060", "<RefRNo IDRef='X'/>") + Item("0070", "<RefPerfNo IDRef='P'/>") +
                              Item("0080", "<RefRNo IDRef='\u00c4\u03b1'/>") + Item("0090", "<RefPerfNo IDRef='X'/>") +
                              "<PerfDescr ID='P'><PerfNo>1</PerfNo><Description/></PerfDescr>"
                              "<PerfDescr ID='X'><PerfNo>2</PerfNo><Description/></PerfDescr>"
                              "<PerfDescr ID='P'><PerfNo>3</PerfNo><Description/></PerfDescr>"))))));
    ASSERT_EQ(lv.positions.size(), 9U);
    EXPECT_EQ(lv.positions.at(5).Details().referenceOz.formatted, "01.0010");
    EXPECT_EQ(lv.positions.at(6).Details().ausfReference, "1");
    EXPECT_EQ(lv.positions.at(7).Details().referenceOz.formatted, "01.0030");
    // X is both a position and an execution description. This reference asks for a description and
    // gets number 2, while the position 0060 asks for a position and gets 01.0010.
    EXPECT_EQ(lv.positions.at(8).Details().ausfReference, "2");
    const std::string texts = lv.MessageTexts();
    EXPECT_THAT(texts, HasSubstr("Die eindeutige ID \"X\" zur Ordnungszahl \"01.0020\" ist bereits"));
    EXPECT_THAT(texts, HasSubstr("Die eindeutige ID \"X\" zur Ordnungszahl \"01.0040\" ist bereits"));
    // The search starts after the ID, because the ID is not ASCII and its form in the message is
    // not what this test is about.
    EXPECT_THAT(texts, HasSubstr("zur Ordnungszahl \"01.0050\" ist bereits"));
    EXPECT_THAT(texts, HasSubstr("Die eindeutige ID \"P\" zur Ausf"));
    EXPECT_THAT(texts, HasSubstr("-Nr. \"3\" ist bereits"));
    // X is repeated at 0020 and 0040, the Greek one at 0050 and P at description 3, which makes
    // four. The X shared by a position and a description is no repetition.
    EXPECT_EQ(lv.GetMessages().size(), 4U) << texts;
}

// Among thousands of IDs, each repetition is found however the IDs fall, and only those.
TEST(GaebXmlPosition, NamesTheRepeatedIdsAmongManyAndNoOthers) {
    constexpr int kItems = 4000;
    std::string items;
    std::string repeatedOzs;
    for (int n = 1; n <= kItems; ++n) {
        // Four digits and the closing null fill the array, so kItems must stay below 10000.
        char number[5];
        std::snprintf(number, sizeof number, "%04d", n);
        // Every seventh takes the ID of the third before it.
        const int owner = n % 7 == 0 ? n - 3 : n;
        items += "<Item ID='P" + std::to_string(owner) + "' RNoPart='" + number + "'/>";
        if (owner != n) {
            repeatedOzs += "01." + std::string(number) + "\n";
        }
    }
    Receiver lv;
    // The last item refers to P4, which both 0004 and 0007 carry.
    ASSERT_TRUE(lv.ImportXml(Award(BoQ(Group("01", Items(items + Item("4001", "<RefRNo IDRef='P4'/>")))))));
    ASSERT_EQ(lv.positions.size(), kItems + 1U);
    EXPECT_EQ(lv.positions.back().Details().referenceOz.formatted, "01.0004");
    std::string named;
    for (const LvMessage& message : lv.GetMessages()) {
        const std::string_view text = message.text.View();
        // The quote is part of the search, so the OZ starts one character later. The seven
        // characters taken are, for example, 01.0007.
        const std::size_t oz = text.find("\"01.");
        // A message without an OZ is added whole, so an unexpected one makes the comparison fail
        // instead of being lost.
        named += oz == text.npos ? std::string(text) : std::string(text.substr(oz + 1, 7)) + "\n";
    }
    // The comparison covers the order too: the repetitions must be named in the order of the file,
    // without gaps or extras.
    EXPECT_EQ(named, repeatedOzs);
}

// The walk lets go of what it has read, but not of an element that is referred to, nor of the groups that hold it.
TEST(GaebXmlPosition, ResolvesReferencesBackIntoGroupsThatTheWalkHasLeft) {
    Receiver lv;
    ASSERT_TRUE(lv.ImportXml(
        Award(BoQ(Group("01", Items(Item("0010") + "<Item ID='A' RNoPart='0020'><RefRNo IDRef='I0010'/></Item>")) +
                  Group("02", Items("<Item ID='B' RNoPart='0010'><RefRNo IDRef='I0010'/></Item>"
                                    "<MarkupItem RNoPart='0020'><MarkupType>ListInSubQty</MarkupType><Markup>5</Markup>"
                                    "<MarkupSubQty><RefItem IDRef='A'/></MarkupSubQty>"
                                    "<MarkupSubQty><RefItem IDRef='I0010'/></MarkupSubQty></MarkupItem>"))))));
    ASSERT_EQ(lv.positions.size(), 3U);
    // The reference is resolved within the same group here, and from the next group in the line
    // below, when the walk has already left group 01.
    EXPECT_EQ(lv.positions.at(1).Details().referenceOz.formatted, "01.0010");
    EXPECT_EQ(lv.positions.at(2).Details().referenceOz.formatted, "01.0010");
    const CVunLvZuschlagsPosition& surcharge = lv.surcharges.at(0);
    // The first entry finds an item of group 01 that itself refers to another, and the second one
    // finds the target that was used twice before.
    EXPECT_EQ(surcharge.surcharged.at(0).oz.formatted, "01.0020");
    EXPECT_EQ(surcharge.surcharged.at(1).oz.formatted, "01.0010");
    EXPECT_EQ(lv.MessageTexts(), "");
}

TEST(GaebXmlPosition, ReadsTheFirstOfAValueTakenOnceAndNamesEachFurtherOneWhereItStands) {
    // Two items run into one, as where a damaged file lost what stood between them; lists repeat as they like.
    const std::string first =
        "<Qty>12</Qty><QU>m</QU><CtlgAssign><CtlgID>K</CtlgID><CtlgCode>1</CtlgCode></CtlgAssign>"
        "<Description><OutlineText><OutlTxt><TextOutlTxt>Erste</TextOutlTxt></OutlTxt>"
        "</OutlineText><OutlineText/></Description>";
    // A line break is put before this text, so it starts at column 1 of its own line and the
    // expected columns can be counted from its beginning.
    const std::string second =
        "<Qty>7</Qty><QU>St</QU><CtlgAssign><CtlgID>K</CtlgID><CtlgCode>2</CtlgCode></CtlgAssign>"
        "<Description/>";
    Receiver lv;
    ASSERT_TRUE(lv.ImportXml(
        Award(BoQ(Group("01", Items(Item("0010", first + "\n" + second)), "<LblTx>Rohbau</LblTx><LblTx>Ausbau</LblTx>"),
                  "<Ctlg><CtlgID>K</CtlgID><CtlgType>x</CtlgType></Ctlg>"))));
    ASSERT_EQ(lv.positions.size(), 1U);
    EXPECT_THAT(std::string_view(lv.groups.at(0).title.shortAscii), HasSubstr("Rohbau"));
    const CVunLvPosition& position = lv.positions[0];
    // The later 7 St must not overwrite 12 m, nor may the empty second Description clear the text
    // of the first.
    EXPECT_EQ(position.quantity, 12);
    EXPECT_EQ(position.unit, "m");
    // Both assignments are kept, and no message names CtlgAssign below.
    EXPECT_EQ(position.catalogAssigns.size(), 2U);
    EXPECT_THAT(std::string_view(position.description.text.shortAscii), HasSubstr("Erste"));
    std::vector<std::string> messages;
    for (const LvMessage& message : lv.GetMessages()) {
        messages.push_back(std::to_string(message.line) + ":" + std::to_string(message.column) + " " +
                           AnsiToUtf8(message.text));
    }
    const std::string more = " ein weiteres Mal und wird übergangen; gelesen wird das erste!";
    // <Qty>7</Qty> takes twelve characters, so <QU> starts at column 13. For Description the
    // offset found is counted from 0, hence the added 1. The message for OutlineText comes last
    // although it stands earlier in the file, so the expected order is not simply that of the
    // lines.
    EXPECT_THAT(messages,
                testing::ElementsAre(testing::EndsWith(" Das Element <LblTx> steht in <BoQCtgy>" + more),
                                     "3:1 Das Element <Qty> steht in <Item>" + more,
                                     "3:13 Das Element <QU> steht in <Item>" + more,
                                     "3:" + std::to_string(second.find("<Description/>") + 1) +
                                         " Das Element <Description> steht in <Item>" + more,
                                     testing::EndsWith(" Das Element <OutlineText> steht in <Description>" + more)));
}

}  // namespace
