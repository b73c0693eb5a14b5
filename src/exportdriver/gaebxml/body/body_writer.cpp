/*
 * Builds the body of a GAEB XML file as a tree of groups, items, notes and descriptions, from
 * objects handed over one at a time in the order of the LV. Elements are entered under their
 * compact OZ; a reference to an OZ that has not come yet waits in m_awaited until Register meets
 * it or Finish gives it up. Sub-descriptions attach to m_lastItem, so they must follow their
 * position directly. Whatever the phase or the schema cannot hold is collected along the way and
 * reported by Finish. Finished parts can be written out early, but not while a reference is still
 * waiting.
 */
#include "exportdriver/gaebxml/body/body_writer.h"

#include "base/texts/texts.h"
#include "exportdriver/gaeb/export_texts.h"
#include "exportdriver/gaebxml/head/qty_determ.h"
#include "exportdriver/gaebxml/markup.h"
#include "exportdriver/gaebxml/qvo.h"
#include "exportdriver/gaebxml/shared_elements.h"
#include "exportdriver/gaebxml/xml_texts.h"
#include "platform/os/trim.h"

namespace gaebxml {
namespace {

// The index is that of the share in LvUnitPriceShares, so the order matters and the array must
// have a name for each share.
constexpr std::string_view kPriceShares[] = {"UPComp1", "UPComp2", "UPComp3", "UPComp4", "UPComp5", "UPComp6"};

constexpr int kLargestAlternativeGroup = 999;
constexpr int kLargestAlternativeMember = 9;

// False, with nothing written, where the numbers are larger than the schema allows: cut, they would be another's.
bool WriteAlternative(GaebNode element, std::string_view groupName, std::string_view numberName,
                      const LvAusfArt& alternative) {
    // Nothing had to be written, so nothing was lost: this counts as held.
    if (alternative.kind == LvAusfArt::Kind::Normal) {
        return true;
    }
    if (alternative.group > kLargestAlternativeGroup || alternative.number > kLargestAlternativeMember) {
        return false;
    }
    element.AddInt(groupName, alternative.group);
    element.AddInt(numberName, alternative.number);
    // Only a decision against the usual outcome is written: a base that was deferred or an
    // alternative that was awarded. The other kinds get their numbers without an "Accepted".
    if (alternative.kind == LvAusfArt::Kind::BaseDeferred) {
        element.AddText("Accepted", "BasReject");
    } else if (alternative.kind == LvAusfArt::Kind::AlternativeAwarded) {
        element.AddText("Accepted", "AltAccept");
    }
    return true;
}

// False where the numbers of the alternative were left out. `withAlternative`: whether the phase has a place for them.
bool WriteClassification(GaebNode item, const CVunLvPosition& position, bool withAlternative) {
    // Where the phase has no place for alternatives this gives true, so that the caller does not
    // also report the numbers as too large.
    const bool held = !withAlternative || WriteAlternative(item, "ALNGroupNo", "ALNSerNo", position.ausfArt);
    if (position.bedarfArt.kind != LvBedarfArt::Kind::Normal) {
        item.AddText("Provis", position.bedarfArt.IsOhneGB() ? "WithoutTotal" : "WithTotal");
    }
    AddYesIf(item, "ProvisAccpt", position.bedarfArt.IsAwarded());
    AddYesIf(item, "NotAppl", position.notApplicable);
    return held;
}

// `namesCuts`: whether the phase keeps the split, so that what its assignments lose to the schema is named.
void WriteQtySplit(const ExportContext& context, GaebNode element, const LvTeilMenge& split, bool namesCuts) {
    // The percentage takes precedence. Without one the quantity is written even if it is 0, so a
    // split has one of the two in either case.
    if (!AddIfSet(element, "QtyPcnt", split.percent, kShareDecimals)) {
        element.AddNumber("Qty", split.quantity.GetValue(), kQuantityDecimals);
    }
    // Both ways cut the text to the length; AddBodyCut is the one that gets the holder's name for
    // the report.
    const auto addCut = [&](GaebNode parent, std::string_view name, std::string_view text, std::size_t length) {
        return namesCuts ? context.AddBodyCut(parent, name, text, length, "QtySplit CtlgAssign")
                         : AddCut(parent, name, text, length);
    };
    WriteCtlgAssigns(element, split.catalogAssigns, "CtlgAssign", addCut);
    // The single catalogue and code of the split are used only when it has no list of assignments,
    // otherwise there would be one assignment too many.
    if (split.catalogAssigns.empty()) {
        const GaebNode assign = element.AddChild("CtlgAssign");
        addCut(assign, "CtlgID", split.catalogId, 100);
        addCut(assign, "CtlgCode", split.catalogCode, 100);
    }
}

void WriteQuantities(const ExportContext& context, GaebNode item, const CVunLvPosition& position) {
    const bool isInvoice = context.kind == LvDocumentKind::Invoice;
    // An invoice that has to follow the schema goes on to the billed quantity instead of asking
    // for one. In the other cases the function ends here, so a position with a free quantity gets
    // no splits.
    if (position.freeQuantity && !(isInvoice && context.FollowsSchema())) {
        item.AddText("QtyTBD", "Yes");
        AddIfSet(item, "Qty", position.Details().bidderQuantity, kQuantityDecimals);
        return;
    }
    if (isInvoice) {
        // A position that was added to the invoice as text has one quantity only, and its total rests on that.
        const LvNumber billed =
            position.Details().billedQuantity.IsSet() ? position.Details().billedQuantity : position.quantity;
        item.AddNumber("BillQty", billed.GetValue(), kQuantityDecimals);
    } else if (context.phase != GaebPhase::kBid) {
        // In a bid a position whose quantity is not free gets no quantity at all here.
        AddIfSet(item, "Qty", position.quantity, kQuantityDecimals);
        // The billed quantity is written only where there is no predicted one, so outside an
        // invoice the two do not appear together.
        if (!AddIfSet(item, "PredQty", position.Details().predictedQuantity, kQuantityDecimals)) {
            AddIfSet(item, "BillQty", position.Details().billedQuantity, kQuantityDecimals);
        }
    }
    // A bid has no splits.
    for (const LvTeilMenge& split : position.Details().partialQuantities) {
        WriteQtySplit(context, item.AddChild("QtySplit"), split, context.phase != GaebPhase::kBid);
    }
}

// Null where the phase keeps every price.
using PriceRules = const PhaseRuleApplier*;

// A price that the phase takes out (a call for bids has none) is not built at all.
void AddPrice(PriceRules rules, GaebNode parent, std::string_view name, LvNumber number, int decimals) {
    // The order of the tests matters: asking LeavesOut about a price that is not there would count
    // a loss that did not happen.
    if (number.IsSet() && !(rules && rules->LeavesOut(parent, name))) {
        parent.AddNumber(name, number.GetValue(), decimals);
    }
}

void WriteUnitPrice(PriceRules rules, GaebNode element, LvNumber price, const LvUnitPriceShares& shares) {
    AddPrice(rules, element, "UP", price, kUnitPriceDecimals);
    for (std::size_t index = 0; index < shares.size(); ++index) {
        AddPrice(rules, element, kPriceShares[index], shares[index], kUnitPriceDecimals);
    }
}

void WriteItemTotal(const ExportContext& context, PriceRules rules, GaebNode item, const CVunLvPosition& position) {
    AddPrice(rules, item, "DiscountPcnt", position.Details().discountPercent, context.PercentDecimals());
    AddPrice(rules, item, "IT", position.total, kAmountDecimals);
}

// Quantity and value are written even when they are 0 or not set, while performance needs a set
// value and the unit goes through AddIfAny.
void WriteCostApproaches(GaebNode item, const std::vector<LvKeyedAmount>& approaches) {
    for (const LvKeyedAmount& approach : approaches) {
        const GaebNode element = item.AddChild("CostApproach");
        element.SetAttribute("Key", approach.key);
        element.AddNumber("CostApproachQty", approach.quantity.GetValue(), kQuantityDecimals);
        AddIfAny(element, "CostApproachQU", approach.unit, kUnitLength);
        AddIfSet(element, "Performance", approach.performance, kQuantityDecimals);
        element.AddNumber("Value", approach.value.GetValue(), kUnitPriceDecimals);
    }
}

void WriteSingleText(const ExportContext& context, GaebNode parent, const LvText& text, LvTextContext use,
                     std::string_view qvoName) {
    // The same text goes out twice, as markup and as the short part under the QVO name, so both
    // calls need the same use.
    WriteMarkup(context, parent, text, use);
    WriteQvoTextContent(context, parent, qvoName, text, use, LvTextPart::Short);
}

}  // namespace

const PhaseRuleApplier* BodyWriter::PriceRulesOf(const PhaseRuleApplier& rules) {
    // Asked once for all price elements, so that AddPrice can skip the question for each price in
    // a phase that keeps them all. The result points to the argument, which therefore has to
    // outlive the writer's use of it.
    const bool mayLeaveOut = rules.MayLeaveOut("UP") || rules.MayLeaveOut("DiscountPcnt") || rules.MayLeaveOut("IT") ||
                             std::ranges::any_of(kPriceShares, [&](auto share) { return rules.MayLeaveOut(share); });
    return mayLeaveOut ? &rules : nullptr;
}

bool BodyWriter::WriteGroup(const CVunLvGruppe& group) {
    // An omitted group counts as success, since there is nothing to write for it. False is kept
    // for a group that finds no place in the tree.
    if (m_levels.SkipOmittedGroup(group)) {
        return true;
    }
    const GaebNode element = m_levels.AddGroupElement(group);
    if (!element) {
        m_context.driver.AddError(
            VunResChainArgGet(GaebExportMsg::OzWithoutGroup, group.oz.GetShownText(), group.oz.levels));
        return false;
    }
    // Gives the group its entry by OZ and settles references that were waiting for it. The counter
    // after it gives the group its place in the lists of OZs, so both have to come before anything
    // is noted for the group.
    Register(element, group.oz);
    ++m_elements;
    // A quantity takeoff gets the group as a bare frame with its catalogue assignments and private
    // data; title, marks and change order are passed over.
    if (!IsQtyDeterm()) {
        WriteQvoChangeFlags(m_context, element, group);
        // The test for a title comes first, so that a group without one is not listed as having
        // lost it.
        if (!group.title.IsEmpty() && m_rules.LeavesOut(element, "LblTx")) {
            m_groupTitlesLeftOut.Add(m_elements, group.oz.GetShownText());
        }
        WriteSingleText(m_context, element, group.title, LvTextContext::GroupLabel, "LblTx2");
        WriteQvoSourceOzs(m_context, element, group, group.oz);
        WriteChangeOrder(element, group.changeOrderNo, group.changeOrderStatus);
        const bool withAlternative = !m_rules.LeavesOut(element, "ALNBGroupNo");
        // True also for a group that does not have the mark, so only real losses go into
        // m_markLosses. The change order below works the same way.
        const bool withNotApplicable = !group.notApplicable || !m_rules.LeavesOut(element, "NotApplBoQ");
        const bool withChangeOrder = group.changeOrderNo.IsEmpty() || !m_rules.LeavesOut(element, "CONo");
        // Either the phase drops the whole number or the number itself loses something; this keeps
        // a group from being reported for both.
        if (withChangeOrder) {
            NoteDroppedChangeOrder(group.changeOrderNo, group.oz.GetShownText());
        }
        m_markLosses.AddGroup(group, LostMarks(LostMark::Alternative).If(!withAlternative) |
                                         LostMarks(LostMark::NotApplicable).If(!withNotApplicable) |
                                         LostMarks(LostMark::ChangeOrder).If(!withChangeOrder));
        // The numbers are written only if the phase has a place for them, and only then can they
        // be too large. That keeps the two kinds of loss in separate notes.
        if (withAlternative && !WriteAlternative(element, "ALNBGroupNo", "ALNBSerNo", group.ausfArt)) {
            NoteUnheldAlternative(group.oz);
        }
        AddYesIf(element, "NotApplBoQ", group.notApplicable);
    }
    WriteCatalogAssigns(element, group.catalogAssigns, "CtlgAssign", group.oz.GetShownText());
    WritePrivateEnd(element, group, group.oz);
    return true;
}

void BodyWriter::WritePosition(const CVunLvPosition& position) {
    const GaebNode item = AddItem("Item", position);
    // Set even when the item is null: the sub-descriptions that follow a failed position are then
    // skipped and do not end up in the position before it.
    m_lastItem = item;
    m_lastItemOz = position.oz.GetShownText();
    if (!item) {
        return;
    }
    if (IsQtyDeterm()) {
        WriteTakeoffContent(item, position);
    } else {
        WriteItemContent(item, position);
    }
    WritePrivateEnd(item, position, position.oz);
    // This item may still get sub-descriptions, so the call passes on what was finished before it,
    // not the item itself.
    WriteFinished(item);
}

void BodyWriter::WriteSurchargePosition(const CVunLvZuschlagsPosition& position) {
    // A sub-description after a surcharge position must not land in the normal position before it.
    m_lastItem = {};
    const GaebNode item = AddItem("MarkupItem", position);
    // Can come before the item is filled, because it hands on the element added before or a
    // finished group, while this item is just remembered as the last one.
    WriteFinished(item);
    if (!item) {
        return;
    }
    // KeepsAlternative runs first, as an argument, and records the marks that the phase drops
    // before the classification is written.
    if (!WriteClassification(item, position, KeepsAlternative(item, position))) {
        NoteUnheldAlternative(position.oz);
    }
    WriteReferences(item, position);
    item.AddText("MarkupType", ToGaebXmlWord(GaebXmlWord::kSurchargeKinds, position.surchargeKind));
    for (const LvSurchargedOz& surcharged : position.surcharged) {
        const GaebNode element = item.AddChild("MarkupSubQty");
        // The whole "MarkupSubQty" is given as the part to drop, so if the OZ never turns up its
        // quantity goes with the reference instead of standing there without one.
        Refer(element.AddChild("RefItem"), element, position, surcharged.oz);
        AddIfSet(element, "SubQty", surcharged.subQuantity, kQuantityDecimals);
    }
    if (m_context.link.withPrices) {
        AddIfSet(item, "ITMarkup", position.surchargedSum, kAmountDecimals);
        AddIfSet(item, "Markup", position.surchargePercent, m_context.PercentDecimals());
        WriteItemTotal(m_context, m_priceRules, item, position);
    }
    WriteDescription(m_context, item, position.description);
    WriteCatalogAssigns(item, position.catalogAssigns, "CtlgAssign", position.oz.GetShownText());
    WriteQvoSourceOzs(m_context, item, position, position.oz);
    WritePrivateEnd(item, position, position.oz);
}

void BodyWriter::WriteSubDescription(const CVunLvUB& subDescription) {
    // The position before it found no place or was a surcharge position, so the sub-description is
    // passed over without a message.
    if (!m_lastItem) {
        return;
    }
    // Marks the item as one with sub-descriptions, once: the second sub-description, or a position
    // already marked as a lead description, finds the element there.
    AddYesIf(m_lastItem, "SumDescr", !m_lastItem.Child("SumDescr"));
    const GaebNode element = m_lastItem.AddChild("SubDescr");
    element.AddInt("SubDNo", subDescription.number.ToInt());
    WriteDescription(m_context, element, subDescription.description);
    if (subDescription.freeQuantity || subDescription.quantity.IsSet()) {
        // A fixed quantity is marked as specified in each version, a free one only where
        // IsAtLeast32 holds.
        AddYesIf(element, "QtySpec", !subDescription.freeQuantity || m_context.IsAtLeast32());
        AddYesIf(element, "QtyTBD", subDescription.freeQuantity);
        // A quantity that the bidder is still to give has none yet: the schema lets it be left out.
        AddIfSet(element, "Qty", subDescription.quantity, kQuantityDecimals);
    }
    // The schema has a sub-description's unit only behind its quantity.
    if (subDescription.quantity.IsSet()) {
        AddCut(element, "QU", subDescription.unit, m_context.UnitLength());
    } else if (!Trimmed(subDescription.unit).empty() && !m_rules.LeavesOut(element, "QU") &&
               m_subUnitsNamedAt != m_byOz.Size()) {
        // The number of entries in m_byOz serves as the position's number. It does not change
        // between the sub-descriptions of one position, so three units lost there name the
        // position once.
        m_subUnitsDropped.Add(m_byOz.Size(), m_lastItemOz);
        m_subUnitsNamedAt = m_byOz.Size();
    }
    AddYesIf(element, "UPSpec", subDescription.upSpecified);
    AddYesIf(element, "UPBkdn", subDescription.upBreakdownRequest);
    if (m_context.link.withPrices) {
        WriteUnitPrice(m_priceRules, element, subDescription.unitPrice, subDescription.upShares);
    }
    WriteCatalogAssigns(element, subDescription.catalogAssigns, "SubDescr CtlgAssign", m_lastItemOz);
    m_context.WriteUserAttributes(element, subDescription.userAttributes);
}

void BodyWriter::WriteNote(const CVunLvHinweistext& note) {
    int level = note.level;
    const GaebNode element = m_levels.AddTextElement("Remark", level, note.id);
    if (!element) {
        // The error gives the level, since a note has no OZ by which it could be found.
        m_context.driver.AddError(VunResChainArgGet(GaebExportMsg::NoteWithoutGroup, level));
        return;
    }
    WriteQvoChangeFlags(m_context, element, note);
    WriteDescription(m_context, element, note.description);
    WriteTextChangeOrder(element, note.changeOrderNo, level);
    WriteCatalogAssigns(element, note.catalogAssigns, "Remark CtlgAssign", {});
    m_context.WriteUserAttributes(element, note.userAttributes);
}

void BodyWriter::WriteExecutionDescription(const CVunLvAusfBeschreibung& description) {
    int level = description.level;
    const GaebNode element = m_levels.AddTextElement("PerfDescr", level, description.id);
    if (!element) {
        m_context.driver.AddError(VunResChainArgGet(GaebExportMsg::ExecutionWithoutGroup, level));
        return;
    }
    // The first description with a number keeps it; a later one with the same number is written
    // but not referred to. WriteReferences looks here at once and does not wait, so a description
    // has to come before the positions that name it.
    m_executionDescriptions.try_emplace(description.number, ElementIds::IdOf(element));
    element.AddInt("PerfNo", description.number.ToInt());
    // An empty title or one that the phase drops is cut without a word; otherwise what goes beyond
    // 55 characters is reported.
    if (description.title.IsEmpty() || m_rules.LeavesOut(element, "PerfLbl")) {
        AddCut(element, "PerfLbl", description.title, 55);
    } else {
        m_context.AddBodyCut(element, "PerfLbl", description.title, 55, "PerfDescr");
    }
    for (const LvDescription& block : description.descriptions) {
        WriteDescription(m_context, element, block);
    }
    WriteTextChangeOrder(element, description.changeOrderNo, level);
    WriteCatalogAssigns(element, description.catalogAssigns, "PerfDescr CtlgAssign", {});
    m_context.WriteUserAttributes(element, description.userAttributes);
}

double BodyWriter::Finish() {
    // What is still waiting now refers to an OZ that never came. Each such reference gets an error
    // with both OZs and is taken out, so that the file holds no pointer to nothing.
    for (const auto& [oz, awaited] : m_awaited) {
        m_context.driver.AddError(
            VunResChainArgGet(GaebXmlExportMsg::ReferencedPositionMissing, awaited.fromOz, awaited.toOz));
        // The node is still in the tree, because WriteFinished writes nothing out while a
        // reference waits.
        awaited.drop.Remove();
    }
    // WriteFinished takes an empty map as its leave to write, and the entries hold nodes that have
    // just been removed.
    m_awaited.clear();
    if (!m_unheldAlternatives.IsEmpty()) {
        m_context.driver.AddNote(
            VunResChainArgGet(GaebXmlExportMsg::AlternativeNumbersDropped, m_unheldAlternatives.Text()));
    }
    if (!m_groupTitlesLeftOut.IsEmpty()) {
        m_context.driver.AddNote(VunResChainArgGet(GaebXmlExportMsg::GroupTitlesLeftOut, m_context.PhaseText(),
                                                   m_groupTitlesLeftOut.Text()));
    }
    if (!m_subUnitsDropped.IsEmpty()) {
        m_context.driver.AddNote(VunResChainArgGet(GaebXmlExportMsg::SubUnitsDropped, m_subUnitsDropped.Text()));
    }
    if (!m_droppedChangeOrders.IsEmpty()) {
        m_context.driver.AddNote(
            VunResChainArgGet(GaebXmlExportMsg::ChangeOrderNosDropped, m_droppedChangeOrders.Text()));
    }
    if (!m_textChangeOrders.IsEmpty()) {
        m_context.driver.AddNote(
            VunResChainArgGet(GaebExportMsg::TextChangeOrdersLost, m_context.PhaseText(), m_textChangeOrders.Text()));
    }
    m_markLosses.Report(m_context.driver, m_context.PhaseText());
    const double sum = m_levels.Finish();
    // A takeoff has the breakdown directly under its root, the other files have it inside
    // "BoQInfo".
    WriteBreakdown(IsQtyDeterm() ? m_boq : m_boq.Child("BoQInfo"), "BoQBkdn", m_context.mask);
    return sum;
}

void BodyWriter::WriteTextChangeOrder(GaebNode element, const chain& number, int level) {
    // Counts a text even if it has no change order, so that the positions before and after it do
    // not have adjoining numbers.
    ++m_elements;
    if (number.IsEmpty()) {
        return;
    }
    // Two losses are kept apart here: the phase has no place for the number at all, or it has one
    // but the number does not fit as it is. Each has its own list, and its own set of holders
    // already named.
    const bool leftOut = m_rules.LeavesOut(element, "CONo");
    if (!leftOut && !LosesChangeOrderNo(number)) {
        WriteChangeOrderNo(element, number);
        return;
    }
    const auto [holder, oz] = m_levels.TextHolder(level);
    if (leftOut) {
        // The insertion succeeds once for each holder, so a group with several such texts is
        // listed a single time.
        if (m_textChangeOrderHolders.insert(holder).second) {
            m_textChangeOrders.Add(holder, oz);
        }
        return;
    }
    WriteChangeOrderNo(element, number);
    if (m_droppedChangeOrderHolders.insert(holder).second) {
        // A group named for its text forms no run with the positions around it.
        m_droppedChangeOrders.Add(++m_elements, oz);
        // Leaves a gap on this side too. If the element before had number 4, the text makes 5, the
        // entry takes 6, this makes 7 and the next position gets 8, so the entry at 6 has no
        // neighbour.
        ++m_elements;
    }
}

void BodyWriter::NoteDroppedChangeOrder(const chain& number, std::string_view oz) {
    if (LosesChangeOrderNo(number)) {
        m_droppedChangeOrders.Add(m_elements, oz);
    }
}

void BodyWriter::WriteCatalogAssigns(GaebNode element, const LvCatalogAssigns& assigns, std::string_view holder,
                                     std::string_view oz) {
    // Comes before the question to the phase, which would otherwise count a loss for an element
    // that has no assignments.
    if (assigns.empty()) {
        return;
    }
    // What a phase leaves out, it names as a whole.
    if (m_rules.LeavesOut(element, "CtlgAssign")) {
        WriteCtlgAssigns(element, assigns);
        return;
    }
    WriteCtlgAssigns(element, assigns, "CtlgAssign",
                     [&](GaebNode parent, std::string_view name, std::string_view text, std::size_t length) {
                         return m_context.AddBodyCut(parent, name, text, length, holder, oz);
                     });
}

bool BodyWriter::KeepsAlternative(GaebNode item, const CVunLvPosition& position) {
    // Asked only of a mark that the position has: a phase counts what it leaves out.
    const auto lost = [&](LostMark mark, bool isMarked, std::string_view element) {
        return LostMarks(mark).If(isMarked && m_rules.LeavesOut(item, element));
    };
    // Unlike the other marks this is asked for each position, because the answer is also the
    // result, which tells the caller whether to write the numbers.
    const bool keeps = !m_rules.LeavesOut(item, "ALNGroupNo");
    m_markLosses.AddPosition(
        position, LostMarks(LostMark::Alternative).If(!keeps) |
                      lost(LostMark::Provisional, position.bedarfArt.kind != LvBedarfArt::Kind::Normal, "Provis") |
                      lost(LostMark::LeadDescription, position.leadDescription, "SumDescr") |
                      lost(LostMark::NotApplicable, position.notApplicable, "NotAppl") |
                      lost(LostMark::ToBeSurcharged, position.toBeSurcharged, "MarkupIt") |
                      lost(LostMark::LumpSum, position.lumpSum.value_or(false), "LumpSumItem") |
                      // A bid's quantity is the bidder's: only a position without it loses the mark.
                      lost(LostMark::FreeQuantity,
                           position.freeQuantity &&
                               !(m_context.phase == GaebPhase::kBid && position.Details().bidderQuantity.IsSet()),
                           "QtyTBD") |
                      lost(LostMark::ChangeOrder, !position.Details().changeOrderNo.IsEmpty(), "CONo"));
    return keeps;
}

void BodyWriter::NoteUnheldAlternative(const LvOzValue& oz) {
    // Uses the number of registered OZs as the place in the list, so Register must have run for
    // the element before.
    m_unheldAlternatives.Add(m_byOz.Size(), oz.GetShownText());
}

GaebNode BodyWriter::AddItem(std::string_view name, const CVunLvPosition& position) {
    // Counted before the item is known to have a place, so a position that fails leaves a gap in
    // the numbering.
    ++m_elements;
    const GaebNode item = m_levels.AddItemElement(name, position);
    if (item) {
        Register(item, position.oz);
    } else {
        m_context.driver.AddError(VunResChainArgGet(GaebExportMsg::OzWithoutGroup, position.oz.GetShownText(),
                                                    position.oz.LevelsWithoutIndex()));
    }
    return item;
}

void BodyWriter::WriteTakeoffContent(GaebNode item, const CVunLvPosition& position) {
    // In a takeoff file an item consists of its measurements. The size of m_byOz and the OZ go
    // along to say which position they belong to.
    if (position.qtyDeterm) {
        WriteItemQtyDeterm(m_context, item, *position.qtyDeterm, {m_byOz.Size(), m_lastItemOz});
        WriteCatalogAssigns(item, position.catalogAssigns, "CtlgAssign", m_lastItemOz);
        return;
    }
    // Without measurements the position stays an empty item, and what it would have carried is
    // recorded as a loss by kind.
    m_context.losses.AddIf(position.quantity.IsSet(), Loss::Quantities);
    m_context.losses.AddIf(position.unitPrice.IsSet(), Loss::Prices);
    m_context.losses.AddIf(!position.description.text.IsEmpty(), Loss::Texts);
}

void BodyWriter::WriteItemContent(GaebNode item, const CVunLvPosition& position) {
    // Only recorded here; the rounding itself happens when the quantity is written with its fixed
    // number of decimals.
    m_context.losses.AddIfRounded(position.quantity, kQuantityDecimals);
    WriteQvoChangeFlags(m_context, item, position);
    if (!WriteClassification(item, position, KeepsAlternative(item, position))) {
        NoteUnheldAlternative(position.oz);
    }
    AddYesIf(item, "LumpSumItem", position.lumpSum.value_or(false));
    AddYesIf(item, "UPBkdn", position.upBreakdownRequest);
    AddYesIf(item, "MarkupIt", position.toBeSurcharged);
    WriteReferences(item, position);
    // The file has room for the bidder's quantity only where the bidder was asked for it.
    m_context.losses.AddIf(!position.freeQuantity && position.Details().bidderQuantity.IsSet(), Loss::Quantities);
    WriteQuantities(m_context, item, position);
    AddCut(item, "QU", position.unit, m_context.UnitLength());
    WriteCatalogAssigns(item, position.catalogAssigns, "CtlgAssign", m_lastItemOz);
    // Stands before the unit price is written, so a file without prices also records no rounding
    // loss for them. The time share further down does not depend on this setting.
    if (m_context.link.withPrices) {
        m_context.losses.AddIfRounded(position.unitPrice, kUnitPriceDecimals);
        WriteUnitPrice(m_priceRules, item, position.unitPrice, position.Details().upShares);
        WriteItemTotal(m_context, m_priceRules, item, position);
    }
    AddIfSet(item, "TimeQu", position.Details().timeShare, kAmountDecimals);
    WriteDescription(m_context, item, position.description);
    for (const LvText& comment : position.Details().bidderComments) {
        WriteSingleText(m_context, item, comment, LvTextContext::BidderComment, "BidComm2");
    }
    // A lead description is marked even if no sub-description follows. WriteSubDescription looks
    // for this element before it adds its own.
    AddYesIf(item, "SumDescr", position.leadDescription);
    if (m_context.phase == GaebPhase::kCalculation) {
        WriteCostApproaches(item, position.Details().costApproaches);
    }
    // Measurements in a normal file need both the consent of the link and the position's own data;
    // a takeoff file has its own way in WriteTakeoffContent.
    if (m_context.link.acceptQtyDeterm && position.qtyDeterm) {
        WriteItemQtyDeterm(m_context, item, *position.qtyDeterm, {m_byOz.Size(), m_lastItemOz});
    }
    WriteQvoSourceOzs(m_context, item, position, position.oz);
    WriteQvoCapturedQuantity(m_context, item, position);
}

// The change order that a position belongs to, and the description that it relies on.
void BodyWriter::WriteReferences(GaebNode item, const CVunLvPosition& position) {
    WriteChangeOrder(item, position.Details().changeOrderNo, position.Details().changeOrderStatus);
    // Asked only of a number that the position has: a phase counts what it leaves out.
    if (const chain& number = position.Details().changeOrderNo; !number.IsEmpty() && !m_rules.LeavesOut(item, "CONo")) {
        NoteDroppedChangeOrder(number, position.oz.GetShownText());
    }
    // A position with both flags is written as a repetition, since "Rep" is tested first.
    if (position.Details().repetitionDescription || position.Details().referenceDescription) {
        item.AddText("RefDescr", position.Details().repetitionDescription ? "Rep" : "Ref");
    }
    // The OZ comes first; the number of an execution description counts only if there is none. An
    // OZ that is not known yet may still come, whereas an unknown description is an error at once.
    if (!position.Details().referenceOz.IsEmpty()) {
        const GaebNode reference = item.AddChild("RefRNo");
        Refer(reference, reference, position, position.Details().referenceOz);
    } else if (const auto found = m_executionDescriptions.find(position.Details().ausfReference);
               found != m_executionDescriptions.end() && !position.Details().ausfReference.IsEmpty()) {
        // The test for an empty number in the condition matters, because a description without a
        // number is entered under the empty one, and every position without a reference would find
        // it.
        ElementIds::Refer(item.AddChild("RefPerfNo"), found->second);
    } else if (!position.Details().ausfReference.IsEmpty()) {
        m_context.driver.AddError(VunResChainArgGet(GaebXmlExportMsg::ReferencedDescriptionMissing,
                                                    position.oz.GetShownText(), position.Details().ausfReference));
    }
}

void BodyWriter::Refer(GaebNode reference, GaebNode drop, const CVunLvPosition& from, const LvOzValue& oz) {
    chain compact = oz.GetCompactText();
    // The key must be formed as in Register, with the same call to GetCompactText, or the two
    // would miss each other.
    if (const ElementId* found = m_byOz.Find(compact)) {
        ElementIds::Refer(reference, *found);
    } else {
        // Several references can wait for the same OZ, each with its own entry. The shown OZs are
        // stored now, as the error in Finish is raised when the position is no longer at hand.
        m_awaited.emplace(
            std::move(compact),
            Awaited{.reference = reference, .drop = drop, .fromOz = from.oz.GetShownText(), .toOz = oz.GetShownText()});
    }
}

void BodyWriter::Register(GaebNode element, const LvOzValue& oz) {
    const chain compact = oz.GetCompactText();
    // On a duplicate OZ the first element keeps the entry, and later references go to that one.
    const auto [id, isFirst] = m_byOz.Insert(compact, ElementIds::IdOf(element));
    m_context.bodyElements = m_byOz.Size();
    // A duplicate can have nothing waiting for it: the first element with this OZ has already
    // settled those references, and later ones found it directly.
    if (!isFirst || m_awaited.empty()) {
        return;
    }
    const auto [first, last] = m_awaited.equal_range(compact);
    for (auto awaited = first; awaited != last; ++awaited) {
        ElementIds::Refer(awaited->second.reference, *id);
    }
    // Emptying the map is also what lets WriteFinished write again.
    m_awaited.erase(first, last);
}

// Without groups the items are written one by one, each with the notes before it.
void BodyWriter::WriteFinished(GaebNode added) {
    // In a list without groups, adding C hands on B, which can get no more sub-descriptions from
    // then on. C itself has to wait for the next call.
    const GaebNode previous = std::exchange(m_lastAdded, added);
    const bool hasOnlyList = m_levels.HasOnlyList();
    const GaebNode finished = hasOnlyList ? previous : m_levels.TakeFinishedGroup();
    // A waiting reference holds everything back, since its node may have to be changed or removed,
    // which is not possible once it is written. Elements already registered can be written: later
    // references need their id, not their node.
    if (!finished || !m_mayWriteAhead || !m_awaited.empty()) {
        return;
    }
    if (!m_document.IsWritingAhead()) {
        const GaebNode content = hasOnlyList ? m_levels.OutermostList() : m_levels.OutermostBody();
        // Begun only when the first part is finished. If it fails, the flag stays false, no
        // further attempt is made and the tree remains in memory.
        m_mayWriteAhead = m_document.BeginWritingAhead(content, m_target);
        if (!m_mayWriteAhead) {
            return;
        }
    }
    // The rules go along because what is written here leaves the tree and has to have the phase
    // applied by then.
    m_document.WriteAheadThrough(finished, &m_rules);
}

// To be called when the body is complete, after Finish, which can still remove references and adds
// the breakdown.
void BodyWriter::FinishWritingAhead() {
    m_document.FinishWritingAhead(&m_rules);
}

// The whole OZ is a convenience that follows from the nesting, so a file that is going to be validated does without.
void BodyWriter::WritePrivateEnd(GaebNode element, const CVunLvObject& object, const LvOzValue& oz) const {
    if (m_context.dialect == Dialect::Standard && !m_context.FollowsSchema()) {
        m_context.WritePrivateData(element, kOwnPrefix, "OZ", oz.formatted);
    }
    // The raw OZ does not follow from the nesting, so it is written whether or not the file has to
    // follow the schema.
    if (!oz.raw.IsEmpty()) {
        m_context.WritePrivateData(element, kOwnPrefix, "FremdOz", oz.raw);
    }
    m_context.WriteUserAttributes(element, object.userAttributes);
}

}  // namespace gaebxml
