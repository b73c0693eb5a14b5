#include "import/lv/gaebxml/readers/elements.h"

#include "base/base64.h"
#include "import/lv/gaebxml/readers/descriptions.h"
#include "import/lv/gaebxml/readers/qty_determ.h"
#include "import/lv/gaebxml/readers/records.h"
#include "import/lv/gaebxml/texts.h"
#include "platform/os/code_page.h"

namespace gaebxml {
namespace {

LvAusfArt ReadAusfArt(GaebNode element, std::string_view groupName, std::string_view numberName) {
    using enum LvAusfArt::Kind;
    LvAusfArt art;
    art.Set(Int(element, groupName), Int(element, numberName));
    if (art.kind == Alternative && EqualsNoCase(element.Text("Accepted"), "AltAccept")) {
        art.kind = AlternativeAwarded;
    } else if (art.kind == Base && EqualsNoCase(element.Text("Accepted"), "BasReject")) {
        art.kind = BaseDeferred;
    }
    return art;
}

LvBedarfArt ReadBedarfArt(GaebNode item) {
    using enum LvBedarfArt::Kind;
    const chain kind = item.Text("Provis");
    if (EqualsNoCase(kind, "WithoutTotal")) {
        return {IsYes(item, "ProvisAccpt") ? WithoutTotalAwarded : WithoutTotal};
    }
    if (EqualsNoCase(kind, "WithTotal")) {
        return {IsYes(item, "ProvisAccpt") ? WithTotalAwarded : WithTotal};
    }
    return {};
}

LvUnitPriceShares ReadShares(GaebNode element) {
    return {Number(element, "UPComp1"), Number(element, "UPComp2"), Number(element, "UPComp3"),
            Number(element, "UPComp4"), Number(element, "UPComp5"), Number(element, "UPComp6")};
}

void TakeQvoOzs(GaebNode element, LvOzValue& oz, CVunLvObject& object) {
    if (const GaebNode foreign = element.Child("qvo:FremdOz")) {
        oz.raw = VunStrBase64Decode(foreign.Text());
    }
    TakeOenormOz(element.Child("qvo:OENormOZ"), object);
}

void TakeQvoQuantity(GaebNode item, CVunLvPosition& position) {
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

void ReadReferences(const ReadContext& context, GaebNode item, CVunLvPosition& position) {
    const chain kind = item.Text("RefDescr");
    position.repetitionDescription = EqualsNoCase(kind, "Rep");
    position.referenceDescription = EqualsNoCase(kind, "Ref");
    if (const GaebNode toPosition = item.Child("RefRNo")) {
        position.referenceOz = ReferredOz(context, toPosition, position);
    } else if (const GaebNode toDescription = item.Child("RefPerfNo")) {
        const chain id = toDescription.Attribute("IDRef");
        position.ausfReference = context.PerfNoOfId(id);
        if (position.ausfReference.IsEmpty()) {
            context.AddError(GaebXmlImportMsg::PerfDescrIdUnknown, position.oz.formatted, id);
        }
    }
}

// What positions and surcharge positions have in common.
void ReadItem(const ReadContext& context, GaebNode item, CVunLvPosition& position) {
    position.id = item.Attribute("ID");
    position.oz = ReadOz(context, item);
    position.ausfArt = ReadAusfArt(item, "ALNGroupNo", "ALNSerNo");
    position.bedarfArt = ReadBedarfArt(item);
    position.notApplicable = IsYes(item, "NotAppl");
    position.changeOrderNo = item.Text("CONo");
    position.changeOrderStatus = GaebXmlCoStatus(item.Child("COStatus"));
    ReadReferences(context, item, position);
    position.discountPercent = Number(item, "DiscountPcnt");
    position.total = Number(item, "IT");
    position.description = ReadDescription(context, item.Child("Description"));
    if (context.IsQvo()) {
        TakeQvoOzs(item, position.oz, position);
    }
    ReadAttachedData(context, item, position);
}

LvTeilMenge ReadPartialQuantity(const ReadContext& context, GaebNode split) {
    const GaebNode firstAssignment = split.Child("CtlgAssign");
    LvTeilMenge part{.quantity = Number(split, "Qty"),
                     .percent = split.Child("Qty") ? LvNumber() : Number(split, "QtyPcnt"),
                     .catalogCode = firstAssignment.Text("CtlgCode"),
                     .catalogId = firstAssignment.Text("CtlgID")};
    ReadCatalogAssignments(context, split, part.catalogAssigns);
    return part;
}

void ReadTenderQuantities(const ReadContext& context, GaebNode item, CVunLvPosition& position) {
    position.quantity = Number(item, "Qty");
    position.predictedQuantity = Number(item, "PredQty");
    // A bid states only the quantities that the bidder had to determine.
    const bool isBiddersFigure = context.driver.GetDataKind() == GaebPhase::kBid && position.quantity.IsSet();
    position.freeQuantity = isBiddersFigure || IsYes(item, "QtyTBD");
    if (position.freeQuantity) {
        position.bidderQuantity = position.quantity;
    }
    for (const GaebNode split : item.Children("QtySplit")) {
        position.partialQuantities.push_back(ReadPartialQuantity(context, split));
    }
}

void ReadCostApproaches(const ReadContext& context, GaebNode item, std::vector<LvKeyedAmount>& list) {
    for (const GaebNode approach : item.Children("CostApproach")) {
        const chain key = approach.Attribute("Key");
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

// The export counts neither the total of an alternative that is not awarded nor a quantity of 0 on a lump sum.
void NoteUnheldData(const ReadContext& context, GaebNode item, const CVunLvPosition& position) {
    const chain& oz = position.oz.formatted;
    if (IsYes(item, "HourIt")) {
        context.NoteUnheld(GaebXmlImportMsg::HourlyWorkNotTaken, oz);
    }
    if (position.ausfArt.kind == LvAusfArt::Kind::Alternative && position.total.IsSet()) {
        context.NoteUnheld(GaebXmlImportMsg::AlternativeTotalNotTaken, oz);
    }
    if (EqualsNoCase(position.unit, "psch") && position.quantity.IsSet() && position.quantity.GetValue() == 0) {
        context.NoteUnheld(GaebXmlImportMsg::LumpSumZeroNotTaken, oz);
    }
}

}  // namespace

void ReadGroup(const ReadContext& context, GaebNode category, CVunLvGruppe& group) {
    group.id = category.Attribute("ID");
    group.oz = ReadOz(context, category);
    group.title = ReadText(context, category.Child("LblTx"), LvTextContext::GroupLabel);
    group.changeOrderNo = category.Text("CONo");
    group.changeOrderStatus = GaebXmlCoStatus(category.Child("COStatus"));
    group.ausfArt = ReadAusfArt(category, "ALNBGroupNo", "ALNBSerNo");
    group.notApplicable = IsYes(category, "NotApplBoQ");
    group.sums = ReadTotals(category.Child("Totals"));
    if (context.IsQvo()) {
        TakeQvoOzs(category, group.oz, group);
    }
    ReadAttachedData(context, category, group);
}

void ReadNote(const ReadContext& context, GaebNode remark, CVunLvHinweistext& note) {
    context.driver.SetCurrentElement(LvElement::Hinweistext);
    note.id = remark.Attribute("ID");
    note.changeOrderNo = remark.Text("CONo");
    note.description = ReadDescription(context, remark.Child("Description"));
    ReadAttachedData(context, remark, note);
}

void ReadExecutionDescription(const ReadContext& context, GaebNode element, CVunLvAusfBeschreibung& description) {
    context.driver.SetCurrentElement(LvElement::AusfBeschreibung);
    description.id = element.Attribute("ID");
    description.number = element.Text("PerfNo");
    description.title = element.Text("PerfLbl");
    description.changeOrderNo = element.Text("CONo");
    for (const GaebNode text : element.Children("Description")) {
        description.descriptions.push_back(ReadDescription(context, text));
    }
    ReadAttachedData(context, element, description);
}

void ReadPosition(const ReadContext& context, GaebNode item, CVunLvPosition& position) {
    ReadItem(context, item, position);
    position.lumpSum = IsYes(item, "LumpSumItem");
    position.upBreakdownRequest = IsYes(item, "UPBkdn");
    position.toBeSurcharged = IsYes(item, "MarkupIt");
    position.leadDescription = IsYes(item, "SumDescr");

    position.billedQuantity = Number(item, "BillQty");
    if (context.driver.GetDocumentKind() != LvDocumentKind::Invoice) {
        ReadTenderQuantities(context, item, position);
    }
    position.unit = item.Text("QU");
    position.unitPrice = Number(item, "UP");
    position.timeShare = Number(item, "TimeQu");
    position.upShares = ReadShares(item);

    if (context.IsQvo()) {
        ReadQvoBidComments(context, item, position.bidderComments);
        TakeQvoQuantity(item, position);
    } else {
        ReadBidComments(context, item, position.bidderComments);
    }
    ReadCostApproaches(context, item, position.costApproaches);
    NoteUnheldData(context, item, position);
    if (context.driver.GetLink().acceptQtyDeterm) {
        ReadItemQtyDeterm(context, item.Child("QtyDeterm"), position);
    }
}

void ReadSurchargePosition(const ReadContext& context, GaebNode item, CVunLvZuschlagsPosition& position) {
    ReadItem(context, item, position);
    position.surchargeKind = FromGaebXmlWord(GaebXmlWord::kSurchargeKinds, item.Text("MarkupType"),
                                             CVunLvZuschlagsPosition::Kind::Kennzeichen);
    for (const GaebNode entry : item.Children("MarkupSubQty")) {
        position.surcharged.push_back(
            {.oz = ReferredOz(context, entry.Child("RefItem"), position), .subQuantity = Number(entry, "SubQty")});
    }
    position.surchargePercent = Number(item, "Markup");
    position.surchargedSum = Number(item, "ITMarkup");
}

void ReadSubDescription(const ReadContext& context, GaebNode element, CVunLvUB& subDescription) {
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
