// Where the elements of an LV go, and what the versions and dialects change.
#include <gmock/gmock.h>

#include <functional>

#include "lvmodel/gaeb_xml_words.h"
#include "xml_export.h"

namespace {

using testing::HasSubstr;
using testing::MatchesRegex;
using testing::Not;

// "01( 0010 R )=5.00": groups with their totals, positions and remarks.
std::string Outline(GaebNode parent) {
    // Walks the tree depth first and writes each child in file order, so the string shows nesting
    // and order at once. Elements of other kinds add only what lies below them, which is how
    // BoQBody and Itemlist vanish from the outline. A MarkupItem takes that path too, so its
    // number does not show.
    std::string outline;
    for (const GaebNode child : parent.Children()) {
        // Number and index are joined without a dot: 01.02.0010.A ends up as 0010A.
        const std::string part = (child.Attribute("RNoPart") + child.Attribute("RNoIndex")).Str();
        // The inner markup of Totals begins with the seven characters of "<Total>", so substr(7,
        // 4) takes "2.00" out of "<Total>2.00</Total>". Four characters only suit sums below 10,
        // and substr throws if the markup is shorter than seven.
        if (child.Is("BoQCtgy")) {
            outline += part + "( " + Outline(child) + ")=" + child.Child("Totals").Utf8InnerMarkup().substr(7, 4) + ' ';
        } else if (child.Is("Item") || child.Is("Remark")) {
            outline += (child.Is("Item") ? part : "R") + ' ';
        } else {
            outline += Outline(child);
        }
    }
    return outline;
}

TEST(GaebXmlBody, NestsByTheOzAndSumsUpWhatThePhaseDemands) {
    // Groups end in a dot; R is a note. Every position is worth 1.
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"01.", "01.02.", "01.02.0010", "01.02.0010.A"}, "01( 02( 0010 0010A )=2.00 )=2.00 "},
        {{"01.", "R", "01.__.", "01.__.0010", "R", "01.__.0020"}, "01( R 0010 R 0020 )=2.00 "},
        {{"01.", "01.01.", "01.01.0010", "01.__.0020"}, "01( 01( 0010 )=1.00 00( 0020 )=1.00 )=2.00 "},
        {{"01.", "01.__.0010", "01.00.", "01.00.0010"}, "01( __( 0010 )=1.00 00( 0010 )=1.00 )=2.00 "},
        {{"R", "01.", "R", "01.01.", "R", "02.03.0010"}, "R 01( R 01( R )=0.00 )=0.00 02( 03( 0010 )=1.00 )=1.00 "},
    };
    // In the third case the omitted level stands beside group 01 and is written as 00. In the
    // fourth a real group 00 exists, and the omitted level shows as __, so the two stay apart. In
    // the last case the position 02.03.0010 comes without its groups, and both are still opened
    // for it.
    for (const auto& [objects, expected] : cases) {
        XmlExport xml;
        xml.ExportHeader(xml.header);
        for (const std::string& oz : objects) {
            // The dot is only this table's sign for a group and is cut off before the OZ is made.
            // Each call must return true, since a false return means that the export has stopped.
            EXPECT_TRUE(oz == "R"           ? xml.ExportHinweistext({})
                        : oz.ends_with('.') ? xml.ExportGruppe(xml.Group(oz.substr(0, oz.size() - 1)))
                                            : xml.ExportPosition(xml.Position(oz, 1.0)));
        }
        EXPECT_EQ(Outline(xml.Finish()), expected);
        EXPECT_EQ(xml.SchemaFaults(), "") << expected;
        // A message is due exactly when the file holds the mark of an omitted level. Comparing the
        // two conditions covers both directions: no mark without a message, and no message without
        // a mark.
        EXPECT_EQ(xml.MessageTexts().empty(), !xml.Find(GaebXmlWord::kOmittedLevelMark)) << expected;
    }
}

TEST(GaebXmlBody, ZerosForAnOmittedLevelAreReportedAndReadBackAsOmitted) {
    XmlExport xml;
    xml.ExportHeader(xml.header);
    xml.ExportPosition(xml.Position("01.01.0010"));
    // Group 01.01 is already there, so this position cannot simply hang below 01 beside it and
    // gets a group of its own, numbered 00.
    xml.ExportPosition(xml.Position("01.__.0020"));
    xml.Finish();
    EXPECT_THAT(xml.MessageTexts(), HasSubstr("\"01.00\" (Anzahl: 1)"));

    // This version lets a position stand beside groups.
    XmlExport again(LvExportType::GaebDaXml31);
    ASSERT_TRUE(ImportInto(again).Import(xml.path));
    // Read back, 0020 hangs directly in group 01 again instead of in a group 00. Neither position
    // has a price, hence the sums of 0.00.
    EXPECT_EQ(Outline(again.Finish()), "01( 01( 0010 )=0.00 0020 )=0.00 ");
    // The search runs over the raw file and looks for the OZ as the whole content of an element,
    // with the omitted level still spelled __ and not 00.
    EXPECT_THAT(test::ReadFile(again.path), HasSubstr(">01.__.0020<"));
}

TEST(GaebXmlOrder, KeepsItsTermsWithoutAKindOfInquiryAndTellsOfRoundedPrices) {
    XmlExport xml(LvExportType::GaebDaXml, GaebPhase::kPriceOffer);
    // Only the offer number is filled in. The kind of inquiry stays unset, and the terms must be
    // written all the same.
    xml.header.order.Emplace().offerNo = "A-7";
    xml.ExportHeader(xml.header);
    CVunLvPosition position = xml.Position("01.01.0010");
    // 0.125 has three decimals and is exact in binary, so the message comes from the price itself
    // and not from floating-point noise.
    position.order.Emplace().netPrice = 0.125;
    xml.ExportPosition(position);
    xml.Finish();
    // Joining both strings checks two things at once: the number is there and the schema finds
    // nothing, since a fault would lengthen the result.
    EXPECT_EQ(xml.Find("OfferNo").Text() + xml.SchemaFaults(), "A-7");
    EXPECT_THAT(xml.MessageTexts(), HasSubstr("Nachkommastellen"));
}

TEST(GaebXmlBody, AGroupWithoutTheOneAboveStopsTheExport) {
    // Inside another group it would take that group's number.
    for (const char* groupAbove : {"", "01"}) {
        XmlExport xml;
        xml.ExportHeader(xml.header);
        // For the empty string the first operand is already true, so no group is exported and
        // 02.02 comes first of all. With "01" it comes while a group of another number is open.
        EXPECT_TRUE(*groupAbove == '\0' || xml.ExportGruppe(xml.Group(groupAbove)));
        EXPECT_FALSE(xml.ExportGruppe(xml.Group("02.02")));
        // Once ExportGruppe has refused a group, End fails as well, and no file stands at the path
        // afterwards.
        EXPECT_FALSE(xml.End(false));
        EXPECT_EQ(xml.MessageTexts(), "Zur OZ \"02.02\" (Ebene 2) fehlt die zugehörige Gruppenstufe!\n");
        EXPECT_FALSE(exists(xml.path));
    }
}

TEST(GaebXmlBody, AGroupBehindAnOmittedLevelLeavesTheGroupOfAnotherNumber) {
    XmlExport xml;
    // Three group levels of two places each, so that a level can be left out between two that are
    // given.
    xml.header.ozMask = LvOzMask::FromMaskText("112233PPPPI");
    xml.ExportHeader(xml.header);
    // When 01.__.02 comes, 01.01.01 is still open. The exporter has to go back up to 01 and open
    // the omitted level there; if it stayed where it was, 02 would land inside 01.01 and be summed
    // up in the wrong group.
    EXPECT_TRUE(xml.ExportGruppe(xml.Group("01")) && xml.ExportGruppe(xml.Group("01.01")) &&
                xml.ExportPosition(xml.Position("01.01.01.0010", 1.0)) && xml.ExportGruppe(xml.Group("01.__.02")) &&
                xml.ExportPosition(xml.Position("01.__.02.0010", 1.0)));
    EXPECT_EQ(Outline(xml.Finish()), "01( 01( 01( 0010 )=1.00 )=1.00 __( 02( 0010 )=1.00 )=1.00 )=2.00 ");
    EXPECT_EQ(xml.SchemaFaults(), "");
}

// Such an LV is written item by item as it comes, so an item must be whole once the next one has come.
TEST(GaebXmlBody, WithoutGroupLevelsEachItemKeepsItsNotesSubDescriptionsAndReferences) {
    XmlExport xml;
    xml.header.ozMask = LvOzMask::FromMaskText("PPPP");
    xml.ExportHeader(xml.header);
    xml.ExportHinweistext({});
    CVunLvPosition first = xml.Position("0010", 1.0);
    // 0030 has not been exported yet, so this reference points ahead, to an item that is written
    // only after this one.
    first.EditDetails().referenceOz = xml.Position("0030").oz;
    xml.ExportPosition(first);
    // A sub-description carries no OZ of its own. It belongs to the position exported just before
    // it, so the order of these calls decides where it lands.
    xml.ExportUB({});
    xml.ExportHinweistext({});
    CVunLvZuschlagsPosition surcharge;
    // Assigns only the base part of the surcharge position, that is OZ and position data. The list
    // of surcharged positions belongs to the derived class and is filled separately, here with the
    // item 0010 that lies behind.
    static_cast<CVunLvPosition&>(surcharge) = xml.Position("0020");
    surcharge.surcharged = {{.oz = first.oz}};
    xml.ExportZuschlagsPosition(surcharge);
    xml.ExportPosition(xml.Position("0030", 1.0));
    xml.ExportUB({});
    xml.ExportHinweistext({});
    const GaebNode root = xml.Finish();

    // 0020 is missing here because it is written as a MarkupItem, which the outline leaves out.
    // The list of kinds below shows it in its place.
    EXPECT_EQ(Outline(root), "R 0010 R 0030 R ");
    const GaebNode items = xml.Find("Itemlist");
    std::vector<std::string> kinds;
    for (const GaebNode child : items.Children()) {
        kinds.push_back(std::string(child.Name()) + (child.Child("SubDescr") ? "+SubDescr" : ""));
    }
    EXPECT_THAT(kinds,
                testing::ElementsAre("Remark", "Item+SubDescr", "Remark", "MarkupItem", "Item+SubDescr", "Remark"));
    // The element after the MarkupItem is item 0030. The reference ahead from 0010 must carry its
    // ID, and the reference back from the surcharge must carry the ID of 0010, which follows the
    // first Remark.
    const GaebNode last = xml.Find("MarkupItem").NextSibling();
    EXPECT_EQ(xml.Find("RefRNo").Attribute("IDRef"), last.Attribute("ID"));
    EXPECT_EQ(xml.Find("RefItem").Attribute("IDRef"), xml.Find("Remark").NextSibling().Attribute("ID"));
    // 0010 and 0030 count 1 each; the surcharge position has no value of its own and adds nothing.
    EXPECT_EQ(xml.Find("BoQInfo").Child("Totals").Child("Total").Text(), "2.00");
    EXPECT_EQ(xml.MessageTexts(), "");
    EXPECT_EQ(xml.SchemaFaults(), "");

    // A group would have to stand before the items already written.
    XmlExport grouped;
    grouped.header.ozMask = xml.header.ozMask;
    grouped.ExportHeader(grouped.header);
    grouped.ExportPosition(grouped.Position("0010"));
    // A position has already gone out here, and the mask has no level for a group, so the call is
    // refused and the export stops.
    EXPECT_FALSE(grouped.ExportGruppe(grouped.Group("1")));
    EXPECT_FALSE(grouped.End(false));
    EXPECT_THAT(grouped.MessageTexts(), HasSubstr("(Ebene 1) fehlt die zugehörige Gruppenstufe!"));
}

TEST(GaebXmlBody, ASkippedPositionTakesItsSubDescriptionsAlong) {
    XmlExport xml;
    xml.ExportHeader(xml.header);
    xml.ExportPosition(xml.Position("01.01.0010"));
    CVunLvPosition tooDeep;
    // The OZ is built directly from text as it has one level more than the others: three groups
    // and the position, which is the level 4 named in the message.
    tooDeep.oz = LvOzValue::FromText("01.01.01.0010", LvOzValue::Kind::Position, false);
    // Skipping a position is no failure: the call returns true and the export goes on. The
    // sub-description that follows must be dropped with it, or it would hang itself on 01.01.0010.
    EXPECT_TRUE(xml.ExportPosition(tooDeep));
    xml.ExportUB({});
    xml.Finish();
    EXPECT_THAT(xml.MessageTexts(), HasSubstr("\"01.01.01.0010\" (Ebene 4)"));
    EXPECT_FALSE(xml.Find("SubDescr"));
}

TEST(GaebXmlBody, IdsAreUniqueAndReferencesFindTheirTargetsAheadAndBehind) {
    XmlExport xml;
    xml.ExportHeader(xml.header);
    const struct {
        const char *oz, *id, *reference;
    } positions[] = {{"01.01.0010", "", "01.01.0020"},
                     {"01.01.0020", "ID00000004", "01.01.0010"},
                     {"01.01.0030", "ID00000004", "01.01.0090"},
                     {"01.01.0040", "4 b", ""}};
    // The second ID is kept. The third repeats it and the fourth, with a blank and a digit in
    // front, is no valid XML ID, so both get new ones. The reference to 01.01.0090 has no target.
    for (const auto& [oz, id, reference] : positions) {
        CVunLvPosition position = xml.Position(oz);
        position.id = id;
        // Only the first position, which has no ID itself, gives one to its description. That ID
        // takes up a number, so the generated ones must step around it.
        position.description.id = *id ? "" : "ID00000006";
        position.EditDetails().referenceOz = *reference ? xml.Position(reference).oz : LvOzValue();
        xml.ExportPosition(position);
    }
    CVunLvZuschlagsPosition surcharge;
    static_cast<CVunLvPosition&>(surcharge) = xml.Position("01.01.0050");
    // The first target is exported only after the surcharge position, the second does not come at
    // all. Just one MarkupSubQty may therefore remain, and the other OZ is named in a message.
    surcharge.surcharged = {{.oz = xml.Position("01.01.0060").oz}, {.oz = xml.Position("01.01.0099").oz}};
    xml.ExportZuschlagsPosition(surcharge);
    xml.ExportPosition(xml.Position("01.01.0060"));
    xml.Finish();
    const GaebNode subQuantities = xml.Find("MarkupItem");
    EXPECT_EQ(subQuantities.Child("MarkupSubQty").Child("RefItem").Attribute("IDRef"),
              xml.Find("MarkupItem").NextSibling().Attribute("ID"));
    EXPECT_FALSE(subQuantities.Child("MarkupSubQty").NextSibling().Is("MarkupSubQty"));
    std::vector<chain> ids;
    std::vector<chain> references;
    // Markup items stand in the same list as the plain ones, so the fifth ID is that of the
    // surcharge position 01.01.0050. A dash stands for an item without a reference.
    for (const GaebNode item : xml.Find("Itemlist").Children()) {
        ids.push_back(item.Attribute("ID"));
        references.push_back(item.Child("RefRNo") ? item.Child("RefRNo").Attribute("IDRef") : chain("-"));
    }
    // The first item gets 5 and not 4, since the second brings 4 along although it comes later. 6
    // is left out because the first description holds it. The rest count on in hexadecimal, so 9
    // is followed by A.
    EXPECT_THAT(
        ids, testing::ElementsAre("ID00000005", "ID00000004", "ID00000007", "ID00000008", "ID00000009", "ID0000000A"));
    EXPECT_THAT(references, testing::ElementsAre("ID00000004", "ID00000005", "-", "-", "-", "-"));
    EXPECT_EQ(xml.MessageTexts(),
              "Position 01.01.0030:  Die Bezugsposition \"01.01.0090\" ist nicht vorhanden!\n"
              "Position 01.01.0050:  Die Bezugsposition \"01.01.0099\" ist nicht vorhanden!\n");
}

TEST(GaebXmlBody, LettersInAnOzMakeItsLevelAlphanumeric) {
    XmlExport xml;
    // The name contains characters that XML must escape, to show that level names are not written
    // raw.
    xml.header.ozMask.SetLevelName(1, "<A & B>");
    xml.ExportHeader(xml.header);
    // The header has been handed over before this group comes, yet the breakdown in it must say
    // that the level is not numeric. It can therefore only be settled once the groups are known.
    xml.ExportGruppe(xml.Group("A1"));
    xml.Finish();
    EXPECT_EQ(xml.Find("BoQBkdn").Utf8InnerMarkup(),
              "<Type>BoQLevel</Type><LblBoQBkdn>&lt;A &amp; B&gt;</LblBoQBkdn>"
              "<Length>2</Length><Num>No</Num><Alignment>left</Alignment>");
}

// Exports one position whose private data are awkward for XML. The raw OZ contains "?>", which
// would end a processing instruction too early, and the user attribute has a blank and angle
// brackets in its names. The tests that call this differ only in version and dialect.
void ExportPrivateData(XmlExport& xml) {
    xml.ExportHeader(xml.header);
    CVunLvPosition position = xml.Position("01.01.0010");
    position.oz.raw = "7?>";
    position.userAttributes = {{"a b", "1 <x>", "Wert"}};
    xml.ExportPosition(position);
    xml.Finish();
}

TEST(GaebXmlBody, AnImportedShortTextWithoutALongTextGetsAnEmptyOne) {
    const std::string item =
        "<Item RNoPart='0010'><Qty>1</Qty><QU>St</QU><Description><CompleteText><OutlineText><OutlTxt><TextOutlTxt>"
        "<p><span>Nur kurz</span></p></TextOutlTxt></OutlTxt></OutlineText></CompleteText></Description></Item>";
    XmlExport xml;
    // The input has an OutlineText but no DetailTxt. The export has to put an empty one in front
    // of the short text, and without it the check against the schema would have nothing to prove.
    ASSERT_TRUE(ImportInto(xml).Import(test::WriteFile(
        xml.folder / "in.x86",
        "<?xml version='1.0'?><GAEB xmlns='http://www.gaeb.de/GAEB_DA_XML/DA86/3.3'><Award><DP>86</DP><BoQ>"
        "<BoQInfo><BoQBkdn><Type>Item</Type><Length>4</Length></BoQBkdn></BoQInfo><BoQBody><Itemlist>" +
            item + "</Itemlist></BoQBody></BoQ></Award></GAEB>")));
    xml.Finish();
    EXPECT_EQ(xml.Find("CompleteText").Utf8InnerMarkup(),
              "<DetailTxt><Text/></DetailTxt><OutlineText><OutlTxt><TextOutlTxt><p><span>Nur "
              "kurz</span></p></TextOutlTxt></OutlTxt></OutlineText>");
    EXPECT_EQ(xml.SchemaFaults(), "");
}

TEST(GaebXmlPrivateData, SurvivesWithoutSpoilingTheFileForAValidator) {
    XmlExport xml;
    ExportPrivateData(xml);
    EXPECT_EQ(xml.SchemaFaults(), "");
    EXPECT_EQ(xml.Find("VUN:FremdOz").Text(), "7?>");
    // The user attribute follows the foreign OZ directly, so its value is found as the next
    // sibling whatever its element is called.
    EXPECT_EQ(xml.Find("VUN:FremdOz").NextSibling().Text(), "Wert");
}

TEST(GaebXmlPrivateData, IsPlainElementsInOlderVersionsAndWrappedForQvo) {
    XmlExport old(LvExportType::GaebDaXml31);
    ExportPrivateData(old);
    EXPECT_EQ(old.Find("VUN:OZ").Text(), "01.01.0010");
    // Here the namespace prefix is declared and the data are ordinary elements, so no processing
    // instruction may be left in the file.
    EXPECT_THAT(test::ReadFile(old.path), testing::AllOf(HasSubstr("xmlns:VUN="), Not(HasSubstr("<?vun"))));

    XmlExport qvo(LvExportType::Qvo, GaebPhase::kCallForBids);
    ExportPrivateData(qvo);
    // The two texts are joined: DP holds 86 although the export was asked for a call for bids, and
    // the real phase 83 stands in DP2.
    EXPECT_EQ(qvo.Find("DP").Text() + qvo.Find("qvo:DP2").Text(), "8683");
    EXPECT_EQ(qvo.Find("qvo:PrivateData").Text("qvo:content"), "V2VydA==");
    EXPECT_EQ(qvo.Find("qvo:FremdOz").Text(), "Nz8+");
    // The position has no ID, so one is made. Its digits have the layout of a version 4 UUID
    // without dashes, 32 hexadecimal digits with a 4 in thirteenth place; only this form is
    // checked, not a value.
    EXPECT_THAT(qvo.Find("Item").Attribute("ID").Str(), MatchesRegex("VUNID[0-9A-F]{12}4[0-9a-f]{3}[0-9A-F]{16}"));
}

TEST(GaebXmlHead, FollowsVersionAndPhase) {
    const struct {
        LvExportType type;
        int phase;
        const char *projectName, *ownerName;
        bool fitsAward;
    } cases[] = {
        {LvExportType::GaebDaXml30, 83, "Grundsch", "k.A.", true},  // the cut name is named
        {LvExportType::GaebDaXml31, 80, "Grundschule", "k.A.", false},
        {LvExportType::GaebDaXml32, 80, "", "", true},
        {LvExportType::GaebDaXml, 86, "", "k.A.", true},
        {LvExportType::GaebDaXml, 89, "", "", false},
    };
    for (const auto& [type, phase, projectName, ownerName, fitsAward] : cases) {
        SCOPED_TRACE(phase);
        XmlExport xml(type, phase);
        xml.header.projectLabel = "Grundschule";
        // The award number is set in every case, so whether the message about a mismatch appears
        // depends on version and phase alone: 3.1 with 80 and 3.3 with 89 report one, 3.2 with 80
        // does not.
        xml.header.clientAwardNo = "V-4";
        xml.ExportHeader(xml.header);
        xml.Finish();
        // An element that is not in the file reads as empty text, so "" in the table covers a
        // phase or version that leaves it out.
        EXPECT_EQ(xml.Find("NamePrj").Text(), projectName);
        EXPECT_EQ(xml.Find("OWN").Child("Address").Text("Name1"), ownerName);
        EXPECT_EQ(xml.MessageTexts().find("passt nicht zu") == std::string::npos, fitsAward) << xml.MessageTexts();
        // "Grundschule" has 11 characters and is cut to 8 in version 3.0 only. The comparison also
        // fails if another version reports a cut.
        EXPECT_EQ(xml.MessageTexts().find(": NamePrj (8 Zeichen)") != std::string::npos,
                  type == LvExportType::GaebDaXml30);
    }
}

// Each head cuts its texts to the lengths of the schema and names each cut once: a number of a party or an address
// field with the party or place that it belongs to.
// The numbers and the delivery address of order items are cut to the schema's length: each element is named once,
// with the items it cut.
TEST(GaebXmlOrder, NamesWhatItCutsOfItsItemsWithTheirOzs) {
    const std::string number = "ART-2026-0417-00815";                                // 19 characters
    const std::string name = "Baustelle Erweiterung der Grundschule am Kirchplatz";  // 51 characters
    XmlExport xml(LvExportType::GaebDaXml, GaebPhase::kPriceOffer);
    xml.header.order.Emplace().offerNo = "A-7";
    xml.ExportHeader(xml.header);
    for (const char* oz : {"01.01.0010", "01.01.0020", "01.01.0030"}) {
        CVunLvPosition position = xml.Position(oz);
        CVunLvOrderPosition& article = position.order.Emplace();
        article.articleNo = number;
        // Only the third item has a supplier's number and a delivery address. The note on ArtNo
        // thus spans all three OZs, while the others name just 01.01.0030. The postcode fits and
        // is not mentioned.
        if (std::string_view(oz).ends_with("30")) {
            article.supplierArticleNo = number;
            article.deliveryPlace = {.Name1 = name, .Name2 = name, .PLZ = "88131"};
        }
        xml.ExportPosition(position);
    }
    xml.Finish();
    EXPECT_EQ(xml.MessageTexts(),
              "An Bestellpositionen wurden auf die Länge gekürzt, die das Schema von GAEB DA XML zulässt: ArtNo (15 "
              "Zeichen): 01.01.0010 bis 01.01.0030\n"
              "An Bestellpositionen wurden auf die Länge gekürzt, die das Schema von GAEB DA XML zulässt: "
              "SupplierArtNo (15 Zeichen): 01.01.0030\n"
              "An Bestellpositionen wurden auf die Länge gekürzt, die das Schema von GAEB DA XML zulässt: OrderItem "
              "Name1 (40 Zeichen): 01.01.0030\n"
              "An Bestellpositionen wurden auf die Länge gekürzt, die das Schema von GAEB DA XML zulässt: OrderItem "
              "Name2 (40 Zeichen): 01.01.0030\n");
    EXPECT_EQ(xml.Find("ArtNo").Text(), "ART-2026-0417-0");
    EXPECT_EQ(xml.SchemaFaults(), "");
}

TEST(GaebXmlHead, NamesWhatItCutsOfEachHead) {
    // 90 characters exceed every limit below, the largest being 80, and the name of 51 exceeds the
    // 40 of the address fields. Each field filled with one of them must therefore be cut.
    const std::string text(90, 'x');
    const std::string name = "Baustelle Erweiterung der Grundschule am Kirchplatz";  // 51 characters
    const struct {
        int phase;
        std::function<void(CVunLvHeader&)> fill;
        const char* element;  // holds the first of the cut texts
        std::string cuts;
    } cases[] = {
        {GaebPhase::kAward,
         [&](CVunLvHeader& header) {
             header.clientDpNo = header.clientAwardNo = text;
             header.bidderNo = "123456789";
             header.site.Name1 = header.site.Strasse = name;
         },
         "DPNo",
         "OWN DPNo (60 Zeichen), OWN AwardNo (60 Zeichen), CTR BidderNo (8 Zeichen), CnstSite Name1 (40 "
         "Zeichen), CnstSite Street (40 Zeichen)"},
        {GaebPhase::kOrder,
         [&](CVunLvHeader& header) {
             header.CreateOrderHeader();
             header.order->inquiryNo = text;
             header.order->supplier = {.number = text, .address = {.Name1 = name}};
         },
         "InquiryNo", "InquiryNo (15 Zeichen), SupplierInfo IDNo (20 Zeichen), SupplierInfo Name1 (40 Zeichen)"},
        {GaebPhase::kInvoice,
         [&](CVunLvHeader& header) {
             header.CreateInvoiceHeader();
             header.invoice->invoiceNo = text;
             header.invoice->recipient.address.Name1 = name;
         },
         "InvoiceNo", "InvoiceNo (80 Zeichen), InvoiceRecipient Name1 (40 Zeichen)"},
        {GaebPhase::kQtyDeterm,
         [&](CVunLvHeader& header) {
             header.CreateQtyDetermHeader();
             header.qtyDeterm->orderDescription = name;
             header.qtyDeterm->creator.Name1 = name;
         },
         "OrdDescr", "OrdDescr (40 Zeichen), Creator Name1 (40 Zeichen)"},
    };
    for (const auto& [phase, fill, element, cuts] : cases) {
        SCOPED_TRACE(phase);
        XmlExport xml(LvExportType::GaebDaXml, phase);
        // Each function first creates the sub-header it writes to and then fills it, and all of
        // this must be done before the header is exported.
        fill(xml.header);
        xml.ExportHeader(xml.header);
        xml.Finish();
        EXPECT_EQ(xml.MessageTexts(),
                  "Im Kopf wurden auf die Länge gekürzt, die das Schema von GAEB DA XML zulässt: " + cuts + '\n');
        const std::string written = xml.Find(element).Text().Str();
        // An empty string is a prefix of every text, so without this check the next one would pass
        // even if nothing had been written.
        EXPECT_FALSE(written.empty());
        EXPECT_TRUE(text.starts_with(written) || name.starts_with(written)) << written;
        EXPECT_EQ(xml.SchemaFaults(), "");
    }
}

// What the rows of the positions' determinations lose is named with the positions, in one note.
TEST(GaebXmlHead, NamesWhatItCutsOfTheInfoListOfAQuantityDetermination) {
    XmlExport xml(LvExportType::GaebDaXml, GaebPhase::kQtyDeterm);
    xml.header.CreateQtyDetermHeader();
    // The entry's key "1" is what the rows name as catalogId. Its name of 50 characters belongs to
    // the head and is reported there, apart from the cuts in the rows.
    xml.header.qtyDeterm->infoEntries["1"] = {.name = std::string(50, 'n'), .description = "Bewehrung"};
    xml.ExportHeader(xml.header);
    const std::string longText(101, 'x');
    const chain row = "           9110,0*4,82*2,5=";  // the columns of a takeoff row
    const std::pair<const char*, LvListRecord> rows[] = {
        {"01.01.0010", {.row = row, .infoAssigns = {{.catalogId = "1", .code = longText}}}},
        {"01.01.0020",
         {.row = row,
          .catalogAssigns = {{.catalogId = "ORT", .code = longText}},
          .infoAssigns = {{.catalogId = longText, .code = longText}}}},
        {"01.01.0030", {.row = row, .infoAssigns = {{.catalogId = "1", .code = "Keller"}}}},
    };
    // The groups are exported in order from the top, as a group without the one above it would
    // stop the export.
    ASSERT_TRUE(xml.ExportGruppe(xml.Group("01")) && xml.ExportGruppe(xml.Group("01.01")));
    for (const auto& [oz, takeoff] : rows) {
        CVunLvPosition position = xml.Position(oz);
        // The first two positions have an info code of 101 characters, one more than allowed, and
        // are named as a range. The code "Keller" of the third fits, so 01.01.0030 appears in no
        // note.
        position.qtyDeterm = std::make_unique<CVunLvQtyDetermPosition>(CVunLvQtyDetermPosition{.rows = {takeoff}});
        ASSERT_TRUE(xml.ExportPosition(position));
    }
    xml.Finish();
    EXPECT_EQ(xml.MessageTexts(),
              "Im Kopf wurden auf die Länge gekürzt, die das Schema von GAEB DA XML zulässt: BVBS:InfoName (40 "
              "Zeichen)\n"
              "An Zeilen der Mengenermittlung wurden auf die Länge gekürzt, die das Schema von GAEB DA XML zulässt: "
              "BVBS:InfoCode (100 Zeichen): 01.01.0010 bis 01.01.0020; CtlgCode (100 Zeichen): 01.01.0020; "
              "BVBS:InfoID (100 Zeichen): 01.01.0020\n");
    EXPECT_EQ(xml.Find("BVBS:InfoName").Text(), std::string(40, 'n'));
    EXPECT_EQ(xml.Find("BVBS:InfoCode").Text(), longText.substr(0, 100));
    EXPECT_EQ(xml.SchemaFaults(), "");

    // The schema admits the list only hidden from it, and our reader still finds it there.
    XmlExport again(LvExportType::GaebDaXml, GaebPhase::kQtyDeterm);
    ASSERT_TRUE(ImportInto(again).Import(xml.path));
    ASSERT_TRUE(again.header.qtyDeterm);
    EXPECT_EQ(again.header.qtyDeterm->infoEntries.at("1").name, std::string(40, 'n'));
}

TEST(GaebXmlExport, AFailedSaveIsAFailure) {
    XmlExport xml;
    xml.ExportHeader(xml.header);
    // This turns the target path itself into a directory, and a non-empty one, so no file can be
    // written or moved there. It works only because ExportHeader has not yet put a file at that
    // path; otherwise create_directories would throw.
    std::filesystem::create_directories(xml.path / "in the way");
    EXPECT_FALSE(xml.End(true));
    EXPECT_THAT(xml.MessageTexts(), HasSubstr("kann nicht geschrieben werden"));
}

}  // namespace
