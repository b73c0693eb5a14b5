/*
 * Reads an offer file record by record and passes header, groups and positions to the inherited
 * writers in file order. Import dispatches on the first character of a record's type; a reader
 * that takes a run of records puts back the first one that is not its own, so that the next reader
 * finds it. The total stands in the end record but is wanted in the header, so it is searched for
 * by line index, which leaves the reading position alone. After the last record IsWhole compares
 * that total with the sums gathered on the way, or deals with a missing end.
 */
#include "import/scan/qvo/qvo_import_driver.h"

#include <algorithm>
#include <cmath>

#include "base/files/file.h"
#include "base/files/profile.h"
#include "base/number_text.h"
#include "base/strings.h"
#include "base/texts/texts.h"
#include "import/scan/qvo/qvo_records.h"
#include "import/scan/scan_import_texts.h"
#include "lvmodel/elements/element.h"
#include "platform/os/code_page.h"
#include "platform/os/trim.h"

namespace {

// Load and save share this key, so changing it would drop the setting that users have stored.
constexpr std::string_view kOptionKey = "AutoKurztextInLangtextEntfernen";
// Looked for anywhere in the first line, so characters in front of the signature do not matter.
constexpr std::string_view kSignatures[] = {"000;QVO", "000;VUN"};

// The formats that a file names as its source, in record 001.
constexpr std::pair<std::string_view, DocTypeCode> kSourceFormats[] = {
    {"GAEB90", DocTypeCode::Gaeb90},       {"GAEB2000", DocTypeCode::Gaeb2000},
    {"GAEBDAXML", DocTypeCode::GaebDaXml}, {"ÖNORM A2063"_ansi, DocTypeCode::OnormXml},
    {"ONRM", DocTypeCode::Onorm},          {"UGL4", DocTypeCode::Ugl4},
};

}  // namespace

using qvo::AddLine;
using qvo::IsType;
using qvo::kPriceDecimals;

void CQvoImportDriver::LoadSettings(const std::filesystem::path& profile, std::string_view section) {
    m_removeShortText = VunProfileGetInt(section, kOptionKey, 0, profile) != 0;
}

void CQvoImportDriver::SaveSettings(const std::filesystem::path& profile, std::string_view section) {
    VunProfilePutString(section, kOptionKey, m_removeShortText ? "1" : "0", profile);
}

bool CQvoImportDriver::TestFile(const std::filesystem::path& path) {
    const std::string line = ReadFirstLine(path);
    return std::ranges::any_of(kSignatures, [&](std::string_view sign) { return line.find(sign) != line.npos; });
}

// After Next the position is already one past the line, hence the - 1 for its index. Repeats are
// skipped here, so callers that read through this method do not see them; a line put back is
// judged again with the same result.
bool CQvoImportDriver::NextRecord(CQvoLine& record) {
    std::string_view line;
    do {
        if (!m_file.Next(line)) {
            return false;
        }
        record.SplitLine(line, m_file.GetPosition() - 1);
    } while (RepeatsLineBefore(record));
    return true;
}

// A line that repeats the one before it would add its text, quantity or record twice. Some may well come twice: a
// record of its type alone (the ends of nested groups), a text line without text (an empty line of the text), and
// partial quantities, which may be alike.
bool CQvoImportDriver::RepeatsLineBefore(const CQvoLine& record) {
    const int index = m_file.GetPosition() - 1;
    // Compares the raw lines, so a repeat that differs in a single character is kept. Of three
    // equal lines the second and third are both dropped, as each equals its neighbour.
    if (index == 0 || m_file.At(index) != m_file.At(index - 1) || IsBlank(m_file.At(index))) {
        return false;
    }
    const chain& type = record.GetType();
    bool data = false;
    for (int field = 1; field < record.GetFieldCount() && !data; ++field) {
        data = !IsBlank(record.GetField(field));
    }
    // P26 carries its text in field 2. With field 1 filled and the text blank the record still
    // counts as data, so the check for an empty text line has to look at the right field.
    const int textField = type == "P26" ? 2 : 1;
    const bool textRecord =
        type == "P25" || type == "P26" || type == "E12" || type == "E20" || type == "K02" || type == "K23";
    if (!data || type == "B01" || (textRecord && IsBlank(record.GetField(textField)))) {
        return false;
    }
    // A line can be read several times after Unget; the set lets the message appear once. The
    // index is zero-based, the number shown is one-based.
    if (m_repeatedLines.insert(index).second) {
        AddMessage(VunResChainArgGet(QvoMsg::LineRepeated, chain(index + 1)));
    }
    return true;
}

void CQvoImportDriver::ReleaseInput() {
    m_file.Clear();
    m_positionKeys.clear();
    // The remembered search holds line indexes of the file just cleared and would mislead a search
    // in another one.
    m_endSearch = {};
}

// Every line is read; a line that cannot be written ends the import.
bool CQvoImportDriver::Import(const std::filesystem::path& path) {
    if (!m_file.Read(path, LineFlags::BlankControls)) {
        return false;
    }
    // State from an earlier run would leak into this one: old keys, sums or line indexes would be
    // taken for those of the new file.
    m_lvForm.Empty();
    m_ozMask.Reset();
    m_headerMask.Reset();
    m_sourceType = DocTypeCode::Auto;
    m_shareCount = 0;
    m_skip = false;
    m_positionKeys.clear();
    m_repeatedLines.clear();
    m_outsideTotal.clear();
    m_endSearch = {};
    m_positionsTotal = 0;
    m_optionalTotal = 0;
    // Starts as a set zero, not as none, because ReadGroup adds to it only while it holds a value.
    m_groupTotals = 0.0;
    m_outerGroups = 0;
    m_lastRead.Empty();
    bool headerWritten = false;
    bool ended = false;
    const auto lineNumber = [this] { return chain(m_file.GetPosition()); };

    CQvoLine record("");
    bool ok = true;
    while (ok && NextRecord(record)) {
        const chain& type = record.GetType();
        if (type.IsEmpty()) {
            continue;
        }
        switch (type.Left()) {
            case '0':
                // ReadFileHeader reads the whole run of 0 records itself, so the first one goes
                // back.
                m_file.Unget();
                ReadFileHeader();
                break;
            case '9': ended |= type == "999"; break;
            case 'B': break;
            case 'K':
                if (headerWritten) {
                    // The header is written once. Later K records are named and passed over one by
                    // one.
                    AddMessage(VunResChainArgGet(QvoMsg::HeaderRepeated, lineNumber()));
                    break;
                }
                ok = ReadHeaderRecords(true);
                headerWritten = true;
                break;
            case 'E':
            case 'P':
                // A file without a head gets an empty one; the record is then read again.
                if (!headerWritten) {
                    ok = ReadHeaderRecords(true);
                    headerWritten = true;
                } else {
                    // ReadGroup works on the record handed over, while ReadPositions reads it
                    // again from the file; the comma expression puts it back first.
                    ok = type.Left() == 'E' ? ReadGroup(record) : (m_file.Unget(), ReadPositions(record));
                }
                break;
            default: AddMessage(VunResChainArgGet(QvoMsg::UnknownRecord, lineNumber())); break;
        }
    }
    // Reached when the file has no K, E or P record. Reading is at the end, so there is no record
    // to put back.
    if (ok && !headerWritten) {
        ok = ReadHeaderRecords(false);
    }
    return ok && IsWhole(ended);
}

// The end record is the last: a file without it broke off. One cut inside a record would give a wrong value, and is
// refused.
bool CQvoImportDriver::IsWhole(bool ended) {
    NameControls(m_file);
    if (ended) {
        CheckLvTotal();
        return true;
    }
    const chain lines(m_file.GetLineCount());
    if (!m_file.LastLineEnded()) {
        SetRefusal(VunResChainArgGet(QvoMsg::RecordCut, lines));
        return false;
    }
    AddMessage(VunResChainArgGet(QvoMsg::EndMissing, lines, m_lastRead.IsEmpty() ? chain("-") : m_lastRead));
    return true;
}

// The end record's total is that of the positions. Whether a position on demand with its total counts differs
// between the programs that write the format, so either sum is taken, and so is the sum of the outer groups' totals.
void CQvoImportDriver::CheckLvTotal() {
    const LvNumber total = ReadLvTotal(0);
    if (!total.IsSet()) {
        return;
    }
    // The difference is rounded to cents before the comparison, so a sum of 100.004 agrees with
    // 100.00 and one of 100.01 does not.
    const auto agrees = [&](double sum) { return std::abs(VunRound(sum - total.GetValue(), 2)) < 0.005; };
    // Without an outer group the sum of the groups is still its initial zero, which would agree
    // with a total of 0; hence the test of the count.
    if (agrees(m_positionsTotal) || agrees(m_positionsTotal + m_optionalTotal) ||
        (m_outerGroups > 0 && m_groupTotals && agrees(*m_groupTotals))) {
        return;
    }
    const auto amount = [](double value) { return chain(FixedPointText(value, 2, kNumberGrouped | kNumberGerman)); };
    AddMessage(VunResChainArgGet(QvoMsg::TotalDiffers, amount(total.GetValue()), amount(m_positionsTotal)));
}

void CQvoImportDriver::ReadFileHeader() {
    CQvoLine record("");
    while (NextRecord(record)) {
        if (!record.GetType().View().starts_with('0')) {
            m_file.Unget();
            return;
        }
        if (record.GetType() != "001") {
            continue;
        }
        // The name of the original, without a folder that lies on another machine.
        ProposeExportFile(m_file.Path(), record.GetField(1));
        const chain& format = record.GetField(2);
        for (const auto& [name, type] : kSourceFormats) {
            if (format == name) {
                m_sourceType = type;
                SetFoundType(type);
            }
        }
        const chain& form = record.GetField(3);
        // Any other value gives an empty form, which is still written after the header.
        m_lvForm = form == "F" || form == "S" || form == "U" ? form : chain();
    }
}

// Collects the run of K records, then writes the header, the LV form and the preliminary text in
// that order. With putBack the current record is read again here; if it is no K record, it goes
// back once more and the header stays empty but for the total.
bool CQvoImportDriver::ReadHeaderRecords(bool putBack) {
    ScanImpHeader header;
    m_shareCount = 0;
    if (putBack) {
        m_file.Unget();
    }
    bool hasPreliminaryText = false;
    CQvoLine record("");
    while (NextRecord(record)) {
        if (!record.GetType().View().starts_with('K')) {
            m_file.Unget();
            break;
        }
        const chain lineNumber(m_file.GetPosition());
        switch (record.GetRecordNumber()) {
            case 0: {
                header.dp = record.GetField(1).ToInt();
                switch (record.GetField(2).Left()) {
                    case 'K': header.textVersion = ScanTextVersion::Kurz; break;
                    case 'L': header.textVersion = ScanTextVersion::Lang; break;
                    case 'M': header.textVersion = ScanTextVersion::KurzLang; break;
                    default:
                        AddMessage(VunResChainArgGet(QvoMsg::UnknownTextVersion, lineNumber, record.GetField(2)));
                        break;
                }
                header.clientAwardNo = record.GetField(3);
                header.clientDpNo = record.GetField(4);
                header.bidderNo = record.GetField(5);
                header.bidderAwardNo = record.GetField(6);
                header.bidderDpNo = record.GetField(7);
                // The mask of field 9 takes precedence in the header and field 8 fills in only
                // when it gave none. Both are kept as members whichever one the header shows.
                if (!record.IsFieldEmpty(9)) {
                    m_headerMask = LvOzMask::FromMaskText(record.GetField(9));
                    header.ozMask = m_headerMask.ToSimpleMaskText();
                }
                if (!record.IsFieldEmpty(8)) {
                    m_ozMask = LvOzMask::FromMaskText(record.GetField(8));
                    if (header.ozMask.IsEmpty()) {
                        header.ozMask = m_ozMask.ToSimpleMaskText();
                    }
                }
                break;
            }
            case 1: {
                header.lvDescription = record.GetField(1);
                header.lvDate = GetDateOrWarn(record, 2);
                // The first call checks the date and names a bad one; the text is then built with
                // the time. 24122020 and 1030 give "24.12.2020 10:30"; without a valid time the
                // trailing blank is trimmed and the date stands alone.
                if (const LvDateTime opening = GetDateOrWarn(record, 3); !opening.IsEmpty()) {
                    header.openingDate.Parse(Trimmed((record.GetDate(3) + ' ' + record.GetTime(4)).View()));
                }
                header.awardPeriodEnd = GetDateOrWarn(record, 5);
                break;
            }
            case 2: AddLine(header.projectDescription, record.GetField(1)); break;
            case 3: header.clientName = record.GetField(1); break;
            case 4: header.bidderName = record.GetField(1); break;
            case 6: {
                // Field 1 labels the shares ("EP"); the LV has no place for it, and it is no unit of time.
                for (int field = 2; field <= 5; ++field) {
                    if (field > 2) {
                        header.shareNames << '\n';
                    }
                    header.shareNames << record.GetField(field);
                    m_shareCount += record.IsFieldEmpty(field) ? 0 : 1;
                }
                header.shareCount = m_shareCount;
                break;
            }
            case 8:
                header.currency = record.GetField(1);
                header.currencyLabel = record.GetField(2);
                break;
            // Just noted here, because the text can be written only after the header;
            // ReadPreliminaryText then fetches it from the lines.
            case 23: hasPreliminaryText = true; break;
            case 27:
                for (int field = 1; field <= 3; ++field) {
                    if (!record.IsFieldEmpty(field)) {
                        AddLine(header.levelNames, record.GetField(field));
                    }
                }
                break;
            case 28: header.vatPercent = GetNumberOrWarn(record, 1, kPriceDecimals); break;
            case 29:
            case 33:
            case 34: break;
            case 30: header.bidderClerk = record.GetField(1); break;
            default: AddMessage(VunResChainArgGet(QvoMsg::UnexpectedRecord, lineNumber)); break;
        }
    }
    // Looks ahead from the first line after the head, as the end record has not been read yet.
    header.sum = ReadLvTotal(m_file.GetPosition());
    if (!WriteHeader(header) || !WriteElement({ScanLvCode::OenormLvForm, m_lvForm})) {
        return false;
    }
    return !hasPreliminaryText || WriteLongText(ReadPreliminaryText());
}

LvNumber CQvoImportDriver::ReadLvTotal(int from) const {
    const int index = FindEndRecord(from);
    if (index < 0) {
        return {};
    }
    const CQvoLine record(m_file.At(index));
    double value = 0;
    // A total that is no valid number counts as none, and CheckLvTotal then compares nothing.
    return record.GetNumber(2, kPriceDecimals, value) == CsvNumber::Valid ? LvNumber(value) : LvNumber();
}

// The lines that the last search went over are not read again.
int CQvoImportDriver::FindEndRecord(int from) const {
    int end = m_file.GetLineCount();
    int found = -1;
    if (const EndSearch last = m_endSearch; last.from >= 0 && from <= last.from) {
        end = last.from;
        found = last.found;
    } else if (last.from >= 0 && (last.found < 0 || last.found >= from)) {
        return last.found;
    }
    for (int index = std::max(from, 0); index < end; ++index) {
        if (CQvoLine::IsOfType(m_file.At(index), "999")) {
            found = index;
            break;
        }
    }
    m_endSearch = {.from = std::max(from, 0), .found = found};
    return found;
}

// Goes through the lines by index from the top, so the reading position behind the head is kept.
// The first unbroken run of K23 lines is the text.
chain CQvoImportDriver::ReadPreliminaryText() const {
    chain text;
    bool inside = false;
    for (int index = 0; index < m_file.GetLineCount(); ++index) {
        const std::string_view line = m_file.At(index);
        if (CQvoLine::IsOfType(line, "K23")) {
            AddLine(text, CQvoLine(line).GetField(1));
            inside = true;
        } else if (inside) {
            break;
        }
    }
    return text;
}
