// The partners' variants of GAEB DA XML.
#include <gtest/gtest.h>

#include "base/base64.h"
#include "base/gaeb90/partner_oz.h"
#include "receiver.h"

namespace {

// As character references, since the encoding gives quotes and brackets too.
std::string Encoded(std::string_view number) {
    std::string references;
    // The byte is taken as unsigned so that a code above 127 gives a positive reference such as
    // "&#200;". A signed char would give "&#-56;", which is not well-formed XML.
    for (const unsigned char c : VunLvGaebExpEncodeOz(number)) {
        references += "&#" + std::to_string(c) + ';';
    }
    return references;
}

// Both numbers go in encoded, so a test that expects "G01 P01.0010" shows that the driver decoded
// the group and the item.
std::string PartnerBoQ(const std::string& itemFields) {
    return BoQ(Group(Encoded("01"), Items(Item(Encoded("0010"), itemFields))));
}

TEST(GaebXmlDialect, QvoHasItsOwnPhaseOzsAndComments) {
    Receiver lv;
    // Award() writes DP 83 by default, and several of the partner's elements stand beside a plain
    // one with another value. The expectations below show which of the two counts, here 84 from
    // qvo:DP2.
    ASSERT_TRUE(lv.ImportXml(
        "<GAEBInfo><qvo:UrsprungGAEBVersion>ÖNORM "
        "A2063</qvo:UrsprungGAEBVersion><qvo:OENormLvForm>F</qvo:OENormLvForm></GAEBInfo>" +
            Award("<qvo:DP2>84</qvo:DP2>" +
                  PartnerBoQ("<Qty>3</Qty><Description><CompleteText><DetailTxt><Text><p><span>Mauer</span></p></Text>"
                             "<qvo:Text2><qvo:textContent>Mauer</qvo:textContent></qvo:Text2></DetailTxt></"
                             "CompleteText></Description>"
                             "<BidComm><p><span>alt</span></p></BidComm>"
                             "<qvo:BidComm2><qvo:textContent>neu</qvo:textContent></qvo:BidComm2>"
                             "<VUN:FremdOz>x</VUN:FremdOz><qvo:FremdOz>" +
                             VunStrBase64Encode("A/7").Str() + "</qvo:FremdOz><qvo:OENormOZ>070101A</qvo:OENormOZ>")),
        "qvo:GAEB"));
    ASSERT_EQ(lv.outline, "G01 P01.0010");
    EXPECT_EQ(lv.header.source.format, "QVO");
    EXPECT_EQ(lv.header.dp, 84);
    EXPECT_EQ(lv.fileInfo.docType, LvSourceDocType::OenormA2063);
    EXPECT_EQ(lv.fileInfo.lvForm, 'F');
    const CVunLvPosition& position = lv.positions[0];
    EXPECT_FALSE(position.freeQuantity);
    // The number comes from qvo:FremdOz after Base64 decoding. The "x" in VUN:FremdOz belongs to
    // another prefix and does not get through.
    EXPECT_EQ(position.oz.raw, "A/7");
    // The text stands in both Text and qvo:Text2 but must arrive once.
    EXPECT_EQ(position.description.text.longAscii, "Mauer\n");
    ASSERT_EQ(position.Details().bidderComments.size(), 1U);
    EXPECT_EQ(position.Details().bidderComments[0].shortAscii, "neu");
    EXPECT_EQ(lv.positionNote.text, "070101A");
}

TEST(GaebXmlDialect, AShortSchemeIsWidenedByTheNumbersAsTheyAreMeant) {
    Receiver lv;
    // With 0 group levels the scheme declares just the four-digit item, although the body has a
    // group. The decoded "01" adds the level, which turns PPPP into 11PPPP.
    ASSERT_TRUE(lv.ImportXml(Award(BoQ(Group(Encoded("01"), Items(Item(Encoded("0010")))), "", 0)), "DREMONA:GAEB"));
    EXPECT_EQ(lv.outline, "G01 P01.0010");
    EXPECT_EQ(lv.header.ozMask.ToMaskText(), "11PPPP");
}

TEST(GaebXmlDialect, DremonaKeepsTheOriginalPhaseAside) {
    Receiver lv;
    ASSERT_TRUE(
        lv.ImportXml("<GAEBInfo><VUN:OnrmLvForm>S</VUN:OnrmLvForm></GAEBInfo>" +
                         Award("<AwardInfo><VUN:DPOriginal>86</VUN:DPOriginal></AwardInfo>" + PartnerBoQ(""), 80),
                     "DREMONA:GAEB"));
    EXPECT_EQ(lv.outline, "G01 P01.0010");
    // The header takes the phase from VUN:DPOriginal, while the driver goes on reporting the 80
    // that stands in DP.
    EXPECT_EQ(lv.header.dp, 86);
    EXPECT_EQ(lv.GetCurrentDriver()->GetDataKind(), 80);
    EXPECT_EQ(lv.fileInfo.lvForm, 'S');
}

TEST(GaebXmlDialect, SitecoPositionsTakeTheirOrderItemsWithOrWithoutAnOrder) {
    // The item has Qty 1 of its own and 4 in its order item. The expected total of 320 is 4 times
    // the net price of 80, so the order item's quantity wins.
    const std::string award = Award(BoQ(
        Items(Item("0010",
                   "<Qty>1</Qty><siteco:OENormOZ>1101A</siteco:OENormOZ><siteco:OrderItem><order:Qty>4</order:Qty>"
                   "<order:Description><order:OutlineText><order:OutlTxt><order:TextOutlTxt><p><span>Leuchte</span></p>"
                   "</order:TextOutlTxt></order:OutlTxt></order:OutlineText></order:Description>"
                   "<order:NetPrice>80</order:NetPrice></siteco:OrderItem>")),
        "", 0));
    const std::string order =
        "<siteco:Order><order:DP>94</order:DP><order:OrderInfo><order:OfferNo>7</order:OfferNo></order:OrderInfo></"
        "siteco:Order>";
    Receiver lv;
    // The same content is read first without and then with the order, by one receiver. The checks
    // after the loop therefore see the second import, where the order's DP 94 replaces the award's
    // 83.
    for (const std::string& content : {award, award + order}) {
        ASSERT_TRUE(lv.ImportXml(content, "SITECO:GAEB"));
        ASSERT_EQ(lv.outline, "P   1");
        EXPECT_EQ(lv.positions.back().total, 320);
        EXPECT_EQ(Trimmed(lv.positions.back().description.text.shortAscii, "\n"), "Leuchte");
        EXPECT_EQ(lv.positionNote.text, "1101A");
    }
    EXPECT_EQ(lv.header.dp, 94);
    EXPECT_EQ(lv.header.order->offerNo, "7");
}

TEST(GaebXmlDialect, SitecoPositionsInGroupsKeepTheirOz) {
    const std::string item = Item("0010", "<siteco:OrderItem><order:Qty>4</order:Qty></siteco:OrderItem>");
    Receiver lv;
    // With a group around it the item keeps 01.0010 instead of getting a running number as above.
    ASSERT_TRUE(lv.ImportXml(Award(BoQ(Group("01", Items(item)))), "SITECO:GAEB"));
    EXPECT_EQ(lv.outline, "G01 P01.0010");
}

}  // namespace
