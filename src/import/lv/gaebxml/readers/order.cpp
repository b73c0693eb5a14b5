/*
 * Turns the trade data of an order document into the order extension of the LV header and of its
 * positions. ReadOrderHeader and ReadOrderItem are the entry points: each creates the extension
 * with Emplace and has the local readers fill it, then sets the ordinary fields of the header or
 * position from the same element. Catalogue assignments are checked against the catalogues in the
 * context's header, so the header's catalogues come before either call. Items without groups draw
 * their OZ from a counter in the context, so they must be read in document order.
 */
#include "import/lv/gaebxml/readers/order.h"

#include "import/lv/gaebxml/readers/descriptions.h"
#include "import/lv/gaebxml/readers/records.h"
#include "lvmodel/driver/order_item.h"

namespace gaebxml {
namespace {

// The kind of a modification is not a value in the file but the name of the child that holds the
// amount. When no child has a name from the table, kind and value keep the defaults of
// LvPriceModification, and the record is still returned.
LvPriceModification ReadPriceModification(GaebNode element) {
    LvPriceModification modification{.type = element.Text("Type"),
                                     .subQuantity = Number(element, "SubQty"),
                                     .threshold = Number(element, "Threshold"),
                                     .name = element.Text("Name")};
    // The order of the word table decides, not the order in the file: if an element had two of
    // these children, the one listed first in the table would give both kind and value. The break
    // keeps the two from the same child.
    for (const std::string_view name : GaebXmlWord::kPriceModificationKinds) {
        if (element.Child(name)) {
            modification.kind = FromGaebXmlWord(GaebXmlWord::kPriceModificationKinds, name, modification.kind);
            modification.value = Number(element, name);
            break;
        }
    }
    return modification;
}

LvOrderParty ReadOrderParty(GaebNode party) {
    return {.number = party.Text("IDNo"), .address = ReadAddress(party.Child("Address"))};
}

// Fills the order data from OrderInfo alone; the parties are siblings of that element and are
// added by ReadOrderHeader. Week numbers are 0 when their element is absent, so 0 has to be taken
// as no week stated.
void ReadOrderInfo(const ReadContext& context, GaebNode info, CVunLvOrderHeader& data) {
    data.inquiryKind = info.Text("Inquiry");
    data.callOrder = info.Text("CallOrder");
    data.repOrder = info.Text("RepOrder");
    data.inquiryNo = info.Text("InquiryNo");
    data.offerNo = info.Text("OfferNo");
    data.partNo = info.Text("PartNo");
    data.orderConfNo = info.Text("OrderConfNo");
    data.tenderDate = Date(info, "TenderDate");
    data.deliveryKind = info.Text("DeliveryType");
    data.deliveryDate = Date(info, "DeliveryDate", "DeliveryTime");
    data.deliveryWeek = Int(info, "DeliveryWeek");
    data.fixedPriceDate = Date(info, "FixedPriceDate");
    data.shipping = info.Text("ModeOfShipment");
    if (const GaebNode text = info.Child("AddText")) {
        data.text = ReadText(context, text, LvTextContext::AddText);
    }
    data.offerFixedPriceDate = Date(info, "OfferFixedPriceDate");
    data.offerFixedPriceWeek = Int(info, "OfferFixedPriceWeek");
    // The numbering schemes of both parties are only stored here. The OZ of an item is built with
    // the mask of the context, not with either of these.
    data.customerMask = LvOzMask::FromGaebXml(info.Child("CustomerBoQBkdn"));
    data.supplierMask = LvOzMask::FromGaebXml(info.Child("SupplierBoQBkdn"));
    data.priceModifications = ReadAll(info, "PriceModification", ReadPriceModification);
    data.cashDiscounts = ReadAll(info, "CashDiscount", ReadPaymentTerm);
    data.specialPayTime = info.Text("SpecialPayTime");
}

// The element holds any number of references, each a `Customer` or `Supplier` with the elements that follow it.
void ReadOzReferences(const ReadContext& context, GaebNode references, std::vector<LvOrderItem>& list) {
    // Points at the entry being filled, the last of the list. Appending may move the entries, so
    // the pointer is set anew with each append and must not be kept beyond the loop.
    LvOrderItem* reference = nullptr;
    for (const GaebNode element : references.Children()) {
        const std::string_view name = element.Name();
        // The first child opens an entry whatever its name, so the pointer is set before the
        // branches below use it. Example: Customer "01.10", CustomerSubNo "2", Supplier "7" gives
        // two entries, a customer's with OZ 01.10 and sub-number 2, and a supplier's with OZ 7 and
        // no sub-number.
        if (!reference || name == "Customer" || name == "Supplier") {
            reference = &list.emplace_back();
            reference->party =
                name.starts_with("Supplier") ? LvOrderItem::Party::Supplier : LvOrderItem::Party::Customer;
        }
        // Only the exact names carry the OZ. The other two are matched by their ending, so one
        // branch serves the elements of both parties.
        if (name == "Customer" || name == "Supplier") {
            reference->oz = element.Text();
        } else if (name.ends_with("SubNo")) {
            reference->subNumber = element.Text();
        } else if (name.ends_with("CtlgAssign")) {
            // Calls the reader for a single assignment, because the names here may have a prefix
            // such as Customer, while ReadCatalogAssignments looks only for children named exactly
            // CtlgAssign.
            ReadCatalogAssignment(context, element, reference->catalogAssigns);
        }
    }
}

void ReadArticle(GaebNode item, CVunLvOrderPosition& data) {
    data.id = item.Attribute("ID");
    data.itemKind = item.Text("ItemChara");
    data.itemType = item.Text("ItemType");
    data.repOrder = item.Text("RepOrder");
    data.ean = Number(item, "EAN");
    data.articleNoId = item.Text("ArtNoID");
    data.articleNo = item.Text("ArtNo");
    data.supplierArticleNoId = item.Text("SupplierArtNoID");
    data.supplierArticleNo = item.Text("SupplierArtNo");
    data.customerArticleNo = item.Text("CustomerArtNo");
    data.catalogArticleNo = item.Text("CatalogArtNo");
    data.catalogNo = item.Text("CatalogNo");
    data.weight = Number(item, "Weight");
    data.weightUnit = item.Text("UW");
    data.technClarification = IsYes(item, "TechnClarification");
}

// Takes only what the item itself states. An item without a delivery date or week does not get
// those of the order header here.
void ReadDelivery(GaebNode item, CVunLvOrderPosition& data) {
    data.deliveryMark = item.Text("DeliveryChara");
    data.deliveryPlace = ReadAddress(item.Child("Address"));
    data.shipping = item.Text("ModeOfShipment");
    data.dateKind = item.Text("KindOfDate");
    data.deliveryDate = Date(item, "DeliveryDate", "DeliveryTime");
    data.deliveryWeek = Int(item, "DeliveryWeek");
}

// The prices go to the order extension, not to the position's own fields; DeriveFromOrderData gets
// the position later, once these are in. A missing number becomes an empty LvNumber.
void ReadTradePrices(GaebNode item, CVunLvOrderPosition& data) {
    data.grossPrice = Number(item, "OfferPrice");
    data.netPrice = Number(item, "NetPrice");
    data.priceBasis = Number(item, "PriceBasis");
    data.priceUnit = item.Text("AQU");
    data.priceModifications = ReadAll(item, "PriceModification", ReadPriceModification);
    data.priceMark = item.Text("PriceChara");
    data.vat = Number(item, "VAT");
}

}  // namespace

void ReadOrderHeader(const ReadContext& context, GaebNode order, CVunLvHeader& header) {
    const GaebNode info = order.Child("OrderInfo");
    ReadDp(order.Child("DP"), header);
    ReadCurrency(info, header);
    // Header totals may already hold a VAT rate, which stays unless OrderInfo states one.
    if (const GaebNode vat = info.Child("VAT")) {
        header.sums.mwst = GaebXmlNodeNumber(vat);
    }
    ReadCatalogAssignments(context, info, header.catalogAssigns);

    // The extension is created even when OrderInfo is absent, as the parties are stored in it too.
    CVunLvOrderHeader& data = header.order.Emplace();
    ReadOrderInfo(context, info, data);
    data.supplier = ReadOrderParty(order.Child("SupplierInfo"));
    data.customer = ReadOrderParty(order.Child("CustomerInfo"));
    data.deliveryPlace = ReadOrderParty(order.Child("DeliveryPlaceInfo"));
    data.planner = ReadOrderParty(order.Child("PlannerInfo"));
}

// What the readers take once of an order item; it may hold references, price modifications, bidder comments and
// catalogue assignments as often as it likes.
constexpr auto kOrderItemValues = std::to_array<std::string_view>({"ItemChara",
                                                                   "ItemType",
                                                                   "RepOrder",
                                                                   "EAN",
                                                                   "ArtNoID",
                                                                   "ArtNo",
                                                                   "SupplierArtNoID",
                                                                   "SupplierArtNo",
                                                                   "CustomerArtNo",
                                                                   "CatalogArtNo",
                                                                   "CatalogNo",
                                                                   "Weight",
                                                                   "UW",
                                                                   "TechnClarification",
                                                                   "DeliveryChara",
                                                                   "Address",
                                                                   "ModeOfShipment",
                                                                   "KindOfDate",
                                                                   "DeliveryDate",
                                                                   "DeliveryTime",
                                                                   "DeliveryWeek",
                                                                   "OfferPrice",
                                                                   "NetPrice",
                                                                   "PriceBasis",
                                                                   "AQU",
                                                                   "PriceChara",
                                                                   "VAT",
                                                                   "Qty",
                                                                   "QU",
                                                                   "Description"});

// Expects a position that may already be filled: quantity, unit and description are replaced by
// what the item says, and an item without Qty leaves an empty quantity. The context is not const
// because the item counter advances.
void ReadOrderItem(ReadContext& context, GaebNode item, CVunLvPosition& position) {
    // A child that the readers below take once needs its name in this table, or a second one goes
    // unreported. ReportRepeated marks the names in 64 bits, so the table may grow from its 30
    // names to 64 at most.
    ReportRepeated(item, kOrderItemValues);
    CVunLvOrderPosition& data = position.order.Emplace();
    ReadArticle(item, data);
    ReadDelivery(item, data);
    ReadTradePrices(item, data);
    // An item may have several RefItems blocks; their entries are appended to one list in document
    // order.
    for (const GaebNode references : item.Children("RefItems")) {
        ReadOzReferences(context, references, data.ozReferences);
    }

    // Order data inside an award may meet a scheme with groups, where a bare number would be the OZ of a group.
    if (context.mask.GetGroupLevelCount() == 0) {
        // The counter is raised before use: if it stands at 4, this item gets 5. In a scheme with
        // groups the counter does not move and the position keeps the OZ it had.
        position.oz = LvOzValue::FromTextAndMask(chain(++context.orderItemCount), context.mask);
    }
    position.quantity = Number(item, "Qty");
    position.unit = item.Text("QU");
    position.description = ReadDescription(context, item.Child("Description"));
    // The details are requested for editing only if there is a comment to put into them.
    if (item.Child("BidComm")) {
        ReadBidComments(context, item, position.EditDetails().bidderComments);
    }
    // Comes after the order data, quantity, unit and description, so that all of these are in the
    // position when values are derived from it.
    DeriveFromOrderData(position, context.driver);
    ReadCatalogAssignments(context, item, position.catalogAssigns);
}

// Also serves ReadOrderInfo as the record reader for each CashDiscount. The number of days and
// their kind are attributes of one child: Days="14" without a known TypeOfDays, with a
// DiscountPcnt of 2, gives 2 percent within 14 calendar days.
LvPaymentTerm ReadPaymentTerm(GaebNode term) {
    const GaebNode days = term.Child("CashDiscDays");
    return {.date = Date(term, "CashDiscDate"),
            .days = days.Attribute("Days").ToInt(),
            .dayKind = FromGaebXmlWord(GaebXmlWord::kDayKinds, days.Attribute("TypeOfDays"),
                                       LvPaymentTerm::DayKind::CalendarDays),
            .discountPercent = Number(term, "DiscountPcnt")};
}

}  // namespace gaebxml
