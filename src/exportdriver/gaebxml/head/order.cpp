/*
 * Writes a trade order: its head with the parties, and one `OrderItem` for each position that has
 * order data. `WriteOrderDocument` comes first and returns the `Order` node, under which
 * `WriteOrderItem` then adds the items. Most fields are written only when filled, which also lets
 * the head tell whether its `OrderInfo` says anything beyond the currency and drop it if not. Cuts
 * and rounding in an item are reported with the position's OZ, and the context counts the items
 * and registers their IDs.
 */
#include "exportdriver/gaebxml/head/order.h"

#include "base/texts/texts.h"
#include "exportdriver/gaebxml/markup.h"
#include "exportdriver/gaebxml/shared_elements.h"
#include "exportdriver/gaebxml/xml_texts.h"

namespace gaebxml {
namespace {

// The trade counts quantities and weights in hundredths too.
constexpr int kTradeDecimals = 2;

// The date wins over the week: week 23 is written only if there is no date, and a week of 0 means
// none.
void AddWeekUnlessDated(GaebNode parent, std::string_view name, int week, const LvDateTime& date) {
    if (date.IsEmpty() && week != 0) {
        parent.AddInt(name, week);
    }
}

// The order head and the single item state their delivery in the same way, so both use this.
void WriteDelivery(GaebNode parent, const LvDateTime& date, int week) {
    AddDateAndTime(parent, "DeliveryDate", "DeliveryTime", date);
    AddWeekUnlessDated(parent, "DeliveryWeek", week, date);
}

void WritePriceModifications(const ExportContext& context, GaebNode parent,
                             const std::vector<LvPriceModification>& modifications) {
    using Kind = LvPriceModification::Kind;
    for (const LvPriceModification& modification : modifications) {
        const GaebNode element = parent.AddChild("PriceModification");
        // "info" is the one type passed on. Any other text leaves `Type` out, but the modification
        // itself is still written.
        AddIfAny(element, "Type", modification.type == "info" ? "info" : "");
        AddIfSet(element, "SubQty", modification.subQuantity, kTradeDecimals);
        AddIfSet(element, "Threshold", modification.threshold, kTradeDecimals);
        AddIfAny(element, "Name", modification.name);
        // The kind settles both the element's name and its decimals: the two amounts get those of
        // money, the other kinds those of a percentage.
        const bool isAmount = modification.kind == Kind::DiscountAmount || modification.kind == Kind::MarkupAmount;
        element.AddNumber(ToGaebXmlWord(GaebXmlWord::kPriceModificationKinds, modification.kind),
                          modification.value.GetValue(), isAmount ? kAmountDecimals : context.PercentDecimals());
    }
}

// Apart from the currency, an element written here without any data would make `TellsOfOrder` see
// an order where there is none. New fields should therefore be written only when filled.
void WriteOrderInfo(const ExportContext& context, GaebNode info, const CVunLvOrderHeader& order) {
    const CVunLvHeader& header = context.header;
    AddIfAny(info, "Inquiry", order.inquiryKind);
    AddIfAny(info, "CallOrder", order.callOrder);
    context.AddIfAny(info, "RepOrder", order.repOrder, 15);
    context.AddIfAny(info, "InquiryNo", order.inquiryNo, 15);
    context.AddIfAny(info, "OfferNo", order.offerNo, 15);
    context.AddIfAny(info, "PartNo", order.partNo, 15);
    context.AddIfAny(info, "OrderConfNo", order.orderConfNo, 15);
    AddDate(info, "TenderDate", order.tenderDate);
    AddIfAny(info, "DeliveryType", order.deliveryKind);
    WriteDelivery(info, order.deliveryDate, order.deliveryWeek);
    AddDate(info, "FixedPriceDate", order.fixedPriceDate);
    context.AddIfAny(info, "ModeOfShipment", order.shipping, 30);
    // The label depends on the currency: without a currency it is not written either.
    if (!header.currency.IsEmpty()) {
        info.AddText("Cur", header.currency);
        context.AddIfAny(info, "CurLbl", header.currencyLabel, 50);
    }
    if (!order.text.IsEmpty()) {
        WriteAddText(context, info, order.text);
    }
    AddDate(info, "OfferFixedPriceDate", order.offerFixedPriceDate);
    AddWeekUnlessDated(info, "OfferFixedPriceWeek", order.offerFixedPriceWeek, order.offerFixedPriceDate);
    WriteBreakdown(info, "CustomerBoQBkdn", order.customerMask);
    WriteBreakdown(info, "SupplierBoQBkdn", order.supplierMask);
    WritePriceModifications(context, info, order.priceModifications);
    // The rate comes from the sums of the LV, not from the order header; an item can state its own
    // in `WriteConditions`.
    AddIfSet(info, "VAT", header.sums.mwst, kTradeDecimals);
    for (const LvPaymentTerm& term : order.cashDiscounts) {
        WriteCashDiscount(context, info.AddChild("CashDiscount"), term);
    }
    AddIfAny(info, "SpecialPayTime", order.specialPayTime);
    WriteCatalogs(info, header.catalogs, HeadCuts(context, "OrderInfo Ctlg"));
    WriteCtlgAssigns(info, header.catalogAssigns, "CtlgAssign", HeadCuts(context, "OrderInfo CtlgAssign"));
}

// Any LV has a currency, also one that never was an order.
bool TellsOfOrder(GaebNode info) {
    for (const GaebNode child : info.Children()) {
        if (!child.Is("Cur") && !child.Is("CurLbl")) {
            return true;
        }
    }
    return false;
}

void WriteParty(const ExportContext& context, GaebNode order, std::string_view name, const LvOrderParty& party) {
    // `Name1` decides whether the party exists. A number alone writes neither the element nor its
    // `IDNo`.
    if (!party.address.Name1.IsEmpty()) {
        const GaebNode element = order.AddChild(name);
        context.AddIfAny(element, "IDNo", party.number, 20, name);
        WriteAddress(element.AddChild("Address"), party.address, &context);
    }
}

// The schema has one `RefItems` for all references, and names their catalogue assignments after the party.
void WriteReference(const ExportContext& context, GaebNode item, const LvOrderItem& reference, std::string_view oz) {
    // With a customer's and a supplier's reference, the schema gets one `RefItems` holding both,
    // while the dialects get two. The first reference creates the shared element and the next one
    // finds it again.
    const GaebNode element = context.FollowsSchema() ? item.EnsureChild("RefItems") : item.AddChild("RefItems");
    const chain party = reference.party == LvOrderItem::Party::Supplier ? "Supplier" : "Customer";
    // The OZ goes out without its dots, so "01.02.0030" becomes "01020030".
    element.AddText(party, chain(reference.oz).CharRemove('.'));
    AddIfAny(element, party + "SubNo", reference.subNumber);
    // In a shared `RefItems` the name must tell whose assignment it is, as in
    // `SupplierCtlgAssign`. With an element for each reference, plain `CtlgAssign` is enough.
    const chain name = (context.FollowsSchema() ? party : chain()) + "CtlgAssign";
    WriteCtlgAssigns(element, reference.catalogAssigns, name,
                     [&](GaebNode parent, std::string_view field, std::string_view text, std::size_t length) {
                         // Replaces the cut used for the head, so that a shortened text is
                         // reported with the OZ of this position.
                         return context.AddItemCut(parent, field, text, length, oz, name);
                     });
}

// `oz` is not written; it serves to name the position when a number or an assignment has to be
// cut.
void WriteArticle(const ExportContext& context, GaebNode item, const CVunLvOrderPosition& article,
                  std::string_view oz) {
    AddIfAny(item, "ItemChara", article.itemKind);
    AddIfAny(item, "ItemType", article.itemType);
    AddIfAny(item, "RepOrder", article.repOrder);
    for (const LvOrderItem& reference : article.ozReferences) {
        WriteReference(context, item, reference, oz);
    }
    AddIfAny(item, "DeliveryChara", article.deliveryMark);
    // The EAN is held as a number, hence no decimals.
    AddIfSet(item, "EAN", article.ean, 0);
    // Empty numbers write no element. The others are cut to the length given, with the OZ at hand
    // for the report.
    const auto number = [&](std::string_view name, std::string_view text, std::size_t length) {
        if (!text.empty()) {
            context.AddItemCut(item, name, text, length, oz);
        }
    };
    number("ArtNoID", article.articleNoId, 13);
    number("ArtNo", article.articleNo, 15);
    number("SupplierArtNoID", article.supplierArticleNoId, 13);
    number("SupplierArtNo", article.supplierArticleNo, 15);
    number("CustomerArtNo", article.customerArticleNo, 15);
    AddIfAny(item, "CatalogArtNo", article.catalogArticleNo);
    AddIfAny(item, "CatalogNo", article.catalogNo);
}

void WriteConditions(const ExportContext& context, GaebNode item, const CVunLvOrderPosition& article,
                     std::string_view oz) {
    AddIfSet(item, "OfferPrice", article.grossPrice, kTradeDecimals);
    AddIfSet(item, "NetPrice", article.netPrice, kTradeDecimals);
    AddIfSet(item, "PriceBasis", article.priceBasis, kTradeDecimals);
    AddIfAny(item, "AQU", article.priceUnit);
    if (!article.deliveryPlace.Name1.IsEmpty()) {
        WriteAddress(item.AddChild("Address"), article.deliveryPlace, &context, oz);
    }
    AddIfAny(item, "ModeOfShipment", article.shipping);
    AddIfAny(item, "KindOfDate", article.dateKind);
    WriteDelivery(item, article.deliveryDate, article.deliveryWeek);
    AddIfAny(item, "PriceChara", article.priceMark);
    AddIfSet(item, "VAT", article.vat, kTradeDecimals);
    // The unit of weight means nothing alone, so it is written only if there is a weight.
    if (AddIfSet(item, "Weight", article.weight, kTradeDecimals)) {
        item.AddText("UW", article.weightUnit);
    }
    AddYesNo(item, "TechnClarification", article.technClarification);
}

}  // namespace

GaebNode WriteOrderDocument(const ExportContext& context, GaebNode root) {
    // Dereferenced without a test: the caller must make sure that the header has an order.
    const CVunLvOrderHeader& order = *context.header.order;
    const GaebNode element = root.AddChild("Order");
    element.AddText("DP", context.PhaseText());
    const GaebNode info = element.AddChild("OrderInfo");
    WriteOrderInfo(context, info, order);
    // Can be decided only after `WriteOrderInfo` has run, because the test reads the children it
    // wrote.
    if (!TellsOfOrder(info)) {
        info.Remove();
    }
    WriteParty(context, element, "SupplierInfo", order.supplier);
    WriteParty(context, element, "CustomerInfo", order.customer);
    WriteParty(context, element, "DeliveryPlaceInfo", order.deliveryPlace);
    WriteParty(context, element, "PlannerInfo", order.planner);
    return element;
}

void WriteOrderItem(ExportContext& context, GaebNode order, const CVunLvPosition& position) {
    // A position without order data leaves no trace: no item, no ID, and no step of the counter.
    if (!position.order) {
        return;
    }
    const GaebNode item = order.AddChild("OrderItem");
    // The ID is that of the order data, not of the position.
    context.ids.Identify(item, position.order->id);
    ++context.orderItems;
    const chain oz = position.oz.GetShownText();
    WriteArticle(context, item, *position.order, oz);
    item.AddNumber("Qty", position.quantity.GetValue(), kTradeDecimals);
    AddCut(item, "QU", position.unit, kUnitLength);
    WriteDescription(context, item, position.description);
    // There is room for one bidder comment. Of three, the first is written and a single note names
    // the position; the other two are not exported.
    if (!position.Details().bidderComments.empty()) {
        WriteMarkup(context, item, position.Details().bidderComments.front(), LvTextContext::BidderComment);
    }
    if (position.Details().bidderComments.size() > 1) {
        context.driver.AddNote(VunResChainArgGet(GaebXmlExportMsg::SeveralBidderComments, position.oz.GetShownText()));
    }
    WriteConditions(context, item, *position.order, oz);
    WritePriceModifications(context, item, position.order->priceModifications);
    WriteCtlgAssigns(item, position.catalogAssigns, "CtlgAssign",
                     [&](GaebNode parent, std::string_view name, std::string_view text, std::size_t length) {
                         return context.AddItemCut(parent, name, text, length, oz, "CtlgAssign");
                     });
    // These three are written in hundredths, so a quantity of 2.125 loses its last digit. The
    // check uses the unrounded source values, and `kTradeDecimals` must match the decimals used
    // when writing them.
    for (const LvNumber number : {position.quantity, position.order->grossPrice, position.order->netPrice}) {
        context.losses.AddIfRounded(number, kTradeDecimals);
    }
}

}  // namespace gaebxml
