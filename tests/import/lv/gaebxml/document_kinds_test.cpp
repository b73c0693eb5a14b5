// Orders, invoices and quantity determinations.
#include <gmock/gmock.h>

#include "receiver.h"
#include "support/process.h"

namespace {

std::filesystem::path Fixture(const char* name) {
    return test::SourcePath("tests/import/lv/gaebxml/fixtures") / name;
}

// The other tests here build on these fixtures, so they are first put through the separate
// checking tool, which must end with status 0.
TEST(GaebXmlKinds, TheFixturesFollowThePublishedSchemas) {
    SKIP_WITHOUT_LVCHECK();
    for (const char* name : {"order.x93", "invoice.x89", "takeoff.x31"}) {
        const auto result = test::RunLvCheck({"validate", Fixture(name)});
        EXPECT_EQ(result.status, 0);
    }
}

TEST(GaebXmlKinds, AnOrderHasItsTermsAndNumberedItemsWithDerivedPrices) {
    Receiver lv;
    ASSERT_TRUE(lv.Import(Fixture("order.x93")));
    EXPECT_EQ(lv.MessageTexts(), "");
    // An order's items get running numbers, padded to the six places of the mask. Later lines
    // index the positions directly, so a wrong count has to end the test here.
    ASSERT_EQ(lv.outline, "P     1 P     2 P     3");
    EXPECT_EQ(lv.header.dp, 93);
    EXPECT_EQ(lv.header.currency, "EUR");
    EXPECT_EQ(lv.header.sums.mwst, 19);
    const CVunLvOrderHeader& order = *lv.header.order;
    EXPECT_EQ(order.deliveryDate.GetIsoDate(), "2026-04-07");
    EXPECT_EQ(order.text.longAscii, "Lieferung frei Baustelle.\n");
    EXPECT_EQ(order.customerMask.ToMaskText(), "11PPPP");
    // The texts that were read are in the ANSI code page, so the UTF-8 literal is converted before
    // the comparison.
    EXPECT_EQ(order.customer.address.Name1, "Müller Bau GmbH"_ansi);
    EXPECT_EQ(order.priceModifications.at(0).threshold, 100);
    EXPECT_EQ(order.cashDiscounts.at(0).days, 10);
    EXPECT_EQ(order.cashDiscounts.at(0).dayKind, LvPaymentTerm::DayKind::WorkDays);

    const CVunLvPosition& plugs = lv.positions[0];
    EXPECT_EQ(plugs.unitPrice, 0.1);
    // The total is derived from the fixture's quantity: 250 times 0.1 gives 25.
    EXPECT_EQ(plugs.total, 25);
    // The number is held as a double. Thirteen digits lie below 2^53, so the comparison is exact.
    EXPECT_EQ(plugs.order->ean, 4012345678901.0);
    EXPECT_EQ(plugs.order->priceModifications.at(0).kind, LvPriceModification::Kind::Multiplier);
    // The order of the references is checked too, customer before supplier. The fourth field is
    // left open.
    EXPECT_THAT(plugs.order->ozReferences,
                testing::ElementsAre(testing::FieldsAre(LvOrderItem::Party::Customer, "010010", "1", testing::_),
                                     testing::FieldsAre(LvOrderItem::Party::Supplier, "77", "", testing::_)));
    EXPECT_EQ(lv.positions[1].total, 52.5);
    EXPECT_TRUE(lv.positions[1].ausfArt.IsAlternative());
    // A missing price stays null and does not become 0, so it can be told from an item that costs
    // nothing.
    EXPECT_TRUE(lv.positions[2].unitPrice.IsNull());
    EXPECT_TRUE(lv.positions[2].bedarfArt.IsMitGB());

    // A second import into the same receiver must start counting at 1 again and not go on at 4.
    ASSERT_TRUE(lv.Import(Fixture("order.x93")));
    EXPECT_EQ(lv.outline, "P     1 P     2 P     3");
}

TEST(GaebXmlKinds, APriceByTheHundredOrThousandIsNotRoundedAway) {
    // The unit price is the net price divided by the basis, and the total is taken from the
    // unrounded quotient. In the last row 12.34 / 1000 is 0.01234, kept as 0.012 with a note, but
    // the total is 10000 times 0.01234, that is 123.4 and not 120. The first three rows fit into
    // three decimals and stay without a note. An empty quantity gives a total of 0, and a negative
    // one a negative total.
    const struct {
        std::string quantity, netPrice, basis;
        double unitPrice, total;
        std::string note;
    } cases[] = {
        {"10000", "0.40", "100", 0.004, 40, ""},
        {"", "0.40", "100", 0.004, 0, ""},
        {"-200", "12.50", "100", 0.125, -25, ""},
        {"10000", "12.34", "1000", 0.012, 123.4,
         "Position 1: Der Einheitspreis (0,012340) wurde auf 3 Nachkommastellen gerundet!\n"},
    };
    Receiver lv;
    for (const auto& [quantity, netPrice, basis, unitPrice, total, note] : cases) {
        ASSERT_TRUE(lv.ImportXml("<Order><OrderItem><Qty>" + quantity + "</Qty><NetPrice>" + netPrice +
                                 "</NetPrice><PriceBasis>" + basis + "</PriceBasis></OrderItem></Order>"));
        EXPECT_EQ(lv.positions.back().unitPrice, unitPrice);
        EXPECT_EQ(lv.positions.back().total, total);
        EXPECT_EQ(lv.MessageTexts(), note);
    }
}

TEST(GaebXmlKinds, APriceForAnotherUnitIsPointedOut) {
    Receiver lv;
    // The price is per kg and the quantity in m. The import still succeeds, and the mismatch is
    // just reported.
    ASSERT_TRUE(lv.ImportXml("<Order><OrderItem><QU>m</QU><NetPrice>5</NetPrice><AQU>kg</AQU></OrderItem></Order>"));
    EXPECT_EQ(lv.MessageTexts(), "Position 1: Der Preis bezieht sich auf \"kg\", die Menge auf \"m\"!\n");
}

TEST(GaebXmlKinds, AnInvoiceHasBilledQuantitiesAndItsStatement) {
    Receiver lv;
    lv.keepAsRead = true;
    ASSERT_TRUE(lv.Import(Fixture("invoice.x89")));
    EXPECT_EQ(lv.MessageTexts(), "");
    ASSERT_EQ(lv.outline, "G01 P01.0010 P01.0020");
    EXPECT_EQ(lv.positions[0].Details().billedQuantity, 120.5);
    EXPECT_EQ(lv.positions[0].total, 1205);
    EXPECT_EQ(lv.header.sums.summe, 2020);
    // The gross sum fits the VAT share checked below: 2020 plus 19 % is 2403.8.
    EXPECT_EQ(lv.header.sums.summe_brutto, 2403.8);

    const CVunLvInvoiceHeader& invoice = *lv.header.invoice;
    EXPECT_EQ(invoice.invoiceType, LvInvoiceType::FinalAccount);
    EXPECT_TRUE(invoice.accumulated);
    EXPECT_EQ(invoice.creator.taxNo, "025/123/45678");
    EXPECT_EQ(invoice.additionalTexts.size(), 1U);
    EXPECT_EQ(invoice.shares.at(1).type, LvInvoiceShare::Type::Vat);
    EXPECT_EQ(invoice.shares.at(1).percent, 19);
    EXPECT_EQ(invoice.paymentTerms.at(0).dayKind, LvPaymentTerm::DayKind::CalendarDays);
    EXPECT_EQ(invoice.paymentsMade.at(0).vatAmount, 190);
    EXPECT_EQ(invoice.invoicesMadeOut.at(0).invoiceType, LvInvoiceType::Deduction);
}

TEST(GaebXmlKinds, AQuantityDeterminationKeepsItsRowsColumnForColumn) {
    Receiver lv;
    ASSERT_TRUE(lv.Import(Fixture("takeoff.x31")));
    EXPECT_EQ(lv.MessageTexts(), "");
    ASSERT_EQ(lv.outline, "G01 P01.0010 P01.0020");
    EXPECT_EQ(lv.header.projectName, "Schulhaus");
    EXPECT_EQ(lv.header.qtyDeterm->creator.Ort, "Kassel");
    EXPECT_EQ(lv.header.qtyDeterm->catalogAssigns.size(), 1U);
    const CVunLvQtyDetermPosition& takeoff = *lv.positions[0].qtyDeterm;
    EXPECT_EQ(takeoff.quantity, 120.5);
    // The five blanks at the end belong to the expected value, so a row must not be trimmed when
    // it is read.
    EXPECT_EQ(takeoff.rows.at(1).row.Mid(69), "0001B0     ");
    EXPECT_EQ(takeoff.rows.at(1).catalogAssigns.at(0).code, "Keller");
}

// As in an award item, the first quantity counts and a further one is named where it stands.
TEST(GaebXmlKinds, TheFirstQuantityOfAnOrderItemOrTakeoffCounts) {
    // The message starts with line and column of the second quantity in the changed file. Adding
    // or removing lines above that place in a fixture shifts these numbers.
    const struct {
        const char* fixture;
        const char* first;
        double quantity;
        std::string message;
    } cases[] = {
        {"order.x93", "<Qty>250</Qty>", 250, "33:4 Das Element <Qty> steht in <OrderItem>"},
        {"takeoff.x31", "<Qty>120.500</Qty>", 120.5, "26:10 Das Element <Qty> steht in <QtyDeterm>"},
    };
    for (const auto& [fixture, first, quantity, message] : cases) {
        std::string file = test::ReadFile(Fixture(fixture));
        // This is the offset just behind the first quantity. The fixture has to contain the text
        // exactly as written in the case.
        const std::size_t at = file.find(first) + std::string_view(first).size();
        // The piece from the last line break up to the next "<" is the break plus the indentation
        // of the first quantity. Copying it puts the second quantity on a line of its own directly
        // below, in the same column.
        file.insert(at, file.substr(file.rfind('\n', at), file.find('<', file.rfind('\n', at)) - file.rfind('\n', at)) +
                            "<Qty>7</Qty>");
        Receiver lv;
        ASSERT_TRUE(lv.ImportBytes(file)) << fixture;
        const CVunLvPosition& position = lv.positions.at(0);
        // A takeoff keeps its quantity in qtyDeterm, an order item in the position itself.
        EXPECT_EQ(position.qtyDeterm ? position.qtyDeterm->quantity : position.quantity, quantity) << fixture;
        ASSERT_EQ(lv.GetMessages().size(), 1U) << lv.MessageTexts();
        const LvMessage& said = lv.GetMessages()[0];
        EXPECT_EQ(std::to_string(said.line) + ":" + std::to_string(said.column) + " " + AnsiToUtf8(said.text),
                  message + " ein weiteres Mal und wird übergangen; gelesen wird das erste!");
    }
}

TEST(GaebXmlKinds, InfoAssignmentsNeedTheirList) {
    const auto assign = [](const std::string& id) {
        return "<BVBS:InfoAssign><BVBS:InfoID>" + id +
               "</BVBS:InfoID><BVBS:InfoCode>7</BVBS:InfoCode></BVBS:InfoAssign>";
    };
    // The item refers to two lists, W and X, and just W is declared below. One assignment is
    // therefore kept, and X is reported as unknown.
    std::string boq =
        BoQ(Items(Item("0010", "<QtyDeterm><QDetermItem>" + assign("W") + assign("X") + "</QDetermItem></QtyDeterm>")),
            "<QtyDetermInfo/>", 0);
    // The last "<" opens the closing tag of BoQ, so the declaration lands inside BoQ, behind its
    // body.
    boq.insert(boq.rfind('<'), "<BVBS:Info><BVBS:InfoID>W</BVBS:InfoID></BVBS:Info>");
    Receiver lv;
    ASSERT_TRUE(lv.ImportXml(Award(boq)));
    EXPECT_EQ(lv.positions.at(0).qtyDeterm->rows.at(0).infoAssigns.size(), 1U);
    EXPECT_EQ(lv.MessageTexts(), "Die Katalog-ID \"X\" ist nicht in der Liste der Kataloge vorhanden!\n");
}

TEST(GaebXmlKinds, AKindThatIsNotAdmittedIsRefusedWithThoseThatAre) {
    Receiver lv;
    // The constructor of Receiver admits orders, so this has to be withdrawn before the import.
    lv.acceptOrderData = false;
    EXPECT_FALSE(lv.Import(Fixture("order.x93")));
    EXPECT_THAT(lv.host.Transcript(),
                testing::HasSubstr(
                    "kein\nLeistungsverzeichnis der Datenarten 81 bis 88 (Vergabe)\nMengenermittlung der Datenart 31"));
}

}  // namespace
