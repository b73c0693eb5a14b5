// Tenders as other programs write them, to each of the three GAEB formats: whole, with each loss named.
#include <gmock/gmock.h>

#include <algorithm>

#include "base/strings.h"
#include "support/files.h"
#include "support/folders.h"
#include "support/process.h"

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::Not;

constexpr const char* kDrivers[] = {"GAEBDAXML", "GAEB2000", "GAEB90"};

fs::path Fixture(std::string_view name) {
    return test::SourcePath("tests/app/fixtures") / name;
}

std::vector<std::string> WarningLines(const std::string& output) {
    std::vector<std::string> lines;
    for (const std::string_view line : Split(output, '\n')) {
        if (line.starts_with("W: ")) {
            lines.emplace_back(line);
        }
    }
    return lines;
}

// GAEB 90 has no place in its head for a project name, nor for an LV name that its label does not begin with: most
// fixtures have a project name without a label, and the LV's name "01" beside its label. Gives the lines without that
// one, which must be there when the driver is GAEB 90.
std::vector<std::string> WithoutHeadLine(std::vector<std::string> lines, std::string_view driver,
                                         std::string_view names = "Projektname, Name des LV") {
    if (driver != "GAEB90") {
        return lines;
    }
    const std::string head =
        "W: Hinweis                        Im Kopf der GAEB90-Datei ist kein Platz für diese "
        "Angaben; sie wurden nicht ausgegeben: " +
        std::string(names) + '.';
    const auto at = std::ranges::find(lines, head);
    EXPECT_NE(at, lines.end()) << head;
    if (at != lines.end()) {
        lines.erase(at);
    }
    return lines;
}

class ForeignTender : public testing::Test {
protected:
    // The run's output; the export is `Target(driver)`.
    std::string Convert(const fs::path& source, const std::string& driver) const {
        const test::ProcessResult result = test::RunKavro({source, "-b", "-O", driver, "-o", Target(driver)});
        EXPECT_EQ(result.status, 0) << driver;
        return result.output;
    }

    fs::path Target(const std::string& driver) const { return m_folder / ("lv." + driver); }

    // Empty where the reference data is absent, and the test then counts as skipped.
    std::string Faults(const fs::path& source, const std::string& driver) const {
        if (!test::LvCheckRuns()) {
            return "";
        }
        std::string faults = test::LvCheckFaults({"compare", source, Target(driver)});
        if (driver == "GAEBDAXML") {
            faults += test::LvCheckFaults({"validate", Target(driver)});
        }
        return faults;
    }

    test::TempDir m_folder;
};

TEST_F(ForeignTender, ABreakdownThatHoldsTooFewLevelsGivesWayToTheOneTheNumbersUse) {
    // One item level of four places is declared, but the items stand in 01 and in 02.01.
    const fs::path source = Fixture("short_breakdown.x83");
    const std::pair<const char*, std::vector<const char*>> cases[] = {
        {"GAEBDAXML", {R"(<BoQCtgy ID="T0201" RNoPart="01">)", R"(<Item ID="P2" RNoPart="0010">)"}},
        {"GAEB2000", {"[OZ]01  0010[end]", "[OZ]02010010[end]"}},
        {"GAEB90", {"2101  0010 ", "2102010010 "}},
    };
    for (const auto& [driver, ozs] : cases) {
        const std::vector<std::string> warnings = WithoutHeadLine(WarningLines(Convert(source, driver)), driver);
        ASSERT_EQ(warnings.size(), 1U) << driver;
        EXPECT_THAT(warnings[0], HasSubstr("\"01\" passt nicht in das Ordnungszahlen-Schema"));
        const std::string written = test::ReadFile(Target(driver));
        for (const char* oz : ozs) {
            EXPECT_THAT(written, HasSubstr(oz)) << driver;
        }
        EXPECT_EQ(Faults(source, driver), "") << driver;
    }
}

TEST_F(ForeignTender, WithoutABreakdownItemsBesideDeeperGroupsGetEmptyLevels) {
    // Items with and without an index in 01, and one in 02.01.
    const fs::path source = Fixture("nested_items.x83");
    for (const char* driver : kDrivers) {
        const std::vector<std::string> warnings = WithoutHeadLine(WarningLines(Convert(source, driver)), driver);
        ASSERT_EQ(warnings.size(), 1U) << driver;
        EXPECT_THAT(warnings[0], HasSubstr("fehlt die Definition für das Ordnungszahlen-Schema"));
        EXPECT_EQ(Faults(source, driver), "") << driver;
    }
    EXPECT_THAT(test::ReadFile(Target("GAEB90")), HasSubstr("2101  22   NNN"));
    EXPECT_THAT(test::ReadFile(Target("GAEB2000")), HasSubstr("[OZ]02011[end]"));
}

TEST_F(ForeignTender, AnOzOfFourteenPlacesWithAnIndexArrivesWhole) {
    // 1.01.01.01.01.0010 with the index positions A, B and C: 20 characters.
    const fs::path source = Fixture("long_oz.x83");
    for (const char* driver : kDrivers) {
        EXPECT_EQ(WithoutHeadLine(WarningLines(Convert(source, driver)), driver), std::vector<std::string>()) << driver;
        EXPECT_EQ(Faults(source, driver), "") << driver;
    }
    EXPECT_THAT(test::ReadFile(Target("GAEB2000")), HasSubstr("[OZ]1010101010010C[end]"));
    // GAEB 90 has the places that the numbers use.
    EXPECT_THAT(test::ReadFile(Target("GAEB90")), HasSubstr("21111110C  NNN"));
}

TEST_F(ForeignTender, DataThatTheLvCannotHoldIsNamedOnceForEachKind) {
    const fs::path source = Fixture("unheld_data.x86");
    const std::vector<std::string> expected = {
        "W: Hinweis                        Die Abnahmeart \"förmlich\" wird nicht übernommen.",
        "W: Hinweis                        Die Gewährleistungsdauer \"5 Years\" wird nicht übernommen.",
        "W: Hinweis                        Die Kennzeichnung als Stundenlohnarbeit wird nicht übernommen: 01.0010, "
        "01.0020",
        "W: Hinweis                        Der Gesamtbetrag einer Alternativposition wird nicht übernommen: 01.0050",
        "W: Hinweis                        Die Menge 0 einer Pauschalposition wurde nicht ausgegeben; eine "
        "Pauschalposition zählt einmal: 01.0060",
    };
    for (const char* driver : {"GAEBDAXML", "GAEB2000"}) {
        EXPECT_EQ(WarningLines(Convert(source, driver)), expected) << driver;
    }
    // GAEB 2000 holds the predicted quantity, GAEB 90 does not.
    std::vector<std::string> gaeb90 = expected;
    gaeb90.push_back(
        "W: Hinweis                        Die vorläufige Menge wurde nicht ausgegeben, da GAEB90 sie "
        "nicht kennt: \"01.0030\" (Anzahl: 1)");
    gaeb90.push_back(
        "W: Hinweis                        Der Einheitspreis einer Pauschalposition mit dem Gesamtbetrag 0 wurde nicht "
        "ausgegeben, da GAEB90 bei Pauschalpositionen nur den Gesamtbetrag kennt: \"01.0060\" (Anzahl: 1)");
    EXPECT_EQ(WithoutHeadLine(WarningLines(Convert(source, "GAEB90")), "GAEB90",
                              "Projektname, Name des LV, Anschrift und weitere Angaben des Auftraggebers, Anschrift "
                              "und weitere Angaben des Auftragnehmers"),
              gaeb90);
    // The line formats write that 0, and say nothing of it: ÖNORM B gives it back.
    for (const std::string driver : {"SIA451", "ÖNORM"}) {
        EXPECT_THAT(Convert(source, driver), testing::Not(HasSubstr("Die Menge 0"))) << driver;
    }
    const fs::path back = m_folder / "back.x86";
    ASSERT_EQ(test::RunKavro({Target("ÖNORM"), "-b", "-O", "GAEBDAXML", "-o", back}).status, 0);
    EXPECT_THAT(test::ReadFile(back), HasSubstr("RNoPart=\"00060\">\r\n        <Qty>0.000</Qty>"));
}

// The heads' fields are narrow: what they cut is named. The client's name has 78 characters; the other fixture has a
// project name of 23, a DP number of 12 and an award number of 20.
TEST_F(ForeignTender, TheTextsThatTheHeadsCutAreNamed) {
    const struct {
        const char* fixture;
        const char* driver;
        std::string cuts;
    } cases[] = {
        {"bid_units.x84", "GAEB90", "Im Kopf der GAEB90-Datei wurden gekürzt: Auftraggeber (60 Zeichen)."},
        {"bid_units.x84", "GAEB2000", "Im Kopf der GAEB2000-Datei wurden gekürzt: AG Name1 (40 Zeichen)."},
        {"bid_units.x84", "ÖNORM A2063",
         "Im Kopf der ÖNORM-A2063-Datei wurden gekürzt: Auftraggeber Name (60 Zeichen)."},
        {"long_head.x86", "GAEB90",
         "Im Kopf der GAEB90-Datei wurden gekürzt: Vergabenummer des Auftraggebers (15 Zeichen), DV-Nummer des "
         "Auftraggebers (8 Zeichen), Bieternummer (3 Zeichen)."},
        {"long_head.x86", "GAEB2000",
         "Im Kopf der GAEB2000-Datei wurden gekürzt: PrjInfo Name (8 Zeichen), AG DVNr (8 Zeichen), AG VergNr (15 "
         "Zeichen)."},
    };
    for (const auto& [fixture, driver, cuts] : cases) {
        SCOPED_TRACE(std::string(fixture) + ' ' + driver);
        const std::vector<std::string> warnings = WarningLines(Convert(Fixture(fixture), driver));
        EXPECT_EQ(std::ranges::count_if(warnings,
                                        [](const std::string& line) {
                                            return line.find("Im Kopf") != std::string::npos &&
                                                   line.find("gekürzt") != std::string::npos;
                                        }),
                  1);
        EXPECT_THAT(warnings, testing::Contains("W: Hinweis                        " + cuts));
    }
    // What the GAEB 90 head has no field for goes in a line of its own: beyond the name, each address has a street
    // and a town, and there is a site.
    EXPECT_EQ(WithoutHeadLine(WarningLines(Convert(Fixture("long_head.x86"), "GAEB90")), "GAEB90",
                              "Projektname, Name des LV, Anschrift und weitere Angaben des Auftraggebers, Anschrift "
                              "und weitere Angaben des Auftragnehmers, Baustelle")
                  .size(),
              1U);
    // The files of the last fixture, each with the start of what it cut.
    EXPECT_THAT(test::ReadFile(Target("GAEB2000")),
                HasSubstr("[DVNr]DV-2026-[end]\r\n   [VergNr]VG-2026-Hochbau[end]"));
    EXPECT_THAT(test::ReadFile(Target("GAEB90")), HasSubstr("86LVG-2026-HochbauDV-2026-B-1"));
    // DA XML keeps all of it; a bid in DA XML has no place for the client, so nothing of it is said to be cut.
    for (const char* fixture : {"bid_units.x84", "long_head.x86"}) {
        EXPECT_THAT(Convert(Fixture(fixture), "GAEBDAXML"), testing::Not(HasSubstr("Im Kopf"))) << fixture;
    }
    EXPECT_EQ(Faults(Fixture("long_head.x86"), "GAEBDAXML"), "");
    // A bidder number that is no number of 1 to 999 has no place in ÖNORM A2063; SIA 451 has none for any text of the
    // head.
    const std::string onorm = Convert(Fixture("long_head.x86"), "ÖNORM A2063");
    EXPECT_THAT(WarningLines(onorm), testing::Contains("W: Hinweis                        Die Bieternummer \"B-17\" "
                                                       "wird nicht ausgegeben, da die ÖNORM A2063 nur eine Zahl von 1 "
                                                       "bis 999 zulässt."));
    EXPECT_THAT(test::ReadFile(Target("ÖNORM A2063")), Not(HasSubstr("bieternummer")));
    EXPECT_THAT(WarningLines(Convert(Fixture("unheld_data.x86"), "SIA451")),
                testing::Contains("W: Der Kopf des LV hat im Format SIA 451 keine Textfelder; nicht ausgegeben "
                                  "wurden: Projektname, Auftraggeber, Bieter."));
}

TEST_F(ForeignTender, ALumpSumWithATotalOf0AddsNothingToTheLv) {
    SKIP_WITHOUT_REFERENCE_DATA();
    // 01.0060 is a lump sum with quantity 0, unit price 500.00 and total 0.00.
    const fs::path source = Fixture("unheld_data.x86");
    for (const char* driver : kDrivers) {
        Convert(source, driver);
        const test::ProcessResult dump = test::RunLvCheck({"dump", "--kinds", Target(driver)});
        EXPECT_THAT(dump.output, HasSubstr("total\t1100.00\n")) << driver;
    }
}

// Base and alternative sections keep their marks and numbers, and pass none to their first items; a quantity of 0 on
// an item that the file does not mark as a lump sum stays, as do its unit price and a blank unit; a reference follows
// the narrowed OZs, and a message shows them as the file writes them.
TEST_F(ForeignTender, KindsZeroQuantitiesAndReferencesArriveAsTheFileSaysThem) {
    const struct {
        const char* fixture;
        const char* driver;
        std::vector<std::string> present;
        std::vector<std::string> absent;
        std::string warning = {};  // the one "W: " line, when there is one
    } cases[] = {
        {"group_alternatives.x83",
         "GAEBDAXML",
         {"<ALNBGroupNo>100</ALNBGroupNo>\r\n     <ALNBSerNo>0</ALNBSerNo>",
          "<ALNBGroupNo>100</ALNBGroupNo>\r\n     <ALNBSerNo>1</ALNBSerNo>"},
         {"<ALNGroupNo>"}},
        {"group_alternatives.x83",
         "GAEB2000",
         {"[ZZVGruppeNr]100[end]\r\n    [ZZVLfdNr]0[end]", "[ZZVGruppeNr]100[end]\r\n    [ZZVLfdNr]1[end]"},
         {"[ZZGruppeNr]"}},
        {"group_alternatives.x83", "GAEB90", {"\n1101       G100 ", "\n1102       A1001 "}, {"   GNN", "   ANN"}},
        {"zero_quantities.x83", "GAEBDAXML", {"<Qty>0.000</Qty>\r\n        <QU>psch</QU>", "<QU></QU>"}, {"----"}},
        // Without prices, nothing tells that psch item from a lump sum.
        {"zero_quantities.x83",
         "GAEB2000",
         {"[Menge]0,000[end]\r\n     [ME]psch[end]"},
         {"----"},
         "Pauschalposition ist, geht verloren, da GAEB2000 es nur an Menge und Einheitspreis erkennt: 01.0010"},
        {"zero_quantities.x83",
         "GAEB90",
         {"\n21010010   NNN         00000000000psch "},
         {"----"},
         "Pauschalposition ist, geht verloren, da GAEB90 es nur an Menge und Einheitspreis erkennt: 01.0010"},
        // GAEB 90 tells a quantity 0 from none only under "psch"; GAEB 2000 writes it.
        {"zero_item_quantity.x83",
         "GAEB90",
         {"\n21010010   NNN                    m2 ", "\n21010020   NNN         00000012500m2 "},
         {},
         "Die Menge 0 wurde nicht ausgegeben, da GAEB90 eine Menge 0 nur bei der Einheit \"psch\" von einer fehlenden "
         "Menge unterscheidet: 01.0010"},
        {"zero_item_quantity.x83", "GAEB2000", {"[Menge]0,000[end]\r\n     [ME]m2[end]"}, {}},
        {"zero_item_quantity.x83", "GAEBDAXML", {"<Qty>0.000</Qty>\r\n        <QU>m2</QU>"}, {}},
        // A sub-description's 0 goes as an item's does, and names the item it belongs to, each once.
        {"zero_sub_quantities.x83",
         "GAEB90",
         {"\n2401 00000000000psch ", "\n2402            m2 ", "\n2401            m "},
         {},
         "Die Menge 0 wurde nicht ausgegeben, da GAEB90 eine Menge 0 nur bei der Einheit \"psch\" von einer fehlenden "
         "Menge unterscheidet: 01.0010 bis 01.0020"},
        {"zero_sub_quantities.x83",
         "GAEB2000",
         {"[Menge]0,000[end]\r\n      [ME]psch[end]", "[Menge]0,000[end]\r\n      [ME]m2[end]"},
         {}},
        {"zero_sub_quantities.x83", "XML", {"<menge>0.000</menge>\r\n            <einheit>m2</einheit>"}, {}},
        // A sub-description whose quantity the bidder is still to give has none yet.
        {"bidder_sub_quantity.x83",
         "GAEBDAXML",
         {"<QtyTBD>Yes</QtyTBD>\r\n        </SubDescr>", "<QtyTBD>Yes</QtyTBD>\r\n         <Qty>3.000</Qty>"},
         {"<Qty>0.000</Qty>"}},
        {"bidder_sub_quantity.x83", "GAEB2000", {"[FrMenge]J[end]\r\n     #end[UnterBeschr]"}, {"[Menge]0,000"}},
        {"unmarked_lump_sum.x86", "GAEBDAXML", {"<QU>psch</QU>\r\n        <UP>500.000</UP>"}, {"LumpSumItem"}},
        {"unmarked_lump_sum.x86", "GAEB2000", {"[ME]psch[end]\r\n     [EP]500,000[end]"}, {}},
        {"unmarked_lump_sum.x86", "GAEB90", {"\n23010010    00000500000 "}, {}},
        {"wide_references.x83", "GAEB2000", {"[BezugOZ]02      0010[end]"}, {}},
        // GAEB 90 marks each surcharged position, and has no list of them.
        {"wide_references.x83",
         "GAEB90",
         {"\n212      10GNN", "\n28" + std::string(55, ' ') + "2      10 "},
         {},
         "Position 2.30: GAEB90 kennt die angegebene Zuschlagsart nicht"},
    };
    for (const auto& [fixture, driver, present, absent, warning] : cases) {
        SCOPED_TRACE(std::string(fixture) + ' ' + driver);
        const std::vector<std::string> warnings =
            WithoutHeadLine(WarningLines(Convert(Fixture(fixture), driver)), driver);
        ASSERT_EQ(warnings.size(), warning.empty() ? 0U : 1U);
        if (!warning.empty()) {
            EXPECT_THAT(warnings[0], HasSubstr(warning));
        }
        const std::string file = test::ReadFile(Target(driver));
        for (const std::string& part : present) {
            EXPECT_NE(file.find(part), std::string::npos) << part;
        }
        for (const std::string& part : absent) {
            EXPECT_EQ(file.find(part), std::string::npos) << part;
        }
    }
    // Numbers shorter than their levels are narrowed alike where they are referred to: the alternative's base and the
    // repeated description of 1.10.
    Convert(Fixture("unpadded_references.x83"), "GAEB90");
    const std::string narrowed = test::ReadFile(Target("GAEB90"));
    const std::string reference = "\n28" + std::string(55, ' ') + "1    10   ";
    for (const std::string_view referring : {"\n211    20  ANN0011  B ", "\n212    10  NNN      W "}) {
        const std::size_t at = narrowed.find(referring);
        ASSERT_NE(at, std::string::npos) << referring;
        EXPECT_EQ(narrowed.substr(narrowed.find('\n', at + 1), reference.size()), reference) << referring;
    }
    // What GAEB 90 wrote of sub-descriptions comes back: the 0 under "psch", the others without a quantity, and then
    // without their units, which DA XML holds only behind a quantity.
    const std::string subNote =
        "Die Einheit einer Unterbeschreibung ohne Menge wurde nicht ausgegeben, da GAEB DA XML "
        "die Einheit einer Unterbeschreibung nur mit ihrer Menge zulässt: 01.0010 bis 01.0020";
    for (const std::string driver : {"GAEB90", "GAEB2000", "XML"}) {
        SCOPED_TRACE(driver);
        const std::vector<std::string> warnings =
            WithoutHeadLine(WarningLines(Convert(Fixture("zero_sub_quantities.x83"), driver)), driver);
        const test::ProcessResult back =
            test::RunKavro({Target(driver), "-b", "-O", "GAEBDAXML", "-o", Target("GAEBDAXML")});
        ASSERT_EQ(back.status, 0);
        const std::string file = test::ReadFile(Target("GAEBDAXML"));
        EXPECT_THAT(file, HasSubstr("<Qty>0.000</Qty>\r\n         <QU>psch</QU>"));
        if (driver == "GAEB90") {
            EXPECT_THAT(warnings[0], testing::EndsWith("01.0010 bis 01.0020"));
            EXPECT_THAT(WarningLines(back.output), testing::ElementsAre(HasSubstr(subNote)));
        } else {
            EXPECT_EQ(WarningLines(back.output), std::vector<std::string>());
            EXPECT_THAT(file, HasSubstr("<Qty>0.000</Qty>\r\n         <QU>m2</QU>"));
        }
    }
    // The protocol shows the narrowed OZs as the file holds them, the text's and the export's.
    Convert(Fixture("wide_references.x83"), "GAEB90");
    EXPECT_THAT(test::ReadFile(m_folder / "lv.prt"), HasSubstr("\n     02.0020         2.20           A "));
    for (const char* fixture :
         {"group_alternatives.x83", "zero_quantities.x83", "zero_sub_quantities.x83", "bidder_sub_quantity.x83",
          "unmarked_lump_sum.x86", "wide_references.x83", "unpadded_references.x83"}) {
        for (const char* driver : kDrivers) {
            Convert(Fixture(fixture), driver);
            EXPECT_EQ(Faults(Fixture(fixture), driver), "") << fixture << ' ' << driver;
        }
    }
}

// GAEB 90 and GAEB 2000 have no lump-sum mark and leave a lump sum's unit price blank: a "psch" item with a unit price
// and a quantity of 0 comes back as it was, and one with a total alone is a lump sum that keeps its price.
TEST_F(ForeignTender, WhatGaeb90AndGaeb2000SayOfPschItemsComesBack) {
    const fs::path source = Fixture("unmarked_lump_sum.x86");
    for (const std::string driver : {"GAEB90", "GAEB2000"}) {
        SCOPED_TRACE(driver);
        EXPECT_EQ(WithoutHeadLine(WarningLines(Convert(source, driver)), driver), std::vector<std::string>());
        const fs::path back = m_folder / (driver + ".x86");
        ASSERT_EQ(test::RunKavro({Target(driver), "-b", "-O", "GAEBDAXML", "-o", back}).status, 0);
        const std::string file = test::ReadFile(back);
        EXPECT_THAT(file, HasSubstr("<Qty>0.000</Qty>\r\n        <QU>psch</QU>\r\n        <UP>500.000</UP>"));
        EXPECT_THAT(file, testing::Not(HasSubstr("LumpSumItem")));
        if (test::LvCheckRuns()) {
            EXPECT_EQ(test::LvCheckFaults({"compare", source, back}), "");
        }
    }
    // Its quantity 0 goes out as none, which a lump sum counts once.
    EXPECT_EQ(WarningLines(Convert(Fixture("lump_sum_by_total.d86"), "GAEBDAXML")),
              std::vector<std::string>{"W: Hinweis                        Die Menge 0 einer Pauschalposition wurde "
                                       "nicht ausgegeben; eine Pauschalposition zählt einmal: 01.0010"});
    EXPECT_THAT(test::ReadFile(Target("GAEBDAXML")),
                HasSubstr("<LumpSumItem>Yes</LumpSumItem>\r\n        <QU>psch</QU>\r\n        <IT>500.00</IT>"));
}

// GAEB 2000 holds any number; GAEB 90 has three places for the set of alternatives and one for the member, and the
// DA XML schema allows up to 999 and 9.
TEST_F(ForeignTender, AlternativeNumbersThatATargetCannotHoldAreNamed) {
    const fs::path source = Fixture("large_alternatives.p83");
    const struct {
        const char* driver;
        const char* format;
    } cases[] = {{"GAEB90", "GAEB90 nur 3 Stellen"}, {"GAEBDAXML", "GAEB DA XML für die Gruppe höchstens 999"}};
    for (const auto& [driver, format] : cases) {
        SCOPED_TRACE(driver);
        // The GAEB 2000 fixture has no project, and names its LV "01".
        const std::vector<std::string> warnings =
            WithoutHeadLine(WarningLines(Convert(source, driver)), driver, "Name des LV");
        ASSERT_EQ(warnings.size(), 1U);
        EXPECT_THAT(warnings[0], HasSubstr(format));
        EXPECT_THAT(warnings[0], testing::EndsWith(": 01.0010 bis 01.0020, 01.0040"));
    }
    // Where they fit, they stay.
    EXPECT_THAT(test::ReadFile(Target("GAEB90")), HasSubstr("\n21010030   GNN012 "));
    EXPECT_THAT(test::ReadFile(Target("GAEBDAXML")), HasSubstr("<ALNGroupNo>12</ALNGroupNo>"));
    if (test::LvCheckRuns()) {
        EXPECT_EQ(test::LvCheckFaults({"validate", Target("GAEBDAXML")}), "");
    }
    EXPECT_EQ(WarningLines(Convert(source, "GAEB2000")), std::vector<std::string>());
    EXPECT_EQ(Faults(source, "GAEB2000"), "");
}

// A bid whose file gives no sums gets those of its positions, an alternative left out, in every GAEB format. A unit
// price without a quantity (01.0030) stays alone: the file gave neither a quantity nor a total.
TEST_F(ForeignTender, ABidWithoutSumsGetsTheSumsOfItsPositions) {
    const fs::path source = Fixture("bid_without_totals.x84");
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"GAEB90", {"\n3201        000000152000 ", "\n3202        000000010000 ", "\n99000000162000 "}},
        {"GAEB2000",
         {"[Summe]1620,00[end]\r\n   #end[LVInfo]", "[Summe]1520,00[end]\r\n   #end[LVBereich]",
          "[Summe]100,00[end]\r\n   #end[LVBereich]",
          "[OZ]010030[end]\r\n     [ME]h[end]\r\n     [EP]45,000[end]\r\n     #"}},
        {"GAEBDAXML",
         {"<Total>1620.00</Total>", "<Total>1520.00</Total>", "<Total>100.00</Total>",
          "RNoPart=\"0030\">\r\n        <UP>45.000</UP>\r\n       </Item>"}},
    };
    for (const auto& [driver, sums] : cases) {
        SCOPED_TRACE(driver);
        Convert(source, driver);
        const std::string file = test::ReadFile(Target(driver));
        for (const std::string& sum : sums) {
            EXPECT_NE(file.find(sum), std::string::npos) << sum;
        }
        EXPECT_EQ(Faults(source, driver), "");
    }
}

// A file of another program may hold a second LV, which the formats have no place for: it is named, not dropped
// without a word. The GAEB 2000 file is ours, with its LV written twice.
TEST_F(ForeignTender, ASecondLvOfTheFileIsNamed) {
    const std::string xml = test::ReadFile(Fixture("group_alternatives.x83"));
    const std::size_t boq = xml.find("  <BoQ ID=\"LV\">");
    const std::size_t boqEnd = xml.find("</BoQ>") + 6;
    std::string second = xml.substr(boq, boqEnd - boq);
    for (std::size_t at = second.find("ID=\""); at != std::string::npos; at = second.find("ID=\"", at + 5)) {
        second.insert(at + 4, "Z");
    }
    const fs::path twoBoQs = test::WriteFile(m_folder / "two.x83", xml.substr(0, boqEnd) + second + xml.substr(boqEnd));
    Convert(Fixture("group_alternatives.x83"), "GAEB2000");
    const std::string gaeb2000 = test::ReadFile(Target("GAEB2000"));
    const std::size_t lv = gaeb2000.find("  #begin[LV]");
    const std::size_t lvEnd = gaeb2000.find("#end[LV]") + 10;
    const fs::path twoLvs = test::WriteFile(
        m_folder / "two.p83", gaeb2000.substr(0, lvEnd) + gaeb2000.substr(lv, lvEnd - lv) + gaeb2000.substr(lvEnd));
    for (const fs::path& source : {twoBoQs, twoLvs}) {
        SCOPED_TRACE(source.filename().string());
        EXPECT_EQ(WarningLines(Convert(source, "GAEBDAXML")),
                  std::vector<std::string>{"W: Hinweis                        Die Datei enthält mehr als ein LV; "
                                           "gelesen wurde nur das erste. Nicht gelesen: das LV \"01\" mit 4 "
                                           "Positionen"});
    }
}

// The GAEB formats hold four characters of a unit; GAEB 90 and GAEB 2000 know a lump sum only by the unit "psch".
TEST_F(ForeignTender, UnitsThatTheGaebFormatsCannotHoldAreNamed) {
    const fs::path source = Fixture("long_units.x86");
    for (const std::string driver : {"GAEB90", "GAEB2000"}) {
        EXPECT_EQ(
            WithoutHeadLine(WarningLines(Convert(source, driver)), driver),
            (std::vector<std::string>{
                "W: Hinweis                        Einheiten mit mehr als 4 Zeichen wurden gekürzt, da " + driver +
                    " nur 4 Stellen für die Einheit hat: 01.0010",
                "W: Hinweis                        Die Kennzeichnung als Pauschalposition wurde nicht ausgegeben, "
                "da " +
                    driver + " eine Pauschalposition nur an der Einheit \"psch\" erkennt: 01.0020",
            }));
    }
    EXPECT_EQ(WarningLines(Convert(source, "GAEBDAXML")),
              std::vector<std::string>{"W: Hinweis                        Einheiten mit mehr als 4 Zeichen wurden "
                                       "gekürzt, da GAEB DA XML nur 4 Stellen für die Einheit hat: 01.0010"});
    EXPECT_THAT(test::ReadFile(Target("GAEBDAXML")), HasSubstr("<QU>Stun</QU>"));
    EXPECT_EQ(Faults(source, "GAEBDAXML"), "");
}

// A bid carries of its texts only what the bidder filled in. The fixture has a note in 01, texts on 01.01, 01.02 and
// 01.05, a bidder's completion alone on 01.03 and no text on 01.04: the completion stays, and the rest is named.
TEST_F(ForeignTender, ABidNamesThePositionsWhoseTextsItLeavesOut) {
    const fs::path source = Fixture("bid_texts.x84");
    const std::string bid =
        "W: Hinweis                        Ein Angebot (Datenart 84) enthält von den Texten nur, was der Bieter "
        "ergänzt hat; die übrigen Texte wurden nicht ausgegeben bei: 01 bis 01.02, 01.05";
    const struct {
        const char* driver;
        std::vector<std::string> warnings;
    } cases[] = {
        {"GAEB2000", {bid}},
        {"XML", {bid}},
        {"GAEB90",
         {bid,
          "W: Hinweis                        Die Hinweistexte wurden nicht ausgegeben, da die Datenart 84 dieses "
          "Formats keine hat; sie stehen in den Gruppen: 01"}},
        {"GAEBDAXML",
         {bid,
          "W: Hinweis                        In der Datenart 84 hat GAEB DA XML keinen Platz für die Bezeichnungen der "
          "Gruppen; sie wurden nicht ausgegeben bei: 01",
          "W: Hinweis                        In der Datenart 84 dieses Formats ist nicht für alle Angaben des LV "
          "Platz. "
          "Nicht ausgegeben wurden: Texte, Positionsarten und Kennzeichen."}},
    };
    for (const auto& [driver, warnings] : cases) {
        SCOPED_TRACE(driver);
        EXPECT_EQ(WithoutHeadLine(WarningLines(Convert(source, driver)), driver), warnings);
        const std::string written = test::ReadFile(Target(driver));
        EXPECT_THAT(written, HasSubstr("Fabrikat Nordblech"));
        for (const char* text : {"Ziegel eindecken", "Traufblech", "Dachfenster", "in Betrieb"}) {
            EXPECT_THAT(written, Not(HasSubstr(text)));
        }
    }
    // The same LV as a call for bids keeps its texts, and says nothing of them.
    const fs::path call = m_folder / "call.x83";
    std::string text = test::ReadFile(source);
    for (const auto& [from, to] : {std::pair{"DA84", "DA83"}, std::pair{"<DP>84</DP>", "<DP>83</DP>"}}) {
        text.replace(text.find(from), std::string_view(from).size(), to);
    }
    test::WriteFile(call, text);
    for (const char* driver : {"GAEB2000", "XML"}) {
        EXPECT_THAT(Convert(call, driver), Not(HasSubstr("Ein Angebot"))) << driver;
        EXPECT_THAT(test::ReadFile(Target(driver)), HasSubstr("Ziegel eindecken")) << driver;
    }
}

}  // namespace
