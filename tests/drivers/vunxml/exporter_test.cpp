/*
 * Exports LVs built by hand to XML and checks the text of the file, the outline that the import
 * reads back from it and the messages that the exporter leaves. A test first sets up m_header,
 * then calls Begin, exports groups, positions and notes in the order of the document, and calls
 * End, which completes the file and returns its text. ReadBack reads the file from m_path, so it
 * has to follow End. In its outline G, P, H and U stand for group, position, note and
 * sub-description, and underscores for a group level that was made up. Several exports in one test
 * share m_export and m_path, so a later one replaces the file of the one before.
 */
#include <gmock/gmock.h>

#include <functional>

#include "base/texts/text_table.h"
#include "drivers/vunxml/xml_exporter.h"
#include "exportdriver/exporter/registry.h"
#include "import/lv/xml/vunlv/vunlv_driver.h"
#include "platform/host/scripted_host.h"
#include "platform/os/code_page.h"
#include "support/files.h"
#include "support/folders.h"
#include "support/lv_receiver.h"

namespace {

using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

// Reads what the exporter wrote, checked against the schema.
class Reader : public test::LvReceiver {
public:
    // With acceptOrderData set, the items of a trade document arrive with their order data, which
    // a test below reads.
    Reader() : LvReceiver({.profile = test::HomePath() / "profile.ini"}) {
        acceptOrderData = true;
        RegisterDriver(CreateVunXmlImpDriver("VUN-XML"), "VUN-XML");
    }
};

class XmlExporter : public testing::Test {
protected:
    // The name goes to the driver as well as to the registry; a derived fixture passes another one
    // to test what depends on it.
    explicit XmlExporter(std::string_view name = "XML") {
        m_type = m_export.AddExporter(std::make_unique<CVunLvXmlExpDriver>(name), name);
        m_export.withPrices = true;
        m_export.acceptOrderData = true;
        m_header.dp = 83;
        // Two group levels of two places each and four places for the position, as in 01.01.0010.
        m_header.ozMask = LvOzMask::FromMaskText("1122PPPP");
    }

    // The header is handed over here, so a test makes its changes to m_header before this call.
    bool Begin() { return m_export.Begin(m_path, m_type) && m_export.ExportHeader(m_header); }

    // For exports that succeed. A test that expects a failure calls m_export.End itself.
    std::string End() {
        EXPECT_TRUE(m_export.End(true));
        return test::ReadFile(m_path);
    }

    // The outline that the import sees; the file must pass the schema.
    std::string ReadBack() {
        // A new reader for each call, so the outline holds the objects of this one file. A message
        // of the import fails the test, even if Import succeeded.
        Reader reader;
        EXPECT_TRUE(reader.Import(m_path));
        EXPECT_THAT(reader.MessageTexts(), IsEmpty());
        return reader.outline;
    }

    // Object needs a default constructor and an oz member. The OZ is read with the mask that
    // m_header has at the time of the call.
    template <class Object>
    Object Make(std::string_view oz) const {
        Object object;
        object.oz = LvOzValue::FromTextAndMask(oz, m_header.ozMask);
        return object;
    }
    bool Group(std::string_view oz) { return m_export.ExportGruppe(Make<CVunLvGruppe>(oz)); }
    bool Position(std::string_view oz) { return m_export.ExportPosition(Make<CVunLvPosition>(oz)); }
    // Level 0 leaves the place to the exporter, which puts the note where the export stands;
    // another level names the place.
    bool Note(int level = 0) {
        CVunLvHinweistext note;
        note.level = level;
        return m_export.ExportHinweistext(std::move(note));
    }

    TextScope m_texts{ThisModuleTexts()};
    ScriptedHost m_host;
    test::TempDir m_folder;
    // Initialised from m_folder, so it has to stay declared behind it.
    std::filesystem::path m_path = m_folder / "out.xml";
    CVunLvHeader m_header;
    CVunLvExport m_export;
    LvExportType m_type = LvExportType::None;
};

TEST_F(XmlExporter, GivesEveryObjectAParentAndMakesUpTheGroupsThatAreMissing) {
    ASSERT_TRUE(Begin());
    ASSERT_TRUE(Position("01.01.0010"));  // before any group
    ASSERT_TRUE(Group("02"));
    ASSERT_TRUE(Note());                  // on the level of 02's content
    ASSERT_TRUE(Position("02.01.0010"));  // level 2 omitted
    ASSERT_TRUE(Note());                  // now on the position level
    End();
    // Position 01.01.0010 gets two made-up groups, G__ and G__.__, and 02.01.0010 gets one below
    // 02; both positions keep their own OZ. The number behind H is the level of the note: 2
    // directly in 02, 3 among the positions of 02.__.
    EXPECT_EQ(ReadBack(), "G__ G__.__ P01.01.0010 G02 H2 G02.__ P02.01.0010 H3");

    ASSERT_TRUE(Begin());
    ASSERT_TRUE(Group("03.01"));  // its group of level 1 is missing
    ASSERT_TRUE(Note(1));
    ASSERT_TRUE(Position("03.01.0010"));
    End();
    EXPECT_EQ(ReadBack(), "G__ G03.01 P03.01.0010 H1");  // the note belongs to the LV itself, behind its groups
}

TEST_F(XmlExporter, HoldsAsManyGroupLevelsAsTheMaskHas) {
    // Nine group levels of one place each, then one place for the position.
    m_header.ozMask = LvOzMask::FromMaskText("123456789P");
    ASSERT_TRUE(Begin());
    std::string oz;
    for (int level = 1; level <= 9; ++level) {
        // The OZ grows by a part in each round, from 1 and 1.2 to 1.2.3.4.5.6.7.8.9, so every
        // group is exported after its parent.
        oz += (level > 1 ? "." : "") + std::to_string(level);
        ASSERT_TRUE(Group(oz));
    }
    ASSERT_TRUE(Position(oz + ".1"));
    // Goes back from level 9 to level 1, so all nine open groups have to be closed. The position
    // after it lacks its groups of levels 2 to 9.
    ASSERT_TRUE(Group("2"));
    ASSERT_TRUE(Position("2.1.1.1.1.1.1.1.1.1"));
    EXPECT_THAT(End(), HasSubstr("<formatiert>1.2.3.4.5.6.7.8.9.1</formatiert>"));
}

TEST_F(XmlExporter, PutsThePositionsOfAnLvWithoutGroupLevelsUnderTheLvItself) {
    // Without a group level, level 1 is already that of the positions. So no group may be made up
    // here, and the note between them reads as H1.
    m_header.ozMask = LvOzMask::FromMaskText("PPPP");
    ASSERT_TRUE(Begin());
    ASSERT_TRUE(Position("0010"));
    ASSERT_TRUE(Note());
    ASSERT_TRUE(Position("0020"));
    EXPECT_THAT(End(), Not(HasSubstr("<gruppe>")));
    EXPECT_EQ(ReadBack(), "P0010 H1 P0020");  // the reader finds the list on the level of positions
}

TEST_F(XmlExporter, BeginsEachExportWithoutTheGroupsOfTheOneBefore) {
    // Both rounds use the same m_export. A group 01 still held from the first round could be taken
    // for the parent in the second, so both outlines have to be equal.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(Begin());
        ASSERT_TRUE(Group("01"));
        ASSERT_TRUE(Group("01.01"));
        ASSERT_TRUE(Position("01.01.0010"));
        End();
        EXPECT_EQ(ReadBack(), "G01 G01.01 P01.01.0010");
    }
}

TEST_F(XmlExporter, ReportsAFileThatCannotBeWritten) {
    std::filesystem::create_directory(m_folder / "gone");
    m_path = m_folder / "gone" / "out.xml";
    ASSERT_TRUE(Begin());
    // The folder is there at Begin and gone at End, so the failure shows when the file is written.
    // remove throws on a folder that is not empty, so the line also shows that Begin has put
    // nothing into it.
    std::filesystem::remove(m_folder / "gone");
    // Called directly, as the fixture's End expects success and reads the file.
    EXPECT_FALSE(m_export.End(true));
    // back() needs a message to be there, hence the assertion that stops.
    ASSERT_THAT(m_export.GetMessages(), Not(IsEmpty()));
    EXPECT_THAT(m_export.GetMessages().back().text.Str(), HasSubstr("nicht geschrieben"));
}

TEST_F(XmlExporter, LeavesOutWhatIsNotApplicableWithItsSubDescriptions) {
    ASSERT_TRUE(Begin());
    ASSERT_TRUE(Group("01"));
    ASSERT_TRUE(Group("01.01"));
    auto dropped = Make<CVunLvPosition>("01.01.0010");
    dropped.notApplicable = true;
    // Returns true although the position is left out: not applicable is no error.
    ASSERT_TRUE(m_export.ExportPosition(dropped));
    CVunLvUB sub;
    sub.number = "1";
    // A sub-description belongs to the position exported last. This one goes with the dropped
    // position; the same object after 01.01.0020 is written and reads as U1.
    ASSERT_TRUE(m_export.ExportUB(sub));
    ASSERT_TRUE(Position("01.01.0020"));
    ASSERT_TRUE(m_export.ExportUB(sub));
    End();
    EXPECT_EQ(ReadBack(), "G01 G01.01 P01.01.0020 U1");
}

TEST_F(XmlExporter, WritesNumbersDatesAndLinesAsTheFormatHasThem) {
    m_header.lvDate = LvDateTime("20230501143000");
    m_header.sums.summe = 1234.5;
    // The two sums differ by 34.50, but that discount was not given itself, so its element is
    // written empty and not worked out.
    m_header.sums.summe_nach_nachlass = 1200;
    ASSERT_TRUE(Begin());
    ASSERT_TRUE(Group("01"));
    ASSERT_TRUE(Group("01.01"));
    auto position = Make<CVunLvPosition>("01.01.0010");
    // Quantities are written with three decimals and amounts with two: 2 becomes 2.000 and -0.5
    // becomes -0.50.
    position.quantity = 2;
    position.unitPrice = -0.25;
    position.total = -0.5;
    // Each line break becomes a br element, so the empty line between a and b gives two. The break
    // at the end of the short text is dropped.
    position.description.text.SetAscii("a\n\nb", LvTextPart::Long);
    position.description.text.SetAscii("kurz\n", LvTextPart::Short);
    ASSERT_TRUE(m_export.ExportPosition(position));
    auto free = Make<CVunLvPosition>("01.01.0020");
    free.freeQuantity = true;
    free.quantity = 10;
    free.EditDetails().bidderQuantity = 12.5;  // what the bidder determined is the quantity of such a position
    ASSERT_TRUE(m_export.ExportPosition(free));
    const std::string file = End();
    for (const char* expected :
         {"<progsystem>VUN-Kavro ", "<lvdatum>2023-05-01</lvdatum>", "<summe>1234.50</summe>", "<nachlass_abs/>",
          "<summe_nach_nachlass>1200.00</summe_nach_nachlass>", "<menge>2.000</menge>", "<gb>-0.50</gb>",
          "<text>a<br/><br/>b</text>", "<text>kurz</text>", "<menge>12.500</menge>"}) {
        EXPECT_THAT(file, HasSubstr(expected));
    }
    EXPECT_EQ(ReadBack(), "G01 G01.01 P01.01.0010 P01.01.0020");
}

TEST_F(XmlExporter, GivesGroupSumsTheirVatOnlyOnALevelNamedLos) {
    // The name has to match exactly; a blank at its end or other capitals make it a different
    // name.
    for (const auto& [name, withVat] : {std::pair{"Los", true}, {"Los ", false}, {"LOS", false}}) {
        SCOPED_TRACE(name);
        m_header.ozMask.SetLevelName(1, name);
        ASSERT_TRUE(Begin());
        auto group = Make<CVunLvGruppe>("01");
        group.sums.summe = 100;
        group.sums.mwst = 19;
        ASSERT_TRUE(m_export.ExportGruppe(group));
        const std::string file = End();
        // Starts at the first group, so that sums of the head cannot satisfy the checks. Without a
        // group substr would throw.
        const std::string sums = file.substr(file.find("<gruppe>"));
        EXPECT_EQ(sums.find("<mwst>19.00</mwst>") != std::string::npos, withVat);
        EXPECT_THAT(sums, HasSubstr("<summe>100.00</summe>"));
    }
}

TEST_F(XmlExporter, WritesTheShareNamesThatTheLvHasInAFileItsSchemaTakes) {
    // The names stand one to a line. With a count of 3 the second line is empty, and the name
    // after it must not be lost for that.
    for (const auto& [count, names] : {std::pair{1, "Lohn"}, {3, "Lohn\n\nStoffe"}}) {
        SCOPED_TRACE(count);
        m_header.upShareCount = count;
        m_header.upShareNames = names;
        ASSERT_TRUE(Begin());
        const std::string file = End();
        EXPECT_THAT(file, HasSubstr("<bez_epanteil1 typ=\"Unknown\">Lohn</bez_epanteil1>"));
        EXPECT_THAT(file, Not(HasSubstr("<bez_epanteil2")));  // an empty line has no element
        EXPECT_EQ(file.find("Stoffe") != std::string::npos, count == 3);
        // Called for its checks alone: the import has to take the file without a message in both
        // rounds.
        ReadBack();
    }
}

TEST_F(XmlExporter, GivesNotesDistinctIdentifiers) {
    ASSERT_TRUE(Begin());
    CVunLvHinweistext note;
    note.id = "N1";
    ASSERT_TRUE(m_export.ExportHinweistext(note));
    ASSERT_TRUE(m_export.ExportHinweistext(note));  // the same id again
    // Starts with a digit and holds blanks, so it is no XML name and cannot be written as an
    // identifier unchanged.
    note.id = "1 kein Name";
    ASSERT_TRUE(m_export.ExportHinweistext(note));
    End();
    // The outline does not show the identifiers. What counts is that the import has no message: in
    // XML, values of type ID have to be names and may not occur twice.
    EXPECT_EQ(ReadBack(), "H1 H1 H1");
}

TEST_F(XmlExporter, WritesATradeDocumentAsItsItemsAlone) {
    m_header.dp = 96;
    m_header.CreateOrderHeader();
    ASSERT_TRUE(Begin());
    ASSERT_TRUE(Group("01"));
    auto item = Make<CVunLvPosition>("01.01.0010");
    // Creates the order that the next line writes to; its presence is what makes the position an
    // item with trade data.
    item.CreateOrderPosition();
    item.order->itemKind = "provis";
    ASSERT_TRUE(m_export.ExportPosition(item));
    ASSERT_TRUE(Position("01.01.0020"));  // without trade data
    const std::string file = End();
    EXPECT_THAT(file, HasSubstr("<ww>"));
    EXPECT_THAT(file, Not(HasSubstr("<gruppe>")));
    // A reader of its own instead of ReadBack, because the items are looked at and not just the
    // outline.
    Reader reader;
    ASSERT_TRUE(reader.Import(m_path));
    // One item of two: the position without trade data is left out. The assertion stops here, as
    // the next line needs an element.
    ASSERT_EQ(reader.positions.size(), 1U);
    EXPECT_EQ(reader.positions[0].order->itemKind, "provis");
}

// The trade branch has no catalogues either: those of the order's head, of its items and of the items' references to
// positions of an LV are named.
TEST_F(XmlExporter, NamesTheCatalogueAssignmentsOfATradeDocument) {
    m_header.dp = 96;
    m_header.CreateOrderHeader();
    m_header.catalogs["K"].name = "DIN 276";
    m_header.catalogAssigns = {{.catalogId = "K", .code = "300"}};
    ASSERT_TRUE(Begin());
    auto referenced = Make<CVunLvPosition>("01.01.0010");
    referenced.CreateOrderPosition();
    // This item has no assignment itself, only its reference to an LV position has one; that is
    // enough for it to be named.
    referenced.order->ozReferences.push_back({.oz = "1.2", .catalogAssigns = {{.catalogId = "K", .code = "330"}}});
    auto assigned = Make<CVunLvPosition>("01.01.0020");
    assigned.CreateOrderPosition();
    assigned.catalogAssigns = {{.catalogId = "K", .code = "340"}};
    auto plain = Make<CVunLvPosition>("01.01.0030");
    plain.CreateOrderPosition();
    // The braces copy the three positions. The first two appear in the message below and the plain
    // one does not.
    for (const CVunLvPosition& item : {referenced, assigned, plain}) {
        ASSERT_TRUE(m_export.ExportPosition(item));
    }
    EXPECT_THAT(End(), HasSubstr("<lvoz>1.2</lvoz>"));
    std::string messages;
    for (const LvMessage& message : m_export.GetMessages()) {
        messages += message.text.Str() + '\n';
    }
    // Compared as a whole, so there are exactly two messages, the one on the body before the one
    // on the head, and 01.01.0030 is in neither.
    EXPECT_EQ(messages, chain("Das XML-Format kennt keine Katalogzuordnungen; sie werden nicht ausgegeben an (auch an "
                              "Unterbeschreibungen und Teilmengen): 01.01.0010, 01.01.0020\n"
                              "Das XML-Format hat im Kopf keinen Platz für diese Angaben; sie werden nicht ausgegeben: "
                              "Katalogzuordnungen des LV, Liste der Kataloge\n"_ansi)
                            .Str());
}

// Each case gives the head one thing that the format has no place for; a head of what it holds names nothing.
TEST_F(XmlExporter, NamesWhatOfTheHeadItHasNoPlaceFor) {
    // The line break at the end is part of what is searched for, so the list has to end there: one
    // more name in the message would fail the case.
    const auto lost = [](std::string_view names) {
        return "Das XML-Format hat im Kopf keinen Platz für diese Angaben; sie werden nicht ausgegeben: " +
               std::string(names) + '\n';
    };
    const struct {
        int dp;
        std::function<void(CVunLvHeader&)> give;
        const char* named;
    } cases[] = {
        {83,
         [](CVunLvHeader& h) {
             // These parts of an address and the contract number have a place in the format. The
             // cases below add a second name or a phone number, which have none.
             h.client = {.Name1 = "Stadt", .Strasse = "Markt 1", .PLZ = "1", .Ort = "Halle", .LandBezeichnung = "D"};
             h.contractNo = "V-1";
         },
         nullptr},
        {84, [](CVunLvHeader& h) { h.bidder.Name1 = "Bau GmbH"; }, "Auftragnehmer"},
        {84, [](CVunLvHeader& h) { h.bidderClerk = "Frau Roth"; }, "Nummern und Sachbearbeiter des Auftragnehmers"},
        {83, [](CVunLvHeader& h) { h.clientAcctRecNo = "D-7"; }, "Debitorennummer beim Auftraggeber"},
        {83, [](CVunLvHeader& h) { h.awardPeriodEnd = LvDateTime("20260301000000"); }, "Zuschlagsfrist"},
        {83, [](CVunLvHeader& h) { h.submissionPlace = "Rathaus"; }, "Ort der Angebotsabgabe"},
        {83, [](CVunLvHeader& h) { h.costTypes["L"].unit = "h"; }, "Kostenarten"},
        {89, [](CVunLvHeader& h) { h.CreateInvoiceHeader(); }, "Rechnungsdaten"},
        {83, [](CVunLvHeader& h) { h.client = {.Name1 = "Stadt", .Name2 = "Bauamt"}; },
         "weitere Namenszeilen, Kontakt- und Bankangaben von Adressen"},
        {83, [](CVunLvHeader& h) { h.site.Strasse = "Hafen 2"; },
         "weitere Namenszeilen, Kontakt- und Bankangaben von Adressen"},
        {83,
         [](CVunLvHeader& h) {
             h.userAttributes = {{"x", "y", "z"}};
         },
         "Angaben anderer Programme"},
        {83,
         [](CVunLvHeader& h) {
             // The message lists the names in the exporter's order, not in the order in which the
             // data is set here.
             h.changeOrderNo = "3";
             h.catalogs["K"].name = "DIN 276";
             h.catalogAssigns = {{.catalogId = "K", .code = "300"}};
         },
         "Katalogzuordnungen des LV, Nachtragsnummer und -status des LV, Liste der Kataloge"},
        {96,
         [](CVunLvHeader& h) {
             h.CreateOrderHeader();
             h.order->text.SetAscii("Bitte liefern", LvTextPart::Long);
             h.order->priceModifications.emplace_back();
             h.order->cashDiscounts.emplace_back();
             h.order->planner.address.Name1 = "Planer";
             // The phone number counts as contact data of an address, while the planner has an
             // entry of its own.
             h.order->customer.address = {.Name1 = "Kunde", .Telefon = "0345"};
         },
         "weitere Namenszeilen, Kontakt- und Bankangaben von Adressen, Text der Bestellung, Nachlässe und Zuschläge, "
         "Skonti, Planer"},
    };
    for (const auto& [dp, give, named] : cases) {
        // Starts from an empty header, as data left from the case before would be named again.
        // That also clears the mask, so it is set anew.
        m_header = {};
        m_header.dp = dp;
        m_header.ozMask = LvOzMask::FromMaskText("1122PPPP");
        give(m_header);
        // A null pointer cannot be streamed as text, so the case that loses nothing gets a word.
        SCOPED_TRACE(named ? named : "nothing");
        ASSERT_TRUE(Begin());
        End();
        std::string messages;
        for (const LvMessage& message : m_export.GetMessages()) {
            messages += AnsiToUtf8(message.text) + '\n';
        }
        if (named) {
            EXPECT_THAT(messages, HasSubstr(lost(named)));
        } else {
            // Rules out a note on the head alone; a message on something else would not fail the
            // case.
            EXPECT_THAT(messages, Not(HasSubstr("im Kopf")));
        }
    }
}

// One note names each kind of data of the body that has no place, with the positions, or for groups, notes and
// execution descriptions the groups, that lose it; a lead description is one only where no sub-description follows.
TEST_F(XmlExporter, NamesWhatOfTheBodyItHasNoPlaceFor) {
    ASSERT_TRUE(Begin() && Group("01") && Group("01.01"));
    // Exports a position with one change made to it, so each line below shows the single thing
    // that the format cannot hold.
    const auto position = [&](std::string_view oz, const std::function<void(CVunLvPosition&)>& give) {
        auto made = Make<CVunLvPosition>(oz);
        give(made);
        return m_export.ExportPosition(made);
    };
    CVunLvUB priced;
    priced.number = "1";
    // The sub-description itself is written; its total is what gets lost.
    priced.total = 12.5;
    ASSERT_TRUE(position("01.01.0010", [](CVunLvPosition& p) { p.EditDetails().bidderComments.emplace_back(); }));
    ASSERT_TRUE(position("01.01.0020", [](CVunLvPosition& p) { p.EditDetails().predictedQuantity = 3; }));
    ASSERT_TRUE(position("01.01.0030", [](CVunLvPosition& p) { p.EditDetails().costApproaches.emplace_back(); }));
    ASSERT_TRUE(position("01.01.0040", [](CVunLvPosition& p) { p.leadDescription = true; }));
    // Followed by a sub-description, so this lead description is not named. The position still
    // appears, for the total of that sub-description.
    ASSERT_TRUE(position("01.01.0050", [](CVunLvPosition& p) { p.leadDescription = true; }) &&
                m_export.ExportUB(priced));
    ASSERT_TRUE(position("01.01.0060", [](CVunLvPosition& p) { p.description.EditDetails().wicNo = "W1"; }));
    // The same kind of data as at 01.01.0010: it joins that entry, so the kind is listed once with
    // both positions.
    ASSERT_TRUE(position("01.01.0070", [](CVunLvPosition& p) { p.EditDetails().bidderComments.emplace_back(); }));
    CVunLvHinweistext note;
    // A note has no OZ, so the message names the group that the export stands in, 01.01.
    note.changeOrderNo = "2";
    auto foreign = Make<CVunLvGruppe>("02");
    foreign.userAttributes = {{"x", "y", "z"}};
    ASSERT_TRUE(m_export.ExportHinweistext(note) && m_export.ExportGruppe(foreign) && Group("02.01") &&
                Position("02.01.0010"));
    // Nothing follows this lead description. That it has no sub-description is settled only by the
    // end of the export, and it still has to be named.
    ASSERT_TRUE(position("02.01.0020", [](CVunLvPosition& p) { p.leadDescription = true; }));
    End();
    ASSERT_EQ(m_export.GetMessages().size(), 1U);
    EXPECT_EQ(AnsiToUtf8(m_export.GetMessages()[0].text),
              "Das XML-Format hat keinen Platz für diese Angaben; sie werden nicht ausgegeben: Bieterkommentare an "
              "01.01.0010, 01.01.0070; vorläufige Mengen an 01.01.0020; Kostenansätze an 01.01.0030; "
              "Leitbeschreibungen ohne Unterbeschreibung an 01.01.0040, 02.01.0020; Gesamtbeträge, Zeitansätze und "
              "Preisangaben des Bieters von Unterbeschreibungen an 01.01.0050; STLB-Bau-Bezüge und WIC-Nummern an "
              "01.01.0060; Nachtragsnummern, STLB-Bau-Bezüge und Angaben anderer Programme von Hinweistexten und "
              "Ausführungsbeschreibungen in 01.01; Angaben anderer Programme von Gruppen: 02");
}

// The trade branch holds items alone, and of an item not all.
TEST_F(XmlExporter, NamesWhatATradeDocumentLeavesOut) {
    m_header.dp = 96;
    m_header.CreateOrderHeader();
    // All of these calls succeed, although a trade document has no place for groups and notes; the
    // loss shows in the message alone.
    ASSERT_TRUE(Begin() && Group("01") && Group("01.01") && Note());
    auto item = Make<CVunLvPosition>("01.01.0010");
    item.CreateOrderPosition();
    // The item itself is written and loses its weight, so 01.01.0010 is named for that and for its
    // sub-description.
    item.order->weight = 2;
    CVunLvUB sub;
    sub.number = "1";
    ASSERT_TRUE(m_export.ExportPosition(item) && m_export.ExportUB(sub) && Position("01.01.0020"));
    End();
    ASSERT_EQ(m_export.GetMessages().size(), 1U);
    // Groups are given as a range from the first to the last, 01 bis 01.01, where positions are
    // listed one by one.
    EXPECT_EQ(AnsiToUtf8(m_export.GetMessages()[0].text),
              "Das XML-Format hat keinen Platz für diese Angaben; sie werden nicht ausgegeben: Positionen ohne "
              "Warenwirtschaftsdaten und Zuschlagspositionen eines Warenwirtschaftsdokuments: 01.01.0020; "
              "Unterbeschreibungen eines Warenwirtschaftsdokuments an 01.01.0010; Katalog-, Gewichts-, Lager-, "
              "Nachlass- und Lieferangaben sowie eine zweite Artikelnummer von Artikeln an 01.01.0010; Hinweistexte "
              "und Ausführungsbeschreibungen eines Warenwirtschaftsdokuments in 01.01; Gruppen eines "
              "Warenwirtschaftsdokuments: 01 bis 01.01");
}

TEST_F(XmlExporter, NamesADataKindThatNoLvHas) {
    // A kind that the exporter does not know is no failure: the number is still written to the
    // file and a message names it.
    m_header.dp = 90;
    ASSERT_TRUE(Begin());
    EXPECT_THAT(End(), HasSubstr("<dp>90</dp>"));
    ASSERT_THAT(m_export.GetMessages(), Not(IsEmpty()));
    EXPECT_THAT(m_export.GetMessages()[0].text.Str(), HasSubstr("Datenart 90"));
}

class HagebauExporter : public XmlExporter {
protected:
    // The name given here is in small letters; the file has it in capitals.
    HagebauExporter() : XmlExporter("hagebau") {}
};

TEST_F(HagebauExporter, TagsTheFileWithTheNameOfItsExporter) {
    ASSERT_TRUE(Begin());
    EXPECT_THAT(End(), HasSubstr("<kennung>HAGEBAU</kennung>"));
}

}  // namespace
