// Whole LVs against the published schemas.
#include <gmock/gmock.h>

#include "drivers/gaebxml/gaebxml_sheet.h"
#include "xml_export.h"

namespace {

namespace fs = std::filesystem;

const fs::path kContract = test::SourcePath("tests/app/fixtures/contract.x86");
const fs::path kFixtures = test::SourcePath("tests/import/lv/gaebxml/fixtures");

// Turns the header of any imported LV into one of the given phase. The text is split into number
// and suffix: "89B" gives 89 and "B", "86" gives 86 and an empty suffix. It must have at least two
// characters, or substr throws.
void SetPhase(CVunLvHeader& header, std::string_view phase) {
    header.dp = VunStrToInt(phase);
    header.dpText = phase.substr(2);
    // The invoice header is created for every phase, so phases other than invoices also have to
    // cope with its presence. The one for quantity determinations is created only where the phase
    // calls for it.
    header.CreateInvoiceHeader();
    if (header.dp == GaebPhase::kQtyDeterm) {
        header.CreateQtyDetermHeader();
    }
    header.boqId = "LV-1";
    header.openingDate = header.awardPeriodEnd = LvDateTime("20260401100000");
    // Longer than 20 characters on purpose: the test of the notes relies on this name being cut.
    header.lvName = "Ein Name von mehr als zwanzig Zeichen";
    header.bidderClerk = "Herr Lang";
}

TEST(GaebXmlSchema, AnyLvIsValidInEveryPhase) {
    SKIP_WITHOUT_REFERENCE_DATA();
    for (const fs::path& source : {kContract, test::ReferenceSample("bauausfuehrung.x83")}) {
        for (const char* phase : {"80", "81", "82", "83", "84", "85", "86", "87", "89", "89B", "31"}) {
            SCOPED_TRACE(source.filename().string() + " as " + phase);
            XmlExport xml;
            // The callback changes the header during the import, so one source can be exported in
            // each of the phases without a fixture of its own.
            ASSERT_TRUE(ImportInto(xml, [&](CVunLvHeader& header) { SetPhase(header, phase); }).Import(source));
            xml.Finish();
            // Read as text, since for "89B" the letter has to come back as well as the number.
            EXPECT_EQ(xml.Find("DP").Text(), phase);
            EXPECT_EQ(xml.SchemaFaults(), "");
        }
    }
}

TEST(GaebXmlSchema, OneNoteNamesWhatThePhaseHasNoPlaceFor) {
    // The LV's name is longer than the 20 places that its element has from version 3.1 on, in the BoQ's head or, in a
    // quantity determination, in the reference to it.
    const struct {
        const char* phase;
        const char* lost;
        const char* cutName = "Name";
    } cases[] = {
        {"86", ""},
        {"83", ": Preise und Summen, Mengen, Bieterkommentare, Adressen.\n"},
        // The titles of groups and the marks of positions are named apart, by kind.
        {"84",
         ": 1 bis 1.01\nDie Kennzeichnung als Grund- oder Alternativposition wurde nicht ausgegeben, da die Datenart "
         "84 "
         "dieses Formats keinen Platz dafür hat: 1.01.010 bis 1.01.010.A\n"
         "Die Kennzeichnung als Bedarfsposition wurde nicht ausgegeben, da die Datenart 84 dieses Formats keinen Platz "
         "dafür hat: 1.01.030\n"
         "Die Kennzeichnung als Leitbeschreibung wurde nicht ausgegeben, da die Datenart 84 dieses Formats keinen "
         "Platz "
         "dafür hat: 1.01.020\n"
         "Die Kennzeichnung als Nachtrag wurde nicht ausgegeben, da die Datenart 84 dieses Formats keinen Platz dafür "
         "hat: 1.01.020\nIn der Datenart 84 dieses Formats ist nicht für alle Angaben des LV Platz. Nicht "
         "ausgegeben wurden: Mengen, Texte, Positionsarten und Kennzeichen, Katalogzuordnungen, Adressen, Termine und "
         "Vergabedaten.\n"},
        {"31",
         ": Zuschlagspositionen, Unterbeschreibungen, Preise und Summen, Mengen, Texte, Hinweistexte und "
         "Ausführungsbeschreibungen.\n",
         "RefBoQName"},
    };
    for (const auto& [phase, lost, cutName] : cases) {
        XmlExport xml;
        const auto setPhase = [&](CVunLvHeader& header) {
            SetPhase(header, phase);
            // Clears both dates again after SetPhase has set them, so the expected notes do not
            // depend on them.
            header.openingDate = header.awardPeriodEnd = {};
        };
        ASSERT_TRUE(ImportInto(xml, setPhase).Import(kContract));
        xml.Finish();
        std::string notes = xml.MessageTexts();
        const std::string nameCut =
            "Im Kopf wurden auf die Länge gekürzt, die das Schema von GAEB DA XML zulässt: " + std::string(cutName) +
            " (20 Zeichen)\n";
        const std::size_t cut = notes.find(nameCut);
        // Stops here if the note is missing, because erase would throw at npos.
        ASSERT_NE(cut, std::string::npos) << notes;
        // The note on the cut name contains a colon itself. It has to go first, or the search
        // below could stop at its colon instead of at that of the note on lost data.
        notes.erase(cut, nameCut.size());
        // Compares from the first colon on, so the words before it are not checked. Without any
        // message find returns npos, which min lowers to the length; substr then gives the empty
        // string expected for phase 86 instead of throwing.
        EXPECT_EQ(notes.substr(std::min(notes.find(':'), notes.size())), lost) << phase;
    }
}

TEST(GaebXmlSchema, EachPhaseKeepsOfAnItemWhatItsSchemaAllows) {
    struct Case {
        const char* phase;
        const char* item;
        std::vector<std::string_view> kept;
        std::vector<std::string_view> dropped;
    };
    // The same items are compared across phases. "Bedarf" has its quantity marked as open in 83
    // but has quantity and price in 85; "Tuer" loses its change-order data in 84 and keeps them in
    // 86.
    const Case cases[] = {
        {"83", "Bedarf", {"QtyTBD", "QU", "Description"}, {"Qty", "UP"}},  // no quantity that is still to be settled
        {"85", "Bedarf", {"Qty", "UP"}, {"QtyTBD"}},
        {"84", "Tuer", {"UP", "IT", "BidComm", "Description"}, {"CONo", "COStatus", "QU", "SumDescr"}},
        {"86", "Tuer", {"CONo", "COStatus", "Qty", "QU", "UP", "IT", "BidComm", "SumDescr"}, {}},
        {"89", "Tuer", {"CONo", "UP", "IT"}, {"BidComm"}},
        {"87", "Zuschlag", {"ITMarkup", "Markup", "IT", "Description"}, {}},
    };
    for (const auto& [phase, id, kept, dropped] : cases) {
        SCOPED_TRACE(std::string(phase) + " " + id);
        XmlExport xml;
        ASSERT_TRUE(ImportInto(xml, [&](CVunLvHeader& header) { SetPhase(header, phase); }).Import(kContract));
        const GaebNode root = xml.Finish();
        GaebNode item = root;
        // Steps through all elements below the root in turn until one has the ID, and ends with a
        // null node if none does.
        while (item && item.Utf8Attribute("ID") != id) {
            item = item.NextBelow(root);
        }
        // Needed before the loops: a null node has no children, so every check of the dropped
        // elements would pass without proving anything.
        ASSERT_TRUE(item);
        for (const std::string_view name : kept) {
            EXPECT_TRUE(item.Child(name)) << name;
        }
        for (const std::string_view name : dropped) {
            EXPECT_FALSE(item.Child(name)) << name;
        }
    }
}

TEST(GaebXmlSchema, TheReferenceSamplesAreCompleteAndValidInVersion33) {
    SKIP_WITHOUT_REFERENCE_DATA();
    // The empty name yields the directory of the samples, so a sample added there is tested
    // without a change here.
    for (const fs::path& source : fs::directory_iterator(test::ReferenceSample(""))) {
        SCOPED_TRACE(source);
        XmlExport xml;
        ASSERT_TRUE(ImportInto(xml).Import(source));
        xml.Finish();
        // Both results are joined, so the file must satisfy the schema and also agree with its
        // source in content. Being valid alone would not show that something was left out.
        EXPECT_EQ(xml.SchemaFaults() + test::LvCheckFaults({"compare", source, xml.path}), "");
        EXPECT_THAT(xml.MessageTexts(), testing::Not(testing::HasSubstr("Texte")));
    }
}

TEST(GaebXmlSchema, OrderInvoiceAndQuantityDeterminationKeepTheirData) {
    const std::pair<const char*, std::vector<const char*>> cases[] = {
        {"order.x93", {"OrderInfo", "CustomerInfo", "CashDiscount", "PriceModification", "RefItems", "EAN"}},
        {"invoice.x89", {"InvoiceHeader", "InvoiceShare", "PaymentMade", "BillQty", "TotalGross"}},
        {"takeoff.x31", {"QtyDetermInfo", "RefBoQName", "QTakeoff"}},
    };
    for (const auto& [name, elements] : cases) {
        SCOPED_TRACE(name);
        XmlExport xml;
        // No phase is set, so each file is exported in the phase it was read with. Messages must
        // be empty too, which means that nothing was cut or dropped.
        ASSERT_TRUE(ImportInto(xml).Import(kFixtures / name));
        xml.Finish();
        EXPECT_EQ(xml.SchemaFaults() + xml.MessageTexts(), "");
        for (const char* element : elements) {
            EXPECT_TRUE(xml.Find(element)) << element;
        }
    }
}

TEST(GaebXmlSchema, ABidHasPricesAndTheBiddersCompletionsOnly) {
    XmlExport xml;
    ASSERT_TRUE(ImportInto(xml, [](CVunLvHeader& header) { SetPhase(header, "84"); }).Import(kContract));
    xml.Finish();
    // Of the whole description only the bidder's completion is left, without the text around it.
    EXPECT_EQ(xml.Find("Description").Utf8InnerMarkup(),
              R"(<CompleteText><DetailTxt><TextComplement MarkLbl="32" Kind="Bidder">)"
              "<ComplBody><span>Seetür</span></ComplBody></TextComplement></DetailTxt></CompleteText>");
    // The item begins with its unit price, so no quantity or unit stands in front of it.
    EXPECT_THAT(xml.Find("Item").Utf8InnerMarkup(), testing::StartsWith("<UP>100.000</UP><UPComp1>60.000"));
}

TEST(GaebXmlVersions, EveryOfferedPhaseCanBeReadAgain) {
    for (const GaebXmlSheetVersion& version : GaebXmlSheetVersions()) {
        for (const int phase : version.phases) {
            SCOPED_TRACE(std::string(version.text) + " as " + std::to_string(phase));
            const bool isOrder = GaebPhase::IsTrade(phase);
            XmlExport first(version.exportType);
            ASSERT_TRUE(ImportInto(first, [&](CVunLvHeader& header) {
                            // Trade phases are fed from an order, the others from the contract,
                            // since their items are of different kinds: OrderItem and Item.
                            SetPhase(header, std::to_string(phase));
                        }).Import(isOrder ? kFixtures / "order.x93" : kContract));
            first.Finish();

            XmlExport second(version.exportType);
            ASSERT_TRUE(ImportInto(second).Import(first.path));
            second.Finish();
            // The second export is given no phase, so this number can only come from the file that
            // the first one wrote.
            EXPECT_EQ(second.header.dp, phase);
            const char* const item = isOrder ? "OrderItem" : "Item";
            // If the item were missing in both files, the comparison of the markup would hold for
            // two empty strings.
            ASSERT_TRUE(first.Find(item));
            EXPECT_EQ(second.Find(item).Utf8Markup(), first.Find(item).Utf8Markup());
        }
    }
}

TEST(GaebXmlVersions, ACalculationKeepsItsCostApproaches) {
    XmlExport first(LvExportType::GaebDaXml, GaebPhase::kCalculation);
    // The key "L" links this cost type to the approach of the position below, which names it by
    // the same key.
    first.header.costTypes["L"] = {.unit = "h", .markupPercent = 12.5};
    first.ExportHeader(first.header);
    CVunLvPosition position = first.Position("01.01.0010");
    position.EditDetails().costApproaches = {{.key = "L", .quantity = 1.5, .unit = "h", .value = 48}};
    first.ExportPosition(position);
    first.Finish();

    XmlExport second;
    ASSERT_TRUE(ImportInto(second).Import(first.path));
    second.Finish();
    // The percentage comes back with six decimals, while quantity and value of the approach have
    // three: 12.5 reads 12.500000 and 1.5 reads 1.500.
    EXPECT_EQ(second.Find("CostType").Text("Markup"), "12.500000");
    EXPECT_EQ(second.Find("CostApproach").Utf8Markup(),
              R"(<CostApproach Key="L"><CostApproachQty>1.500</CostApproachQty><CostApproachQU>h</CostApproachQU>)"
              "<Value>48.000</Value></CostApproach>");
}

TEST(GaebXmlVersions, EveryVersionAndDialectCanBeReadAgain) {
    for (const LvExportType type : {LvExportType::GaebDaXml30, LvExportType::GaebDaXml31, LvExportType::GaebDaXml32,
                                    LvExportType::Qvo, LvExportType::Dremona}) {
        SCOPED_TRACE(LvExportTypeName(type));
        XmlExport first(type);
        ASSERT_TRUE(ImportInto(first).Import(kContract));
        first.Finish();
        // These files are not checked against a schema here, only for being well-formed. xmllint
        // also complains about a prefix without a declaration, so empty output rules that out.
        EXPECT_EQ(test::RunProcess({"xmllint", "--noout", first.path}).output, "") << "all prefixes are declared";

        // Written in the default version whatever the first one was. The second file can therefore
        // be checked against the schema, and the values below show that number, price and phase
        // came through the first format.
        XmlExport second;
        ASSERT_TRUE(ImportInto(second).Import(first.path));
        second.Finish();
        EXPECT_EQ(second.header.dp, GaebPhase::kAward);
        EXPECT_EQ(second.Find("MarkupItem").Attribute("RNoPart"), "040");
        EXPECT_EQ(second.Find("Item").Text("UP"), "100.000");
        EXPECT_EQ(second.SchemaFaults(), "");
    }
}

}  // namespace
