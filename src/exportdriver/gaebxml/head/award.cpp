/*
 * Turns the header of an LV into the head elements of a GAEB XML document: general info, project,
 * and the award with its parties and the start of its `BoQ`. The public functions hang their
 * elements under the node they are given and take their data from the `ExportContext`. Phase,
 * dialect and schema version, also asked of the context, decide which elements are demanded, how
 * long a text may be and what fills a gap. `WriteAwardDocument` ties the award parts together and
 * hands back the `BoQ` node, while `WriteParties` and `WriteBoQ` can also be called alone. Losses
 * in the change order numbers go to the driver as notes.
 */
#include "exportdriver/gaebxml/head/award.h"

#include <algorithm>

#include "base/number_text.h"
#include "base/texts/texts.h"
#include "exportdriver/gaeb/source_texts.h"
#include "exportdriver/gaebxml/head/qty_determ.h"
#include "exportdriver/gaebxml/markup.h"
#include "exportdriver/gaebxml/qvo.h"
#include "exportdriver/gaebxml/shared_elements.h"
#include "exportdriver/gaebxml/xml_texts.h"
#include "framework/line_iterator.h"

namespace gaebxml {
namespace {

constexpr int kFewestPriceShares = 2;
// Taken from the size of `LvUnitPriceShares`, so the limit on names and the number of shares a
// unit price can hold stay equal when that type changes.
constexpr int kMostPriceShares = std::tuple_size_v<LvUnitPriceShares>;

// Project and award each carry the currency, so both get it from here with the same length limits.
void WriteCurrency(const ExportContext& context, GaebNode parent) {
    context.AddCut(parent, "Cur", context.header.currency, 4);
    context.AddCut(parent, "CurLbl", context.header.currencyLabel, 50);
}

// The caller has checked that the number lies between 0 and `kLastChangeOrderNo`; nothing here
// tests it again.
void WriteCOInfo(const ExportContext& context, GaebNode element, const LvSupplementInfo& changeOrder) {
    const int number = changeOrder.number.ToInt();
    element.AddInt("CONo", number);
    AddIfAny(element, "COPhase", ToGaebXmlWord(GaebXmlWord::kChangeOrderPhases, changeOrder.phase));
    if (changeOrder.status != LvChangeOrderStatus::None) {
        // The main contract, number 0, gets an empty `COStatus` where the schema is not followed.
        // With the schema it gets the text of its status, as change orders from 1 on do in both
        // cases. A status of `None` writes no element at all.
        const bool hasText = number >= 1 || context.FollowsSchema();
        element.AddText("COStatus", hasText ? COStatusText(changeOrder.status) : "");
    }
    AddIfAny(element, "COInit", ToGaebXmlWord(GaebXmlWord::kChangeOrderInitiators, changeOrder.initiator));
    if (!changeOrder.reason.IsEmpty()) {
        WriteMarkup(context, element, changeOrder.reason, LvTextContext::ChangeOrderReason);
    }
    context.AddIfAny(element, "RefBoQCOInfo", changeOrder.reference, 60);
    AddDate(element, "CODate", changeOrder.date);
}

// Besides the plain head fields this writes the list of change orders, which can lose entries, and
// for one dialect the original phase as private data.
void WriteAwardInfo(const ExportContext& context, GaebNode info) {
    const CVunLvHeader& header = context.header;
    AddIfAny(info, "BoQID", header.boqId);
    WriteCurrency(context, info);
    AddDateAndTime(info, "OpenDate", "OpenTime", header.openingDate);
    AddDate(info, "EvalEnd", header.awardPeriodEnd);
    context.AddIfAny(info, "SubmLoc", header.submissionPlace, 60);
    AddDate(info, "CnstStart", header.constructionStart);
    AddDate(info, "CnstEnd", header.constructionEnd);
    context.AddCut(info, "ContrNo", header.contractNo, 20);
    bool listLoses = false;
    for (const LvSupplementInfo& changeOrder : header.changeOrders) {
        // The list holds the main contract, 0, as well; what the schema cannot hold is named, and a number beyond
        // its range leaves the entry out.
        bool trailing = false;
        // `trailing` and the range are judged apart. A number in range that sets `trailing` still
        // gets its `COInfo`, but counts as a loss; one below 0 or above `kLastChangeOrderNo`
        // counts as a loss and gets no `COInfo`.
        const int number = VunStrToInt(changeOrder.number, &trailing);
        const bool inRange = number >= 0 && number <= kLastChangeOrderNo;
        listLoses = listLoses || trailing || !inRange;
        if (inRange) {
            WriteCOInfo(context, info.AddChild("COInfo"), changeOrder);
        }
    }
    // One note covers the whole list, however many of its entries lost something.
    if (listLoses) {
        context.driver.AddNote(VunResChainArgGet(GaebXmlExportMsg::ChangeOrderNosDropped, "LV (Nachtragsliste)"));
    }
    if (context.dialect == Dialect::Dremona) {
        context.WritePrivateData(info, kOwnPrefix, "DPOriginal", chain(header.dp));
    }
    WriteCtlgAssigns(info, header.awardCatalogAssigns, "CtlgAssign", HeadCuts(context, "AwardInfo CtlgAssign"));
}

// From 3.2 on, these two phases demand both owner and contractor, even if the LV names neither.
bool IsContract(const ExportContext& context) {
    return context.phase == GaebPhase::kAward || context.phase == GaebPhase::kAwardConfirmation;
}

// True as soon as one text is not empty; an empty list gives false.
bool AnyText(std::initializer_list<std::string_view> texts) {
    return !std::ranges::all_of(texts, &std::string_view::empty);
}

// Null when the party is left out. Before 3.2 a party always has an address.
GaebNode WriteParty(const ExportContext& context, GaebNode parent, std::string_view name, const LvAddress& address,
                    bool isKnown, bool isDemanded) {
    // The callers go on adding fields to the null node they get here. That works out because
    // `isKnown` covers each text they add: when the party is left out, those texts are all empty.
    // A new field must therefore join the list behind `isKnown` as well.
    if (!isKnown && !isDemanded) {
        return {};
    }
    const GaebNode party = parent.AddChild(name);
    // From 3.2 on, a party known only by a number, say its `DPNo`, and not demanded stands without
    // an address. The same party in 3.1 gets an `Address` made from the empty one.
    if (!address.Name1.IsEmpty() || isDemanded || !context.IsAtLeast32()) {
        WriteAddress(party.AddChild("Address"), address, &context);
    }
    return party;
}

void WriteOwner(const ExportContext& context, GaebNode parent) {
    const CVunLvHeader& header = context.header;
    const bool isKnown =
        AnyText({header.client.Name1, header.clientDpNo, header.clientAwardNo, header.clientAcctRecNo});
    const bool isDemanded = context.IsAtLeast32() && IsContract(context);
    const GaebNode owner = WriteParty(context, parent, "OWN", header.client, isKnown, isDemanded);
    context.AddIfAny(owner, "DPNo", header.clientDpNo, context.Length(8, 60), "OWN");
    context.AddIfAny(owner, "AwardNo", header.clientAwardNo, context.Length(15, 60), "OWN");
    context.AddIfAny(owner, "AcctRecNo", header.clientAcctRecNo, 20, "OWN");
}

void WriteContractor(const ExportContext& context, GaebNode parent) {
    const CVunLvHeader& header = context.header;
    const bool isKnown =
        AnyText({header.bidder.Name1, header.bidderClerk, header.bidderDpNo, header.bidderAwardNo, header.bidderNo});
    // A bid demands its bidder in each version, whereas the contract phases do so only from 3.2
    // on. This is the one difference from the rule for the owner.
    const bool isDemanded = context.phase == GaebPhase::kBid || (context.IsAtLeast32() && IsContract(context));
    const GaebNode contractor = WriteParty(context, parent, "CTR", header.bidder, isKnown, isDemanded);
    // `WriteAddress` may have written a `Contact` already. Under the schema the clerk is then not
    // added as a second one; without the schema the clerk is added even beside an existing
    // `Contact`.
    if (const GaebNode address = contractor.Child("Address"); !address.Child("Contact") || !context.FollowsSchema()) {
        context.AddIfAny(address, "Contact", header.bidderClerk, 40, "CTR");
    }
    context.AddIfAny(contractor, "DPNo", header.bidderDpNo, context.Length(8, 60), "CTR");
    context.AddIfAny(contractor, "AwardNo", header.bidderAwardNo, context.Length(15, 60), "CTR");
    context.AddIfAny(contractor, "BidderNo", header.bidderNo, 8, "CTR");
}

// Called only with a share count above 0, so the raw count written without the schema is never
// zero or negative.
void WritePriceShareNames(const ExportContext& context, GaebNode info) {
    const int count = context.header.upShareCount;
    // The schema bounds the count, so a count of 1 is written as 2 and one above
    // `kMostPriceShares` as that maximum. The names below follow their own number of lines, not
    // this count.
    info.AddInt("NoUPComps", context.FollowsSchema() ? std::clamp(count, kFewestPriceShares, kMostPriceShares) : count);
    IterLinesOfChain names(context.header.upShareNames);
    for (int share = 1; share <= kMostPriceShares && !names.IsEnd(); ++share, names.Next()) {
        // The shares are numbered from 1, so the first line of the names becomes `LblUPComp1`.
        // Lines beyond `kMostPriceShares` are not written.
        context.AddCut(info, chain("LblUPComp") << share, names.Line(), 20).SetAttribute("Type", "Unknown");
    }
}

void WriteCostTypes(const ExportContext& context, GaebNode info) {
    for (const auto& [key, costType] : context.header.costTypes) {
        const GaebNode element = info.AddChild("CostType");
        element.SetAttribute("Key", key);
        // The description goes in as ready markup, not as plain text. One that has no markup form
        // is skipped, but the cost type keeps its element and key.
        if (costType.description.Has(LvTextForm::Markup)) {
            element.AppendUtf8Markup(costType.description.Markup());
        }
        context.AddIfAny(element, "CostTypeUnit", costType.unit, kUnitLength);
        AddIfSet(element, "Markup", costType.markupPercent, context.PercentDecimals());
    }
}

// The breakdown of the OZ and the totals follow when the whole body is known.
void WriteBoQInfo(const ExportContext& context, GaebNode info) {
    const CVunLvHeader& header = context.header;
    // The name falls back on the label. With name "A1" and label "School", `Name` is "A1" and
    // `LblBoQ` is "School"; without a name both come from the label, each with its own length
    // limit.
    if (header.lvName.IsEmpty()) {
        context.AddMandatory(info, "Name", header.lvLabel, context.Length(8, 20));
    } else {
        // Only the schema limits the name to 20 characters; elsewhere it goes out in full.
        context.AddCut(info, "Name", header.lvName, context.FollowsSchema() ? 20 : kUnlimited);
    }
    context.AddCut(info, "LblBoQ", header.lvLabel.IsEmpty() ? kNotStated : header.lvLabel.View(), 60);
    WriteChangeOrder(info, header.changeOrderNo, header.changeOrderStatus);
    // This concerns the LV's own change order number. The list of change orders in
    // `WriteAwardInfo` is checked separately and names itself in its note, so a document can get
    // both notes.
    if (LosesChangeOrderNo(header.changeOrderNo)) {
        context.driver.AddNote(VunResChainArgGet(GaebXmlExportMsg::ChangeOrderNosDropped, "LV"));
    }
    AddDate(info, "Date", header.lvDate);
    info.AddText("OutlCompl", ToGaebXmlWord(GaebXmlWord::kTextVersions, header.textVersion));
    if (header.upShareCount > 0) {
        WritePriceShareNames(context, info);
    }
    context.AddIfAny(info, "LblTime", header.timeUnit, 20);
    WriteCtlgAssigns(info, header.catalogAssigns, "CtlgAssign", HeadCuts(context, "BoQInfo CtlgAssign"));
    WriteCatalogs(info, header.catalogs, HeadCuts(context, "BoQInfo Ctlg"));
    // Cost types belong to the calculation phase alone; in other phases they are passed over
    // without a note here.
    if (context.phase == GaebPhase::kCalculation) {
        WriteCostTypes(context, info);
    }
}

}  // namespace

// Saving the document fills in version, date and time.
void WriteGAEBInfo(const ExportContext& context, GaebNode root) {
    const LvSourceInfo& source = context.header.source;
    const GaebNode info = root.AddChild("GAEBInfo");
    for (const std::string_view name : {"Version", "VersDate", "Date", "Time"}) {
        // These four are created empty, since their values are known only when the document is
        // saved.
        info.AddChild(name);
    }
    info.AddText("ProgSystem", ProgramSystemText(source));
    info.AddText("ProgName", ProgramNameText(source));
    context.WriteUserAttributes(info, source.userAttributes);
    WriteQvoInfo(context, info);
    if (const chain form = OenormFormOf(context.header); context.dialect == Dialect::Dremona && !form.IsEmpty()) {
        context.WritePrivateData(info, kOwnPrefix, "OnrmLvForm", form);
    }
}

void WritePrjInfo(const ExportContext& context, GaebNode root) {
    const CVunLvHeader& header = context.header;
    // Before 3.2 the label stands in for a missing project name. With no name and the label
    // "School", a 3.1 document has "School" in both `NamePrj` and `LblPrj`. If both are empty,
    // `PrjInfo` is left out; from 3.2 on it is written in any case.
    const bool lacksName = !context.IsAtLeast32() && header.projectName.IsEmpty();
    if (lacksName && header.projectLabel.IsEmpty()) {
        return;
    }
    const GaebNode info = root.AddChild("PrjInfo");
    context.AddCut(info, "NamePrj", lacksName ? header.projectLabel : header.projectName, context.Length(8, 60));
    AddIfAny(info, "PrjID", header.projectId);
    context.AddCut(info, "LblPrj", header.projectLabel, context.Length(60, 100));
    if (!header.projectDescription.IsEmpty()) {
        WriteMarkup(context, info, header.projectDescription, LvTextContext::ProjectDescription);
    }
    WriteCurrency(context, info);
    AddYesNo(info, "BidCommPerm", header.bidCommentsAllowed);
    WriteAddTexts(context, info, LvTextOrigin::Project);
    WriteCtlgAssigns(info, header.projectCatalogAssigns, "CtlgAssign", HeadCuts(context, "PrjInfo CtlgAssign"));
}

// The context is not const because `WriteBoQ` registers an ID in it.
GaebNode WriteAwardDocument(ExportContext& context, GaebNode root) {
    const CVunLvHeader& header = context.header;
    const GaebNode award = root.AddChild("Award");
    if (context.IsQvo()) {
        award.AddInt("qvo:DP2", header.dp);
    }
    award.AddText("DP", context.PhaseText());
    WriteAwardInfo(context, award.AddChild("AwardInfo"));
    WriteParties(context, award);
    // `Name1` decides whether there is a site: an address without it writes no `CnstSite`, even if
    // its other fields are filled.
    if (!header.site.Name1.IsEmpty()) {
        WriteAddress(award.AddChild("CnstSite").AddChild("Address"), header.site, &context);
    }
    WriteAddTexts(context, award, LvTextOrigin::Award);
    // The `BoQ` has only its head at this point. It is returned so that the groups and positions
    // can be added under it.
    const GaebNode boq = WriteBoQ(context, award);
    context.WriteUserAttributes(award, header.userAttributes);
    return boq;
}

void WriteParties(const ExportContext& context, GaebNode parent) {
    WriteOwner(context, parent);
    WriteContractor(context, parent);
}

GaebNode WriteBoQ(ExportContext& context, GaebNode parent) {
    const GaebNode boq = parent.AddChild("BoQ");
    // The `BoQ` takes the ID of the LV itself, registered through the context.
    context.ids.Identify(boq, context.header.id);
    const GaebNode info = boq.AddChild("BoQInfo");
    WriteBoQInfo(context, info);
    // Both must hold: the link accepts quantity determinations, and the header has one. The second
    // test also guards the dereferences below. One part goes into `BoQInfo`, the other directly
    // into the `BoQ`.
    if (context.link.acceptQtyDeterm && context.header.qtyDeterm) {
        WriteQtyDetermInfo(context, info, *context.header.qtyDeterm);
        WriteInfos(context, boq, *context.header.qtyDeterm);
    }
    return boq;
}

}  // namespace gaebxml
