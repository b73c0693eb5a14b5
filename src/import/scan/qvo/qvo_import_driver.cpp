#include "import/scan/qvo/qvo_import_driver.h"

#include <algorithm>

#include "base/files/file.h"
#include "base/files/profile.h"
#include "base/messages.h"
#include "base/number_text.h"
#include "base/strings.h"
#include "base/texts/texts.h"
#include "import/scan/scan_import_texts.h"
#include "lvmodel/elements/element.h"
#include "lvmodel/values/oz_value.h"
#include "lvmodel/values/text_token.h"
#include "platform/os/code_page.h"
#include "platform/os/trim.h"

namespace {

constexpr std::string_view kOptionKey = "AutoKurztextInLangtextEntfernen";
constexpr std::string_view kSignatures[] = {"000;QVO", "000;VUN"};

// The formats that a file names as its source, in record 001.
constexpr std::pair<std::string_view, DocTypeCode> kSourceFormats[] = {
    {"GAEB90", DocTypeCode::Gaeb90},       {"GAEB2000", DocTypeCode::Gaeb2000},
    {"GAEBDAXML", DocTypeCode::GaebDaXml}, {"ÖNORM A2063"_ansi, DocTypeCode::OnormXml},
    {"ONRM", DocTypeCode::Onorm},          {"UGL4", DocTypeCode::Ugl4},
};

constexpr int kQuantityDecimals = 3;
constexpr int kPriceDecimals = 2;

bool IsType(const CQvoLine& record, std::string_view type) {
    return record.GetType() == type;
}

void AddLine(chain& text, std::string_view line) {
    text << line << '\n';
}

}  // namespace

// ---- The record line ----

int CQvoLine::GetRecordNumber() const {
    // Only a letter with up to two digits has a number: the readers of "P25" and its kind take the record by its type,
    // and one that only ends in those digits would be handed back to them for ever.
    const std::string_view digits = GetType().View().substr(std::min(GetType().View().size(), std::size_t{1}));
    if (digits.size() > 2 || !std::ranges::all_of(digits, [](char c) { return c >= '0' && c <= '9'; })) {
        return -1;
    }
    return digits.empty() ? 0 : chain(digits).ToInt();
}

chain CQvoLine::GetDate(int index) const {
    const chain& field = GetField(index);
    return field.Len() == 8 ? field.Left(2) + '.' + field.Mid(2, 2) + '.' + field.Mid(4) : chain();
}

chain CQvoLine::GetTime(int index) const {
    const chain& field = GetField(index);
    return field.Len() == 4 ? field.Left(2) + ':' + field.Mid(2) : chain();
}

// ---- The driver ----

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

bool CQvoImportDriver::NextRecord(CQvoLine& record) {
    std::string_view line;
    if (!m_file.Next(line)) {
        return false;
    }
    record.Split(line);
    return true;
}

// Every line is read; a line that cannot be written ends the import.
bool CQvoImportDriver::Import(const std::filesystem::path& path) {
    if (!m_file.Read(path, LineFlags::BlankControls)) {
        return false;
    }
    m_lvForm.Empty();
    m_ozMask.Reset();
    m_headerMask.Reset();
    m_sourceType = DocTypeCode::Auto;
    m_shareCount = 0;
    m_skip = false;
    m_positionKeys.clear();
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
                m_file.Unget();
                ReadFileHeader();
                break;
            case '9': ended |= type == "999"; break;
            case 'B': break;
            case 'K':
                if (headerWritten) {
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
                    ok = type.Left() == 'E' ? ReadGroup(record) : (m_file.Unget(), ReadPositions());
                }
                break;
            default: AddMessage(VunResChainArgGet(QvoMsg::UnknownRecord, lineNumber())); break;
        }
    }
    if (ok && !headerWritten) {
        ok = ReadHeaderRecords(false);
    }
    return ok && IsWhole(ended);
}

// The end record is the last: a file without it broke off. One cut inside a record would give a wrong value, and is
// refused.
bool CQvoImportDriver::IsWhole(bool ended) {
    if (ended) {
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
        m_lvForm = form == "F" || form == "S" || form == "U" ? form : chain();
    }
}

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
    header.sum = ReadLvTotal();
    if (!WriteHeader(header) || !WriteElement({ScanLvCode::OenormLvForm, m_lvForm})) {
        return false;
    }
    return !hasPreliminaryText || WriteLongText(ReadPreliminaryText());
}

LvNumber CQvoImportDriver::ReadLvTotal() const {
    for (int index = m_file.GetPosition(); index < m_file.GetLineCount(); ++index) {
        if (const CQvoLine record(m_file.At(index)); IsType(record, "999")) {
            double value = 0;
            return record.GetNumber(2, kPriceDecimals, value) == CsvNumber::Valid ? LvNumber(value) : LvNumber();
        }
    }
    return {};
}

chain CQvoImportDriver::ReadPreliminaryText() const {
    chain text;
    bool inside = false;
    for (int index = 0; index < m_file.GetLineCount(); ++index) {
        const CQvoLine record(m_file.At(index));
        if (IsType(record, "K23")) {
            AddLine(text, record.GetField(1));
            inside = true;
        } else if (inside) {
            break;
        }
    }
    return text;
}

// ---- Groups ----

bool CQvoImportDriver::ReadGroup(const CQvoLine& record) {
    if (IsType(record, "E99") || IsType(record, "E90")) {
        return true;
    }
    if (!IsType(record, "E00")) {
        AddMessage(VunResChainArgGet(QvoMsg::UnexpectedRecord, chain(m_file.GetPosition())));
        return true;
    }
    ScanImpGroup group;
    TakeOz(group, record, 3);
    const chain& area = record.GetField(2);
    group.area = area == "A"   ? ScanImpGroup::Area::Alternative
                 : area == "E" ? ScanImpGroup::Area::Optional
                               : ScanImpGroup::Area::None;
    CQvoLine next("");
    while (NextRecord(next)) {
        if (!IsType(next, "E12")) {
            m_file.Unget();
            break;
        }
        AddLine(group.title, next.GetField(1));
    }
    group.total = ReadGroupTotal();
    if (!WriteGroup(group)) {
        return false;
    }
    if (!NextRecord(next)) {
        return true;
    }
    if (IsType(next, "E20")) {
        m_file.Unget();
        return WriteGroupHint();
    }
    if (!IsType(next, "P20")) {
        m_file.Unget();
        return true;
    }
    do {
        if (!IsType(next, "P20")) {
            m_file.Unget();
            return true;
        }
        if (!ReadTextItem(next)) {
            return false;
        }
    } while (NextRecord(next));
    return true;
}

// The first total of this group's own depth; the totals of its sub-groups lie deeper. Its end ends the search, so
// that a group without a total does not take the one of the group after it.
LvNumber CQvoImportDriver::ReadGroupTotal() const {
    int depth = 0;
    for (int index = m_file.GetPosition(); index < m_file.GetLineCount(); ++index) {
        const CQvoLine record(m_file.At(index));
        if (IsType(record, "E00")) {
            ++depth;
        } else if (IsType(record, "E99") && --depth < 0) {
            break;
        } else if (IsType(record, "E90") && depth == 0) {
            double value = 0;
            return record.GetNumber(1, kPriceDecimals, value) == CsvNumber::Valid ? LvNumber(value) : LvNumber();
        }
    }
    return {};
}

bool CQvoImportDriver::WriteGroupHint() {
    ScanImpTextBlock hint;
    CQvoLine record("");
    while (NextRecord(record)) {
        if (!IsType(record, "E20")) {
            m_file.Unget();
            break;
        }
        AddLine(hint.longText, record.GetField(1));
    }
    return WriteHint(hint);
}

// ---- Positions ----

bool CQvoImportDriver::ReadPositions() {
    ScanImpPosition position;
    chain lastOz;
    CQvoLine record("");
    // A P01 to P10 of another OZ begins the next position.
    const auto isNext = [&] { return !lastOz.IsEmpty() && record.GetField(1) != lastOz; };
    while (NextRecord(record)) {
        if (!record.GetType().View().starts_with('P')) {
            m_file.Unget();
            return WritePositionChecked(position);
        }
        switch (record.GetRecordNumber()) {
            case 1:
            case 2:
            case 3:
            case 4:
            case 5:
                if (isNext()) {
                    m_file.Unget();
                    return WritePositionChecked(position);
                }
                NoteRepeated(record, lastOz.IsEmpty());
                FillPositionBase(position, record, record.GetRecordNumber() == 5);
                lastOz = record.GetField(1);
                if (!position.isSurcharge) {
                    ReadPartialQuantities(position);
                }
                break;
            case 10:
                if (isNext()) {
                    m_file.Unget();
                    return WritePositionChecked(position);
                }
                FillPrices(position, record);
                lastOz = record.GetField(1);
                break;
            case 20: return (lastOz.IsEmpty() || WritePositionChecked(position)) && ReadTextItem(record);
            case 25:
                m_file.Unget();
                ReadText(1, position.text.shortText);
                break;
            case 26:
                m_file.Unget();
                ReadText(2, position.text.longText);
                break;
            case 30: {
                // The items of a position that is left out go with it.
                const bool skipped = m_skip;
                return WritePositionChecked(position) && ReadBreakdown(skipped);
            }
            default: AddMessage(VunResChainArgGet(QvoMsg::UnexpectedRecord, chain(m_file.GetPosition()))); break;
        }
    }
    return WritePositionChecked(position);
}

void CQvoImportDriver::FillPositionBase(ScanImpPosition& position, const CQvoLine& record, bool surcharge) {
    position.text.stlnr = record.GetField(2);
    SetPositionKind(position, record.GetField(3));
    if (surcharge) {
        position.isSurcharge = true;
        position.surchargedAmount = GetNumberOrWarn(record, 6, kPriceDecimals);
        TakeOz(position, record, 7);
    } else {
        position.quantity = GetNumberOrWarn(record, 6, kQuantityDecimals);
        position.lumpSum = record.GetField(7) == "1";
        position.unit = record.GetField(8);
        position.measuredQuantity = GetNumberOrWarn(record, 9, kQuantityDecimals);
        TakeOz(position, record, 10);
    }
    position.toBeSurcharged = record.GetField(4) == "1";
    position.hasFreeQuantity = record.GetField(5) == "1";
}

void CQvoImportDriver::SetPositionKind(ScanImpPosition& position, std::string_view kind) {
    using Kind = ScanImpPosition::Kind;
    m_skip = false;
    const auto has = [&](char c) { return kind.find(c) != kind.npos; };
    if (has('E')) {
        position.kind = Kind::OptionalWithoutTotal;
    } else if (has('M')) {
        position.kind = Kind::OptionalWithTotal;
    } else if (has('A')) {
        position.kind = Kind::Alternative;
    } else {
        m_skip = has('S');
        position.kind = Kind::None;
    }
}

void CQvoImportDriver::FillPrices(ScanImpPosition& position, const CQvoLine& record) {
    if (position.oz.IsEmpty()) {
        position.oz = FormatOz(record.GetField(1));
    }
    position.text.stlnr = record.GetField(2);
    position.total = GetNumberOrWarn(record, 3, kPriceDecimals);
    if (!position.isSurcharge) {
        position.unitPrice = GetNumberOrWarn(record, 4, kPriceDecimals);
    } else if (position.total.IsSet() && position.surchargedAmount.GetValue() != 0) {
        position.surchargePercent.Set(
            VunRound(position.total.GetValue() * 100 / position.surchargedAmount.GetValue(), 3));
    }
    for (int share = 1; share <= std::min<int>(m_shareCount, std::ssize(position.breakdown.shares)); ++share) {
        position.breakdown.shares[share - 1] = GetNumberOrWarn(record, 4 + share, kPriceDecimals);
    }
    position.freeQuantity = GetNumberOrWarn(record, 9, kQuantityDecimals);
    // The unit price that the shares make up.
    position.breakdown.timeShare = GetNumberOrWarn(record, 10, kPriceDecimals);
}

void CQvoImportDriver::ReadPartialQuantities(ScanImpPosition& position) {
    CQvoLine record("");
    while (NextRecord(record)) {
        if (!IsType(record, "B01")) {
            m_file.Unget();
            return;
        }
        position.partialQuantities.push_back({.quantity = GetNumberOrWarn(record, 4, kQuantityDecimals),
                                              .firstText = record.GetField(1),
                                              .secondText = record.GetField(2),
                                              .date = GetDateOrWarn(record, 3)});
    }
}

void CQvoImportDriver::ReadText(int kind, chain& text) {
    const std::string_view type = kind == 1 ? "P25" : "P26";
    CQvoLine record("");
    while (NextRecord(record)) {
        if (!IsType(record, type)) {
            m_file.Unget();
            return;
        }
        const chain& field = record.GetField(kind);
        // A completion for the bidder: "<TB>name|content".
        const int tag = field.Find("<TB>");
        const int bar = tag >= 0 ? field.View().find('|', tag) : -1;
        if (kind == 2 && record.GetField(1) == "1" && tag >= 0 && bar >= 0) {
            const std::string_view name = Trimmed(field.View().substr(tag + 4, bar - tag - 4));
            const std::string_view content = Trimmed(field.View().substr(bar + 1));
            // What stands before the tag is text of its own.
            AddLine(text, field.View().substr(0, tag) + FormatLvTextToken(true, name, "", content, ""));
        } else {
            AddLine(text, field);
        }
    }
}

bool CQvoImportDriver::ReadTextItem(const CQvoLine& item) {
    ScanImpTextBlock hint;
    ScanImpPosition position;
    const bool isHint = item.IsFieldEmpty(1);
    ScanImpTextBlock& text = isHint ? hint : position.text;
    text.stlnr = item.GetField(2);
    CQvoLine record("");
    for (const auto& [kind, type, target] : {std::tuple{1, "P25", &text.shortText}, {2, "P26", &text.longText}}) {
        if (NextRecord(record)) {
            m_file.Unget();
            if (IsType(record, type)) {
                ReadText(kind, *target);
            }
        }
    }
    if (isHint) {
        return WriteHint(hint);
    }
    position.kind = ScanImpPosition::Kind::Text;
    TakeOz(position, item, 3);
    m_skip = false;
    return WritePositionChecked(position);
}

// The items of a unit-price breakdown, up to the P39 that ends it.
bool CQvoImportDriver::ReadBreakdown(bool skipped) {
    CQvoLine record("");
    if (!NextRecord(record) || IsType(record, "P39")) {
        return true;
    }
    for (;;) {
        ScanImpUB item;
        const chain& type = record.GetType();
        bool have = true;
        if (type.View().starts_with("P3")) {
            item.text.stlnr = record.GetField(2);
            item.hasFreeQuantity = record.GetField(5) == "1";
            const bool isPercent = type == "P35";
            if (record.GetField(isPercent ? 7 : 10) == "D") {
                constexpr std::string_view kKinds = "MZGS";
                if (const char digit = type[2]; digit >= '1' && digit <= '4') {
                    item.costKind = chain(kKinds[digit - '1']);
                }
            }
            if (isPercent) {
                item.quantity = GetNumberOrWarn(record, 6, kPriceDecimals);
                item.unit = item.quantity.IsSet() ? "%" : "";
            } else {
                item.quantity = GetNumberOrWarn(record, 6, kQuantityDecimals);
                item.unit = record.GetField(8);
            }
            have = NextRecord(record);
        }
        if (have && IsType(record, "P10")) {
            item.unitPrice = GetNumberOrWarn(record, 4, kPriceDecimals);
            have = NextRecord(record);
        }
        if (have && IsType(record, "P25")) {
            m_file.Unget();
            ReadText(1, item.text.shortText);
            have = NextRecord(record);
        }
        if (have && IsType(record, "P26")) {
            m_file.Unget();
            ReadText(2, item.text.longText);
        } else if (have) {
            m_file.Unget();
        }
        if (!skipped && !WriteUB(item)) {
            return false;
        }
        if (!NextRecord(record)) {
            return true;
        }
        const chain& next = record.GetType();
        if (next == "P39") {
            return true;
        }
        if (!(next.View().starts_with("P3") && next.Len() == 3 && next[2] >= '1' && next[2] <= '5') && next != "P10") {
            // The record that follows a breakdown without its end is the next one to read.
            m_file.Unget();
            return true;
        }
    }
}

// A position's base record comes once in a file: a second one would merge two positions into one.
void CQvoImportDriver::NoteRepeated(const CQvoLine& record, bool first) {
    const chain& key = record.GetField(1);
    if (!m_positionKeys.insert(key.Str()).second || !first) {
        AddMessage(VunResChainArgGet(QvoMsg::PositionRepeated, chain(m_file.GetPosition()), key));
    }
}

bool CQvoImportDriver::WritePositionChecked(ScanImpPosition& position) {
    if (!position.oz.IsEmpty()) {
        m_lastRead = position.oz;
    }
    if (m_removeShortText) {
        RemoveShortText(position.text.shortText, position.text.longText);
    }
    if (std::exchange(m_skip, false)) {
        return true;
    }
    return WritePosition(position);
}

void CQvoImportDriver::RemoveShortText(const chain& shortText, chain& longText) {
    const std::string_view s = shortText;
    const std::string_view l = longText;
    if (l.size() < s.size() || s.empty()) {
        return;
    }
    std::size_t i = 0;
    std::size_t j = 0;
    const std::size_t lastS = s.size() - 1;
    const std::size_t lastL = l.size() - 1;
    while (j < lastS && i < lastL) {
        while (j < s.size() && s[j] == '\n') {
            if (l[i] == ' ' && i != lastL) {
                ++i;
            }
            ++j;
        }
        if (j >= s.size()) {
            break;
        }
        while (l[i] == '\n' && i != lastL) {
            if (s[j] == ' ' && j != lastS) {
                ++j;
            }
            ++i;
        }
        if (l[i] != s[j]) {
            return;
        }
        ++i;
        ++j;
    }
    while (i < lastL && (l[i] == ' ' || l[i] == '\n')) {
        ++i;
    }
    longText = chain(l.substr(i));
}

// ---- Values ----

void CQvoImportDriver::TakeOz(ScanImpItem& item, const CQvoLine& record, int field) const {
    const chain& oz = record.GetField(field);
    if (oz.IsEmpty() || m_sourceType == DocTypeCode::Onorm) {
        item.oz = FormatOz(record.GetField(1));
        item.oenormOz = oz;
    } else {
        item.oz = oz;
    }
}

chain CQvoImportDriver::FormatOz(std::string_view raw) const {
    return LvOzValue::FromTextAndMask(raw, m_ozMask).formatted;
}

LvDateTime CQvoImportDriver::GetDateOrWarn(const CQvoLine& record, int field) {
    LvDateTime date;
    if (!record.IsFieldEmpty(field) && !date.Parse(record.GetDate(field))) {
        AddMessage(
            VunResChainArgGet(QvoMsg::InvalidCharacters, chain(m_file.GetPosition()), record.GetField(field), "Datum"));
    }
    return date;
}

LvNumber CQvoImportDriver::GetNumberOrWarn(const CQvoLine& record, int field, int decimals) {
    double value = 0;
    switch (record.GetNumber(field, decimals, value)) {
        case CsvNumber::Valid: return LvNumber(value);
        case CsvNumber::Empty: return {};
        case CsvNumber::Invalid: break;
    }
    AddMessage(
        VunResChainArgGet(QvoMsg::InvalidCharacters, chain(m_file.GetPosition()), record.GetField(field), "Zahl"));
    return {};
}
