// What the LV objects hold when they reach the exporter.
#include "recording_driver.h"
#include "support/texts.h"

namespace test {
namespace {

using ExportObjects = ExportTest;
using enum ScanExpRecKind;

TEST_F(ExportObjects, TheHeaderJoinsElementsOptionsAndTheImport) {
    CVunLvHeader imported;
    imported.source.program = "Fremd";
    imported.source.programName = "AVA / VUN-Kavro 7.0";
    imported.contractNo = "V1";
    // A sum from the import must not reach the new header, which is why line by line the other
    // imported values are compared but this one is expected to be null.
    imported.sums.summe = 1;
    Options().projectName = "Halle";
    Options().textVersion = ScanTextVersion::Kurz;
    ASSERT_TRUE(
        Export({2}, {{.oz = "10", .shortText = "kurz", .longText = "lang"}},
               {.elements = {"<ProjektName> Haus", "<AGBez> Stadt", "<UST> 19,00", "<EPAnteile> 2 | h | Lohn | Stoff"},
                .imported = &imported}));
    // Object 0 is the header; what follows it starts at index 1.
    const auto& header = At<CVunLvHeader>(0);
    // The name and version come from the fixture's init record. The entry of 7.0 in the imported
    // name is replaced, not followed by a second one.
    EXPECT_EQ(header.source.programName, "AVA / VUN-Kavro 7.5");
    // Three sources in one string: the option "Halle" wins over the element's "Haus", the client
    // comes from <AGBez>, and the contract number, which neither sets, stays as imported.
    EXPECT_EQ(header.projectName + header.client.Name1 + header.contractNo, "HalleStadtV1");
    EXPECT_TRUE(header.sums.summe.IsNull() && header.sums.mwst == 19);
    // Of "2 | h | Lohn | Stoff" the header keeps the share names, one per line, without the count
    // and the unit.
    EXPECT_EQ(header.upShareNames, "Lohn\nStoff");
    EXPECT_EQ(header.textVersion, LvTextVersion::ShortOnly);
    EXPECT_EQ(At<CVunLvPosition>(1).description.text.longAscii, "");
}

TEST_F(ExportObjects, PositionsCarryQuantitiesAndPrices) {
    ASSERT_TRUE(Export(
        {1},
        {{.oz = "1", .quantity = 0, .unit = "PSCH", .total = 9.995},
         {.oz = "2", .quantity = 2, .unitPrice = 3, .type = ScanExpPosType::BedarfOhneGB, .elements = {"<Beauftragt>"}},
         {.oz = "3", .unitPrice = 1, .elements = {"<Zuschlagsposition> 1.000,50 | 3,00"}},
         {.oz = "4", .elements = {"<EPAufgliederung> 0,5 | 1,25 |  | 2", "<FreieMenge>", "<Teilmenge> 4 | K"}}}));
    // A lump sum with quantity 0 counts as one without a quantity. Its total is rounded to two
    // places: 9.995 becomes 10.00.
    EXPECT_TRUE(At<CVunLvPosition>(1).quantity.IsNull() && At<CVunLvPosition>(1).total == 10);
    // 2 * 3 would give 6, but an item on demand without total keeps its unit price and has no
    // total, even when it is awarded.
    EXPECT_TRUE(At<CVunLvPosition>(2).unitPrice == 3 && At<CVunLvPosition>(2).total.IsNull());
    EXPECT_EQ(At<CVunLvPosition>(2).bedarfArt.kind, LvBedarfArt::Kind::WithoutTotalAwarded);

    const auto& surcharge = At<CVunLvZuschlagsPosition>(3);
    // The surcharge is 3 % of 1000.50, which is 30.015 and rounds to 30.02. The scanned unit price
    // of 1 is dropped, as the total follows from the percentage.
    EXPECT_TRUE(surcharge.unitPrice.IsNull() && surcharge.total == 30.02 && surcharge.surchargePercent == 3);
    const auto& split = At<CVunLvPosition>(4);
    EXPECT_TRUE(split.upBreakdownRequest && split.Details().timeShare == 0.5);
    // The first field of <EPAufgliederung> is the time share, the rest are the price shares. The
    // empty field stays as a null share, so that the 2 keeps its third place.
    EXPECT_EQ(split.Details().upShares, (LvUnitPriceShares{1.25, {}, 2}));
    EXPECT_TRUE(split.freeQuantity && split.Details().bidderQuantity.IsNull());
    EXPECT_EQ(split.Details().partialQuantities.at(0).catalogCode, "K");
}

// A total is the unit price times the quantity, which is 0 where there is none; only a lump sum without a quantity
// counts once. The protocol marks a computed total, but not that of an item on demand whose total counts. A unit price
// without a quantity has its 0.00 in the protocol and the sums, and no total in the LV.
TEST_F(ExportObjects, NoTotalIsLostOrMadeUp) {
    using enum ScanPositionKind;
    // The last two cases differ in the award alone: an alternative gets no total in the LV
    // although 6 was scanned, and the award brings the 6 back, while the protocol shows "nur E.P."
    // for both. Where no mark is expected, the text ends in two blanks instead of " *".
    const struct {
        Item item;
        LvNumber total;
        std::string protocolTotal;  // the end of the position's protocol line
    } cases[] = {
        {{.quantity = 0, .unit = "psch", .unitPrice = 500}, 0, "0,00 *"},
        {{.unit = "psch", .unitPrice = 500}, 500, "500,00 *"},
        {{.unitPrice = 500}, {}, "?????        500,000         0,00 *"},
        {{.unitPrice = 500, .type = BedarfMitGB}, {}, "0,00  "},
        {{.quantity = 2, .unitPrice = 3, .type = BedarfMitGB}, 6, "6,00  "},
        {{.quantity = 2, .unitPrice = 3, .total = 6, .type = Alternativposition}, {}, "nur E.P.  "},
        {{.quantity = 2, .unitPrice = 3, .total = 6, .type = Alternativposition, .elements = {"<Beauftragt>"}},
         6,
         "nur E.P.  "},
    };
    // The item is copied out of the const table because it still needs an OZ.
    for (auto [item, total, protocolTotal] : cases) {
        item.oz = "1";
        ASSERT_TRUE(Export({1}, {item}));
        EXPECT_EQ(At<CVunLvPosition>(1).total, total) << protocolTotal;
        // The line break ties the expected text to the end of a line. Without it, a total could
        // match somewhere in the middle and a wrong mark would go unnoticed.
        EXPECT_TRUE(Contains(Protocol(), protocolTotal + "\r\n")) << protocolTotal << '\n' << Protocol();
    }
}

// A file that marks its lump sums has said of every other position that it is none: only without such a mark does
// the unit "psch" make one, whose quantity of 0 means that it has none.
TEST_F(ExportObjects, OnlyALumpSumLosesAQuantityOf0) {
    CVunLvPosition marked;
    marked.lumpSum = true;
    CVunLvPosition unmarked;
    unmarked.lumpSum = false;
    unmarked.quantity = 0;  // the text shows a missing one as 0 too
    // lumpSum is left as constructed here: this import says nothing about lump sums, unlike the
    // false above.
    CVunLvPosition markless;
    const struct {
        const CVunLvPosition* imported;
        std::vector<std::string> elements;
        LvNumber quantity;
    } cases[] = {
        {nullptr, {}, {}},
        {&markless, {}, {}},
        {&marked, {"<Pauschalposition>"}, {}},
        {&unmarked, {}, 0},
    };
    // The scanned quantity is 0 and the unit "psch" in all four rounds. What changes the result is
    // the import: the first three lose the quantity, and the one marked as no lump sum keeps its
    // 0.
    for (const auto& [imported, elements, quantity] : cases) {
        ASSERT_TRUE(
            Export({1}, {{.oz = "1", .quantity = 0, .unit = "psch", .elements = elements, .imported = imported}}));
        EXPECT_EQ(At<CVunLvPosition>(1).quantity, quantity) << elements.size();
    }
    // An imported position without a quantity has none, where the text shows a unit alone, as a quantity of 0.
    CVunLvPosition unitAlone;
    ASSERT_TRUE(Export({1}, {{.oz = "1", .quantity = 0, .unit = "h", .unitPrice = 45, .imported = &unitAlone}}));
    EXPECT_TRUE(At<CVunLvPosition>(1).quantity.IsNull());
    // The unit price of 45 must not turn into a total, neither 45 for one piece nor 0 for the
    // quantity in the text.
    EXPECT_TRUE(At<CVunLvPosition>(1).total.IsNull());
}

// The import gives a quantity without a unit a placeholder, for recognition to find it. Lines without an imported
// object, as those of the line formats, have the document's word that its import wrote placeholders; without it,
// "----" is a unit the user typed.
TEST_F(ExportObjects, AnImportedBlankUnitStaysBlank) {
    // Has neither quantity nor unit, so the "----" scanned for it can only be the placeholder.
    CVunLvPosition imported;
    CVunLvPosition withUnit;
    withUnit.unit = "----";
    for (const bool placeholders : {false, true}) {
        SCOPED_TRACE(placeholders);
        // ScanExpStart receives this record, so the flag has to be set before Export.
        start.placeholderUnits = placeholders;
        ASSERT_TRUE(Export({1}, {{.oz = "1", .quantity = 3, .unit = "----", .imported = &imported},
                                 {.oz = "2", .quantity = 3, .unit = "----"},
                                 {.oz = "3", .quantity = 3, .unit = "----", .imported = &withUnit},
                                 {.oz = "4", .quantity = 3, .unit = "m"}}));
        EXPECT_EQ(At<CVunLvPosition>(1).unit, "");
        // The flag of the document decides for this line alone. Positions 1 and 3 have an imported
        // object, whose own unit settles the matter in both rounds: empty for the first, a real
        // "----" for the third.
        EXPECT_EQ(At<CVunLvPosition>(2).unit, placeholders ? "" : "----");
        EXPECT_EQ(At<CVunLvPosition>(3).unit, "----");
        EXPECT_EQ(At<CVunLvPosition>(4).unit, "m");
    }
}

// The scanned type has the last word on kinds. Group 1 and position 1.1 no longer carry a mark in
// the text, so what the import says of them is dropped. Position 1.2 is still marked as an
// alternative, and there the imported kind on demand is kept.
TEST_F(ExportObjects, AnImportedKindGoesWithItsMark) {
    CVunLvGruppe group;
    group.ausfArt.kind = LvAusfArt::Kind::Alternative;
    CVunLvPosition onDemand;
    onDemand.bedarfArt.kind = LvBedarfArt::Kind::WithoutTotal;
    ASSERT_TRUE(Export({1, 1}, {{.oz = "1", .imported = &group},
                                {.oz = "1.1", .imported = &onDemand},
                                {.oz = "1.2", .type = ScanExpPosType::Alternativposition, .imported = &onDemand}}));
    EXPECT_FALSE(At<CVunLvGruppe>(1).ausfArt.IsAlternative());
    EXPECT_FALSE(At<CVunLvPosition>(2).bedarfArt.IsOhneGB());
    EXPECT_TRUE(At<CVunLvPosition>(3).bedarfArt.IsOhneGB());
}

TEST_F(ExportObjects, APositionThatCountsAsAGroupIsReported) {
    // With two levels of one digit each, an OZ of one part is sent as a group. Of the two such
    // lines, the total of 5 on OZ 1 passes, while the quantity of 3 on OZ 2 shows that a position
    // was meant.
    ASSERT_TRUE(Export({1, 1}, {{.oz = "1", .total = 5}, {.oz = "2", .quantity = 3}, {.oz = "2.1"}}));
    const LvMessages& messages = Driver().m_registry.GetMessages();
    ASSERT_EQ(messages.size(), 1U);
    EXPECT_TRUE(messages.front().text.View().starts_with("Die Ordnungszahl 2 hat zu wenige Stufen"));
}

TEST_F(ExportObjects, AlternativesAreNumbered) {
    // The pairs are the group and the number within it; a base position has number 0. The second
    // base position reuses group 1, as no alternative has followed the first. The ordinary
    // position ends the group, so the next alternative opens group 2 as its number 1. An explicit
    // 7 | 3 moves both counters: the next alternative is 7 | 4 and the next base position opens
    // group 8.
    const std::vector<std::pair<Item, LvAusfArt>> cases{
        {{.type = ScanExpPosType::Grundposition}, {1, 0}},
        {{.type = ScanExpPosType::Grundposition}, {1, 0}},
        {{.type = ScanExpPosType::Alternativposition}, {1, 1}},
        {{.type = ScanExpPosType::Alternativposition}, {1, 2}},
        {{}, {0, 0}},
        {{.type = ScanExpPosType::Alternativposition}, {2, 1}},
        {{.type = ScanExpPosType::Alternativposition, .elements = {"<Zuordnungszahl> 7 | 3"}}, {7, 3}},
        {{.type = ScanExpPosType::Alternativposition}, {7, 4}},
        {{.type = ScanExpPosType::Grundposition}, {8, 0}},
    };
    std::vector<Item> items;
    for (const auto& [item, expected] : cases) {
        items.push_back(item);
        // Gives the items the OZs 1 to 9 in order, which just fit the single digit of the mask and
        // pass the check for ascending OZs.
        items.back().oz = std::to_string(items.size());
    }
    ASSERT_TRUE(Export({1}, items));
    for (std::size_t index = 0; index < cases.size(); ++index) {
        LvAusfArt expected;
        expected.Set(cases[index].second.group, cases[index].second.number);
        EXPECT_EQ(At<CVunLvPosition>(index + 1).ausfArt, expected) << index;
    }
}

TEST_F(ExportObjects, SubDescriptionsAreNumberedWithinTheirPosition) {
    const Item sub{.kind = Unterbeschreibung};
    const Item fifth{.kind = Unterbeschreibung, .elements = {"<Unterbeschreibung> 5"}};
    // An explicit number moves the counter, so 5 is followed by 6, not by 3. The next position
    // starts again at 1.
    ASSERT_TRUE(Export({1}, {{.oz = "1"}, sub, sub, fifth, sub, {.oz = "2"}, sub}));
    EXPECT_EQ(Outline(), "P 1|U1|U2|U5|U6|P 2|U1");
}

TEST_F(ExportObjects, NotesStandOnTheLevelOfWhatFollows) {
    const Item note{.kind = Hinweistext, .longText = "Hinweis"};
    // An imported note brings its own level. The last one keeps its 3 although group 2 on level 1
    // follows; by the scanned order it would have moved up.
    CVunLvHinweistext amongPositions;
    amongPositions.level = 3;
    ASSERT_TRUE(Export({1, 1, 1}, {note,
                                   {.oz = "1.1"},
                                   note,
                                   {.oz = "1.1.1"},
                                   note,
                                   {.oz = "1.2"},
                                   {.oz = "1.2.1"},
                                   {.kind = Hinweistext, .imported = &amongPositions},
                                   {.oz = "2"}}));
    // The other notes look ahead: H1 stands before the group 1 that is opened for OZ 1.1, H3
    // before position 1.1.1, and H2 before group 1.2.
    EXPECT_EQ(Outline(), "H1|G 1|G 1.1|H3|P 1.1.1|H2|G 1.2|P 1.2.1|H3|G 2");
}

TEST_F(ExportObjects, ExecutionDescriptionsCollectTheirParts) {
    // Holds a number and no title, like the scanned heading "Nr. 3" it belongs to.
    CVunLvAusfBeschreibung untitled;
    untitled.number = "3";
    ASSERT_TRUE(
        Export({1}, {{.kind = AusfBeschreibung, .longText = "ohne Kopf"},
                     {.kind = AusfBeschreibung, .longText = "Ausführungsbeschreibung Nr. 2 Beton\nC[TA01:[25]]"},
                     {.kind = AusfBeschreibung, .longText = "zweiter Teil"},
                     {.kind = AusfBeschreibung, .shortText = "Ausführungsbeschreibung Nr. 3", .imported = &untitled},
                     {.oz = "1"}}));
    // Text without a heading, before any description has begun, becomes a note. "Nr. 2" opens a
    // description, the part without a heading joins it, and "Nr. 3" opens the next.
    EXPECT_EQ(Outline(), "H1|A2|A3|P 1");
    const auto& description = At<CVunLvAusfBeschreibung>(2);
    // The title is what follows the number, with its leading blank.
    EXPECT_EQ(description.title, " Beton");
    ASSERT_EQ(description.descriptions.size(), 2U);
    EXPECT_EQ(description.descriptions[0].text.GetAsciiWithFields(LvTextPart::Long), "C[TA01:[25]]\n");
    // The completion [TA01:[25]] in the text is what sets this mark.
    EXPECT_TRUE(description.descriptions[0].complTSA);
}

// Markup cannot be seen in the scanned text. It is kept as long as the plain text still equals the
// import's, and given up once they differ, since it would bring back the old words.
TEST_F(ExportObjects, ImportedTextsKeepTheirFormattingUntilTheyAreChanged) {
    LvText text;
    text.SetPlainAscii("Mauer", LvTextPart::Short);
    text.SetMarkup(u"<b>Mauer</b>");
    CVunLvHeader header;
    header.preliminaryRemarks = {text, text};
    CVunLvGruppe group;
    group.title = text;
    CVunLvPosition position;
    position.description.text = text;
    position.EditDetails().partialQuantities = {{.quantity = 4, .percent = 40}};

    // "Mauer" leaves all texts as they were imported, "Wand" changes them.
    for (const std::string scanned : {"Mauer", "Wand"}) {
        ASSERT_TRUE(Export({1, 1},
                           {{.kind = Vorbemerkung, .longText = "Mauer\n" + scanned},
                            {.oz = "1", .shortText = scanned, .imported = &group},
                            {.oz = "1.1", .shortText = scanned, .elements = {"<Teilmenge> 4"}, .imported = &position}},
                           {.imported = &header}));
        const bool same = scanned == "Mauer";
        // The remarks are scanned as one text of two lines. While it matches, the import's
        // division into two is kept; after a change there is one remark.
        EXPECT_EQ(At<CVunLvHeader>(0).preliminaryRemarks.size(), same ? 2U : 1U);
        EXPECT_EQ(At<CVunLvGruppe>(1).title.Has(LvTextForm::Markup), same);
        EXPECT_EQ(At<CVunLvPosition>(2).description.text.Has(LvTextForm::Markup), same);
        // The percentage is not in the scanned element, which gives a quantity of 4. It comes from
        // the import, and a changed text does not affect it.
        EXPECT_EQ(At<CVunLvPosition>(2).Details().partialQuantities.at(0).percent, LvNumber(40));
    }
}

TEST_F(ExportObjects, ABidHoldsTheCompletionsOfTheBidderOnly) {
    Options().dataKind = GaebPhase::kBid;
    CVunLvPosition imported;
    // TA is a completion of the client and TB one of the bidder; the bid keeps the second.
    imported.description.text.SetAscii("Rohr [TA01:[DN 100]] von [TB02:Typ [X]]", LvTextPart::Long);
    ASSERT_TRUE(Export({1}, {{.oz = "1", .longText = "Text"},
                             {.oz = "2", .elements = {"<TB> 02 | 'Y'"}, .imported = &imported},
                             {.oz = "3", .imported = &imported}}));
    const auto text = [&](int index) {
        return At<CVunLvPosition>(index).description.text.GetAsciiWithFields(LvTextPart::Long);
    };
    // Plain text without a bidder's completion leaves nothing for the bid.
    EXPECT_EQ(text(1), "");
    // The <TB> element replaces the whole imported content, "Typ" included. Position 3 has no such
    // element and keeps the imported completion.
    EXPECT_EQ(text(2), "[TB02:[Y]]\n");
    EXPECT_EQ(text(3), "[TB02:Typ [X]]\n");
}

TEST_F(ExportObjects, OrderPricesFollowTheUnitPrice) {
    Options().dataKind = GaebPhase::kPriceOffer;
    // The order data asked for below depends on this being set before the export runs.
    Driver().m_registry.acceptOrderData = true;
    CVunLvPosition perHundred;
    perHundred.unitPrice = 1;
    perHundred.order.Emplace().priceBasis = 100;
    ASSERT_TRUE(Export({1}, {{.oz = "1", .unitPrice = 2, .type = ScanExpPosType::BedarfMitGB},
                             {.oz = "2", .unitPrice = 3, .imported = &perHundred}}));
    const CVunLvOrderPosition& first = *At<CVunLvPosition>(1).order;
    // Without imported order data the entry is made up from the position: the price counts for 1
    // unit, and the type on demand gives "provis".
    EXPECT_TRUE(first.id == "ID1" && first.itemKind == "provis" && first.netPrice == 2 && first.priceBasis == 1);
    EXPECT_EQ(first.ozReferences.at(0).party, LvOrderItem::Party::Supplier);
    // The scanned price of 3 is per unit and the imported basis is 100, so the net price is 3 *
    // 100 = 300. The basis stays, and the old price does not.
    EXPECT_EQ(At<CVunLvPosition>(2).order->netPrice, LvNumber(300));
}

}  // namespace
}  // namespace test
