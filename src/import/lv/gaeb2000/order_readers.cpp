/*
 * Turns the trade data of a GAEB 2000 order into the order parts of the LV header and its
 * positions. ReadOrderHeader and ReadOrderPosition each create the order object in their target
 * first and then fill it through the local helpers. The blocks go to ReportRepeated with the keys
 * that are read from them, and letter codes become words through Decode, where an unlisted code
 * gives an empty word. A position gets its OZ, article data, quantity and texts before
 * DeriveFromOrderData runs on it.
 */
#include "import/lv/gaeb2000/order_readers.h"

#include "import/lv/gaeb2000/block_values.h"
#include "import/lv/gaeb2000/text_readers.h"
#include "import/lv/gaeb2000/value_readers.h"
#include "lvmodel/driver/order_item.h"

namespace gaeb2000 {
namespace {

// What an order is read from, but for the currency, the addresses and the references of a position.
constexpr BlockKeys kOrder{std::to_array<std::string_view>({"DP", "BestInfo"})};
// The keys that ReadOrderInfo takes from `BestInfo`; a key added there belongs here too. The
// currency keys of the same block are left out because ReadCurrency reports them itself.
constexpr BlockKeys kOrderInfo{std::to_array<std::string_view>(
    {"AnfrArt", "AnfrNrKunde", "AngebNrLief", "BestNr", "ABNr", "ErDatum", "LiefArt", "LiefDatum", "LiefUhrzeit",
     "LiefWoche", "PrBindDatum", "VersArt", "BestZusText", "AbgabeDatum", "AbgabeWoche"})};
constexpr BlockKeys kOrderParty{std::to_array<std::string_view>({"IDNr"})};
// `OZ` is missing on purpose: it may occur several times, and ReadArticle takes each occurrence as
// a reference.
constexpr BlockKeys kOrderPosition{std::to_array<std::string_view>(
    {"LfdNr",       "PosKennZ",  "UnterPosNr", "LiefKennZ", "EAN",         "ArtNrID",     "ArtNr",     "LiefArtNrID",
     "LiefArtNr",   "PrBrutto",  "PrNetto",    "PrBasis",   "AME",         "VersArt",     "TerminArt", "LiefDatum",
     "LiefUhrzeit", "LiefWoche", "ArtMenge",   "ME",        "ArtKurztext", "ArtLangtext", "ArtKomm"})};

// Any value but exactly `FIX` gives the empty word, so an absent kind and an unknown one look the
// same afterwards.
std::string_view ReadDateKind(GaebNode block, std::string_view key) {
    return block.Text(key) == "FIX" ? "fixed" : "";
}

// A delivery is due on a day or in a calendar week.
void ReadDelivery(GaebNode block, LvDateTime& date, int& week) {
    // A filled date wins over a week when a block has both. Just one of the two outputs is
    // written; the other keeps the value it had.
    if (block.Child("LiefDatum").HasText()) {
        date = ReadDate(block, "LiefDatum", "LiefUhrzeit");
    } else {
        week = block.Child("LiefWoche").Int();
    }
}

void ReadParty(GaebNode element, LvOrderParty& party) {
    ReportRepeated(element, kOrderParty);
    party.number = element.Text("IDNr");
    ReadAddress(element, party.address);
}

// Files have the parties inside `BestInfo` or beside it.
GaebNode FindParty(GaebNode data, std::string_view name) {
    // The element inside `BestInfo` wins when both places have one. With neither, the result is an
    // empty node.
    const GaebNode inside = data.Child("BestInfo").Child(name);
    return inside ? inside : data.Child(name);
}

void ReadOrderInfo(const ReadContext& context, GaebNode info, CVunLvOrderHeader& order) {
    ReportRepeated(info, kOrderInfo);
    // Only the first letter counts here, so `S` and `Sofort` both give "immediate needs". The
    // letters are compared in upper case as listed.
    order.inquiryKind = Decode<std::string_view>(
        info.Text("AnfrArt").Left(1), {{"A", "exhibition"}, {"P", "project-inquires"}, {"S", "immediate needs"}});
    order.inquiryNo = info.Text("AnfrNrKunde");
    order.offerNo = info.Text("AngebNrLief");
    order.partNo = info.Text("BestNr");
    order.orderConfNo = info.Text("ABNr");
    order.tenderDate = ReadDate(info, "ErDatum");
    order.deliveryKind = ReadDateKind(info, "LiefArt");
    ReadDelivery(info, order.deliveryDate, order.deliveryWeek);
    order.fixedPriceDate = ReadDate(info, "PrBindDatum");
    order.shipping = info.Text("VersArt");
    SetPlainText(context, info.Text("BestZusText"), LvTextPart::Long, LvTextContext::AddText, order.text);
    // The rule of ReadDelivery again, the date before the week, but without a time of day.
    if (info.Child("AbgabeDatum").HasText()) {
        order.offerFixedPriceDate = ReadDate(info, "AbgabeDatum");
    } else {
        order.offerFixedPriceWeek = info.Child("AbgabeWoche").Int();
    }
}

void ReadArticle(GaebNode element, CVunLvOrderPosition& order) {
    // The id is made from the running number, so `LfdNr` 12 gives "ID-VUN-12". It is only as
    // unique as the numbers in the file.
    order.id = "ID-VUN-" + element.Text("LfdNr");
    // Unlike `AnfrArt`, the whole value must match, not just its first letter.
    order.itemKind =
        Decode<std::string_view>(element.Text("PosKennZ"), {{"A", "alternate"}, {"M", "provis"}, {"N", "normal"}});
    const chain subNumber = element.Text("UnterPosNr");
    // A position may refer to several OZ, and all of them share the one `UnterPosNr`: two `OZ`
    // children and sub-number 3 give two references that both carry 3.
    for (const GaebNode oz : element.Children("OZ")) {
        order.ozReferences.push_back({.oz = oz.Text(), .subNumber = subNumber});
    }
    order.deliveryMark = Decode<std::string_view>(
        element.Text("LiefKennZ"), {{"A", "alternate"}, {"G", "change"}, {"X", "no supply"}, {"Z", "addition"}});
    order.ean = ReadNumber(element, "EAN");
    order.articleNoId = element.Text("ArtNrID");
    order.articleNo = element.Text("ArtNr");
    order.supplierArticleNoId = element.Text("LiefArtNrID");
    order.supplierArticleNo = element.Text("LiefArtNr");

    order.grossPrice = ReadNumber(element, "PrBrutto");
    order.netPrice = ReadNumber(element, "PrNetto");
    order.priceBasis = ReadNumber(element, "PrBasis");
    order.priceUnit = element.Text("AME");
    ReadAddress(element, order.deliveryPlace);
    order.shipping = element.Text("VersArt");
    order.dateKind = ReadDateKind(element, "TerminArt");
    ReadDelivery(element, order.deliveryDate, order.deliveryWeek);
}

void ReadArticleTexts(const ReadContext& context, GaebNode element, CVunLvPosition& position) {
    LvText& text = position.description.text;
    text.SetPlainAscii(element.Text("ArtKurztext"), LvTextPart::Short);
    text.SetPlainAscii(element.Text("ArtLangtext"), LvTextPart::Long);
    // The driver converts both parts in one go, so this waits until short and long text are set,
    // and is left out when both are empty.
    if (!text.IsEmpty()) {
        context.driver.ConvertText(text, LvTextContext::Description);
    }
    // Every writer of comments takes their short part.
    if (const GaebNode comment = element.Child("ArtKomm"); comment.HasText()) {
        // The comment entry is created only once there is text for it, so no empty bidder comment
        // is left behind.
        SetPlainText(context, comment.Text(), LvTextPart::Short, LvTextContext::BidderComment,
                     position.EditDetails().bidderComments.emplace_back());
    }
}

}  // namespace

void ReadOrderHeader(const ReadContext& context, GaebNode data, CVunLvHeader& header) {
    CVunLvOrderHeader& order = header.order.Emplace();
    ReportRepeated(data, kOrder);
    // This mask is fixed, not read from the file, and has no group levels. ReadOrderPosition
    // formats `LfdNr` with the mask in the context, which is const here, so the caller has to
    // carry this one over.
    header.ozMask = LvOzMask::FromMaskText("PPPPPP");
    ReadOrderInfo(context, data.Child("BestInfo"), order);
    ReadCurrency(data.Child("BestInfo"), header);
    ReadParty(FindParty(data, "BestLieferant"), order.supplier);
    ReadParty(FindParty(data, "BestKunde"), order.customer);
    ReadParty(FindParty(data, "BestLieferort"), order.deliveryPlace);
}

void ReadOrderPosition(const ReadContext& context, GaebNode element, CVunLvPosition& position) {
    CVunLvOrderPosition& order = position.order.Emplace();
    ReportRepeated(element, kOrderPosition);
    position.oz = context.Oz(element.Child("LfdNr"));
    // Needs the OZ from the line before, since the driver is told the formatted number of the
    // position.
    context.driver.SetCurrentElement(LvElement::Position, position.oz.formatted);
    ReadArticle(element, order);
    position.quantity = ReadNumber(element, "ArtMenge");
    position.unit = element.Text("ME");
    ReadArticleTexts(context, element, position);
    // Comes last because it works on the finished position, with its order data, quantity and unit
    // in place.
    DeriveFromOrderData(position, context.driver);
}

}  // namespace gaeb2000
