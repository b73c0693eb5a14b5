/*
 * Fills the LV objects for groups, notes, execution descriptions, positions, surcharge positions
 * and sub descriptions from their elements. Positions and surcharge positions first collect their
 * children in an ItemChildren, from which ReadItem takes what both share before each reader adds
 * its own part; the other readers ask the element for each child by name. References and cost
 * approaches are looked up in the context, so the header with its cost types has to be read before
 * the positions. What cannot be resolved is reported to the context as an error, and the reading
 * goes on.
 */
#include "import/lv/gaebxml/readers/elements.h"

#include "base/base64.h"
#include "import/lv/gaebxml/readers/descriptions.h"
#include "import/lv/gaebxml/readers/qty_determ.h"
#include "import/lv/gaebxml/readers/records.h"
#include "import/lv/gaebxml/texts.h"
#include "platform/os/code_page.h"

namespace gaebxml {
namespace {

// The children of items that their readers ask for; the rarer ones are asked of the item itself.
struct ItemChildren {
    GaebNode qty, unit, unitPrice, total, description;
    GaebNode foreignOz, alnGroupNo, alnSerNo, accepted, provis, provisAccepted, notApplicable, coNo, coStatus;
    GaebNode refDescr, refRNo, refPerfNo, discountPercent, catalogAssign;
    GaebNode lumpSum, upBreakdown, markupIt, sumDescr, billedQuantity, predictedQuantity, qtyTbd, qtySplit, timeShare;
    GaebNode upComp1, upComp2, upComp3, upComp4, upComp5, upComp6;
    GaebNode bidComment, costApproach, hourIt, qtyDeterm;
    GaebNode markupType, markupSubQty, markup, itMarkup;
    // The result of FindChildren; ReadItem calls ReadVendorExtras only if it is set, which spares
    // ordinary items that step.
    bool otherPrefixed = false;
};

// The entries marked true are the children of which the readers take several. Any other child read
// through ItemChildren yields a single node.
constexpr ChildEntry<ItemChildren> kItemChildren[] = {
    {"Qty", &ItemChildren::qty},
    {"QU", &ItemChildren::unit},
    {"UP", &ItemChildren::unitPrice},
    {"IT", &ItemChildren::total},
    {"Description", &ItemChildren::description},
    {"VUN:FremdOz", &ItemChildren::foreignOz},
    {"ALNGroupNo", &ItemChildren::alnGroupNo},
    {"ALNSerNo", &ItemChildren::alnSerNo},
    {"Accepted", &ItemChildren::accepted},
    {"Provis", &ItemChildren::provis},
    {"ProvisAccpt", &ItemChildren::provisAccepted},
    {"NotAppl", &ItemChildren::notApplicable},
    {"CONo", &ItemChildren::coNo},
    {"COStatus", &ItemChildren::coStatus},
    {"RefDescr", &ItemChildren::refDescr},
    {"RefRNo", &ItemChildren::refRNo},
    {"RefPerfNo", &ItemChildren::refPerfNo},
    {"DiscountPcnt", &ItemChildren::discountPercent},
    {"CtlgAssign", &ItemChildren::catalogAssign, true},
    {"LumpSumItem", &ItemChildren::lumpSum},
    {"UPBkdn", &ItemChildren::upBreakdown},
    {"MarkupIt", &ItemChildren::markupIt},
    {"SumDescr", &ItemChildren::sumDescr},
    {"BillQty", &ItemChildren::billedQuantity},
    {"PredQty", &ItemChildren::predictedQuantity},
    {"QtyTBD", &ItemChildren::qtyTbd},
    {"QtySplit", &ItemChildren::qtySplit, true},
    {"TimeQu", &ItemChildren::timeShare},
    {"UPComp1", &ItemChildren::upComp1},
    {"UPComp2", &ItemChildren::upComp2},
    {"UPComp3", &ItemChildren::upComp3},
    {"UPComp4", &ItemChildren::upComp4},
    {"UPComp5", &ItemChildren::upComp5},
    {"UPComp6", &ItemChildren::upComp6},
    {"BidComm", &ItemChildren::bidComment, true},
    {"CostApproach", &ItemChildren::costApproach, true},
    {"HourIt", &ItemChildren::hourIt},
    {"QtyDeterm", &ItemChildren::qtyDeterm},
    {"MarkupType", &ItemChildren::markupType},
    {"MarkupSubQty", &ItemChildren::markupSubQty, true},
    {"Markup", &ItemChildren::markup},
    {"ITMarkup", &ItemChildren::itMarkup},
};

ItemChildren FindItemChildren(GaebNode item) {
    ItemChildren children;
    children.otherPrefixed = FindChildren(item, kItemChildren, children);
    return children;
}

// The two numbers settle the kind first, and Accepted can then only refine it: an Alternative with
// AltAccept becomes AlternativeAwarded, a Base with BasReject becomes BaseDeferred. Other pairs
// change nothing, so AltAccept on a Base has no effect. It takes nodes, not the parent, because
// groups and items name these children differently.
LvAusfArt ReadAusfArt(GaebNode groupNo, GaebNode serialNo, GaebNode accepted) {
    using enum LvAusfArt::Kind;
    LvAusfArt art;
    art.Set(Int(groupNo), Int(serialNo));
    if (art.kind == Alternative && EqualsNoCase(accepted.Text(), "AltAccept")) {
        art.kind = AlternativeAwarded;
    } else if (art.kind == Base && EqualsNoCase(accepted.Text(), "BasReject")) {
        art.kind = BaseDeferred;
    }
    return art;
}

// Provis chooses the kind and ProvisAccpt whether it is awarded: WithTotal with a yes gives
// WithTotalAwarded, without it WithTotal. If Provis is missing or holds another word, the default
// is returned and ProvisAccpt is not looked at.
LvBedarfArt ReadBedarfArt(const ItemChildren& children) {
    using enum LvBedarfArt::Kind;
    const chain kind = children.provis.Text();
    if (EqualsNoCase(kind, "WithoutTotal")) {
        return {IsYes(children.provisAccepted) ? WithoutTotalAwarded : WithoutTotal};
    }
    if (EqualsNoCase(kind, "WithTotal")) {
        return {IsYes(children.provisAccepted) ? WithTotalAwarded : WithTotal};
    }
    return {};
}

// For elements whose children have not been collected, such as sub descriptions. The shares are
// passed by place, so their order must stay that of the members of LvUnitPriceShares.
LvUnitPriceShares ReadShares(GaebNode element) {
    return {Number(element, "UPComp1"), Number(element, "UPComp2"), Number(element, "UPComp3"),
            Number(element, "UPComp4"), Number(element, "UPComp5"), Number(element, "UPComp6")};
}

// The same six shares from children already found, which saves a position six searches by name. A
// change of order here has to be made in the other form too.
LvUnitPriceShares ReadShares(const ItemChildren& children) {
    return {Number(children.upComp1), Number(children.upComp2), Number(children.upComp3),
            Number(children.upComp4), Number(children.upComp5), Number(children.upComp6)};
}

// Must follow ReadOz, whose result is assigned to the whole OZ and would wipe out the raw value
// set here. Only raw is replaced, and only if there is a qvo:FremdOz; the formatted OZ stays as
// ReadOz made it.
void TakeQvoOzs(GaebNode element, LvOzValue& oz, CVunLvObject& object) {
    if (const GaebNode foreign = element.Child("qvo:FremdOz")) {
        oz.raw = VunStrBase64Decode(foreign.Text());
    }
    TakeOenormOz(element.Child("qvo:OENormOZ"), object);
}

void TakeQvoQuantity(GaebNode item, CVunLvPosition& position) {
    // The cast gives null if the position has no user object or one of another type; the captured
    // quantity is then dropped silently.
    if (auto* note = dynamic_cast<CVunLvUserQuendaObject*>(position.userObject)) {
        note->capturedQuantity = Number(item, "qvo:ErfassteMenge");
    }
}

// Empty, with an error, when the reference leads nowhere.
LvOzValue ReferredOz(const ReadContext& context, GaebNode reference, const CVunLvPosition& from) {
    const chain id = reference.Attribute("IDRef");
    LvOzValue oz = context.OzOfId(id);
    if (oz.IsEmpty()) {
        context.AddError(GaebXmlImportMsg::PositionIdUnknown, from.oz.formatted, id);
    }
    return oz;
}

void ReadReferences(const ReadContext& context, const ItemChildren& children, CVunLvPosition& position) {
    const chain kind = children.refDescr.Text();
    // Both flags come from the same word, so at most one of them can be true. A missing or
    // different word makes both false.
    position.SetDetail(&LvPositionDetails::repetitionDescription, EqualsNoCase(kind, "Rep"));
    position.SetDetail(&LvPositionDetails::referenceDescription, EqualsNoCase(kind, "Ref"));
    // A reference to a position goes first: RefPerfNo is looked at only if the item has no RefRNo.
    if (const GaebNode toPosition = children.refRNo) {
        position.SetDetail(&LvPositionDetails::referenceOz, ReferredOz(context, toPosition, position));
    } else if (const GaebNode toDescription = children.refPerfNo) {
        const chain id = toDescription.Attribute("IDRef");
        position.SetDetail(&LvPositionDetails::ausfReference, context.PerfNoOfId(id));
        // The stored value is read back to see whether the lookup found anything. An empty one is
        // reported with the OZ of this position and the ID that was not found.
        if (position.Details().ausfReference.IsEmpty()) {
            context.AddError(GaebXmlImportMsg::PerfDescrIdUnknown, position.oz.formatted, id);
        }
    }
}

// What positions and surcharge positions have in common.
void ReadItem(const ReadContext& context, GaebNode item, const ItemChildren& children, CVunLvPosition& position) {
    position.id = item.Attribute("ID");
    // The OZ has to be set before ReadReferences runs, because its errors name the position by the
    // formatted OZ.
    position.oz = ReadOz(context, item, children.foreignOz);
    position.ausfArt = ReadAusfArt(children.alnGroupNo, children.alnSerNo, children.accepted);
    position.bedarfArt = ReadBedarfArt(children);
    position.notApplicable = IsYes(children.notApplicable);
    position.SetDetail(&LvPositionDetails::changeOrderNo, children.coNo.Text());
    position.SetDetail(&LvPositionDetails::changeOrderStatus, GaebXmlCoStatus(children.coStatus));
    ReadReferences(context, children, position);
    position.SetDetail(&LvPositionDetails::discountPercent, Number(children.discountPercent));
    position.total = Number(children.total);
    ReadDescription(context, children.description, position.description);
    if (context.IsQvo()) {
        TakeQvoOzs(item, position.oz, position);
    }
    // The collected node only tells that there is at least one assignment; the reading itself
    // starts from the item and so covers them all.
    if (children.catalogAssign) {
        ReadCatalogAssignments(context, item, position.catalogAssigns);
    }
    if (children.otherPrefixed) {
        ReadVendorExtras(context, item, position.userAttributes);
    }
}

// A split is given either as a quantity or as a percentage, and the quantity wins: with Qty 5 and
// QtyPcnt 20, quantity is 5 and percent stays unset. QtyPcnt counts only if there is no Qty
// element.
LvTeilMenge ReadPartialQuantity(const ReadContext& context, GaebNode split) {
    // The code and ID of the first assignment are kept in the part itself, besides the list of
    // assignments that is read below.
    const GaebNode firstAssignment = split.Child("CtlgAssign");
    LvTeilMenge part{.quantity = Number(split, "Qty"),
                     .percent = split.Child("Qty") ? LvNumber() : Number(split, "QtyPcnt"),
                     .catalogCode = firstAssignment.Text("CtlgCode"),
                     .catalogId = firstAssignment.Text("CtlgID")};
    ReadCatalogAssignments(context, split, part.catalogAssigns);
    return part;
}

void ReadTenderQuantities(const ReadContext& context, const ItemChildren& children, CVunLvPosition& position) {
    position.quantity = Number(children.qty);
    position.SetDetail(&LvPositionDetails::predictedQuantity, Number(children.predictedQuantity));
    // A bid states only the quantities that the bidder had to determine.
    const bool isBiddersFigure = context.driver.GetDataKind() == GaebPhase::kBid && position.quantity.IsSet();
    // The quantity is free if QtyTBD says so or if a bid states one. A bid with Qty 12 gets
    // freeQuantity and a bidderQuantity of 12 even without QtyTBD; in another phase the same item
    // just has the quantity 12.
    position.freeQuantity = isBiddersFigure || IsYes(children.qtyTbd);
    if (position.freeQuantity) {
        // quantity keeps its value as well, so for a free quantity both fields hold the same
        // figure. With QtyTBD but no Qty, both are unset.
        position.SetDetail(&LvPositionDetails::bidderQuantity, position.quantity);
    }
    for (const GaebNode split : GaebNodeRange(children.qtySplit, "QtySplit")) {
        // The details are opened for editing only inside the loop, so an item without splits does
        // not touch them here.
        position.EditDetails().partialQuantities.push_back(ReadPartialQuantity(context, split));
    }
}

void ReadCostApproaches(const ReadContext& context, GaebNode first, std::vector<LvKeyedAmount>& list) {
    for (const GaebNode approach : GaebNodeRange(first, "CostApproach")) {
        const chain key = approach.Attribute("Key");
        // The keys are those that ReadCostTypes put into the header. An approach with an unknown
        // key is reported and left out, so each entry added to the list has a cost type behind it.
        if (!context.Header().costTypes.contains(key)) {
            context.AddError(GaebXmlImportMsg::CostTypeUnknown, key);
            continue;
        }
        list.push_back({.key = key,
                        .quantity = Number(approach, "CostApproachQty"),
                        .unit = approach.Text("CostApproachQU"),
                        .performance = Number(approach, "Performance"),
                        .value = Number(approach, "Value")});
    }
}

// The export counts no total of an alternative that is not awarded.
void NoteUnheldData(const ReadContext& context, const ItemChildren& children, const CVunLvPosition& position) {
    const chain& oz = position.oz.formatted;
    if (IsYes(children.hourIt)) {
        context.NoteUnheld(GaebXmlImportMsg::HourlyWorkNotTaken, oz);
    }
    // An awarded alternative has the kind AlternativeAwarded by now, so its total is not reported.
    if (position.ausfArt.kind == LvAusfArt::Kind::Alternative && position.total.IsSet()) {
        context.NoteUnheld(GaebXmlImportMsg::AlternativeTotalNotTaken, oz);
    }
}

}  // namespace

void ReadGroup(const ReadContext& context, GaebNode category, CVunLvGruppe& group) {
    // These are the children of which the code below takes just one each. Whoever reads a further
    // single child here should add its name to the list.
    ReportRepeated(category, std::to_array<std::string_view>({"LblTx", "CONo", "COStatus", "ALNBGroupNo", "ALNBSerNo",
                                                              "Accepted", "NotApplBoQ", "Totals"}));
    group.id = category.Attribute("ID");
    group.oz = ReadOz(context, category);
    group.title = ReadText(context, category.Child("LblTx"), LvTextContext::GroupLabel);
    group.changeOrderNo = category.Text("CONo");
    group.changeOrderStatus = GaebXmlCoStatus(category.Child("COStatus"));
    group.ausfArt = ReadAusfArt(category.Child("ALNBGroupNo"), category.Child("ALNBSerNo"), category.Child("Accepted"));
    group.notApplicable = IsYes(category, "NotApplBoQ");
    group.sums = ReadTotals(category.Child("Totals"));
    if (context.IsQvo()) {
        // Comes after ReadOz for the same reason as in ReadItem: the raw OZ is overwritten on
        // purpose.
        TakeQvoOzs(category, group.oz, group);
    }
    ReadAttachedData(context, category, group);
}

void ReadNote(const ReadContext& context, GaebNode remark, CVunLvHinweistext& note) {
    // The driver has to know the current element before ReadDescription makes it convert the text.
    context.driver.SetCurrentElement(LvElement::Hinweistext);
    ReportRepeated(remark, std::to_array<std::string_view>({"CONo", "Description"}));
    note.id = remark.Attribute("ID");
    note.changeOrderNo = remark.Text("CONo");
    note.description = ReadDescription(context, remark.Child("Description"));
    ReadAttachedData(context, remark, note);
}

void ReadExecutionDescription(const ReadContext& context, GaebNode element, CVunLvAusfBeschreibung& description) {
    context.driver.SetCurrentElement(LvElement::AusfBeschreibung);
    ReportRepeated(element, std::to_array<std::string_view>({"PerfNo", "PerfLbl", "CONo"}));
    description.id = element.Attribute("ID");
    description.number = element.Text("PerfNo");
    description.title = element.Text("PerfLbl");
    description.changeOrderNo = element.Text("CONo");
    // Each Description becomes an entry of its own, in file order. That is why the name is not in
    // the list given to ReportRepeated above.
    for (const GaebNode text : element.Children("Description")) {
        description.descriptions.push_back(ReadDescription(context, text));
    }
    ReadAttachedData(context, element, description);
}

void ReadPosition(const ReadContext& context, GaebNode item, CVunLvPosition& position) {
    // The children are collected once and shared by ReadItem and the steps below. ReadItem goes
    // first, since the later steps use the OZ, the kind and the total that it sets.
    const ItemChildren children = FindItemChildren(item);
    ReadItem(context, item, children, position);
    position.lumpSum = IsYes(children.lumpSum);
    position.upBreakdownRequest = IsYes(children.upBreakdown);
    position.toBeSurcharged = IsYes(children.markupIt);
    position.leadDescription = IsYes(children.sumDescr);

    position.SetDetail(&LvPositionDetails::billedQuantity, Number(children.billedQuantity));
    // An invoice takes only the billed quantity. Its quantity, free quantity, predicted quantity
    // and splits are not read, so they keep the state of the reset object.
    if (context.driver.GetDocumentKind() != LvDocumentKind::Invoice) {
        ReadTenderQuantities(context, children, position);
    }
    position.unit = children.unit.Text();
    position.unitPrice = Number(children.unitPrice);
    position.SetDetail(&LvPositionDetails::timeShare, Number(children.timeShare));
    position.SetDetail(&LvPositionDetails::upShares, ReadShares(children));

    // In a qvo file the comments come from qvo:BidComm2 alone; a plain BidComm there is not read,
    // as the two branches exclude each other.
    if (context.IsQvo()) {
        if (item.Child("qvo:BidComm2")) {
            ReadQvoBidComments(context, item, position.EditDetails().bidderComments);
        }
        TakeQvoQuantity(item, position);
    } else if (children.bidComment) {
        ReadBidComments(context, item, position.EditDetails().bidderComments);
    }
    if (children.costApproach) {
        ReadCostApproaches(context, children.costApproach, position.EditDetails().costApproaches);
    }
    NoteUnheldData(context, children, position);
    // Quantity determinations are read only if the link asks for them, the same switch that
    // ReadBoQ obeys for their definitions.
    if (context.driver.GetLink().acceptQtyDeterm) {
        ReadItemQtyDeterm(context, children.qtyDeterm, position);
    }
}

void ReadSurchargePosition(const ReadContext& context, GaebNode item, CVunLvZuschlagsPosition& position) {
    const ItemChildren children = FindItemChildren(item);
    ReadItem(context, item, children, position);
    // A missing or unknown MarkupType counts as Kennzeichen.
    position.surchargeKind = FromGaebXmlWord(GaebXmlWord::kSurchargeKinds, children.markupType.Text(),
                                             CVunLvZuschlagsPosition::Kind::Kennzeichen);
    for (const GaebNode entry : GaebNodeRange(children.markupSubQty, "MarkupSubQty")) {
        // A reference that leads nowhere still yields an entry, with an empty OZ and its sub
        // quantity, after ReferredOz has reported the error. Code that walks this list must expect
        // empty OZs.
        position.surcharged.push_back(
            {.oz = ReferredOz(context, entry.Child("RefItem"), position), .subQuantity = Number(entry, "SubQty")});
    }
    position.surchargePercent = Number(children.markup);
    position.surchargedSum = Number(children.itMarkup);
}

void ReadSubDescription(const ReadContext& context, GaebNode element, CVunLvUB& subDescription) {
    ReportRepeated(element, std::to_array<std::string_view>({"SubDNo", "QtyTBD", "Qty", "QU", "UPSpec", "UPBkdn", "UP",
                                                             "UPComp1", "UPComp2", "UPComp3", "UPComp4", "UPComp5",
                                                             "UPComp6", "Description"}));
    // Read ahead of the rest because SetCurrentElement passes the number on to the driver, and
    // that has to happen before the description is converted.
    subDescription.number = element.Text("SubDNo");
    context.driver.SetCurrentElement(LvElement::UB, subDescription.number);
    subDescription.freeQuantity = IsYes(element, "QtyTBD");
    subDescription.quantity = Number(element, "Qty");
    subDescription.unit = element.Text("QU");
    subDescription.upSpecified = IsYes(element, "UPSpec");
    subDescription.upBreakdownRequest = IsYes(element, "UPBkdn");
    subDescription.unitPrice = Number(element, "UP");
    subDescription.upShares = ReadShares(element);
    subDescription.description = ReadDescription(context, element.Child("Description"));
    ReadAttachedData(context, element, subDescription);
}

}  // namespace gaebxml
