// How the rows of the partner's tables become LV objects.
#include <array>

#include "base/messages.h"
#include "base/strings.h"
#include "import/lv/kjeware/kjeware_driver.h"
#include "lvmodel/objects/user_objects.h"
#include "platform/os/code_page.h"

namespace {

// Merchandise is numbered as it comes.
constexpr std::string_view kMerchandiseMask = "PPPPPP";
// The order counts: ReadHeaderRow joins the names in this sequence, one to a line.
constexpr std::array<std::string_view, 6> kShareNameColumns = {"EPANTEILBEZ1", "EPANTEILBEZ2", "EPANTEILBEZ3",
                                                               "EPANTEILBEZ4", "EPANTEILBEZ5", "EPANTEILBEZ6"};
// The place in this array is the index handed to SetUpShare, so EPANTEIL3 fills share 2.
// Reordering the names would swap shares.
constexpr std::array<std::string_view, 6> kShareColumns = {"EPANTEIL1", "EPANTEIL2", "EPANTEIL3",
                                                           "EPANTEIL4", "EPANTEIL5", "EPANTEIL6"};

// The first row of the select, with the no-data message; nothing when it failed.
std::optional<KjeRow> SelectRow(const odbc::Connection& connection, std::vector<std::string_view> columns,
                                std::string_view table, std::string_view filter, int id) {
    KjeRow row(std::move(columns));
    if (KjeSelectFirstRow(connection, row, table, filter, id, true) != odbc::Result::Ok) {
        return std::nullopt;
    }
    return row;
}

// Only the first letter decides, and only as a capital: "S" or "Sofort" gives "immediate needs",
// while "s", another letter or an empty text leaves the kept value.
chain InquiryKind(const chain& text, const chain& kept) {
    switch (text.IsEmpty() ? ' ' : text.Str().front()) {
        case 'A': return "exhibition";
        case 'P': return "project-inquires";
        case 'S': return "immediate needs";
        default: return kept;
    }
}

}  // namespace

// ReadHeaderRow looks these up by name, so a lookup added there needs its column here as well. The
// WW_ columns are listed for every LV, though they are used only when TYP is 1.
std::vector<std::string_view> CVunLvKjeWareImpDriver::HeaderColumns() {
    return {"LV_BEZ",        "LV_DATUM",     "PROJBEZ",       "OZ_MASKE",      "PROJNAME",     "LV_SUMMEBRUTTO",
            "LV_SUMMENETTO", "AUFTRAGGEBER", "AUFTRAGNEHMER", "DATENART",      "ANZEPANTEILE", "ZEITBEZ",
            "KURZLANG",      "UST",          "WAEHRUNGK",     "WAEHRUNGL",     "NACHLASSPROZ", "NACHLASSABS",
            "SUMMENACHNL",   "SUMMEPSCH",    "KJE_TEXT",      "LV_FORMAT",     "ERSTELLT_AM",  "ORGDATEINAME",
            "TYP",           "EPANTEILBEZ1", "EPANTEILBEZ2",  "EPANTEILBEZ3",  "EPANTEILBEZ4", "EPANTEILBEZ5",
            "EPANTEILBEZ6",  "WW_KUNDENNR",  "WW_ANFRAGENR",  "WW_ABGABE_BIS", "WW_ANGEBOTNR", "WW_PREISBINDUNG",
            "WW_VERSANDART", "WW_ANFRAGEART"};
}

bool CVunLvKjeWareImpDriver::ReadHeader(CVunLvHeader& header) {
    SetCurrentElement(LvElement::Header);
    // The header row has to be in m_row already. It is dropped once used, so a second call without
    // a new row returns false.
    if (!m_row || !ReadHeaderRow(*m_row, header)) {
        return false;
    }
    m_row.reset();
    ++m_objectsRead;
    // A remark that cannot be read would be lost without a word, so it ends the import.
    return GetVorbemerkungen(header);
}

// Fills the header and also sets the state that the later elements depend on: m_merchandise,
// m_ozMask and the merchandise counter. It therefore has to run before any position is read.
bool CVunLvKjeWareImpDriver::ReadHeaderRow(const KjeRow& row, CVunLvHeader& header) {
    header.lvLabel = row["LV_BEZ"];
    header.lvDate = DateOf(row["LV_DATUM"]);
    header.projectLabel = row["PROJBEZ"];
    header.projectName = row["PROJNAME"];
    header.sums.summe_brutto = NumberOf(row["LV_SUMMEBRUTTO"]);
    header.sums.summe = NumberOf(row["LV_SUMMENETTO"]);
    header.client.Name1 = row["AUFTRAGGEBER"];
    header.bidder.Name1 = row["AUFTRAGNEHMER"];
    header.dp = IntOf(row["DATENART"]);
    header.upShareCount = IntOf(row["ANZEPANTEILE"]);
    header.timeUnit = row["ZEITBEZ"];
    // A value outside 0 to 2 has no matching text version; a 5, for example, leaves the header's
    // preset as it is.
    if (const int textVersion = IntOf(row["KURZLANG"]); textVersion >= 0 && textVersion <= 2) {
        header.textVersion = static_cast<LvTextVersion>(textVersion);
    }
    header.sums.mwst = NumberOf(row["UST"]);
    header.currency = row["WAEHRUNGK"];
    header.currencyLabel = row["WAEHRUNGL"];
    header.sums.nachlass_proz = NumberOf(row["NACHLASSPROZ"]);
    header.sums.nachlass_abs = NumberOf(row["NACHLASSABS"]);
    header.sums.summe_nach_nachlass = NumberOf(row["SUMMENACHNL"]);
    header.sums.summe_pauschal = NumberOf(row["SUMMEPSCH"]);
    // These three go into members rather than the header, because the getters offer them after the
    // import.
    m_kjeText = row["KJE_TEXT"];
    m_erstelltAm = DateOf(row["ERSTELLT_AM"]);
    m_orgDateiName = row["ORGDATEINAME"];

    // Has to be known before the mask is chosen below; ReadPositionRow also decides by it whether
    // a position gets order data.
    m_merchandise = IntOf(row["TYP"]) == 1;
    SetDocumentKind(m_merchandise ? LvDocumentKind::Order : LvDocumentKind::Award);
    chain shareNames;
    for (const std::string_view column : kShareNameColumns) {
        // An empty name still adds its line end, so the text has six lines and a name keeps its
        // number: if only the first and third are set, the second line is empty.
        shareNames += row[column] + '\n';
    }
    header.upShareNames = shareNames;

    // Merchandise ignores the mask in the database, since ReadPositionRow numbers its positions
    // itself. The counter goes back to 0 with each header, so numbering starts at 1 in each LV.
    const chain maskText = m_merchandise ? chain(kMerchandiseMask) : row["OZ_MASKE"];
    m_merchandiseNumber = 0;
    m_ozMask = LvOzMask::FromMaskText(maskText);
    header.ozMask = m_ozMask;
    // An unusable mask is reported with its text but does not end the reading of the header.
    if (m_ozMask.IsEmpty()) {
        AddError(chain("\"") + maskText + "\" ist kein gültiges Ordnungszahlen-Schema"_ansi);
    }
    // Only a source that has file information receives these values; otherwise they are skipped.
    if (CVunLvUserKavroFileInfo* file = header.source.FileInfo()) {
        file->docType = static_cast<LvSourceDocType>(IntOf(row["LV_FORMAT"]));
        file->sourcePath = m_orgDateiName;
    }
    if (!m_merchandise) {
        return true;
    }

    // From here on only merchandise is concerned. The order part has to be created before it is
    // filled, and a failure ends the header.
    if (!header.CreateOrderHeader()) {
        return false;
    }
    CVunLvOrderHeader& order = *header.order;
    // The addresses are taken from the client and bidder set above, so those assignments must come
    // first.
    order.customer.address = header.client;
    order.supplier.address = header.bidder;
    order.customer.number = row["WW_KUNDENNR"];
    order.inquiryNo = row["WW_ANFRAGENR"];
    order.tenderDate = DateOf(row["WW_ABGABE_BIS"]);
    order.offerNo = row["WW_ANGEBOTNR"];
    order.fixedPriceDate = DateOf(row["WW_PREISBINDUNG"]);
    order.shipping = row["WW_VERSANDART"];
    // The current value is passed in as the fallback, so an unknown letter does not erase it.
    order.inquiryKind = InquiryKind(row["WW_ANFRAGEART"], order.inquiryKind);
    return true;
}

// The preliminary remarks are the "V" objects that the LV begins with.
bool CVunLvKjeWareImpDriver::GetVorbemerkungen(CVunLvHeader& header) {
    // A statement of its own walks the objects from the start, so the cursor in m_objectStatement
    // does not move.
    odbc::Statement objects(m_connection, "GetVorbemerkungen");
    if (!OpenObjects(objects)) {
        return false;
    }
    for (;;) {
        switch (objects.Fetch()) {
            case odbc::Result::NoData: return true;
            case odbc::Result::Failed: return false;
            case odbc::Result::Ok: break;
        }
        KjeRow object({"ID", "TYP"});
        if (!object.Read(objects)) {
            return false;
        }
        // ReadObjektRow writes the object's id to m_objektId. The id is taken from there for the
        // lookup, and the former value is put back so that this look ahead leaves the driver's
        // position unchanged.
        const int current = m_objektId;
        const ObjectKind kind = ReadObjektRow(object);
        const int remarkId = m_objektId;
        m_objektId = current;
        // The first object of another kind ends the search. With remark, remark, group, remark,
        // only the first two are collected here.
        if (kind != ObjectKind::Remark) {
            return true;
        }
        // The object row does not hold the text itself: its id leads to the remark row, whose
        // TEXTID leads to the text in ReadText.
        const std::optional<KjeRow> row =
            SelectRow(m_connection, {"TEXTID"}, "VUN_LV_VORBEMERKUNG", "OBJEKTID", remarkId);
        LvDescription remark;
        // A missing remark row or an unreadable text fails the whole call; remarks already added
        // stay in the header.
        if (!row || !ReadText(IntOf((*row)["TEXTID"]), remark, LvTextContext::AddText)) {
            return false;
        }
        remark.text.origin = LvTextOrigin::Project;
        // Only the text is kept; the other details that ReadText put into the description are
        // dropped with it.
        header.preliminaryRemarks.push_back(std::move(remark.text));
    }
}

// Expects m_row to hold the group's row, as do the other element readers below; they dereference
// it without a check.
bool CVunLvKjeWareImpDriver::ReadGruppe(CVunLvGruppe& group) {
    const KjeRow& row = *m_row;
    group.oz = OzOf(row["OZ"]);
    // Set as soon as the number is known and before the text is read, so the current element is
    // already this group if ReadText reports something.
    SetCurrentElement(LvElement::Gruppe, group.oz.formatted);
    group.ausfArt = {.group = IntOf(row["ZZGRUPPENNR"]),
                     .number = IntOf(row["ZZLFDNR"]),
                     .kind = static_cast<LvAusfArt::Kind>(IntOf(row["GRUPPENART"]))};
    group.sums.nachlass_proz = NumberOf(row["NACHLASSPROZ"]);
    group.sums.nachlass_abs = NumberOf(row["NACHLASSABS"]);
    group.sums.summe_nach_nachlass = NumberOf(row["SUMMENACHNL"]);
    group.sums.summe_pauschal = NumberOf(row["SUMMEPSCH"]);
    group.notApplicable = IntOf(row["ENTF"]) != 0;
    group.sums.mwst = NumberOf(row["UST"]);
    group.sums.summe_brutto = NumberOf(row["SUMMEBRUTTO"]);
    group.sums.summe = NumberOf(row["SUMMENETTO"]);
    // ReadText fills a whole description, but a group keeps only its text as the title, hence the
    // local object.
    LvDescription title;
    if (!ReadText(IntOf(row["TEXTID"]), title, LvTextContext::GroupLabel)) {
        return false;
    }
    group.title = std::move(title.text);
    return true;
}

bool CVunLvKjeWareImpDriver::ReadHinweistext(CVunLvHinweistext& note) {
    SetCurrentElement(LvElement::Hinweistext);
    return ReadText(IntOf((*m_row)["TEXTID"]), note.description);
}

bool CVunLvKjeWareImpDriver::ReadAusfBeschreibung(CVunLvAusfBeschreibung& description) {
    const KjeRow& row = *m_row;
    description.number = row["AUSFNR"];
    description.title = row["AUSFBEZ"];
    // The number has to be assigned first, as it names the current element.
    SetCurrentElement(LvElement::AusfBeschreibung, description.number);
    // The entry is added before the text is read, so a TEXTID of 0 still leaves one empty
    // description.
    return ReadText(IntOf(row["TEXTID"]), description.descriptions.emplace_back());
}

bool CVunLvKjeWareImpDriver::ReadPosition(CVunLvPosition& position) {
    return ReadPositionRow(*m_row, position);
}

bool CVunLvKjeWareImpDriver::ReadZuschlagsPosition(CVunLvZuschlagsPosition& position) {
    const KjeRow& row = *m_row;
    // A surcharge position is a position with three more values, so the common columns are read
    // first and a failure there ends it.
    if (!ReadPositionRow(row, position)) {
        return false;
    }
    using Kind = CVunLvZuschlagsPosition::Kind;
    const int kind = IntOf(row["ZUSCHLAGART"]);
    // Values outside 0 to 2 fall back to Kennzeichen: 1 is cast as it is, 7 is not.
    position.surchargeKind = kind >= 0 && kind <= 2 ? static_cast<Kind>(kind) : Kind::Kennzeichen;
    position.surchargedSum = NumberOf(row["GBZUSCHL"]);
    position.surchargePercent = NumberOf(row["ZUSCHLAG"]);
    return true;
}

// Shared by ReadPosition and ReadZuschlagsPosition. The order of the steps matters: the number
// from the row, the text, the bidder's addition to it, and then the order data, which replaces the
// number for merchandise.
bool CVunLvKjeWareImpDriver::ReadPositionRow(const KjeRow& row, CVunLvPosition& position) {
    position.oz = OzOf(row["OZ"]);
    SetCurrentElement(LvElement::Position, position.oz.formatted);
    position.unit = row["EINHEIT"];
    position.quantity = NumberOf(row["MENGE"]);
    position.unitPrice = NumberOf(row["EP"]);
    position.SetDetail(&LvPositionDetails::timeShare, NumberOf(row["ZEIT"]));
    // All six shares are passed on, whatever count the header gives in ANZEPANTEILE.
    for (std::size_t i = 0; i < kShareColumns.size(); ++i) {
        position.SetUpShare(i, NumberOf(row[kShareColumns[i]]));
    }
    position.SetDetail(&LvPositionDetails::discountPercent, NumberOf(row["NACHLASSPROZ"]));
    position.total = NumberOf(row["GB"]);
    position.ausfArt = {.group = IntOf(row["ZZGRUPPENR"]),
                        .number = IntOf(row["ZZLFDNR"]),
                        .kind = static_cast<LvAusfArt::Kind>(IntOf(row["POSART"]))};
    position.upBreakdownRequest = IntOf(row["EPAUFGL"]) != 0;
    // Without this test, a position that refers to no other would have the empty text parsed as a
    // number and stored as a reference.
    if (!row["BEZUGOZ"].IsEmpty()) {
        position.SetDetail(&LvPositionDetails::referenceOz, OzOf(row["BEZUGOZ"]));
    }
    // The column uses "0" for no reference, so it becomes an empty text and not a reference to a
    // number 0.
    position.SetDetail(&LvPositionDetails::ausfReference, row["BEZUGAUSFNR"] == "0" ? chain() : row["BEZUGAUSFNR"]);
    position.notApplicable = IntOf(row["ENTF"]) != 0;
    position.freeQuantity = IntOf(row["FRMENGE"]) != 0;
    position.toBeSurcharged = IntOf(row["BEZUSCHL"]) != 0;
    position.bedarfArt.kind = static_cast<LvBedarfArt::Kind>(IntOf(row["BEDARF"]));
    position.SetDetail(&LvPositionDetails::bidderQuantity, NumberOf(row["BIETFRMENGE"]));

    if (!ReadText(IntOf(row["TEXTID"]), position.description)) {
        return false;
    }
    // Comes after ReadText, which fills the long text, so the bidder's text ends up behind it. It
    // is left out when the link does not take Ascii texts, just as GetLangText leaves out the long
    // text.
    if (Includes(GetLink().textForms, LvTextForm::Ascii)) {
        AppendBidderText(row["BIETERTEXT"], position.description.text);
    }

    if (m_merchandise) {
        if (!position.CreateOrderPosition()) {
            return false;
        }
        CVunLvOrderPosition& order = *position.order;
        // The number in the customer's own document is kept as a reference, because the position's
        // own number is replaced below.
        order.ozReferences.push_back({.party = LvOrderItem::Party::Customer, .oz = row["WW_OZ"]});
        order.ean = NumberOf(row["WW_EAN"]);
        order.articleNo = row["WW_ARTNR"];
        order.supplierArticleNo = row["WW_ARTNR_LIEF"];
        order.storageGoods = IntOf(row["WW_LAGERWARE"]) != 0;
        order.grossPrice = NumberOf(row["WW_PREISBRUTTO"]);
        order.netPrice = NumberOf(row["WW_PREISNETTO"]);
        order.priceBasis = NumberOf(row["WW_PREISBASIS"]);
        order.priceUnit = row["WW_AME"];
        // The comment is added for each merchandise position, even when WW_KOMMENTAR is empty.
        LvText& comment = position.EditDetails().bidderComments.emplace_back();
        comment.shortAscii = row["WW_KOMMENTAR"];
        // The form is marked before ConvertText runs, as in ReadText, so the text already states
        // that it holds Ascii.
        comment.forms |= LvTextForm::Ascii;
        ConvertText(comment, LvTextContext::BidderComment);
        // Replaces the number taken from the OZ column with a running one: the third merchandise
        // position gets 3, fitted to the six-place mask. The current element keeps the name set
        // from the column.
        position.oz = LvOzValue::FromTextAndMask(chain(++m_merchandiseNumber), m_ozMask);
    }

    // The type-specific part is created only when there is an origin to store, so other positions
    // stay without one.
    if (const chain& origin = row["ONRM_HERKUNFT"]; !origin.IsEmpty()) {
        position.typeSpec.Emplace<CVunLvTypeSpecONRMXML_Pos>().origin = origin;
    }
    return true;
}

bool CVunLvKjeWareImpDriver::ReadUB(CVunLvUB& subDescription) {
    const KjeRow& row = *m_row;
    subDescription.freeQuantity = IntOf(row["FRMENGE"]) != 0;
    subDescription.number = row["UBNR"];
    // Follows the assignment of the number, which it uses to name the current element.
    SetCurrentElement(LvElement::UB, subDescription.number);
    subDescription.quantity = NumberOf(row["MENGE"]);
    subDescription.unit = row["EINHEIT"];
    return ReadText(IntOf(row["TEXTID"]), subDescription.description);
}

void CVunLvKjeWareImpDriver::AppendBidderText(const chain& bidderText, LvText& text) {
    if (bidderText.IsEmpty()) {
        return;
    }
    chain& longText = text.longAscii;
    // The bidder's text has to start on a line of its own. "abc" and "xyz" become "abc", line end,
    // "xyz"; after "abc" with a line end, or after an empty long text, nothing is inserted.
    if (!longText.IsEmpty() && !longText.View().ends_with('\n')) {
        longText += '\n';
    }
    longText += bidderText;
    // Needed for a position with TEXTID 0: ReadText returns early there and has not marked the
    // form.
    text.forms |= LvTextForm::Ascii;
}

// Reads one row of the text table and, through its LANGTEXTID, the long text in pieces. The
// context is only passed on to ConvertText.
bool CVunLvKjeWareImpDriver::ReadText(int textId, LvDescription& description, LvTextContext context) {
    // An id of 0 means that the element has no text. That is a success, and the description stays
    // as it was.
    if (textId == 0) {
        return true;
    }
    const std::optional<KjeRow> row =
        SelectRow(m_connection, {"STLNR", "LANGTEXTTA", "LANGTEXTTB", "LANGTEXTID", "KURZTEXTTA", "KURZTEXT"},
                  "VUN_LV_TEXT", "ID", textId);
    // An id other than 0 must have a row; if it is missing, the message has been shown by
    // SelectRow and the element fails.
    if (!row) {
        return false;
    }
    description.SetDetail(&LvDescriptionDetails::stlnr, (*row)["STLNR"]);
    description.complTSA = IntOf((*row)["LANGTEXTTA"]) != 0;
    description.complTSB = IntOf((*row)["LANGTEXTTB"]) != 0;
    description.outlCompl = IntOf((*row)["KURZTEXTTA"]) != 0;
    LvText& text = description.text;
    text.shortAscii = (*row)["KURZTEXT"];
    // Marked even when KURZTEXT is empty, so a text row that was found counts as an Ascii text.
    text.forms |= LvTextForm::Ascii;
    if (!GetLangText(IntOf((*row)["LANGTEXTID"]), text)) {
        return false;
    }
    // Runs last, when both the short and the long text are in place.
    ConvertText(text, context);
    return true;
}

// The pieces of a long text follow one another without a separator: the line ends are part of them.
bool CVunLvKjeWareImpDriver::GetLangText(int longTextId, LvText& text) {
    // Two cases count as success without a query: no long text exists, or the link does not ask
    // for Ascii texts. In both the short text stands alone.
    if (longTextId == 0 || !Includes(GetLink().textForms, LvTextForm::Ascii)) {
        return true;
    }
    KjeRow row({"LFDNR", "LANGTEXT"});
    odbc::Statement statement(m_connection, "GetLangText");
    if (!statement.IsValid() || !statement.Execute(row.Select("VUN_LV_LANGTEXT", "ID", "LFDNR"), longTextId)) {
        return false;
    }
    bool first = true;
    for (;;) {
        switch (statement.Fetch()) {
            case odbc::Result::Ok: break;
            case odbc::Result::NoData:
                // No row at all means that the id points nowhere, which is shown and fails. After
                // at least one piece, the same result is the normal end.
                if (first) {
                    KjeShowNoData(statement);
                    return false;
                }
                // Done once on the joined text: a "\r\n" split between two pieces would be missed
                // if each piece were converted by itself.
                VunStrReplace(text.longAscii, "\r\n", "\n");
                return true;
            case odbc::Result::Failed: return false;
        }
        first = false;
        // The same row object is filled again for each piece, so its text has to be appended
        // before the next Fetch.
        if (!row.Read(statement)) {
            return false;
        }
        text.longAscii += row["LANGTEXT"];
        text.forms |= LvTextForm::Ascii;
    }
}
