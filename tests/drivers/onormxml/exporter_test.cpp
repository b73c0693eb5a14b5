/*
 * Writes small LVs with the ÖNORM XML exporter and checks the elements of the file and the
 * messages about what the standard cannot express. The fixture's Begin opens the export and writes
 * the header, so m_header has to be complete before it. Groups, positions and notes follow in LV
 * order, and End expects success and returns the file. Losses of one kind are collected during the
 * export and reported in one message that joins neighbouring numbers into runs, so Messages is
 * read after End. Tests of a refusal call m_export.End themselves, since the helper would fail
 * them.
 */
#include "drivers/onormxml/onormxml_exporter.h"

#include <gmock/gmock.h>

#include "base/texts/text_table.h"
#include "drivers/onormxml/onormxml_driver.h"
#include "exportdriver/exporter/registry.h"
#include "platform/host/scripted_host.h"
#include "platform/os/code_page.h"
#include "support/files.h"

namespace {

using testing::HasSubstr;
using testing::Not;

class OnrmXmlExporter : public testing::Test {
protected:
    OnrmXmlExporter() {
        m_type = m_export.AddExporter(std::make_unique<CVunLvOnrmXmlExpDriver>("ONORM", 512), "ONORM");
        m_export.withPrices = true;
        // One place for each level: two groups, the position and an index. The standard's numbers
        // are wider, so the files show 01.02.03 for 1.2.3.
        m_header.ozMask = LvOzMask::FromMaskText("12PI");
    }

    bool Begin() { return m_export.Begin(m_path, m_type) && m_export.ExportHeader(m_header); }
    std::string End() {
        // On failure the messages are printed, as they hold the reason.
        EXPECT_TRUE(m_export.End(true)) << Messages();
        return test::ReadFile(m_path);
    }
    std::string Messages() const {
        std::string texts;
        for (const LvMessage& message : m_export.GetMessages()) {
            texts += AnsiToUtf8(message.text) + '\n';
        }
        return texts;
    }

    template <class Object>
    Object Make(std::string_view oz, std::string_view longText = "Text") const {
        Object object;
        object.oz = LvOzValue::FromTextAndMask(oz, m_header.ozMask);
        if constexpr (!std::is_same_v<Object, CVunLvGruppe>) {
            object.description.text.SetAscii("Kurz", LvTextPart::Short);
            object.description.text.SetAscii(longText, LvTextPart::Long);
        } else {
            object.title.SetAscii("Titel", LvTextPart::Short);
        }
        return object;
    }
    bool Group(std::string_view oz) { return m_export.ExportGruppe(Make<CVunLvGruppe>(oz)); }
    bool Position(std::string_view oz, std::string_view longText = "Text") {
        CVunLvPosition position = Make<CVunLvPosition>(oz, longText);
        // Quantity and unit are always set and a price never, so a position made here can be
        // exported but counts as not offered.
        position.quantity.Set(2);
        position.unit = "m2";
        return m_export.ExportPosition(std::move(position));
    }
    bool Note(std::string_view longText) {
        CVunLvHinweistext note;
        note.description.text.SetAscii(longText, LvTextPart::Long);
        return m_export.ExportHinweistext(std::move(note));
    }

    // Members are built from top to bottom and destroyed in reverse. The texts come first and so
    // outlive the exporter, and m_path has to follow the folder it is built from.
    TextScope m_texts{ThisModuleTexts()};
    ScriptedHost m_host;
    test::TempDir m_folder;
    std::filesystem::path m_path = m_folder / "out.onlv";
    CVunLvHeader m_header;
    CVunLvExport m_export;
    LvExportType m_type = LvExportType::None;
};

TEST_F(OnrmXmlExporter, WidensTheLevelsToTwoCharacters) {
    ASSERT_TRUE(Begin());
    EXPECT_TRUE(Group("1"));
    EXPECT_TRUE(Group("1.2"));
    EXPECT_TRUE(Position("1.2.3"));
    EXPECT_TRUE(Group("1.a"));
    EXPECT_TRUE(Position("1.a.4"));
    const std::string file = End();
    // A digit is filled with a zero in front, 1 to 01, but a letter gets it behind and becomes a
    // capital, a to A0.
    EXPECT_THAT(file, HasSubstr(R"(<lg nr="01">)"));
    EXPECT_THAT(file, HasSubstr(R"(<ulg nr="02">)"));
    EXPECT_THAT(file, HasSubstr(R"(<grundtextnr nr="03">)"));
    EXPECT_THAT(file, HasSubstr(R"(<ulg nr="A0">)"));
    EXPECT_THAT(file, HasSubstr("<einheit>m²</einheit>"));
    // Unpriced positions are not offered, and every quantity has two decimals.
    EXPECT_THAT(file, HasSubstr("<lvmenge>2.00</lvmenge>"));
    EXPECT_THAT(file, HasSubstr("<nichtangeboten/>"));
}

TEST_F(OnrmXmlExporter, MakesABasicTextOfWhatTheLongTextsShareAboveTheirSeparator) {
    ASSERT_TRUE(Begin());
    EXPECT_TRUE(Group("1"));
    EXPECT_TRUE(Group("1.2"));
    // The two positions differ only in their index. The T above the separator becomes their common
    // text, and X and Y stay with A and B.
    EXPECT_TRUE(Position("1.2.3.A", "T\n-----\nX"));
    EXPECT_TRUE(Position("1.2.3.B", "T\n-----\nY"));
    // With no second variant there is nothing to share, so the separator stays in the text as an
    // ordinary line.
    EXPECT_TRUE(Position("1.2.4", "U\n-----\nZ"));
    // A digit as index does not make a variant: the position stays undivided and carries the 1 in
    // mfv.
    EXPECT_TRUE(Position("1.2.5.1", "V"));
    const std::string file = End();
    // The first and the last hit are the same, so only the pair with the separator got a common
    // text.
    EXPECT_EQ(file.find("<grundtext>"), file.rfind("<grundtext>"));
    // The class [^$] also matches line breaks, so the pattern spans elements while still fixing
    // their order.
    EXPECT_THAT(file, testing::ContainsRegex(R"(<grundtext>[^$]*<p>T</p>[^$]*ftnr="A"[^$]*<p>X</p>[^$]*)"
                                             R"(ftnr="B"[^$]*<p>Y</p>)"));
    EXPECT_THAT(file, HasSubstr("<p>U<br/>-----<br/>Z</p>"));
    EXPECT_THAT(file, HasSubstr(R"(<ungeteilteposition mfv="1">)"));
}

TEST_F(OnrmXmlExporter, TellsOfNotesAndGroupsThatTheStandardHasNoPlaceFor) {
    ASSERT_TRUE(Begin());
    EXPECT_TRUE(Group("1"));
    // This note follows its group directly and becomes the group's preliminary remark. The ones
    // behind the position have no such place.
    EXPECT_TRUE(Note("Zur Gruppe"));
    EXPECT_TRUE(Group("1.2"));
    EXPECT_TRUE(Position("1.2.3"));
    EXPECT_TRUE(Note("Nach der Position"));
    // Blank ones are named by their group, once.
    EXPECT_TRUE(Note(" \n "));
    EXPECT_TRUE(Note(""));
    CVunLvPosition set = Make<CVunLvPosition>("1.2.4");
    // Satz has four characters where the unit has three, so it is cut and the message gives the
    // position.
    set.quantity.Set(1);
    set.unit = "Satz";
    EXPECT_TRUE(m_export.ExportPosition(std::move(set)));
    // Nothing follows in this group, so it is left out of the file and named.
    EXPECT_TRUE(Group("1.3"));
    const std::string file = End();
    EXPECT_THAT(file, HasSubstr("<einheit>Sat</einheit>"));
    EXPECT_THAT(Messages(), HasSubstr("Die Einheit \"Satz\" hat mehr als 3 Zeichen und wird als \"Sat\" ausgegeben: "
                                      "OZ 01.02.04."));
    EXPECT_THAT(file, HasSubstr("<vorbemerkung><p>Zur Gruppe</p></vorbemerkung>"));
    EXPECT_THAT(file, Not(HasSubstr("Nach der Position")));
    EXPECT_THAT(file, Not(HasSubstr(R"(<ulg nr="03">)")));
    EXPECT_THAT(Messages(), HasSubstr("\"Nach der Position\" steht nicht direkt hinter einer Gruppe"));
    EXPECT_THAT(Messages(), HasSubstr("Leere Hinweistexte, die nicht direkt hinter einer Gruppe stehen, werden nicht "
                                      "exportiert (bei ihrer Gruppe, LV vor der ersten): OZ 01.02."));
    EXPECT_THAT(Messages(), Not(HasSubstr("Der Hinweistext \" ")));
    EXPECT_THAT(Messages(), HasSubstr("Die Gruppe 01.03 enthält nichts"));
}

TEST_F(OnrmXmlExporter, WritesSurchargesAndDerivesTheTotalPriceFromADiscountInPercent) {
    // The totals are worked out from these three values: 1000 less 10 percent gives -100 and 900,
    // 20 percent tax on 900 is 180, and the offer comes to 1080.
    m_header.sums.summe.Set(1000);
    m_header.sums.nachlass_proz.Set(10);
    m_header.sums.mwst.Set(20);
    ASSERT_TRUE(Begin());
    EXPECT_TRUE(Group("1"));
    EXPECT_TRUE(Group("1.2"));
    CVunLvZuschlagsPosition surcharge = Make<CVunLvZuschlagsPosition>("1.2.9");
    // A surcharge is written as a position with the unit VE: 5 percent is the quantity 0.05, the
    // surcharged sum of 1000 is the unit price, and the position comes to 50.
    surcharge.surchargePercent.Set(5);
    surcharge.surchargedSum.Set(1000);
    EXPECT_TRUE(m_export.ExportZuschlagsPosition(std::move(surcharge)));
    const std::string file = End();
    EXPECT_THAT(file, testing::ContainsRegex("<einheit>VE</einheit>[^$]*<lvmenge>0.05</lvmenge>[^$]*"
                                             "<gesamt>1000.00</gesamt>[^$]*<pospreis>50.00</pospreis>"));
    EXPECT_THAT(file, HasSubstr("<summe-nachlaesse>-100.00</summe-nachlaesse>"));
    EXPECT_THAT(file, HasSubstr("<gesamtpreis>900.00</gesamtpreis>"));
    EXPECT_THAT(file, HasSubstr("<summe-prozent>-10.00</summe-prozent>"));
    EXPECT_THAT(file, HasSubstr("<ustbetrag>180.00</ustbetrag>"));
    EXPECT_THAT(file, HasSubstr("<angebotspreis>1080.00</angebotspreis>"));
}

TEST_F(OnrmXmlExporter, TellsWhereTwoDecimalsChangeAQuantityOrAUnitPrice) {
    ASSERT_TRUE(Begin());
    EXPECT_TRUE(Group("1"));
    EXPECT_TRUE(Group("1.2"));
    CVunLvZuschlagsPosition surcharge = Make<CVunLvZuschlagsPosition>("1.2.1");
    // 2.5 percent is the quantity 0.025, shown as 0.03. The price must be 1000 x 0.025 = 25.00,
    // not the 30.00 of the rounded figure.
    surcharge.surchargePercent.Set(2.5);
    surcharge.surchargedSum.Set(1000);
    EXPECT_TRUE(m_export.ExportZuschlagsPosition(std::move(surcharge)));
    struct Case {
        std::string_view oz;
        double quantity;
        std::optional<double> unitPrice;
    };
    // 12.345 x 4.125 is 50.923, written as 50.92, whereas the rounded 12.35 x 4.13 would give
    // 51.01. The second case has a long quantity and no price, and the third fits in both, so it
    // may not be named.
    for (const Case& c : {Case{"1.2.2", 12.345, 4.125}, Case{"1.2.3", 0.125, {}}, Case{"1.2.4", 2.5, 3.1}}) {
        CVunLvPosition position = Make<CVunLvPosition>(c.oz);
        position.quantity.Set(c.quantity);
        position.unit = "t";
        if (c.unitPrice) {
            position.unitPrice.Set(*c.unitPrice);
        }
        EXPECT_TRUE(m_export.ExportPosition(std::move(position)));
    }
    const std::string file = End();
    EXPECT_THAT(file, testing::ContainsRegex("<lvmenge>0.03</lvmenge>[^$]*<pospreis>25.00</pospreis>"));
    EXPECT_THAT(file, testing::ContainsRegex("<lvmenge>12.35</lvmenge>[^$]*<gesamt>4.13</gesamt>[^$]*"
                                             "<pospreis>50.92</pospreis>"));
    // One message for each kind, naming its positions, however many there are.
    const std::string messages = Messages();
    EXPECT_THAT(messages, HasSubstr("Die Mengen von 3 Positionen haben mehr als 2 Nachkommastellen und werden gerundet "
                                    "ausgegeben; ihre Positionspreise sind aus den genauen Mengen gerechnet: OZ "
                                    "01.02.01 bis 01.02.03.\n"));
    EXPECT_THAT(messages, HasSubstr("Die Einheitspreise von 1 Positionen haben mehr als 2 Nachkommastellen und werden "
                                    "gerundet ausgegeben; ihre Positionspreise sind aus den genauen Einheitspreisen "
                                    "gerechnet: OZ 01.02.02.\n"));
    EXPECT_THAT(messages, Not(HasSubstr("01.02.04")));
}

// An LV without price shares writes none: the positions that have some say so.
TEST_F(OnrmXmlExporter, NamesThePositionsWhosePriceSharesAnLvWithoutSharesLeavesOut) {
    ASSERT_TRUE(Begin() && Group("1") && Group("1.2"));
    // A share of 0 loses nothing, so the first position is left out of the message.
    for (const auto& [oz, share] : {std::pair{"1.2.1", 0.0}, std::pair{"1.2.2", 3.5}, std::pair{"1.2.3", 1.0}}) {
        CVunLvPosition position = Make<CVunLvPosition>(oz);
        position.quantity.Set(2);
        position.unit = "m";
        position.unitPrice.Set(10);
        position.SetUpShare(1, share);
        ASSERT_TRUE(m_export.ExportPosition(std::move(position)));
    }
    End();
    EXPECT_THAT(Messages(), HasSubstr("Das LV hat keine Preisanteile; die Preisanteile der Positionen werden nicht "
                                      "ausgegeben: OZ 01.02.02 bis 01.02.03.\n"));
}

TEST_F(OnrmXmlExporter, NamesRoundedPositionsInRunsAndCountsTheRest) {
    ASSERT_TRUE(Begin());
    EXPECT_TRUE(Group("1"));
    EXPECT_TRUE(Group("1.2"));
    // Of 61 positions the 20 that divide by 3 keep their quantity, which leaves 41. They form 20
    // pairs, the last being 58 and 59, and the single 61. Twenty runs are named, and the 61 is the
    // one counted as further.
    for (int n = 1; n <= 61; ++n) {
        CVunLvPosition position = Make<CVunLvPosition>("1.2." + std::to_string(n));
        // Every third position keeps its quantity, so the rounded ones come in runs of two, 21 of them.
        position.quantity.Set(n % 3 == 0 ? 1.5 : 1.125);
        position.unit = "t";
        EXPECT_TRUE(m_export.ExportPosition(std::move(position)));
    }
    End();
    const std::string messages = Messages();
    EXPECT_THAT(messages, HasSubstr("Die Mengen von 41 Positionen"));
    EXPECT_THAT(messages, HasSubstr(": OZ 01.02.01 bis 01.02.02, 01.02.04 bis 01.02.05, "));
    EXPECT_THAT(messages, HasSubstr(", 01.02.58 bis 01.02.59 und 1 weitere.\n"));
}

// Both editions write the trade's spellings of a unit of the list as the list does; the 2009 edition knows only the
// units of its list, the 2015 edition takes any other of three characters.
TEST_F(OnrmXmlExporter, WritesTheUnitsOfTheStandardAndNamesOthers) {
    struct Case {
        std::string_view unit, in2009, in2015;
    };
    const Case cases[] = {
        {"St", "Stk", "Stk"}, {"Stck", "Stk", "Stk"}, {"Stk.", "Stk", "Stk"}, {"psch", "PA", "PA"},
        {"Psch", "PA", "PA"}, {"Std", "h", "h"},      {"m2", "m²", "m²"},     {"qm", "m²", "m²"},
        {"m3", "m³", "m³"},   {"lfm", "m", "m"},      {"KG", "kg", "kg"},     {"Wochen", "Wo", "Wo"},
        {"VE", "VE", "VE"},   {"Satz", "Sat", "Sat"}, {"Fl", "Fl", "Fl"},
    };
    for (const std::uint16_t edition : {kOnrmXmlEdition2009, kOnrmXmlEdition2015}) {
        // The closed list belongs to the 2009 edition. It decides below which column of the table
        // and which messages are expected.
        const bool closedList = edition == kOnrmXmlEdition2009;
        // The edition is fixed when the driver is made, so each pass has an exporter of its own
        // and not the one of the fixture.
        CVunLvExport exporter;
        const LvExportType type =
            exporter.AddExporter(std::make_unique<CVunLvOnrmXmlExpDriver>("ONORM", edition), "ONORM");
        ASSERT_TRUE(exporter.Begin(m_path, type) && exporter.ExportHeader(m_header));
        EXPECT_TRUE(exporter.ExportGruppe(Make<CVunLvGruppe>("1")));
        EXPECT_TRUE(exporter.ExportGruppe(Make<CVunLvGruppe>("1.2")));
        int n = 0;
        for (const Case& c : cases) {
            // The positions are numbered in the order of the table, which is why the messages name
            // Satz as 14 and Fl as 15.
            CVunLvPosition position = Make<CVunLvPosition>("1.2." + std::to_string(++n));
            position.quantity.Set(1);
            position.unit = chain(Utf8ToAnsi(c.unit));
            EXPECT_TRUE(exporter.ExportPosition(std::move(position)));
        }
        ASSERT_TRUE(exporter.End(true));
        const std::string file = test::ReadFile(m_path);
        std::size_t at = 0;
        for (const Case& c : cases) {
            const std::string written = "<einheit>" + std::string(closedList ? c.in2009 : c.in2015) + "</einheit>";
            // The search goes on from the last hit, so the units have to turn up in the order of
            // the table.
            at = file.find(written, at);
            EXPECT_NE(at, std::string::npos) << c.unit << " in " << edition;
        }
        std::string messages;
        for (const LvMessage& message : exporter.GetMessages()) {
            messages += AnsiToUtf8(message.text) + '\n';
        }
        EXPECT_THAT(messages, HasSubstr("Die Einheit \"St\" wird in der Schreibweise der ÖNORM A2063 als \"Stk\" "
                                        "ausgegeben: OZ 01.02.01."));
        // Writing m2 with the raised digit is no change worth a message, unlike St to Stk.
        EXPECT_THAT(messages, Not(HasSubstr("\"m2\"")));
        if (closedList) {
            EXPECT_THAT(messages, HasSubstr("Die Einheit \"Fl\" ist keine der Einheiten der ÖNORM A2063 (2009-06-01) "
                                            "und wird als \"Fl\" ausgegeben: OZ 01.02.15."));
            // In the closed list Satz is reported as unknown. The message about its length belongs
            // to the open list, where only the limit of three characters applies.
            EXPECT_THAT(messages, HasSubstr("Die Einheit \"Satz\" ist keine der Einheiten"));
        } else {
            EXPECT_THAT(messages, Not(HasSubstr("\"Fl\"")));
            EXPECT_THAT(messages, HasSubstr("Die Einheit \"Satz\" hat mehr als 3 Zeichen und wird als \"Sat\" "
                                            "ausgegeben: OZ 01.02.14."));
        }
    }
}

// What the library repairs element by element is one message for each kind, naming the elements.
TEST_F(OnrmXmlExporter, NamesTheElementsOfARepairInOneMessage) {
    ASSERT_TRUE(Begin());
    EXPECT_TRUE(Group("1"));
    EXPECT_TRUE(Group("1.2"));
    for (const std::string_view oz : {"1.2.1", "1.2.2", "1.2.3", "1.2.4", "1.2.5"}) {
        // This one keeps its short text and breaks the run, so the message must name 01 to 03 and
        // 05.
        if (oz == "1.2.4") {
            EXPECT_TRUE(Position(oz));
            continue;
        }
        CVunLvPosition position = Make<CVunLvPosition>(oz);
        // The empty short text leaves the required element stichwort empty, which the library
        // reports for each position.
        position.description.text.SetAscii("", LvTextPart::Short);
        position.quantity.Set(1);
        position.unit = "t";
        EXPECT_TRUE(m_export.ExportPosition(std::move(position)));
    }
    End();
    const std::string messages = Messages();
    EXPECT_THAT(messages, HasSubstr("Pflicht-Element stichwort ist leer. (Bei Element <pos-eigenschaften>)(Bei OZ "
                                    "01.02.01 bis 01.02.03, 01.02.05)\n"));
    // The first and the last hit being equal proves that the four reports became one message.
    EXPECT_EQ(messages.find("stichwort ist leer"), messages.rfind("stichwort ist leer"));
}

// The standard marks only positions as base or alternative execution: a group's mark goes, named, and does not pass
// to its positions. What the library says alike of both parties' addresses is said once.
TEST_F(OnrmXmlExporter, NamesTheGroupsWhoseAlternativeMarkIsLostAndSaysARepairOnce) {
    // Neither party has a country, so both addresses raise the same complaint about land.
    m_header.client = {.Name1 = "Gemeinde", .Strasse = "Platz 1", .PLZ = "6874", .Ort = "Au"};
    m_header.bidder = {.Name1 = "Dach GmbH", .Strasse = "Weg 2", .PLZ = "6870", .Ort = "Bezau"};
    ASSERT_TRUE(Begin());
    EXPECT_TRUE(Group("1"));
    // Alternative 0 is the base and 1 and 2 are alternatives; -1 stands for a group without a
    // mark. The message must name 1.1, 1.2 and 1.4 but not 1.3.
    for (const auto& [oz, alternative] : {std::pair{"1.1", 0}, {"1.2", 1}, {"1.3", -1}, {"1.4", 2}}) {
        CVunLvGruppe group = Make<CVunLvGruppe>(oz);
        if (alternative >= 0) {
            group.ausfArt.Set(100, alternative);
        }
        EXPECT_TRUE(m_export.ExportGruppe(std::move(group)));
        // A position without a mark inside each group shows that the mark of the group is not
        // handed down.
        EXPECT_TRUE(Position(std::string(oz) + ".1"));
    }
    const std::string file = End();
    EXPECT_THAT(file, Not(HasSubstr("<zz>")));
    EXPECT_THAT(file, Not(HasSubstr("variante")));
    const std::string messages = Messages();
    EXPECT_THAT(messages, HasSubstr("ohne ihre Kennzeichnung als Grund- oder Alternativausführung ausgegeben: OZ 01.01 "
                                    "bis 01.02, 01.04.\n"));
    EXPECT_EQ(messages.find("land ist leer"), messages.rfind("land ist leer")) << messages;
    EXPECT_THAT(messages, HasSubstr("land ist leer"));
}

// The standard has no mark for an omitted group or position, knows a lump sum only by the unit "PA" and has no
// reference of a position to another or to an execution description: each loss is named in one message.
TEST_F(OnrmXmlExporter, NamesOmittedElementsAndLumpSumsThatLoseTheirMark) {
    ASSERT_TRUE(Begin());
    EXPECT_TRUE(Group("1"));
    CVunLvGruppe omitted = Make<CVunLvGruppe>("1.1");
    // The run named below goes from the group 01.01 to its second position: a group and the
    // positions that follow it directly count as neighbours.
    omitted.notApplicable = true;
    EXPECT_TRUE(m_export.ExportGruppe(std::move(omitted)));
    const struct {
        const char* oz;
        const char* unit;
        // Three states: the source says lump sum, says it is none, or says nothing. The first two
        // positions say nothing and cause no message about it.
        std::optional<bool> lumpSum;
        bool notApplicable;
    } positions[] = {
        {"1.1.1", "m2", {}, true},     {"1.1.2", "m2", {}, true},       {"1.1.3", "psch", true, false},
        {"1.1.4", "pau", true, false}, {"1.1.5", "psch", false, false}, {"1.1.6", "", true, false},
    };
    // Only psch becomes PA. Position 3 keeps its meaning that way, 4 and 6 lose it through another
    // unit or none, and 5 gains one its source denies.
    for (const auto& [oz, unit, lumpSum, notApplicable] : positions) {
        CVunLvPosition position = Make<CVunLvPosition>(oz);
        position.quantity.Set(1);
        position.unit = unit;
        position.lumpSum = lumpSum;
        position.notApplicable = notApplicable;
        EXPECT_TRUE(m_export.ExportPosition(std::move(position)));
    }
    // The two kinds of reference, to a position and to an execution description, share one
    // message, so 7 and 8 are named as a run. Neither has a unit or a price, so neither needs a
    // quantity.
    CVunLvPosition repeated = Make<CVunLvPosition>("1.1.7");
    repeated.EditDetails().repetitionDescription = true;
    repeated.EditDetails().referenceOz = LvOzValue::FromTextAndMask("1.1.3", m_header.ozMask);
    EXPECT_TRUE(m_export.ExportPosition(std::move(repeated)));
    CVunLvPosition executed = Make<CVunLvPosition>("1.1.8");
    executed.EditDetails().ausfReference = "1";
    EXPECT_TRUE(m_export.ExportPosition(std::move(executed)));
    End();
    const std::string messages = Messages();
    EXPECT_THAT(messages, HasSubstr("ohne die Kennzeichnung \"entfällt\" ausgegeben: OZ 01.01 bis 01.01.02.\n"));
    EXPECT_THAT(messages, HasSubstr("Bezugsposition oder Ausführungsbeschreibung; sie werden nicht ausgegeben: OZ "
                                    "01.01.07 bis 01.01.08.\n"));
    EXPECT_THAT(messages, HasSubstr("die Kennzeichnung als Pauschalposition geht verloren: OZ 01.01.04, 01.01.06.\n"));
    // Its source says that 1.1.5 is none, but its unit goes out as "PA".
    EXPECT_THAT(messages, HasSubstr("die keine Pauschalpositionen sind, werden als solche gelesen: OZ 01.01.05.\n"));
}

// The standard wants a quantity wherever a position has a unit or a price, and none is made up: the file is refused
// with one error naming the positions. A position of text alone and a quantity of 0 go out as they are.
TEST_F(OnrmXmlExporter, RefusesPositionsWithAUnitOrAPriceButNoQuantity) {
    const struct {
        const char* oz;
        const char* unit;
        std::optional<double> quantity;
        std::optional<double> unitPrice;
        bool refused;
    } positions[] = {
        {"1.2.1", "m2", {}, {}, true},       // a unit, nothing else
        {"1.2.2", "psch", {}, 500.0, true},  // a priced lump sum whose quantity was not given
        {"1.2.3", "", {}, 12.5, true},       // a price that a position of text alone would lose
        {"1.2.4", "", {}, {}, false},        // text alone
        {"1.2.5", "m2", 0.0, 12.5, false},   // a quantity of 0 is one
        {"1.2.6", "h", {}, 40.0, true},      // a unit price alone
    };
    // Runs the same export with or without the positions to be refused and gives back the result
    // of End.
    const auto run = [&](bool withRefused) {
        // The old file goes first, so that a file found afterwards was written by this run.
        std::filesystem::remove(m_path);
        EXPECT_TRUE(Begin());
        EXPECT_TRUE(Group("1"));
        EXPECT_TRUE(Group("1.2"));
        for (const auto& [oz, unit, quantity, unitPrice, refused] : positions) {
            if (refused && !withRefused) {
                continue;
            }
            CVunLvPosition position = Make<CVunLvPosition>(oz);
            position.unit = unit;
            if (quantity) {
                position.quantity.Set(*quantity);
            }
            if (unitPrice) {
                position.unitPrice.Set(*unitPrice);
            }
            // Even a position without its quantity is accepted here. The refusal comes only in
            // End, which can then name all of them at once.
            EXPECT_TRUE(m_export.ExportPosition(std::move(position))) << oz;
        }
        return m_export.End(true);
    };
    EXPECT_FALSE(run(true));
    EXPECT_FALSE(std::filesystem::exists(m_path));
    EXPECT_THAT(Messages(), HasSubstr("diese Positionen haben keine, die Datei wird nicht geschrieben: OZ 01.02.01 bis "
                                      "01.02.03, 01.02.06.\n"));
    ASSERT_FALSE(m_export.GetMessages().empty());
    // The refusal has to be the last message and of the severity Error, since it stops the file.
    EXPECT_EQ(m_export.GetMessages().back().severity, LvMessage::Severity::Error);

    // The same exporter starts again after the failed run, which must leave nothing behind that
    // spoils the second. Only 1.2.4 and 1.2.5 are sent.
    ASSERT_TRUE(run(false)) << Messages();
    const std::string file = test::ReadFile(m_path);
    // The position of text alone has its texts and then ends: neither a unit nor a quantity or
    // price element may follow.
    EXPECT_THAT(file,
                testing::ContainsRegex(R"(<grundtextnr nr="04">\s*<ungeteilteposition mfv="">\s*<pos-eigenschaften>\s*)"
                                       R"(<stichwort>Kurz</stichwort>\s*<langtext><p>Text</p></langtext>\s*)"
                                       R"(<grafiklinks/>\s*</pos-eigenschaften>)"));
    EXPECT_THAT(file, testing::ContainsRegex("<lvmenge>0.00</lvmenge>[^$]*<gesamt>12.50</gesamt>"));
    EXPECT_THAT(Messages(), Not(HasSubstr("ist leer")));
}

// Without a VAT rate the totals of the standard would say what the LV does not: they are left out, with a word.
TEST_F(OnrmXmlExporter, LeavesOutTheTotalsOfAnLvWithoutAVatRate) {
    // Only the sum is set, not the rate in mwst. The element lv-summe stays, but the totals inside
    // it go, and no empty required element may be reported in their place.
    m_header.sums.summe.Set(1000);
    ASSERT_TRUE(Begin());
    EXPECT_TRUE(Group("1"));
    EXPECT_TRUE(Group("1.2"));
    EXPECT_TRUE(Position("1.2.3"));
    const std::string file = End();
    EXPECT_THAT(file, HasSubstr("<lv-summe>"));
    EXPECT_THAT(file, Not(HasSubstr("summenormalausfuehrung")));
    EXPECT_THAT(Messages(), HasSubstr("keinen Umsatzsteuersatz"));
    EXPECT_THAT(Messages(), Not(HasSubstr("ist leer")));
}

// A group that holds its positions directly, where the mask wants a level between, has no number for that level.
TEST_F(OnrmXmlExporter, RefusesAnOzWithAnEmptyLevel) {
    // Two group levels of two places, so 03.__.04 has a blank second level. The position is
    // refused at once, and End then fails as well.
    m_header.ozMask = LvOzMask::FromMaskText("1122PP");
    ASSERT_TRUE(Begin());
    EXPECT_TRUE(Group("3"));
    EXPECT_FALSE(Position("03.__.04"));
    EXPECT_FALSE(m_export.End(false));
    EXPECT_THAT(Messages(), HasSubstr("Unzulässige leere Hierarchiestufe in Ordnungszahl \"03.__.04\""));
}

TEST_F(OnrmXmlExporter, WritesTheSurnameAndTheFirstNameOfAContactApart) {
    m_header.client.Name1 = "Gemeinde";
    // A comma parts the surname from the first name. Without one the whole text is the surname,
    // and the pattern lets nothing but blanks stand between it and the closing tag, so no first
    // name is written.
    const std::pair<std::string, std::string_view> cases[] = {
        {std::string("Müller, Hans"_ansi), R"(<nachname>Müller</nachname>\s*<vorname>Hans</vorname>)"},
        {"Hans Huber", R"(<nachname>Hans Huber</nachname>\s*</kontaktperson>)"},
    };
    for (const auto& [contact, written] : cases) {
        // The contact is set before Begin, which writes the header; the second pass reuses the
        // exporter and the path.
        m_header.client.Ansprechpartner = contact;
        ASSERT_TRUE(Begin());
        EXPECT_TRUE(Group("1"));
        EXPECT_TRUE(Group("1.2"));
        EXPECT_TRUE(Position("1.2.3"));
        EXPECT_THAT(End(), testing::ContainsRegex(std::string(written))) << written;
    }
}

TEST_F(OnrmXmlExporter, RefusesAMaskOfOneGroupLevelAndLeavesTheFileAlone) {
    test::WriteFile(m_path, "old");
    // One group level, fewer than the two the standard needs. The header is refused, so the file
    // in place must keep its content.
    m_header.ozMask = LvOzMask::FromMaskText("1PP");
    EXPECT_FALSE(Begin());
    EXPECT_FALSE(m_export.End(false));
    EXPECT_EQ(test::ReadFile(m_path), "old");
    EXPECT_THAT(Messages(), HasSubstr("Erlaubt sind 2, 3 oder 4 Gruppenstufen."));
}

TEST(OnrmXmlDriver, TakesTheLvKindFromTheExchangePhase) {
    // The kind is not simply the last digit of the phase: 86 and 87 share 7, and 88 is 9.
    for (const auto& [phase, kind] : {std::pair{81, 1}, {83, 3}, {85, 5}, {86, 7}, {87, 7}, {88, 9}}) {
        EXPECT_EQ(CONRMXMLExportDriver::LvKindOfPhase(phase), kind) << phase;
    }
}

}  // namespace
