// What the XML export has no place for beyond marks, references and cut texts: data of the head, of positions and
// sub-descriptions, of notes and execution descriptions, and what a trade document's branch does not hold.
#include <algorithm>

#include "base/texts/texts.h"
#include "drivers/vunxml/xml_exporter.h"
#include "drivers/vunxml/xml_texts.h"

namespace {

// What of an address the format does not write: all of it without a first name line, else all beyond name, street,
// postcode, town and country.
bool LosesPartOf(const LvAddress& address) {
    // Fields that are lost even if the address has a first name line.
    const bool beyond = !address.Name2.IsEmpty() || !address.Name3.IsEmpty() || !address.Name4.IsEmpty() ||
                        !address.Text9.IsEmpty() || !address.ILN.IsEmpty() || !address.Ansprechpartner.IsEmpty() ||
                        !address.Telefon.IsEmpty() || !address.Fax.IsEmpty() || !address.Email.IsEmpty() ||
                        !address.UstId.IsEmpty() || !address.banks.empty();
    // Without Name1 any filled field is a loss: a town alone gives true, whereas a name with a
    // town gives false. A completely empty address loses nothing.
    return address.Name1.IsEmpty() ? beyond || !address.Strasse.IsEmpty() || !address.PLZ.IsEmpty() ||
                                         !address.Ort.IsEmpty() || !address.LandBezeichnung.IsEmpty()
                                   : beyond;
}

// One of the three is enough. Also serves as the predicate for the descriptions of notes and
// execution descriptions.
bool HasStandardTexts(const LvDescription& description) {
    return description.Details().stlb || !description.Details().stlnrText.IsEmpty() ||
           !description.Details().wicNo.IsEmpty();
}

}  // namespace

// Collects losses in the order of the calls below, which is also the order in which ReportUnheld
// names them. Nothing filters duplicates here, so a second run for the same export would name each
// loss twice.
void CVunLvXmlExpDriver::NoteUnheld(const CVunLvHeader& header) {
    const auto note = [&](HeadLoss loss, bool lost) {
        if (lost) {
            m_headLosses.push_back(loss);
        }
    };
    // Valid only once OutHeader has set m_mode.
    const bool trade = m_mode == Mode::Ww;
    note(HeadLoss::CatalogAssigns, !header.catalogAssigns.empty());
    note(HeadLoss::ProjectCatalogAssigns, !header.projectCatalogAssigns.empty());
    note(HeadLoss::AwardCatalogAssigns, !header.awardCatalogAssigns.empty());
    note(HeadLoss::ChangeOrder, !header.changeOrderNo.IsEmpty());
    note(HeadLoss::ChangeOrders, !header.changeOrders.empty());
    note(HeadLoss::Catalogs, !header.catalogs.empty());
    // The first name line alone decides whether there is a bidder; its numbers and clerk are
    // checked separately and can be lost without it.
    note(HeadLoss::Bidder, !header.bidder.Name1.IsEmpty());
    note(HeadLoss::BidderNumbers, !header.bidderAwardNo.IsEmpty() || !header.bidderDpNo.IsEmpty() ||
                                      !header.bidderNo.IsEmpty() || !header.bidderClerk.IsEmpty());
    note(HeadLoss::ClientAccount, !header.clientAcctRecNo.IsEmpty());
    note(HeadLoss::AwardPeriodEnd, !header.awardPeriodEnd.IsEmpty());
    note(HeadLoss::SubmissionPlace, !header.submissionPlace.IsEmpty());
    note(HeadLoss::BidComments, header.bidCommentsAllowed);
    note(HeadLoss::CostTypes, !header.costTypes.empty());
    note(HeadLoss::Invoice, static_cast<bool>(header.invoice));
    note(HeadLoss::QtyDeterm, static_cast<bool>(header.qtyDeterm));
    // An LV has no place for the order at all, so it is one loss. In a trade document most of it
    // is written, and the checks after the early return look for the rest.
    note(HeadLoss::Order, header.order && !trade);
    // Null in LV mode even if the header has an order, which is what ends the method before the
    // order's details.
    const CVunLvOrderHeader* order = trade ? header.order.Get() : nullptr;
    // One flag for all addresses: however many of them lose something, the message names address
    // details once. The order's addresses count only in a trade document, where WriteWw writes
    // them.
    bool addresses = LosesPartOf(header.client) || LosesPartOf(header.site);
    if (order) {
        addresses = addresses || LosesPartOf(order->customer.address) || LosesPartOf(order->supplier.address) ||
                    LosesPartOf(order->deliveryPlace.address);
    }
    note(HeadLoss::AddressDetails, addresses);
    note(HeadLoss::ForeignData, !header.userAttributes.empty());
    if (!order) {
        return;
    }
    note(HeadLoss::OrderNumbers, !order->callOrder.IsEmpty() || !order->repOrder.IsEmpty() ||
                                     !order->partNo.IsEmpty() || !order->orderConfNo.IsEmpty());
    note(HeadLoss::OrderText, !order->text.IsEmpty());
    note(HeadLoss::OfferFixedPrice, !order->offerFixedPriceDate.IsEmpty() || order->offerFixedPriceWeek != 0);
    note(HeadLoss::OrderMasks, !order->customerMask.IsEmpty() || !order->supplierMask.IsEmpty());
    note(HeadLoss::PriceModifications, !order->priceModifications.empty());
    note(HeadLoss::CashDiscounts, !order->cashDiscounts.empty());
    note(HeadLoss::SpecialPayTime, !order->specialPayTime.IsEmpty());
    // WriteWw writes neither the planner nor the invoice recipient, so a number or a first name
    // line is enough for a loss.
    note(HeadLoss::Planner, !order->planner.number.IsEmpty() || !order->planner.address.Name1.IsEmpty());
    note(HeadLoss::InvoiceRecipient,
         !order->invoiceRecipient.number.IsEmpty() || !order->invoiceRecipient.address.Name1.IsEmpty());
}

// Names each number once per loss: if two sub-descriptions of position 7 have standard texts, only
// the first adds an entry. The number may be that of a position or of a group, so one loss must
// stay with one kind, or position 3 would hide group 3.
void CVunLvXmlExpDriver::AddUnheld(BodyLoss loss, std::size_t number, const chain& oz) {
    if (m_unheldNamed.emplace(loss, number).second) {
        m_unheld[static_cast<int>(loss)].Add(number, oz);
    }
}

// Finds the group that holds something on the given level. From the position level on it is the
// current group, above that the entry one level up: level 2 gives holder 1. The clamp turns level
// 0, which would give -1, into holder 0, and it needs at least one entry in m_holders.
const CVunLvXmlExpDriver::Holder& CVunLvXmlExpDriver::HolderOf(int level) const {
    const int holder =
        std::clamp(level >= PositionLevel() ? m_groupLevel : level - 1, 0, static_cast<int>(std::ssize(m_holders)) - 1);
    return m_holders[holder];
}

void CVunLvXmlExpDriver::NoteTextAssigns(int level, bool hasAssigns) {
    if (!hasAssigns) {
        return;
    }
    const Holder& group = HolderOf(level);
    // Several texts with assignments in the same group give one entry, because the message names
    // groups and not texts.
    if (m_textAssignHolders.insert(group.number).second) {
        m_textAssigns.Add(group.number, group.oz);
    }
}

// A position of the LV branch, once it is written.
void CVunLvXmlExpDriver::NoteUnheldData(const CVunLvPosition& position) {
    const auto note = [&](BodyLoss loss, bool lost) {
        if (lost) {
            AddUnheld(loss, m_positionNumber, m_currentOz);
        }
    };
    note(BodyLoss::BidderComments, !position.Details().bidderComments.empty());
    note(BodyLoss::PredictedQuantity, position.Details().predictedQuantity.IsSet());
    note(BodyLoss::CostApproaches, !position.Details().costApproaches.empty());
    note(BodyLoss::QtyDeterm, static_cast<bool>(position.qtyDeterm));
    note(BodyLoss::Order, static_cast<bool>(position.order));
    note(BodyLoss::StandardTexts, HasStandardTexts(position.description));
    note(BodyLoss::ForeignData, !position.userAttributes.empty());
    if (position.leadDescription) {
        // Only provisional: the lead description is lost only if no sub-description is written for
        // it. NoteLead must run before the next position with a lead description, since emplace
        // replaces the earlier entry.
        m_pendingLead.emplace(m_positionNumber, m_currentOz);
    }
}

// Of a sub-description that is written; it is named by its position.
void CVunLvXmlExpDriver::NoteUnheldData(const CVunLvUB& subDescription) {
    // A written sub-description gives the lead description its place, so the provisional loss is
    // dropped, whatever else the sub-description loses.
    m_pendingLead.reset();
    const auto note = [&](BodyLoss loss, bool lost) {
        if (lost) {
            // Number and OZ are still those of the position noted last, so sub-descriptions must
            // be noted before the next position is counted.
            AddUnheld(loss, m_positionNumber, m_currentOz);
        }
    };
    note(BodyLoss::SubDescriptionValues,
         subDescription.total.IsSet() || subDescription.timeShare.IsSet() || subDescription.upSpecified);
    note(BodyLoss::StandardTexts, HasStandardTexts(subDescription.description));
    note(BodyLoss::ForeignData, !subDescription.userAttributes.empty());
}

// Of a note or an execution description on that level, named by the group that holds it; in a trade document, which
// has neither, by the last group.
void CVunLvXmlExpDriver::NoteUnheldData(int level, const CVunLvObject& text, const chain& changeOrderNo,
                                        std::span<const LvDescription> descriptions) {
    // The whole text is lost here, so its single data are not reported as well.
    if (m_mode == Mode::Ww) {
        AddUnheld(BodyLoss::TradeTexts, m_tradeGroup.number, m_tradeGroup.oz);
        return;
    }
    // Any one of these makes the loss, and the group is then named once, however many of its texts
    // are affected.
    if (!changeOrderNo.IsEmpty() || !text.userAttributes.empty() ||
        std::ranges::any_of(descriptions, HasStandardTexts)) {
        const Holder& group = HolderOf(level);
        AddUnheld(BodyLoss::TextData, group.number, group.oz);
    }
}

// A position of a trade document: only one with trade data is written, and not all of that.
void CVunLvXmlExpDriver::NoteTradeItem(const CVunLvPosition& position) {
    // Counts positions without trade data too, so that each has its own number for the duplicate
    // check in AddUnheld.
    ++m_positionNumber;
    m_currentOz = position.oz.GetShownText();
    // A trade document's numbers have no levels; their filler says nothing.
    chain oz = m_currentOz;
    oz.BlanksTrimm();
    // The position is missing from the output as a whole; returning here avoids reporting its
    // details as further losses.
    if (!position.order) {
        AddUnheld(BodyLoss::TradeWithoutOrder, m_positionNumber, oz);
        return;
    }
    const CVunLvOrderPosition& order = *position.order;
    // A second article number is lost only if both are set and differ: "A1" with "B2" counts, "A1"
    // with "A1" or with an empty one does not.
    const bool details = !order.repOrder.IsEmpty() || !order.catalogArticleNo.IsEmpty() || !order.catalogNo.IsEmpty() ||
                         order.storageGoods || !order.priceModifications.empty() || order.weight.IsSet() ||
                         order.technClarification || LosesPartOf(order.deliveryPlace) ||
                         (!order.supplierArticleNo.IsEmpty() && !order.articleNo.IsEmpty() &&
                          order.supplierArticleNo != order.articleNo);
    if (details) {
        AddUnheld(BodyLoss::ItemDetails, m_positionNumber, oz);
    }
    if (!position.Details().bidderComments.empty()) {
        AddUnheld(BodyLoss::BidderComments, m_positionNumber, oz);
    }
}

// Turns a lead description still pending into a real loss. The reset keeps a later call from
// reporting it again; without a pending one nothing happens.
void CVunLvXmlExpDriver::NoteLead() {
    if (m_pendingLead) {
        AddUnheld(BodyLoss::LeadDescription, m_pendingLead->first, m_pendingLead->second);
        m_pendingLead.reset();
    }
}

// To be called after the last position, as it first settles a lead description that is still
// pending. It adds at most two notes, body before head, and none for a part without losses.
void CVunLvXmlExpDriver::ReportUnheld() {
    NoteLead();
    chain body;
    const std::vector<chain> bodyNames = VunResStringListGet(XmlExportMsg::BodyLossNames);
    for (std::size_t index = 0; index < std::size(m_unheld); ++index) {
        // The loss's value is the index into the translated list, so both must keep the same
        // order. A loss beyond the end of a shorter list is left out instead of being read out of
        // range.
        if (!m_unheld[index].IsEmpty() && index < bodyNames.size()) {
            // Names end so that the positions can follow directly; two kinds give
            // "Bieterkommentare an ...; Kostenansätze an ...".
            body << (body.IsEmpty() ? "" : "; ") << bodyNames[index] << ' ' << m_unheld[index].Text();
        }
    }
    if (!body.IsEmpty()) {
        AddNote(VunResChainArgGet(XmlExportMsg::BodyLost, body));
    }
    if (m_headLosses.empty()) {
        return;
    }
    const std::vector<chain> headNames = VunResStringListGet(XmlExportMsg::HeadLossNames);
    chain head;
    // Follows the order of noting, not that of the enum; only the name is looked up by the enum's
    // value, with the same guard against a short list.
    for (const HeadLoss loss : m_headLosses) {
        if (const auto index = static_cast<std::size_t>(loss); index < headNames.size()) {
            head << (head.IsEmpty() ? "" : ", ") << headNames[index];
        }
    }
    AddNote(VunResChainArgGet(XmlExportMsg::HeadLost, head));
}
