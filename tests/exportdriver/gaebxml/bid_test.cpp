// A bid in each of the three GAEB formats, made from a call for bids.
#include <gmock/gmock.h>

#include "xml_export.h"

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::Not;

// Base and alternative sections 01 and 02, and base and alternative items 03.0010 and 03.0020, whose quantity the
// bidder gives.
const fs::path kAlternatives = test::SourcePath("tests/app/fixtures/bid_alternatives.x83");

std::string Lost(std::string_view what, std::string_view ozs) {
    return "Die Kennzeichnung als Grund- oder " + std::string(what) +
           " wurde nicht ausgegeben, da die Datenart 84 dieses Formats keinen Platz dafür hat: " + std::string(ozs) +
           "\n";
}

// GAEB 2000 keeps every mark; a DA XML bid has none, and a GAEB 90 bid only on the record that asks for a quantity.
TEST(GaebBid, NamesTheGroupsAndPositionsWhoseAlternativeMarksItHasNoPlaceFor) {
    const struct {
        LvExportType type;
        const char* groups;
        const char* positions;
    } cases[] = {
        {LvExportType::GaebDaXml, "01 bis 02", "03.0010 bis 03.0020"},
        {LvExportType::Gaeb2000, nullptr, nullptr},
        {LvExportType::Gaeb90, "01 bis 02", "03.0010"},
    };
    for (const auto& [type, groups, positions] : cases) {
        SCOPED_TRACE(LvExportTypeName(type).Str());
        XmlExport bid(type);
        ASSERT_TRUE(ImportInto(bid, [](CVunLvHeader& header) { header.dp = GaebPhase::kBid; }).Import(kAlternatives));
        bid.Finish();
        const std::string messages = bid.MessageTexts();
        for (const auto& [what, ozs] : {std::pair{"Alternativgruppe", groups}, {"Alternativposition", positions}}) {
            if (ozs) {
                EXPECT_THAT(messages, HasSubstr(Lost(what, ozs)));
            } else {
                EXPECT_THAT(messages, Not(HasSubstr(what)));
            }
        }
        if (type == LvExportType::GaebDaXml) {
            EXPECT_EQ(bid.SchemaFaults(), "");
        } else if (test::LvCheckRuns()) {
            EXPECT_EQ(test::LvCheckFaults({"compare", kAlternatives, bid.path}), "");
        }
    }
}

// Of a contract award: a provisional 01.0010, a not-applicable 01.0020 with catalogue ids of 120 characters, a lump sum
// to be surcharged 01.0030, a change order 01.0040, a quantity the bidder gives 01.0050, a lead description 01.0060,
// a surcharge 01.0070; a not-applicable change-order group 02 with a split quantity.
const fs::path kMarks = test::SourcePath("tests/app/fixtures/bid_marks.x86");

// A DA XML bid has no place for any of these marks; a GAEB 90 bid has them on the record that asks for a quantity,
// and names the surcharge that it writes as a plain position, and the group marks, which no GAEB 90 record holds. The
// catalogue assignments go as a whole, not cut; a GAEB 2000 sub-description has no place for them.
TEST(GaebBid, NamesThePositionsAndGroupsOfEachKindOfMarkThatItHasNoPlaceFor) {
    const auto lost = [](std::string_view kind, std::string_view ozs) {
        return "Die Kennzeichnung als " + std::string(kind) +
               " wurde nicht ausgegeben, da die Datenart 84 dieses Formats keinen Platz dafür hat: " +
               std::string(ozs) + "\n";
    };
    using Kinds = std::vector<std::pair<const char*, const char*>>;
    const struct {
        LvExportType type;
        Kinds named;
        const char* alsoNamed = "";  // another note of what has no place
    } cases[] = {
        {LvExportType::GaebDaXml,
         {{"Bedarfsposition", "01.0010"},
          {"Leitbeschreibung", "01.0060"},
          {"entfallende Gruppe", "02"},
          {"entfallende Position", "01.0020"},
          {"zuschlagsfähige Position", "01.0030"},
          {"Pauschalposition", "01.0030"},
          {"Position mit vom Bieter anzugebender Menge", "01.0050"},
          {"Nachtrag", "02"},
          {"Nachtrag", "01.0040"}}},
        {LvExportType::Gaeb90,
         {{"Bedarfsposition", "01.0010"},
          {"Leitbeschreibung", "01.0060"},
          {"entfallende Gruppe", "02"},
          {"entfallende Position", "01.0020"},
          {"zuschlagsfähige Position", "01.0030"},
          {"Zuschlagsposition", "01.0070"},
          {"Nachtrag", "02"},
          {"Nachtrag", "01.0040"}}},
        {LvExportType::Gaeb2000,
         {},
         "Die Datenart 84 dieses Formats hat an Unterbeschreibungen keinen Platz für Katalogzuordnungen; sie wurden "
         "nicht ausgegeben an den Unterbeschreibungen der Positionen: 01.0060\n"},
    };
    for (const auto& [type, named, alsoNamed] : cases) {
        SCOPED_TRACE(LvExportTypeName(type).Str());
        XmlExport bid(type);
        ASSERT_TRUE(ImportInto(bid, [](CVunLvHeader& header) { header.dp = GaebPhase::kBid; }).Import(kMarks));
        bid.Finish();
        const std::string messages = bid.MessageTexts();
        std::string expected;
        for (const auto& [kind, ozs] : named) {
            expected += lost(kind, ozs);
        }
        std::string found;
        for (std::size_t at = messages.find("Die Kennzeichnung als "); at != std::string::npos;
             at = messages.find("Die Kennzeichnung als ", at + 1)) {
            found += messages.substr(at, messages.find('\n', at) + 1 - at);
        }
        EXPECT_EQ(found, expected);
        EXPECT_THAT(messages, HasSubstr(alsoNamed));
        EXPECT_THAT(messages, Not(HasSubstr("Zeichen)")));
        if (type == LvExportType::GaebDaXml) {
            EXPECT_EQ(bid.SchemaFaults(), "");
        }
    }
}

// The same phase keeps the assignments and catalogues, cut to the schema's length; each cut is named with its place.
TEST(GaebXmlExport, NamesTheCatalogueTextsThatItCutsWithTheirPlaces) {
    XmlExport award;
    ASSERT_TRUE(ImportInto(award).Import(kMarks));
    award.Finish();
    EXPECT_EQ(award.MessageTexts(),
              "Im Kopf wurden auf die Länge gekürzt, die das Schema von GAEB DA XML zulässt: BoQInfo Ctlg CtlgID (100 "
              "Zeichen), BoQInfo Ctlg CtlgName (80 Zeichen)\n"
              "An Gruppen, Positionen und ihren Texten wurden auf die Länge gekürzt, die das Schema von GAEB DA XML "
              "zulässt: CtlgAssign CtlgID (100 Zeichen): 01, 01.0020; CtlgAssign CtlgCode (100 Zeichen): 01.0020; "
              "SubDescr CtlgAssign CtlgID (100 Zeichen): 01.0060; QtySplit CtlgAssign CtlgID (100 Zeichen): 02.0010\n");
    EXPECT_EQ(award.SchemaFaults(), "");
}

}  // namespace
