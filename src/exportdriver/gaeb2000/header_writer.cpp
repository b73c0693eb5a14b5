/*
 * Writes what stands before the groups of a GAEB 2000 file: the file and project data at the root,
 * then the award block with its dates, parties and LV description. AddFileInfo comes first, as the
 * dialect mark has to precede everything else; AddAward then returns the still empty LV block for
 * the groups to go into. AwardHeadLosses writes nothing: it tests the header with the same
 * conditions as the writers, so a change to what is written has to be matched there.
 */
#include "exportdriver/gaeb2000/header_writer.h"

#include <algorithm>

#include "base/strings.h"
#include "exportdriver/gaeb/source_texts.h"
#include "exportdriver/gaeb2000/text_writers.h"
#include "exportdriver/gaeb2000/value_writers.h"
#include "lvmodel/objects/position.h"
#include "platform/os/trim.h"

namespace gaeb2000_export {
namespace {

// The standard's width of a name or number, which the DULM dialect does not keep to everywhere.
constexpr std::size_t kNameWidth = 8;

const chain& FirstNonEmpty(const chain& first, const chain& second) {
    return first.IsEmpty() ? second : first;
}

void AddGaebInfo(const WriteContext& context, GaebNode root, const LvSourceInfo& source) {
    const GaebNode info = root.AddChild("GAEBInfo");
    // Saving the document fills in these three.
    info.AddText("Version", "");
    info.AddInt("VersMon", 0);
    info.AddInt("VersJahr", 0);
    AddDate(info, "Datum", source.created, "Uhrzeit");
    AddText(info, "ProgSystem", ProgramSystemText(source));
    AddText(info, "ProgName", ProgramNameText(source));
    info.AddText("Zeichensatz", "ANSI");
    AddUserAttributes(info, source.userAttributes);
    // The format of the source is passed on only in DULM, in a field of its own.
    if (context.isDulm) {
        info.AddText("_VUN_UrsprungGAEBVersion", SourceFormatText(source));
    }
}

// Also decides where the project's remarks go, see AddFileInfo. One of the two fields is enough.
bool HasProject(const CVunLvHeader& header) {
    return !header.projectName.IsEmpty() || !header.projectLabel.IsEmpty();
}

void AddProject(const WriteContext& context, GaebNode root, const CVunLvHeader& header) {
    const GaebNode project = root.AddChild("PrjInfo");
    // A project without a name goes by its label. A name of ten characters exceeds the standard's
    // limit of 8 but goes out uncut in DULM.
    AddHeadText(context, project, "Name", FirstNonEmpty(header.projectName, header.projectLabel),
                context.isDulm ? kUncut : kNameWidth);
    AddHeadText(context, project, "Bez", header.projectLabel, 60);
    AddText(project, "Beschreib",
            PlainText(context, header.projectDescription, LvTextContext::ProjectDescription, LvTextPart::Long));
    AddCurrency(context, project, header.currency, header.currencyLabel);
    AddZusTexts(context, project, header.preliminaryRemarks, LvTextOrigin::Project);
}

void AddNaInfo(const WriteContext& context, GaebNode block, const LvSupplementInfo& changeOrder) {
    // Both tables are indexed by the value of an enum, so their entries must keep its order, and a
    // new enum value needs an entry here or the read goes past the end. Value 0 gives an empty
    // text.
    constexpr std::string_view kPhases[] = {"", "A", "N", "V"};
    constexpr std::string_view kInitiators[] = {"", "AG", "AN"};
    const GaebNode info = block.AddChild("NaInfo");
    AddChangeOrder(info, changeOrder.number, changeOrder.status);
    AddText(info, "NachtrPhase", kPhases[static_cast<int>(changeOrder.phase)]);
    AddText(info, "NaErsteller", kInitiators[static_cast<int>(changeOrder.initiator)]);
    AddText(info, "NaGrund",
            PlainText(context, changeOrder.reason, LvTextContext::ChangeOrderReason, LvTextPart::Long));
    AddText(info, "BezugsLV", changeOrder.reference);
    AddDate(info, "NaDatum", changeOrder.date);
}

void AddAwardInfo(const WriteContext& context, GaebNode award, const CVunLvHeader& header) {
    const GaebNode info = award.AddChild("VergabeInfo");
    AddCurrency(context, info, header.currency, header.currencyLabel);
    AddDate(info, "ErDatum", header.openingDate, "ErUhrzeit");
    AddDate(info, "ZusEnde", header.awardPeriodEnd);
    AddHeadText(context, info, "AbgabeOrt", header.submissionPlace, 60);
    AddDate(info, "AusfBeginn", header.constructionStart);
    AddDate(info, "AusfEnde", header.constructionEnd);
    AddHeadText(context, info, "AuftrNr", header.contractNo, 20);
    // Each change order gets its own NaInfo block, in the order of the header.
    for (const LvSupplementInfo& changeOrder : header.changeOrders) {
        AddNaInfo(context, info, changeOrder);
    }
}

bool HasAny(std::initializer_list<std::string_view> texts) {
    return !std::ranges::all_of(texts, &std::string_view::empty);
}

// Asked by AddParties, to write the block, and by AwardHeadLosses, to note details that go missing
// without it. Both must use the same test, or a loss would go unreported.
bool WritesClient(const CVunLvHeader& header) {
    return HasAny({header.client.Name1, header.clientAwardNo, header.clientDpNo});
}

bool WritesBidder(const CVunLvHeader& header) {
    return HasAny({header.bidder.Name1, header.bidderClerk, header.bidderDpNo, header.bidderAwardNo, header.bidderNo});
}

// The address block has no field for these.
bool HasExtras(const LvAddress& address) {
    return !IsBlank(address.Text9.View()) || !address.banks.empty();
}

void AddParties(const WriteContext& context, GaebNode award, const CVunLvHeader& header) {
    // A party's block is written only if one of its identifying fields is filled, so an address
    // with a street but no name or number gives no block.
    if (WritesClient(header)) {
        const GaebNode client = award.AddChild("AG");
        AddAddress(client, header.client, &context);
        AddHeadText(context, client, "DVNr", header.clientDpNo, context.isDulm ? kUncut : kNameWidth);
        AddHeadText(context, client, "VergNr", header.clientAwardNo, 15);
    }
    if (WritesBidder(header)) {
        const GaebNode bidder = award.AddChild("AN");
        AddAddress(bidder, header.bidder, &context);
        AddHeadText(context, bidder, "DVNr", header.bidderDpNo, kNameWidth);
        AddHeadText(context, bidder, "VergNr", header.bidderAwardNo, 15);
        AddHeadText(context, bidder, "BieterNr", header.bidderNo, kNameWidth);
    }
    if (!header.site.Name1.IsEmpty()) {
        AddAddress(award.AddChild("AusfOrt"), header.site, &context);
    }
}

void AddBreakdown(const WriteContext& context, GaebNode info, const LvOzMask& mask) {
    for (int level = 1; level <= mask.GetLevelCount(); ++level) {
        const GaebNode element = info.AddChild("LVGlied");
        // Levels beyond the groups are the position and, after it, the index. A mask with a lot,
        // one more group level, a position and an index gives Los, LVStufe, Position and Index.
        if (level > mask.GetGroupLevelCount()) {
            element.AddText("Typ", level == mask.GetPositionLevel() ? "Position" : "Index");
        } else if (level == 1 && mask.GetLevelName(level) == "Los") {
            element.AddText("Typ", "Los");
        } else {
            element.AddText("Typ", "LVStufe");
            AddHeadText(context, element, "Bez", mask.GetLevelName(level), 40);
        }
        element.AddInt("Laenge", mask.GetLevelWidth(level));
    }
}

void AddShareNames(const WriteContext& context, GaebNode info, const CVunLvHeader& header) {
    if (header.upShareCount > 0) {
        info.AddInt("AnzEPAnteile", header.upShareCount);
        const std::vector<std::string_view> names = Split(header.upShareNames, '\n');
        // Three limits apply: the names given, the shares the model knows and the number the
        // header declares. With four shares declared and three names, AnzEPAnteile is 4 but only
        // BezEPAnteil1 to BezEPAnteil3 are written. The cast cannot wrap, as the count is above 0
        // here.
        const std::size_t count =
            std::min({names.size(), LvUnitPriceShares().size(), static_cast<std::size_t>(header.upShareCount)});
        for (std::size_t share = 0; share < count; ++share) {
            AddHeadText(context, info, "BezEPAnteil" + chain(share + 1), names[share], 20);
        }
    }
    // Stands outside the condition because the time unit is written even for an LV without price
    // shares.
    AddHeadText(context, info, "BezZeit", header.timeUnit, 20);
}

void AddLvInfo(const WriteContext& context, GaebNode lv, const CVunLvHeader& header) {
    const GaebNode info = lv.AddChild("LVInfo");
    AddHeadText(context, info, "Name", FirstNonEmpty(header.lvName, header.lvLabel), kNameWidth, true);
    AddHeadText(context, info, "Bez", header.lvLabel, 60, true);
    AddDate(info, "Datum", header.lvDate);
    // 1 stands for both texts, 2 for short texts only and 3 for long texts only. If neither is
    // wanted it is 2, because the long text is tested first. A bid always gives 3, as SetContext
    // switches its short texts off.
    info.AddInt("KurzLang", !context.wantsLongText ? 2 : !context.wantsShortText ? 3 : 1);
    AddBreakdown(context, info, context.mask);
    AddShareNames(context, info, header);
    AddCatalogAssigns(context, info, header.catalogAssigns);
    if (context.withPrices) {
        AddSums(info, header.sums, true);
    }
    AddUserAttributes(info, header.userAttributes);
}

}  // namespace

void AddFileInfo(const WriteContext& context, GaebNode root, const CVunLvHeader& header) {
    // An importer tells the dialect by the line that follows the first.
    if (context.isDulm) {
        root.AddText("_VUN_DULM", "");
    }
    AddGaebInfo(context, root, header.source);
    // The project's remarks belong in the project block. Without one they go to the root instead
    // of being dropped.
    if (HasProject(header)) {
        AddProject(context, root, header);
    } else {
        AddZusTexts(context, root, header.preliminaryRemarks, LvTextOrigin::Project);
    }
}

GaebNode AddAward(const WriteContext& context, GaebNode root, const CVunLvHeader& header) {
    const GaebNode award = root.AddChild("Vergabe");
    award.AddInt("DP", context.dataKind);
    AddAwardInfo(context, award, header);
    AddParties(context, award, header);
    AddZusTexts(context, award, header.preliminaryRemarks, LvTextOrigin::Award);
    // The LV block comes after the parties and the award's remarks, and LVInfo is its first child.
    // The exporter looks LVInfo up again by name when the total has to be computed.
    const GaebNode lv = award.AddChild("LV");
    AddLvInfo(context, lv, header);
    return lv;
}

GaebHeadLosses AwardHeadLosses(const CVunLvHeader& header, bool remarkShortTexts) {
    using enum GaebHeadField;
    // Text made up of blanks counts as not given, so it raises no loss.
    const auto given = [](const chain& text) { return !IsBlank(text.View()); };
    GaebHeadLosses losses;
    losses.Note(ProjectId, given(header.projectId));
    losses.Note(BidComments, header.bidCommentsAllowed);
    losses.Note(BoqId, given(header.boqId));
    // Matters only when no AG block is written. A client with a street but no name, award number
    // or DP number loses that street and is noted here.
    losses.Note(ClientDetails, !WritesClient(header) && HasMoreThanName(header.client));
    losses.Note(ClientAccount, given(header.clientAcctRecNo));
    losses.Note(BidderDetails, !WritesBidder(header) && HasMoreThanName(header.bidder));
    // AddParties writes the site only by its name, so other details without one are lost.
    losses.Note(Site, IsBlank(header.site.Name1.View()) && HasAny(header.site));
    losses.Note(AddressExtras, HasExtras(header.client) || HasExtras(header.bidder) || HasExtras(header.site));
    losses.Note(ChangeOrder, given(header.changeOrderNo) || header.changeOrderStatus != LvChangeOrderStatus::None);
    losses.Note(CostTypes, !header.costTypes.empty());
    losses.Note(ProjectCatalogAssigns, !header.projectCatalogAssigns.empty());
    losses.Note(AwardCatalogAssigns, !header.awardCatalogAssigns.empty());
    losses.Note(RemarkShortTexts, remarkShortTexts);
    losses.Note(QtyDeterm, static_cast<bool>(header.qtyDeterm));
    losses.Note(Invoice, static_cast<bool>(header.invoice));
    // Reached only for an award, so order data found here was not exported as an order.
    losses.Note(Order, static_cast<bool>(header.order));
    return losses;
}

}  // namespace gaeb2000_export
