/*
 * Converts the small elements shared by the readers into model records: addresses, totals,
 * parties, catalogues, vendor extras and the OZ. Two things must be in the context's header
 * beforehand: the catalogues, against which assignments are checked, and its user object, which
 * decides whether certain vendor elements are kept. Problems with ids are reported through the
 * context and reading goes on.
 */
#include "import/lv/gaebxml/readers/records.h"

#include "base/strings.h"
#include "import/lv/gaebxml/element_walker.h"
#include "import/lv/gaebxml/texts.h"
#include "platform/os/code_page.h"

namespace gaebxml {
namespace {

// Pairs each child element with the address field it fills. ReadAddress walks the table, so a
// further text field needs only a new row.
constexpr std::pair<std::string_view, chain LvAddress::*> kAddressTexts[] = {
    {"Name1", &LvAddress::Name1},    {"Name2", &LvAddress::Name2},
    {"Name3", &LvAddress::Name3},    {"Name4", &LvAddress::Name4},
    {"Street", &LvAddress::Strasse}, {"PCode", &LvAddress::PLZ},
    {"City", &LvAddress::Ort},       {"Country", &LvAddress::LandBezeichnung},
    {"ILN", &LvAddress::ILN},        {"Contact", &LvAddress::Ansprechpartner},
    {"Phone", &LvAddress::Telefon},  {"Fax", &LvAddress::Fax},
    {"Email", &LvAddress::Email},    {"VATID", &LvAddress::UstId},
};

// Our own elements are written anew by every export, and a receiver with a note on the header handles Qvo's itself.
bool IsReadElsewhere(const ReadContext& context, GaebNode element) {
    // Elements named here are kept out of the user attributes. The last condition depends on the
    // header's user object, so that has to be set before any extras are read.
    return element.Is("VUN:Dummy") || element.Is("VUN:FremdOz") || element.Is("VUN:OZ") ||
           (element.Prefix() == "qvo" && context.Header().userObject);
}

}  // namespace

LvChangeOrderStatus GaebXmlCoStatus(GaebNode status) {
    return FromGaebXmlWord(GaebXmlWord::kChangeOrderStatuses, status.Text(), LvChangeOrderStatus::None);
}

LvAddress ReadAddress(GaebNode address) {
    LvAddress read;
    for (const auto& [name, member] : kAddressTexts) {
        read.*member = address.Text(name);
    }
    for (const GaebNode bank : address.Children("Bank")) {
        read.banks.push_back({.label = bank.Text("LblBank"),
                              .bankCode = bank.Text("BRNo"),
                              .accountNo = bank.Text("AcctNo"),
                              .bic = bank.Text("BIC"),
                              .iban = bank.Text("IBAN")});
    }
    return read;
}

LvSums ReadTotals(GaebNode totals) {
    LvSums sums{.summe = Number(totals, "Total"),
                .nachlass_proz = Number(totals, "DiscountPcnt"),
                .nachlass_abs = Number(totals, "DiscountAmt"),
                .summe_nach_nachlass = Number(totals, "TotAfterDisc"),
                .summe_pauschal = Number(totals, "TotalLSUM"),
                .mwst = Number(totals, "VAT"),
                .mwst_betrag = Number(totals, "VATAmount"),
                .summe_brutto = Number(totals, "TotalGross")};
    // An invoice total may be split by VAT rate, one record for each part. The second value of the
    // rate marks it as missing: VATPcnt="19,0" becomes 19.0 with false, and a part without the
    // attribute has true, which tells it from a stated rate of 0.
    for (const GaebNode part : totals.Children("VATPart")) {
        sums.vatParts.push_back(
            {.amount = Number(part, "TotalNetPart"),
             .rate = {part.Attribute("VATPcnt").CharReplace(',', '.').ToDouble(), !part.HasAttribute("VATPcnt")},
             .vatAmount = Number(part, "VATAmount")});
    }
    return sums;
}

void ReadDp(GaebNode dp, CVunLvHeader& header) {
    if (dp) {
        const chain text = dp.Text();
        header.dp = text.ToInt();
        // Keeps what follows the phase number: " 84a" leaves "a", and "83" leaves nothing. Blanks
        // go first, since the digits are only removed from the very start of the text.
        header.dpText = WithoutLeading(WithoutLeadingBlanks(text), "0123456789");
    }
}

void ReadCurrency(GaebNode parent, CVunLvHeader& header) {
    // Currency and label change together or not at all; an empty Cur leaves both, even if CurLbl
    // has text.
    if (parent.Child("Cur").HasText()) {
        header.currency = parent.Text("Cur");
        header.currencyLabel = parent.Text("CurLbl");
    }
}

// Assigns every field without a check, so values already in the header do not survive this call,
// unlike with ReadDp and ReadCurrency.
void ReadParties(GaebNode data, CVunLvHeader& header) {
    const GaebNode owner = data.Child("OWN");
    header.client = ReadAddress(owner.Child("Address"));
    header.clientAwardNo = owner.Text("AwardNo");
    header.clientDpNo = owner.Text("DPNo");
    header.clientAcctRecNo = owner.Text("AcctRecNo");

    const GaebNode contractor = data.Child("CTR");
    header.bidder = ReadAddress(contractor.Child("Address"));
    header.bidderAwardNo = contractor.Text("AwardNo");
    header.bidderDpNo = contractor.Text("DPNo");
    header.bidderNo = contractor.Text("BidderNo");
}

void ReadCatalogs(const ReadContext& context, GaebNode parent, CVunLvHeader& header) {
    for (const GaebNode catalog : parent.Children("Ctlg")) {
        const chain id = catalog.Text("CtlgID");
        const LvInfoEntry entry{
            .type = catalog.Text("CtlgType"),
            .name = catalog.Text("CtlgName"),
            .assignType = FromGaebXmlWord(GaebXmlWord::kCatalogAssignTypes, catalog.Text("CtlgAssignType"),
                                          LvInfoEntry::AssignType::None)};
        // The first catalogue of an id wins and a later one is reported. Catalogues add up over
        // several calls, so an id is also repeated when an earlier parent had it.
        if (!header.catalogs.try_emplace(id, entry).second) {
            context.AddError(GaebXmlImportMsg::CatalogIdRepeated, id);
        }
    }
}

void ReadCatalogAssignment(const ReadContext& context, GaebNode assignment, LvCatalogAssigns& list) {
    const GaebNode quantity = assignment.Child("Quantity");
    LvCatalogAssign read{
        .catalogId = assignment.Text("CtlgID"),
        .code = assignment.Text("CtlgCode"),
        .share = GaebXmlNodeNumber(quantity),
        .shareKind = FromGaebXmlWord(GaebXmlWord::kCatalogShareKinds, Trimmed(quantity.Attribute("Type")),
                                     LvCatalogAssign::ShareKind::None)};
    // Looks in the context's header, not in the element's surroundings. The record is moved only
    // in this branch, so its id is still there for the message in the other.
    if (context.Header().catalogs.contains(read.catalogId)) {
        list.push_back(std::move(read));
    } else {
        context.AddError(GaebXmlImportMsg::CatalogIdUnknown, read.catalogId);
    }
}

void ReadCatalogAssignments(const ReadContext& context, GaebNode parent, LvCatalogAssigns& list) {
    for (const GaebNode assignment : parent.Children("CtlgAssign")) {
        ReadCatalogAssignment(context, assignment, list);
    }
}

void ReadVendorExtras(const ReadContext& context, GaebNode parent, LvUserAttributes& list) {
    for (const GaebNode child : parent.Children()) {
        // Keeps only prefixed children without children of their own, as a user attribute holds a
        // single text.
        if (!child.Prefix().empty() && !child.FirstChild() && !IsReadElsewhere(context, child)) {
            list.push_back(
                {.group = Utf8ToAnsi(child.Prefix()), .name = Utf8ToAnsi(child.LocalName()), .value = child.Text()});
        }
    }
}

void ReadAttachedData(const ReadContext& context, GaebNode element, CVunLvObject& object) {
    ReadCatalogAssignments(context, element, object.catalogAssigns);
    ReadVendorExtras(context, element, object.userAttributes);
}

// Call it before reading anything else of the element that may report an error, or the message
// names the element before it.
LvOzValue ReadOz(const ReadContext& context, GaebNode element, GaebNode foreignOz) {
    LvOzValue oz = context.OzOf(element);
    oz.raw = foreignOz.Text();
    context.driver.SetCurrentElement(KindOf(element), oz.formatted);
    return oz;
}

void TakeOenormOz(GaebNode value, CVunLvObject& object) {
    // The cast gives null when the object has no user object or one of another type, and then the
    // value is dropped. Without a value the note's text stays as it was.
    if (auto* note = dynamic_cast<CVunLvUserKavroObject*>(object.userObject); note && value) {
        note->text = value.Text();
    }
}

}  // namespace gaebxml
