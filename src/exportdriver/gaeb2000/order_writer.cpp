/*
 * Turns a header and its positions into one `Bestellung` block: the constructor writes the data
 * kind and `BestInfo`, then each call of Write appends a `BestPosition` for a position with order
 * data. The order of the statements in the helpers sets the order of the elements. Texts that may
 * be cut go to AddHeadText or AddItemText, which note cuts in the shared WriteContext; Write
 * counts the items there for those notes. The writer keeps a reference to the context, which must
 * outlive it.
 */
#include "exportdriver/gaeb2000/order_writer.h"

#include "exportdriver/gaeb2000/text_writers.h"
#include "exportdriver/gaeb2000/value_writers.h"

namespace gaeb2000_export {
namespace {

constexpr std::string_view kNumberedId = "ID-VUN-";
constexpr std::size_t kNumberWidth = 15;
constexpr int kRunningNumberPlaces = 6;

struct Code {
    std::string_view word;  // of GAEB DA XML, which has longer ones such as "alternate and change"
    std::string_view letter;
};

// Returns the letter of the first code whose word occurs anywhere in the text, so the order of the
// list decides where several match: with `change` listed before `alternate`, "alternate and
// change" gives "G". Without a match `otherwise` comes back, by default empty, which AddText
// leaves out.
std::string_view Encode(const chain& text, std::initializer_list<Code> codes, std::string_view otherwise = {}) {
    for (const Code& code : codes) {
        if (text.Find(code.word) >= 0) {
            return code.letter;
        }
    }
    return otherwise;
}

// Only the exact word "fixed" yields a kind; for other words the kind element is left out.
void AddDelivery(GaebNode block, std::string_view kindKey, const chain& kind, const LvDateTime& date) {
    AddText(block, kindKey, kind == "fixed" ? "FIX" : "");
    AddDate(block, "LiefDatum", date, "LiefUhrzeit");
}

void AddParty(const WriteContext& context, GaebNode block, std::string_view name, const LvOrderParty& party) {
    const GaebNode element = block.AddChild(name);
    AddHeadText(context, element, "IDNr", party.number, 20);
    AddAddress(element, party.address, &context);
}

// The data kind decides which numbers are mandatory: an empty mandatory one is written as "k.A.",
// while other empty ones are left out. A price offer needs both the inquiry and the offer number.
void AddOrderNumbers(const WriteContext& context, GaebNode info, const CVunLvOrderHeader& order) {
    using namespace GaebPhase;
    const int dataKind = context.dataKind;
    const auto add = [&](std::string_view key, const chain& number, bool required) {
        AddHeadText(context, info, key, number, kNumberWidth, required);
    };
    add("AnfrNrKunde", order.inquiryNo, dataKind == kPriceInquiry || dataKind == kPriceOffer);
    add("AngebNrLief", order.offerNo, dataKind == kPriceOffer);
    add("BestNr", order.partNo, dataKind == kOrderConfirmation);
    add("ABNr", order.orderConfNo, dataKind == kOrderConfirmation);
}

void AddOrderInfo(const WriteContext& context, GaebNode info, const CVunLvHeader& header) {
    const CVunLvOrderHeader& order = *header.order;
    info.AddText("AnfrArt", Encode(order.inquiryKind, {{"immediate needs", "S"}, {"exhibition", "A"}}, "P"));
    AddOrderNumbers(context, info, order);
    AddDate(info, "ErDatum", order.tenderDate);
    AddDelivery(info, "LiefArt", order.deliveryKind, order.deliveryDate);
    AddDate(info, "PrBindDatum", order.fixedPriceDate);
    AddHeadText(context, info, "VersArt", order.shipping, 30, true);
    if (!header.currency.IsEmpty()) {
        AddCurrency(context, info, header.currency, header.currencyLabel);
    }
    // The short part is made only when the long one is empty.
    const chain text = PlainText(context, order.text, LvTextContext::AddText, LvTextPart::Long);
    AddText(info, "BestZusText",
            text.IsEmpty() ? PlainText(context, order.text, LvTextContext::AddText, LvTextPart::Short) : text);
    AddDate(info, "AbgabeDatum", order.offerFixedPriceDate);
    AddParty(context, info, "BestKunde", order.customer);
    AddParty(context, info, "BestLieferant", order.supplier);
    // AddAddress writes "k.A." for an empty name and postcode, so without this check an unset
    // place would still yield a block.
    if (!order.deliveryPlace.address.Name1.IsEmpty()) {
        AddParty(context, info, "BestLieferort", order.deliveryPlace);
    }
}

void AddArticle(const WriteContext& context, GaebNode element, const CVunLvOrderPosition& order, std::string_view oz) {
    const int dataKind = context.dataKind;
    AddText(element, "PosKennZ", Encode(order.itemKind, {{"normal", "N"}, {"alternate", "A"}, {"provis", "M"}}));
    for (const LvOrderItem& reference : order.ozReferences) {
        // The reference is written without separators: "01.02._10" becomes "0102 10".
        element.AddText("OZ", chain(reference.oz).CharReplace('_', ' ').CharRemove('.'));
        AddText(element, "UnterPosNr", reference.subNumber);
    }
    if (dataKind != GaebPhase::kPriceInquiry) {
        AddText(
            element, "LiefKennZ",
            Encode(order.deliveryMark, {{"no supply", "X"}, {"addition", "Z"}, {"change", "G"}, {"alternate", "A"}}));
    }
    if (order.ean.IsSet()) {
        element.AddNumber("EAN", order.ean.GetValue(), 0);
    }
    AddItemText(context, element, "ArtNrID", order.articleNoId, 13, oz);
    AddItemText(context, element, "ArtNr", order.articleNo, kNumberWidth, oz);
    AddItemText(context, element, "LiefArtNrID", order.supplierArticleNoId, 13, oz);
    AddItemText(context, element, "LiefArtNr", order.supplierArticleNo, kNumberWidth, oz);
}

void AddArticleTexts(const WriteContext& context, GaebNode element, const CVunLvPosition& position) {
    const LvText& text = position.description.text;
    AddText(element, "ArtKurztext", PlainText(context, text, LvTextContext::Description, LvTextPart::Short));
    AddRequiredText(element, "ArtLangtext", PlainText(context, text, LvTextContext::Description, LvTextPart::Long));
    chain comments;
    // The separator depends on what has been gathered so far, so an empty first comment leaves no
    // blank line in front.
    for (const LvText& comment : position.Details().bidderComments) {
        comments << (comments.IsEmpty() ? "" : "\n")
                 << PlainText(context, comment, LvTextContext::BidderComment, LvTextPart::Short);
    }
    AddText(element, "ArtKomm", comments);
}

void AddTerms(const WriteContext& context, GaebNode element, const CVunLvOrderPosition& order, std::string_view oz) {
    AddQuantity(element, "PrBrutto", order.grossPrice);
    AddQuantity(element, "PrNetto", order.netPrice);
    AddQuantity(element, "PrBasis", order.priceBasis);
    AddText(element, "AME", order.priceUnit, kUnitWidth);
    if (!order.deliveryPlace.Name1.IsEmpty()) {
        AddAddress(element, order.deliveryPlace, &context, oz);
    }
    AddText(element, "VersArt", order.shipping);
    AddDelivery(element, "TerminArt", order.dateKind, order.deliveryDate);
}

}  // namespace

// The OZ can serve as the running number only when the mask has a single numeric level of at most
// six places. NextNumber relies on this when it converts the OZ to an int.
OrderWriter::OrderWriter(const WriteContext& context, GaebNode root, const CVunLvHeader& header)
    : m_context(context),
      m_order(root.AddChild("Bestellung")),
      m_ozIsNumber(context.mask.GetLevelCount() == 1 && context.mask.IsNumeric(1) &&
                   context.mask.GetLevelWidth(1) <= kRunningNumberPlaces) {
    m_order.AddInt("DP", context.dataKind);
    AddOrderInfo(context, m_order.AddChild("BestInfo"), header);
}

void OrderWriter::Write(const CVunLvPosition& position) {
    if (!position.order) {
        return;
    }
    const GaebNode element = m_order.AddChild("BestPosition");
    element.AddInt("LfdNr", NextNumber(position));
    // Must come before the texts, since AddItemText files a cut under the current count.
    ++m_context.orderItems;
    const chain oz = position.oz.GetShownText();
    AddArticle(m_context, element, *position.order, oz);
    AddQuantity(element, "ArtMenge", position.quantity.GetValue());
    AddRequiredText(element, "ME", position.unit, kUnitWidth);
    AddArticleTexts(m_context, element, position);
    AddTerms(m_context, element, *position.order, oz);
}

// Expects order data, which Write has checked. A number in the id goes first, then the OZ where it
// is usable, then the count. The count rises with every call, whichever source is used: after a
// first item with the id "ID-VUN-12", a second one without such an id gets 2 if the OZ does not
// serve.
int OrderWriter::NextNumber(const CVunLvPosition& position) {
    ++m_count;
    if (const std::string_view id = position.order->id; id.starts_with(kNumberedId)) {
        return VunStrToInt(id.substr(kNumberedId.size()));
    }
    return m_ozIsNumber ? position.oz.formatted.ToInt() : m_count;
}

}  // namespace gaeb2000_export
