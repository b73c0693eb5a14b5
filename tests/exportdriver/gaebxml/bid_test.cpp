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

}  // namespace
