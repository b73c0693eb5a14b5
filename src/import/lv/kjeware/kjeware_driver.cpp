/*
 * Imports an LV from the KJEware database over ODBC. The hand-off file supplies the logon and the
 * header ID; Open connects, reads the header row and counts the objects. NextElement then fetches
 * the object list row by row, selects the row that belongs to the object from the table of its
 * kind and leaves it in m_row for the reader. A failed fetch or select sets m_failed, which keeps
 * Close from updating the status of the LV.
 */
#include "import/lv/kjeware/kjeware_driver.h"

#include "import/lv/kjeware/hand_off/hand_off.h"

#include "base/messages.h"
#include "base/strings.h"
#include "base/system/debug_output.h"
#include "platform/os/code_page.h"
#include "platform/os/ini_file.h"
#include "platform/os/trim.h"

namespace {

constexpr std::string_view kObjects = "VUN_LV_OBJEKTE";

void ShowNoConnection() {
    VunMsgError(Msg::Verbatim, "Es kann keine Verbindung zur Datenbank hergestellt werden!");
}

}  // namespace

std::unique_ptr<CVunLvImpDriver> CreateKjeWareImpDriver(std::string_view name) {
    return std::make_unique<CVunLvKjeWareImpDriver>(name);
}

// Has to run before Open, because Connect passes the key on for the connection string. A missing
// or empty entry gives "SERVER".
void CVunLvKjeWareImpDriver::LoadSettings(const std::filesystem::path& profile, std::string_view section) {
    const std::optional<std::string> key = os::IniFile(profile).Get(section, "ServerSchluessel");
    m_serverKey = key && !key->empty() ? chain(*key) : chain("SERVER");
}

// Looks only at the hand-off file and does not contact the database, so a missing LV shows up only
// in Open.
int CVunLvKjeWareImpDriver::Probe(const std::filesystem::path& path) {
    return IsKjeWareHandOff(path) ? GetIndex() : 0;
}

bool CVunLvKjeWareImpDriver::Open(const std::filesystem::path& path, int slot, LvCodePageMode /*mode*/) {
    SetIndex(slot);
    // Everything an earlier LV left behind is reset, because the same driver object can open
    // another one.
    m_row.reset();
    m_failed = false;
    m_merchandise = false;
    m_objektId = m_objectCount = m_objectsRead = m_merchandiseNumber = 0;
    m_erstelltAm = {};
    m_orgDateiName.Empty();
    m_kjeText.Empty();
    m_headerId = VunStrToInt(HandOffValue(path, "HEADERID").value_or(""));

    if (!m_connection.Allocate() || !Connect(path)) {
        ShowNoConnection();
        Close(false);
        return false;
    }
    // The choice is offered only with the debug switch on and a header ID of 0; otherwise the ID
    // is used as it stands.
    if (VunIsDebugWelcome("KJE") && m_headerId == 0 && !ChooseLv()) {
        Close(false);
        return false;
    }

    // ReadHeader takes the row that is read here.
    KjeRow header(HeaderColumns());
    // A missing header gets a message with its ID; another failure ends Open without one from
    // here. The objects are counted only once the header was found.
    const odbc::Result found = KjeSelectFirstRow(m_connection, header, "VUN_LV_HEADER", "ID", m_headerId, false);
    if (found == odbc::Result::NoData) {
        VunMsgError(Msg::Verbatim,
                    "Das Leistungsverzeichnis mit der ID " + std::to_string(m_headerId) + " wurde nicht gefunden!");
    }
    if (found != odbc::Result::Ok || !CountObjects()) {
        Close(false);
        return false;
    }
    m_row = std::move(header);
    return true;
}

// The result is kept in a variable so that password and connection text can be overwritten with
// blanks before returning, whether or not the connection came about.
bool CVunLvKjeWareImpDriver::Connect(const std::filesystem::path& handOff) {
    std::string password = HandOffValue(handOff, "PWD").value_or("");
    std::string text = KjeConnectionString(HandOffValue(handOff, "UID").value_or(""), password, m_serverKey,
                                           HandOffValue(handOff, "SERVER").value_or(""));
    const bool connected = m_connection.Connect(text, "SqlConnect");
    password.assign(password.size(), ' ');
    text.assign(text.size(), ' ');
    return connected;
}

// The status is written only when the caller reports success and nothing failed on the way, and it
// must happen while the connection still stands. The update statement ends with its block, and the
// object statement is released before the connection that both were made on.
void CVunLvKjeWareImpDriver::Close(bool ok) {
    if (ok && !m_failed && m_connection.Handle()) {
        odbc::Statement update(m_connection, "_Close");
        if (update.IsValid()) {
            update.Execute("update VUN_LV_HEADER set STATUS = 9 where ID = ?", m_headerId);
        }
    }
    m_row.reset();
    m_objectStatement.reset();
    m_connection.Close();
}

std::vector<std::pair<chain, chain>> CVunLvKjeWareImpDriver::GetSourceLines() const {
    std::vector<std::pair<chain, chain>> lines = {{"HeaderID", chain(m_headerId)},
                                                  {"Erstellt in KJEware am", m_erstelltAm.GetDisplayDate()}};
    if (!m_kjeText.IsEmpty()) {
        lines.emplace_back("Beschreibung", m_kjeText);
    }
    return lines;
}

// CountObjects sets the count to the rows plus one, so the value stays below 100: with 99 rows, 50
// objects read give 50 and all 99 give 99.
int CVunLvKjeWareImpDriver::GetProgress() {
    return m_objectCount < 1 ? 0 : m_objectsRead * 100 / m_objectCount;
}

// Counting and reading share this text, so both see the same filter. The ID as second sort key
// settles the order of objects with the same FOLGE.
std::string CVunLvKjeWareImpDriver::ObjectSelect() const {
    return KjeRow({"ID", "TYP"}).Select(kObjects, "HEADERID", "FOLGE, ID");
}

bool CVunLvKjeWareImpDriver::OpenObjects(odbc::Statement& statement) const {
    return statement.IsValid() && statement.Execute(ObjectSelect(), m_headerId);
}

// Runs the select twice: once to count the rows by fetching them to the end, and once more to
// leave an open statement from which NextElement fetches.
bool CVunLvKjeWareImpDriver::CountObjects() {
    m_objectCount = m_objectsRead = 0;
    int rows = 0;
    {
        // The block releases the counting statement before the second one is opened on the
        // connection.
        odbc::Statement counter(m_connection, "CountObjects");
        if (!OpenObjects(counter)) {
            return false;
        }
        odbc::Result fetched;
        while ((fetched = counter.Fetch()) == odbc::Result::Ok) {
            ++rows;
        }
        // The loop also ends on a failed fetch, which must not pass for a shorter list.
        if (fetched == odbc::Result::Failed) {
            return false;
        }
    }
    m_objectStatement = std::make_unique<odbc::Statement>(m_connection, "CountObjects");
    if (!OpenObjects(*m_objectStatement)) {
        return false;
    }
    m_objectCount = rows + 1;
    return true;
}

// Besides returning the kind it sets m_objektId, the key by which SelectElementRow finds the row
// of the object. The type is trimmed and must then be exactly one known letter: "P " is a
// position, while "PX", "p" and an empty text give None.
CVunLvKjeWareImpDriver::ObjectKind CVunLvKjeWareImpDriver::ReadObjektRow(const KjeRow& row) {
    static constexpr std::pair<char, ObjectKind> kKinds[] = {
        {'V', ObjectKind::Remark},         {'G', ObjectKind::Group},    {'H', ObjectKind::Note},
        {'A', ObjectKind::Execution},      {'P', ObjectKind::Position}, {'Z', ObjectKind::Surcharge},
        {'U', ObjectKind::SubDescription},
    };
    m_objektId = IntOf(row["ID"]);
    const std::string_view type = Trimmed(row["TYP"].View());
    for (const auto& [letter, kind] : kKinds) {
        if (type.size() == 1 && type.front() == letter) {
            return kind;
        }
    }
    return ObjectKind::None;
}

// Only the end of the objects ends the LV. An object of an unknown type is left out with an error, and the
// sub-descriptions of a position whose OZ was refused go with it.
LvElement CVunLvKjeWareImpDriver::NextElement() {
    m_row.reset();
    // Need not outlive the call: a refused element is not returned, so the sub-descriptions after
    // it are met in this same loop.
    bool skipping = false;
    for (;;) {
        switch (m_objectStatement->Fetch()) {
            case odbc::Result::NoData: return LvElement::End;
            case odbc::Result::Failed: m_failed = true; return LvElement::Error;
            case odbc::Result::Ok: break;
        }
        KjeRow object({"ID", "TYP"});
        if (!object.Read(*m_objectStatement)) {
            m_failed = true;
            return LvElement::Error;
        }
        const ObjectKind kind = ReadObjektRow(object);
        if (kind == ObjectKind::None) {
            AddError(chain("\"") + object["TYP"] + "\" ist kein gültiger Objekt-Typ"_ansi);
            continue;
        }
        // Objects that are passed over below count as well, since CountObjects counted their rows
        // too.
        ++m_objectsRead;
        const bool passedOver =
            kind == ObjectKind::Remark ||
            (m_merchandise && (kind == ObjectKind::Group || kind == ObjectKind::Note || kind == ObjectKind::Execution));
        // The continue comes before skipping is cleared, so a remark in between does not end it:
        // after a refused P, the sequence V, U still leaves out the U.
        if (passedOver || (skipping && kind == ObjectKind::SubDescription)) {
            continue;
        }
        skipping = false;
        const LvElement element = ElementOf(kind);
        m_row = SelectElementRow(element);
        // A row that is missing and a select that failed look the same here; either ends the
        // import with an error.
        if (!m_row) {
            m_failed = true;
            return LvElement::Error;
        }
        // Only the rows of these three kinds have an OZ column, so the kind must be tested before
        // the column is read. Merchandise skips the check.
        if (!m_merchandise && (element == LvElement::Gruppe || element == LvElement::Position ||
                               element == LvElement::ZuschlagsPosition)) {
            const LvOzValue oz = OzOf((*m_row)["OZ"]);
            SetCurrentElement(element, oz.formatted);
            if (!CheckOz(oz, element)) {
                skipping = true;
                continue;
            }
        }
        return element;
    }
}

// Remarks and unknown types have no element; NextElement sorts both out before it calls this.
LvElement CVunLvKjeWareImpDriver::ElementOf(ObjectKind kind) {
    switch (kind) {
        case ObjectKind::Group: return LvElement::Gruppe;
        case ObjectKind::Note: return LvElement::Hinweistext;
        case ObjectKind::Execution: return LvElement::AusfBeschreibung;
        case ObjectKind::Position: return LvElement::Position;
        case ObjectKind::Surcharge: return LvElement::ZuschlagsPosition;
        case ObjectKind::SubDescription: return LvElement::UB;
        default: return LvElement::None;
    }
}

std::optional<KjeRow> CVunLvKjeWareImpDriver::SelectElementRow(LvElement element) {
    std::string_view table;
    std::vector<std::string_view> columns;
    switch (element) {
        case LvElement::Gruppe:
            table = "VUN_LV_GRUPPEN";
            columns = {"OZ",          "GRUPPENART",  "ZZGRUPPENNR", "ZZLFDNR", "NACHLASSPROZ",
                       "NACHLASSABS", "SUMMENACHNL", "SUMMEPSCH",   "ENTF",    "TEXTID",
                       "UST",         "SUMMEBRUTTO", "SUMMENETTO"};
            break;
        case LvElement::Hinweistext:
            table = "VUN_LV_HINWEIS";
            columns = {"TEXTID"};
            break;
        case LvElement::AusfBeschreibung:
            table = "VUN_LV_AUSFBESCH";
            columns = {"AUSFNR", "AUSFBEZ", "TEXTID"};
            break;
        case LvElement::UB:
            table = "VUN_LV_UNTERBESCHREIBUNG";
            columns = {"FRMENGE", "UBNR", "TEXTID", "MENGE", "EINHEIT"};
            break;
        // Positions and surcharge positions share one table and one set of columns.
        default:
            table = "VUN_LV_POS";
            columns = PositionColumns();
            break;
    }
    KjeRow row(std::move(columns));
    if (KjeSelectFirstRow(m_connection, row, table, "OBJEKTID", m_objektId, true) != odbc::Result::Ok) {
        return std::nullopt;
    }
    return row;
}

// The bidder text is selected only if the link takes ASCII texts, and the WW_ columns only for
// merchandise. Whoever reads the row may ask for them only under the same conditions, and
// m_merchandise must be settled before the first position is selected.
std::vector<std::string_view> CVunLvKjeWareImpDriver::PositionColumns() const {
    std::vector<std::string_view> columns = {
        "OZ",          "EINHEIT",   "MENGE",     "TEXTID",     "EP",        "ZEIT",         "EPANTEIL1",
        "EPANTEIL2",   "EPANTEIL3", "EPANTEIL4", "EPANTEIL5",  "EPANTEIL6", "NACHLASSPROZ", "GB",
        "ZUSCHLAGART", "GBZUSCHL",  "ZUSCHLAG",  "ZZGRUPPENR", "ZZLFDNR",   "EPAUFGL",      "BEZUGOZ",
        "BEZUGAUSFNR", "ENTF",      "FRMENGE",   "BEZUSCHL",   "POSART",    "BEDARF",       "BIETFRMENGE"};
    if (Includes(GetLink().textForms, LvTextForm::Ascii)) {
        columns.push_back("BIETERTEXT");
    }
    if (m_merchandise) {
        columns.insert(columns.end(), {"WW_OZ", "WW_EAN", "WW_ARTNR", "WW_ARTNR_LIEF", "WW_LAGERWARE", "WW_PREISBRUTTO",
                                       "WW_PREISNETTO", "WW_PREISBASIS", "WW_AME", "WW_KOMMENTAR"});
    }
    columns.push_back("ONRM_HERKUNFT");
    return columns;
}

// A blank text gives an unset number and not 0, so that a missing value can be told from a zero.
LvNumber CVunLvKjeWareImpDriver::NumberOf(const chain& text) const {
    // A point is the decimal separator, and a comma a group separator: "1,5" is 15.
    return Trimmed(text.View()).empty() ? LvNumber() : LvNumber(text.ToDouble());
}

// A blank text is a missing date and gives no message; only a text that cannot be parsed is
// reported.
LvDateTime CVunLvKjeWareImpDriver::DateOf(const chain& text) {
    LvDateTime date;
    if (!Trimmed(text.View()).empty() && !date.Parse(text)) {
        AddError(chain("\"") + text + "\" ist kein gültiger Wert für Datum und Zeit"_ansi);
    }
    return date;
}

LvOzValue CVunLvKjeWareImpDriver::OzOf(const chain& text) const {
    return LvOzValue::FromTextAndMask(text, m_ozMask);
}

// Lets the user pick among all LVs of the database, highest ID first, and puts the choice into
// m_headerId. It returns false on a database error, an empty list or a cancelled choice, and Open
// then gives up.
bool CVunLvKjeWareImpDriver::ChooseLv() {
    KjeRow row({"ID", "LV_BEZ", "LV_DATUM", "OZ_MASKE", "ERSTELLT_AM"});
    odbc::Statement statement(m_connection, "ShowLvAuswahlDlg");
    // No key column is given, so the select has no condition and Execute gets no value to bind.
    if (!statement.IsValid() || !statement.Execute(row.Select("VUN_LV_HEADER", {}, "ID desc"))) {
        return false;
    }
    // The widths are those of the partner's record, one less for the terminating zero.
    constexpr int kWidths[] = {0, 59, 24, 14, 24};
    HostTable table{
        .caption = "LV-Auswahl",
        .columns = {{"ID", 30}, {"LV-Bezeichnung", 100}, {"LV-Datum", 60}, {"OZ-Maske", 60}, {"Erstellt am", 60}}};
    std::vector<int> ids;
    for (;;) {
        const odbc::Result fetched = statement.Fetch();
        if (fetched == odbc::Result::Failed) {
            return false;
        }
        if (fetched == odbc::Result::NoData) {
            break;
        }
        if (!row.Read(statement)) {
            return false;
        }
        // Grows in step with table.rows, so that the index of the chosen row also finds its ID.
        ids.push_back(IntOf(row["ID"]));
        std::vector<std::string>& texts = table.rows.emplace_back();
        texts.push_back(std::to_string(ids.back()));
        for (const std::string_view column : {"LV_BEZ", "LV_DATUM", "OZ_MASKE", "ERSTELLT_AM"}) {
            // The number of texts already in the row is the index of the column being added: with
            // only the ID in place it is 1, which cuts LV_BEZ to 59 characters. The columns here,
            // the widths and the captions must therefore keep one order.
            texts.push_back(row[column].Left(kWidths[texts.size()]).Str());
        }
    }
    if (ids.empty()) {
        VunMsgError(Msg::Verbatim, "Die Datenbank enthält keine Leistungsverzeichnisse!"_ansi);
        return false;
    }
    const std::optional<std::size_t> chosen = CurrentHost().ChooseRow(table);
    // No choice means that the user cancelled; the range test keeps the access to ids below within
    // bounds.
    if (!chosen || *chosen >= ids.size()) {
        return false;
    }
    m_headerId = ids[*chosen];
    return true;
}
