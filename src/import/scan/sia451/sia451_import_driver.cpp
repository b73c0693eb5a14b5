#include "import/scan/sia451/sia451_import_driver.h"

#include <algorithm>
#include <cmath>

#include "base/files/file.h"
#include "base/number_text.h"
#include "base/strings.h"
#include "base/texts/texts.h"
#include "import/scan/scan_import_texts.h"
#include "lvmodel/objects/position.h"
#include "lvmodel/values/exchange_phase.h"
#include "platform/os/code_page.h"
#include "platform/os/trim.h"

namespace {

constexpr int kKindColumn = 42;
// A line no longer than this has no kind.
constexpr int kShortestRecord = 40;

bool IsFormat(std::string_view line) {
    const std::string_view format = VunStrCpyRange(line, 8, 13);
    return line.starts_with('A') && (format == "451-92" || format == "CRBX17");
}

void AppendTextLine(chain& text, std::string_view line) {
    if (!text.IsEmpty()) {
        text << '\n';
    }
    text << line;
}

}  // namespace

CSia451Line::CSia451Line(std::string_view text) : m_text(text) {
    if (std::ssize(text) > kShortestRecord) {
        const char kind = text.size() >= kKindColumn ? text[kKindColumn - 1] : ' ';
        m_kind = IsDigit(kind) ? Kind{kind - '0'} : Kind::None;
    }
}

chain CSia451Line::Field(int first, int last) const {
    return chain(Trimmed(VunStrCpyRange(m_text, first, last)));
}

chain CSia451Line::GetOz() const {
    chain oz = Field(2, 4);
    if (m_kind != Kind::ChapterTitle && !IsBlank(VunStrCpyRange(m_text, 8, 10))) {
        oz << '.' << Field(8, 13);
    }
    return oz;
}

bool CSia451Line::HasUnitPrice() const {
    return !IsBlank(VunStrCpyRange(m_text, 63, 74));
}

std::optional<double> CSia451Line::GetUnitPrice() const {
    return HasUnitPrice() ? Number(62, 74, 2) : std::nullopt;
}

chain CSia451Line::GetQuantityText() const {
    return chain(Trimmed((Field(18, 23) + ' ' + Field(24, 29)).View()));
}

chain CSia451Line::GetDate() const {
    const chain date = Field(2, 7);
    return date.IsEmpty() ? chain() : date.Left(2) + '.' + date.Mid(2, 2) + '.' + date.Mid(4);
}

std::optional<double> CSia451Line::Number(int first, int last, int decimals) const {
    std::string_view digits = Trimmed(VunStrCpyRange(m_text, first, last));
    const bool negative = digits.starts_with('-');
    if (negative || digits.starts_with('+')) {
        digits.remove_prefix(1);
    }
    digits = Trimmed(digits);
    if (digits.empty() || digits.find_first_not_of("0123456789") != digits.npos) {
        return std::nullopt;
    }
    const double value = VunStrToDouble(digits) / std::pow(10.0, decimals);
    return negative ? -value : value;
}

bool CSia451ImportDriver::TestFile(const std::filesystem::path& path) {
    const std::string line = ReadFirstLine(path);
    return IsFormat(line);
}

void CSia451ImportDriver::ReleaseInput() {
    m_file.Clear();
    m_positionOzs.clear();
}

bool CSia451ImportDriver::Import(const std::filesystem::path& path) {
    m_positionOzs.clear();
    m_lastRead = "der Kopf";
    if (!m_file.Read(path, LineFlags::ToAnsi | LineFlags::BlankControls)) {
        return false;
    }
    ScanImpHeader header;
    ReadHeader(header);
    if (HoldsPrices()) {
        header.dp = GaebPhase::kAward;
    }
    if (!WriteHeader(header)) {
        return false;
    }
    // The walk lets go of the lines behind it, the end record's among them where it is not the last.
    const EndRecord endRecord = FindEndRecord();
    RecordEnd end = RecordEnd::More;
    while ((end = ReadRecord()) == RecordEnd::More) {
        m_file.LetGoBefore(m_file.GetPosition());
    }
    return end == RecordEnd::EndOfFile && IsWhole(endRecord);
}

// A file that prices its positions is an offer: an export in the phase of a call for bids would leave its prices out.
bool CSia451ImportDriver::HoldsPrices() const {
    for (int index = 0; index < m_file.GetLineCount(); ++index) {
        const std::string_view line = m_file.At(index);
        if (const CSia451Line record(line);
            line.starts_with('G') && record.GetKind() == CSia451Line::Kind::Quantity && record.GetUnitPrice()) {
            return true;
        }
    }
    return false;
}

CSia451ImportDriver::EndRecord CSia451ImportDriver::FindEndRecord() const {
    int end = m_file.GetLineCount() - 1;
    while (end >= 0 && !m_file.At(end).starts_with('Z')) {
        --end;
    }
    return {.line = end, .count = end < 0 ? std::nullopt : CSia451Line(m_file.At(end)).Number(46, 58, 0)};
}

// The end record counts the lines before it: a file that broke off in transfer lacks it, or has fewer lines.
bool CSia451ImportDriver::IsWhole(const EndRecord& endRecord) {
    NameControls(m_file);
    const int end = endRecord.line;
    if (end < 0) {
        // Without its end record, a file whose last line is whole may have lost records after it, which is said; one
        // cut inside a record is not read.
        if (!m_file.LastLineEnded()) {
            SetRefusal(VunResChainArgGet(DatanormMsg::LastLineOpen, chain(m_file.GetLineCount())));
            return false;
        }
        AddMessage(VunResChainArgGet(Sia451Msg::EndMissing, chain(m_file.GetLineCount()), m_lastRead));
        return true;
    }
    const std::optional<double>& count = endRecord.count;
    if (count && *count < end) {
        AddMessage(VunResChainArgGet(Sia451Msg::CountExceeded, chain(end), chain(static_cast<long long>(*count))));
    }
    if (count && *count <= end) {
        return true;
    }
    SetRefusal(VunResChainArgGet(Sia451Msg::BrokenOff, chain(end)));
    return false;
}

bool CSia451ImportDriver::ReadLine(std::string_view& line) {
    while (m_file.Next(line)) {
        if (line.starts_with('A') || line.starts_with('G')) {
            return true;
        }
        // The title and end records are read elsewhere; a line of another kind is named, as it may have been one
        // of these before it was damaged.
        if (!line.starts_with('B') && !line.starts_with('Z') && !IsBlank(line) && line != "\x1A") {
            AddMessage(VunResChainArgGet(Sia451Msg::UnknownKind, chain(m_file.GetPosition()), line.substr(0, 1)));
        }
    }
    return false;
}

void CSia451ImportDriver::ReadHeader(ScanImpHeader& header) {
    std::string_view line;
    while (ReadLine(line)) {
        if (line.starts_with('G')) {
            m_file.Unget();
            return;
        }
        const CSia451Line record(line);
        if (const chain date = record.GetDate(); !date.IsEmpty() && !header.lvDate.Parse(date)) {
            AddMessage(VunResChainArgGet(DatanormMsg::InvalidCharacters, chain(m_file.GetPosition()),
                                         record.Field(2, 7), "Datum"));
        }
        AppendTextLine(header.projectDescription, record.GetText());
    }
}

// The kinds that the format has; a record of another kind, or one too short to have a kind, is named.
bool CSia451ImportDriver::IsKnownKind(const CSia451Line& record, std::string_view line) {
    switch (record.GetKind()) {
        case CSia451Line::Kind::ChapterTitle:
        case CSia451Line::Kind::ShortText:
        case CSia451Line::Kind::LongText:
        case CSia451Line::Kind::Unit:
        case CSia451Line::Kind::Quantity: return true;
        default: break;
    }
    const std::string_view kind = line.size() >= kKindColumn ? line.substr(kKindColumn - 1, 1) : std::string_view();
    AddMessage(VunResChainArgGet(Sia451Msg::UnknownKind, chain(m_file.GetPosition()), kind));
    return false;
}

CSia451ImportDriver::RecordEnd CSia451ImportDriver::ReadRecord() {
    std::string_view line;
    while (ReadLine(line)) {
        const CSia451Line record(line);
        // A head among the LV records is that of another file, joined to this one.
        if (record.GetType() == 'A') {
            AddMessage(VunResChainArgGet(Sia451Msg::HeaderRepeated, chain(m_file.GetPosition())));
            continue;
        }
        if (record.GetType() != 'G' || !IsKnownKind(record, line)) {
            continue;
        }
        if (record.GetKind() == CSia451Line::Kind::ChapterTitle) {
            ScanImpGroup group;
            group.oz = record.GetOz();
            group.title = record.GetText();
            m_lastRead = "Gruppe \"" + group.oz + '"';
            return WriteGroup(group) ? RecordEnd::More : RecordEnd::Failed;
        }
        // A position begins with its short text; any other record of a position's OZ that comes first has its
        // records out of order, and they are read as the position's all the same.
        if (record.GetKind() == CSia451Line::Kind::ShortText || !IsBlank(VunStrCpyRange(line, 8, 10))) {
            return ReadPosition(record) ? RecordEnd::More : RecordEnd::Failed;
        }
    }
    return RecordEnd::EndOfFile;
}

void CSia451ImportDriver::InvalidNumber(const CSia451Line& record, int first, int last) {
    AddMessage(VunResChainArgGet(DatanormMsg::InvalidCharacters, chain(m_file.GetPosition()), record.Field(first, last),
                                 "Zahl"));
}

bool CSia451ImportDriver::HeldControls(int first, int last) const {
    return m_file.HadControls(m_file.GetPosition() - 1, first - 1, last - first + 1);
}

// Every record of the OZ up to the next one belongs to the position.
bool CSia451ImportDriver::ReadPosition(const CSia451Line& first) {
    ScanImpPosition position;
    position.oz = first.GetOz();
    m_lastRead = "Position \"" + position.oz + '"';
    if (!m_positionOzs.insert(position.oz.Str()).second) {
        AddMessage(VunResChainArgGet(Sia451Msg::PositionRepeated, chain(m_file.GetPosition()), position.oz));
    }
    std::vector<CScanImportTeilMenge> quantities;
    char need = ' ';
    // A position's records come in the order of their kinds. One that goes back begins its records again: a line
    // that repeats one of them is left out, and one that differs is taken, named either way. A quantity record
    // that repeats one before it is left out too, as it would add its quantity twice.
    std::vector<std::string_view> taken;
    CSia451Line::Kind lastKind = CSia451Line::Kind::None;
    bool again = first.GetKind() != CSia451Line::Kind::ShortText;
    if (again) {
        AddMessage(VunResChainArgGet(Sia451Msg::OutOfOrder, chain(m_file.GetPosition()), position.oz));
    }
    for (std::optional<CSia451Line> record = first; record;) {
        const std::string_view text = m_file.At(m_file.GetPosition() - 1);
        const bool known = record->GetKind() != CSia451Line::Kind::None;
        const bool goesBack = known && record->GetKind() < lastKind;
        lastKind = known ? record->GetKind() : lastKind;
        if (goesBack && !again) {
            again = true;
            if (std::ranges::find(taken, text) == taken.end()) {
                AddMessage(VunResChainArgGet(Sia451Msg::OutOfOrder, chain(m_file.GetPosition()), position.oz));
            }
        }
        const bool repeated = known && (again || record->GetKind() == CSia451Line::Kind::Quantity) &&
                              std::ranges::find(taken, text) != taken.end();
        if (repeated) {
            AddMessage(VunResChainArgGet(Sia451Msg::RecordRepeated, chain(m_file.GetPosition()), position.oz));
            record->SetKind(CSia451Line::Kind::None);
        } else {
            taken.push_back(text);
        }
        switch (record->GetKind()) {
            case CSia451Line::Kind::ShortText: AppendTextLine(position.text.shortText, record->GetText()); break;
            case CSia451Line::Kind::LongText: AppendTextLine(position.text.longText, record->GetText()); break;
            case CSia451Line::Kind::Unit: position.unit = record->GetUnit(); break;
            case CSia451Line::Kind::Quantity: {
                const bool badQuantity = HeldControls(45, 58);
                const std::optional<double> read = badQuantity ? std::nullopt : record->GetQuantity();
                if (!read && (badQuantity || !record->Field(45, 58).IsEmpty())) {
                    InvalidNumber(*record, 45, 58);
                }
                const double quantity = read.value_or(0);
                quantities.push_back({.quantity = LvNumber(quantity), .firstText = record->GetQuantityText()});
                position.quantity.Set(position.quantity.GetValue() + quantity);
                need = record->GetNeed();
                const bool badPrice = HeldControls(62, 74);
                if (const std::optional<double> price = badPrice ? std::nullopt : record->GetUnitPrice()) {
                    position.unitPrice.Set(*price);
                    position.total.Set(position.total.GetValue() + VunRound(*price * quantity, 2));
                } else if (badPrice || record->HasUnitPrice()) {
                    InvalidNumber(*record, 62, 74);
                }
                break;
            }
            default: break;
        }
        std::string_view line;
        record.reset();
        if (ReadLine(line)) {
            if (CSia451Line next(line); next.GetType() == 'G' && next.GetOz() == position.oz) {
                const bool known = IsKnownKind(next, line);
                record = next;
                if (!known) {
                    record->SetKind(CSia451Line::Kind::None);
                }
            } else {
                m_file.Unget();
            }
        }
    }
    switch (need) {
        case 'J':
        case 'K':
        case 'L': position.kind = ScanImpPosition::Kind::OptionalWithTotal; break;
        case 'Q':
        case 'R':
        case 'S': position.kind = ScanImpPosition::Kind::OptionalWithoutTotal; break;
        default: break;
    }
    if (quantities.size() > 1) {
        if (position.quantity.GetValue() != 0 && position.total.IsSet()) {
            position.unitPrice.Set(VunRound(position.total.GetValue() / position.quantity.GetValue(), 2));
        }
        position.partialQuantities = std::move(quantities);
    }
    // The format has no lump-sum mark; its unit, quantity and unit price say it.
    position.lumpSum = LvReadsAsLumpSum(position.unit, position.quantity, position.unitPrice);
    return WritePosition(position);
}
