#include "onorm/lines/writer.h"

#include <algorithm>

#include "onorm/lines/onorm_texts.h"

namespace onorm {

namespace {

constexpr Columns kOzColumns{1, 12};
constexpr Columns kAmountColumns[5] = {{20, 31}, {32, 43}, {44, 55}, {56, 67}, {68, 79}};
constexpr Columns kShareColumns[3] = {{27, 31}, {39, 43}, {51, 55}};
constexpr Columns kShareSumColumns{75, 79};
constexpr int kMaxTextLines = 999;

// Every "." removed; blank unless 8 characters remain.
std::string NormalDate(std::string_view date) {
    std::string digits;
    std::ranges::copy_if(date, std::back_inserter(digits), [](char c) { return c != '.'; });
    return digits.size() == 8 ? digits : std::string();
}

std::string ZeroFilled(int number, int width) {
    std::string text = std::to_string(number);
    return text.size() < static_cast<std::size_t>(width) ? std::string(width - text.size(), '0') + text : text;
}

char FirstDigit(int number) {
    return std::to_string(number).front();
}

bool IsKnownKind(ElementKind kind) {
    switch (kind) {
        case ElementKind::LvTotal:
        case ElementKind::MainGroup:
        case ElementKind::UpperGroup:
        case ElementKind::ServiceGroup:
        case ElementKind::SubGroup1:
        case ElementKind::SubGroup2:
        case ElementKind::BaseText:
        case ElementKind::Position:
        case ElementKind::PositionToo: return true;
        default: return false;
    }
}

bool IsGroupKind(ElementKind kind) {
    return kind >= ElementKind::MainGroup && kind <= ElementKind::SubGroup2;
}

}  // namespace

void COnrmExp::Report(TextId id, const auto&... arguments) {
    if (m_errors) {
        m_errors->OnExportError(OnrmText(id, arguments...));
    }
}

std::uint32_t COnrmExp::SetOption(std::uint32_t bits) {
    m_options |= bits;
    return bits;
}

// ---- Lines and texts ----

bool COnrmExp::WriteLine(const LineBuilder& line) {
    chain oem(line.Text());
    oem.CharToOemA();
    m_lines[std::string(line.Key())] = oem.Str();
    return true;
}

std::vector<chain>& COnrmExp::Store(TextKind kind) {
    return m_stores[kind == TextKind::Whole ? TextKind::First : kind];
}

bool COnrmExp::PutText(TextKind kind, std::string_view line) {
    const auto number = static_cast<int>(kind);
    if (!(number >= 257 && number <= 261) && !(number >= 513 && number <= 515)) {
        return false;
    }
    Store(kind).push_back(TextLine(line));
    return true;
}

const chain* COnrmExp::TextLineOf(TextKind kind, int n) const {
    const auto found = m_stores.find(kind);
    if (found != m_stores.end() && n <= static_cast<int>(found->second.size())) {
        return &found->second[n - 1];
    }
    return nullptr;
}

// The first line is built by the record; the further ones differ only in their line number and text.
bool COnrmExp::WriteText(LineBuilder first, TextKind kind) {
    const auto found = m_stores.find(kind);
    const int count = found == m_stores.end() ? 0 : static_cast<int>(found->second.size());
    first.PutRight(kLineNumberColumns, "001", '0');
    if (count > 0) {
        first.Put(kTextColumns, found->second.front());
    }
    if (!WriteLine(first)) {
        return false;
    }
    if (count > kMaxTextLines) {
        m_losses |= kLossTextLines;
    }
    for (int n = 2; n <= std::min(count, kMaxTextLines); ++n) {
        LineBuilder line = first;
        line.PutRight(kLineNumberColumns, ZeroFilled(n, 3));
        line.Put(kTextColumns, std::string(kTextWidth, ' '));
        line.Put(kTextColumns, found->second[n - 1]);
        if (!WriteLine(line)) {
            return false;
        }
    }
    return true;
}

bool COnrmExp::WriteTextRecord(const std::string& oz, char letter, TextKind kind) {
    LineBuilder line;
    line.Put(kOzColumns, oz);
    line.Put(13, letter);
    line.Put(14, IsB2063() ? ' ' : 'T');
    return WriteText(line, kind);
}

bool COnrmExp::PutAmount(LineBuilder& line, Columns columns, double value, const chain& oz) {
    if (line.PutAmount(columns, value)) {
        return true;
    }
    Report(OnrmMsg::AmountTooWide, chain(value, 2), oz, columns.first, columns.last);
    return false;
}

// ---- The header ----

bool COnrmExp::Header(const onorm::Header& header) {
    m_header = header;
    if (IsB2063()) {
        if (std::string_view("SFU").find(m_header.lvForm) == std::string_view::npos || m_header.lvForm == '\0') {
            m_header.lvForm = 'F';
        }
        if (std::string_view("123AB").find(m_header.priceShares) == std::string_view::npos ||
            m_header.priceShares == '\0') {
            m_header.priceShares = '1';
        }
        m_header.text0 = m_header.text0.Left(kTextWidth);
    }
    m_hasPriceShares = m_header.priceShares != '1';
    if (MaskMode() && !CheckMask()) {
        return false;
    }
    if (IsB2063()) {
        return WriteHeaderText('0', TextKind::Header0) && WriteHeaderText('1', TextKind::Header1) &&
               WriteHeaderText('2', TextKind::Header2) && WriteHeaderText('3', TextKind::Header3) && WriteOfferPrices();
    }
    if (m_header.lvForm == 'F') {
        return true;
    }
    LineBuilder a;
    a.Put(13, 'A');
    a.Put(kTextColumns, m_header.textA.Left(kTextWidth));
    a.Put({63, 64}, m_header.idA);
    a.PutRight({65, 66}, ZeroFilled(m_header.numberA, 2));
    a.Put({67, 72}, NormalDate(m_header.dateA));
    LineBuilder b;
    b.Put(13, 'B');
    b.Put(kTextColumns, m_header.textB.Left(kTextWidth));
    b.Put({63, 64}, m_header.idB);
    b.PutRight({65, 66}, ZeroFilled(m_header.numberB, 2));
    b.Put({67, 72}, NormalDate(m_header.dateB));
    if (MaskMode()) {
        b.Put(73, FirstDigit(m_mask.ulg1Digits));
        b.Put(74, FirstDigit(m_mask.ulg2Digits));
        b.Put(75, FirstDigit(m_mask.positionDigits));
        b.Put(76, FirstDigit(5 - m_mask.ulg1Digits - m_mask.ulg2Digits - m_mask.positionDigits));
    } else {
        b.Put(73, FirstDigit(m_header.digitsUlg1));
        b.Put(74, FirstDigit(m_header.digitsUlg2));
        b.Put(75, FirstDigit(m_header.digitsPosition));
        b.Put(76, FirstDigit(m_header.digitsIndex));
    }
    b.Put(77, 'G');
    return WriteLine(a) && WriteLine(b);
}

bool COnrmExp::WriteHeaderText(char letter, TextKind kind) {
    static const chain onorm::Header::*const kFirstLines[] = {&Header::text0, &Header::text1, &Header::text2,
                                                              &Header::text3};
    std::vector<chain>& store = Store(kind);
    const chain& firstLine = m_header.*kFirstLines[letter - '0'];
    const bool borrowed = store.empty() && !firstLine.IsEmpty();
    if (borrowed) {
        store.push_back(TextLine(firstLine));
    }
    LineBuilder line;
    line.Put(13, letter);
    switch (letter) {
        case '0':
            line.Put({63, 70}, NormalDate(m_header.date0A));
            line.Put({71, 78}, NormalDate(m_header.date0B));
            line.Put(79, m_header.priceShares);
            line.Put(80, m_header.lvForm);
            line.Put({81, 88}, NormalDate(m_header.date0C));
            break;
        case '1': line.Put({63, 70}, NormalDate(m_header.date1)); break;
        case '2':
            line.Put({63, 70}, NormalDate(m_header.date2));
            line.PutRight({71, 80}, m_header.id2.Left(10));
            break;
        default: line.Put({63, 82}, m_header.designation3.Left(20)); break;
    }
    const bool written = WriteText(line, kind);
    if (borrowed) {
        store.clear();
    }
    return written;
}

bool COnrmExp::WriteOfferPrices() {
    if (m_offerPrices.empty()) {
        m_offerPrices.emplace_back();
    }
    for (const OfferPrice& price : m_offerPrices) {
        LineBuilder line;
        line.Put(13, 'X');
        line.Put(15, price.kind);
        const chain none;
        if (!PutAmount(line, kAmountColumns[0], price.amount1, none) ||
            !PutAmount(line, kAmountColumns[1], price.amount2, none) ||
            !PutAmount(line, {51, 55}, price.value3, none) ||
            !PutAmount(line, kAmountColumns[3], price.amount4, none) ||
            !PutAmount(line, kAmountColumns[4], price.amount5, none) || !WriteLine(line)) {
            return false;
        }
    }
    LineBuilder z;
    z.Put(13, 'Z');
    return PutAmount(z, {56, 67}, m_header.sumZ, chain()) && WriteLine(z);
}

// ---- The OZ mask ----

bool COnrmExp::CheckMask() {
    m_maskValid = false;
    chain mask = m_header.ozMask;
    mask.BlanksTrimm();
    if (!(IsB2063() ? CheckMaskB2063(mask) : CheckMaskB2062(mask))) {
        return false;
    }
    const int subGroups = m_mask.ulg1Digits + m_mask.ulg2Digits;
    if (subGroups + m_mask.positionDigits >= 5) {
        --m_mask.positionDigits;
    }
    m_maskValid = true;
    return true;
}

bool COnrmExp::CheckMaskB2062(const chain& mask) {
    MaskLayout layout{.prefix = 4, .groupDigits = 2};
    int at = 2;
    if (mask.Len() != 7 || mask.Left(2) != "11") {
        Report(OnrmMsg::MaskB2062, mask);
        return false;
    }
    if (mask[2] == '2') {
        layout.ulg1Digits = 1;
        at = 3;
        if (mask[3] == '2') {
            layout.ulg1Digits = 2;
            at = 4;
        } else if (mask[3] == '3') {
            layout.ulg2Digits = 1;
            at = 4;
        }
    }
    const int positionStart = at;
    while (mask[at] == 'P') {
        ++at;
    }
    layout.positionDigits = at - positionStart;
    while (mask[at] == 'I') {
        ++at;
    }
    if (layout.positionDigits == 0 || at != mask.Len()) {
        Report(OnrmMsg::MaskB2062, mask);
        return false;
    }
    m_mask = layout;
    return true;
}

bool COnrmExp::CheckMaskB2063(const chain& mask) {
    const int length = mask.Len();
    MaskLayout layout;
    char expected = '2';
    if (length >= 11 && length <= 12 && mask.Left(6) == "112233" && mask[6] != '3') {
        layout.groupDigits = 6;
        expected = '4';
    } else if (length >= 9 && length <= 10 && mask.Left(4) == "1122" && mask[4] != '2') {
        layout.groupDigits = 4;
        expected = '3';
    } else if (length >= 7 && length <= 8 && mask.Left(2) == "11" && mask[2] != '1') {
        layout.groupDigits = 2;
    } else {
        Report(OnrmMsg::MaskB2063Length, mask);
        return false;
    }
    int at = layout.groupDigits;
    if (mask[at] == expected) {
        layout.ulg1Digits = 1;
        if (mask[at + 1] == expected) {
            layout.ulg1Digits = 2;
            at += 2;
        } else if (mask[at + 1] == expected + 1) {
            layout.ulg2Digits = 1;
            at += 2;
        } else {
            at += 1;
        }
    }
    if (mask[at] != 'P') {
        Report(OnrmMsg::MaskB2063ExpectedP, mask, at + 1);
        return false;
    }
    const int positionStart = at;
    while (mask[at] == 'P') {
        ++at;
    }
    layout.positionDigits = at - positionStart;
    const int indexStart = at;
    while (mask[at] == 'I') {
        ++at;
    }
    if (at != length) {
        Report(OnrmMsg::MaskB2063Unexpected, mask, at + 1);
        return false;
    }
    if (length - layout.groupDigits > 5 && at == indexStart) {
        Report(OnrmMsg::MaskB2063NeedsIndex, mask);
        return false;
    }
    layout.prefix = 6 - layout.groupDigits;
    m_mask = layout;
    return true;
}

// ---- Elements ----

ElementKind COnrmExp::DecideKind(const Position& position) {
    if (position.kind != ElementKind::None) {
        return position.kind;
    }
    if (!MaskMode()) {
        Report(OnrmMsg::ElementKindMissing);
        return ElementKind::None;
    }
    chain oz = position.oz;
    const int n = oz.BlanksCut().Len();
    if (n == 0) {
        return ElementKind::LvTotal;
    }
    const int a = n - m_mask.groupDigits;
    if (a <= -4) {
        return ElementKind::MainGroup;
    }
    if (a <= -2) {
        return ElementKind::UpperGroup;
    }
    if (a <= 0) {
        return ElementKind::ServiceGroup;
    }
    if (a <= m_mask.ulg1Digits) {
        return ElementKind::SubGroup1;
    }
    if (a <= m_mask.ulg1Digits + m_mask.ulg2Digits) {
        return ElementKind::SubGroup2;
    }
    if (a > m_mask.ulg1Digits + m_mask.ulg2Digits + m_mask.positionDigits || position.quantity != 0 ||
        !position.unit.IsEmpty()) {
        return ElementKind::Position;
    }
    return ElementKind::BaseText;
}

std::optional<std::string> COnrmExp::OzColumns(const Position& position, ElementKind kind) {
    if (!MaskMode() && m_mask.prefix < 0) {
        switch (kind) {
            case ElementKind::MainGroup: m_mask.prefix = 0; break;
            case ElementKind::UpperGroup: m_mask.prefix = 2; break;
            case ElementKind::ServiceGroup: m_mask.prefix = 4; break;
            case ElementKind::LvTotal: return std::string();
            default: Report(OnrmMsg::GroupFirst); return std::nullopt;
        }
    }
    std::string oz;
    if (position.oz.Left() == '*') {
        oz = position.oz.Str();
        for (char& c : oz) {
            if (c != '*') {
                break;
            }
            c = ' ';
        }
    } else if (!position.oz.IsEmpty()) {
        oz = std::string(std::max(m_mask.prefix, 0), ' ') + position.oz.Str();
    }
    if (oz.size() > kOzWidth) {
        Report(OnrmMsg::OzTooLong, position.oz);
        return std::nullopt;
    }
    return oz;
}

// A group comes twice, at its start and with its sums at its end. Any other repeat would replace the lines of the
// element written first, which would be lost.
bool COnrmExp::CheckOzUnique(const std::string& ozColumns, ElementKind kind) {
    if (ozColumns.find_first_not_of(' ') == std::string::npos) {
        return true;
    }
    const auto [found, isNew] = m_ozWritten.try_emplace(ozColumns, kind);
    const bool isGroupEnd = !isNew && IsGroupKind(kind) && found->second == kind;
    if (!isNew && !isGroupEnd) {
        chain shown(ozColumns);
        Report(OnrmMsg::OzNotUnique, shown.BlanksTrimm());
        return false;
    }
    if (isGroupEnd) {
        found->second = ElementKind::None;  // a third time is a repeat
    }
    return true;
}

bool COnrmExp::Pos(Position& position) {
    if (MaskMode() && !m_maskValid) {
        return false;
    }
    if (!m_elementWritten) {
        m_elementWritten = true;
        if (!Store(TextKind::Preamble).empty() && !WriteTextRecord("", 'C', TextKind::Preamble)) {
            return false;
        }
    }
    const ElementKind kind = DecideKind(position);
    position.kind = kind;
    if (kind == ElementKind::None) {
        return false;
    }
    const std::optional<std::string> oz = OzColumns(position, kind);
    const bool written = oz && CheckOzUnique(*oz, kind) && WriteElement(position, kind, *oz);
    if (IsKnownKind(kind)) {
        Store(TextKind::First).clear();
        Store(TextKind::Second).clear();
        m_supplements.clear();
    }
    return written;
}

bool COnrmExp::WriteElement(const Position& position, ElementKind kind, const std::string& oz) {
    const bool b2063 = IsB2063();
    switch (kind) {
        case ElementKind::LvTotal: return !b2063 || (WriteSums(position, oz, 'W') && WriteShares(position, oz, 'W'));
        case ElementKind::MainGroup:
        case ElementKind::UpperGroup: {
            const char letter = kind == ElementKind::MainGroup ? 'D' : 'E';
            const char sums = kind == ElementKind::MainGroup ? 'V' : 'U';
            return !b2063 || (WriteGroupTitle(position, letter, oz) && WriteSums(position, oz, sums) &&
                              WriteShares(position, oz, sums));
        }
        case ElementKind::ServiceGroup:
            return WriteGroupTitle(position, 'F', oz) &&
                   (Store(TextKind::First).empty() || WriteTextRecord(oz, 'G', TextKind::First)) &&
                   (!b2063 || (WriteSums(position, oz, 'T') && WriteShares(position, oz, 'T') && WriteSupplements(oz)));
        case ElementKind::SubGroup1:
        case ElementKind::SubGroup2: {
            const bool first = kind == ElementKind::SubGroup1;
            return WriteGroupTitle(position, first ? 'H' : 'J', oz) &&
                   (Store(TextKind::First).empty() || WriteTextRecord(oz, first ? 'I' : 'K', TextKind::First)) &&
                   (!b2063 || WriteSupplements(oz));
        }
        case ElementKind::BaseText:
            return (Store(TextKind::First).empty() || WriteTextRecord(oz, 'L', TextKind::First)) &&
                   (Store(TextKind::Second).empty() || WriteTextRecord(oz, 'M', TextKind::Second)) &&
                   (!b2063 || WriteSupplements(oz));
        case ElementKind::Position:
        case ElementKind::PositionToo:
            return WritePositionLine(position, oz) &&
                   ((b2063 && Store(TextKind::First).empty()) || WriteTextRecord(oz, 'O', TextKind::First)) &&
                   ((b2063 && Store(TextKind::Second).empty()) || WriteTextRecord(oz, 'P', TextKind::Second)) &&
                   (!b2063 || (WritePrices(position, oz) && WriteSupplements(oz)));
        default: Report(OnrmMsg::UnknownElementKind, static_cast<int>(kind)); return false;
    }
}

bool COnrmExp::WriteGroupTitle(const Position& position, char letter, const std::string& oz) {
    LineBuilder line;
    line.Put(kOzColumns, oz);
    line.Put(13, letter);
    if (letter != 'D' && letter != 'E') {
        line.Put(19, position.mark);
    }
    line.Put(kTextColumns, TextLine(position.text));
    if (letter == 'F' && IsB2063()) {
        line.Put(73, position.lgFlag);
    }
    return WriteLine(line);
}

bool COnrmExp::WritePositionLine(const Position& position, const std::string& oz) {
    const bool b2063 = IsB2063();
    const bool withoutQuantity = position.quantity == 0 && (position.unit.IsEmpty() || position.unit == "--");
    LineBuilder line;
    line.Put(kOzColumns, oz);
    line.Put(13, 'N');
    if (b2063) {
        line.Put(14, position.positionKind);
        line.Put(15, position.alternative);
        line.PutRight({16, 17}, position.choiceGroup, position.positionKind == 'W' ? '0' : ' ');
        line.Put(18, position.choiceFlag);
    }
    line.Put(19, position.mark);
    line.Put(kTextColumns, TextLine(position.text));
    if (!withoutQuantity) {
        if (b2063 && !PutAmount(line, {63, 73}, position.quantity, position.oz)) {
            return false;
        }
        line.Put({74, 75}, position.unit);
    }
    if (b2063) {
        line.Put(76, position.flagR);
        line.Put(77, position.flagG);
        if (position.positionKind == 'W' && m_lastBasicN) {
            // The position before a row of alternatives carries the group number of the first of them.
            std::string& basic = m_lines[*m_lastBasicN];
            chain group;
            group.Str() = std::string(2 - std::min<std::size_t>(position.choiceGroup.Len(), 2), '0') +
                          position.choiceGroup.Right(2).Str();
            basic.replace(15, 2, group.Str());
        }
        if (position.positionKind == ' ' || position.positionKind == '\0') {
            m_lastBasicN = std::string(line.Key());
        } else {
            m_lastBasicN.reset();
        }
    }
    return WriteLine(line);
}

bool COnrmExp::ZeroShare(int share) const {
    const char code = m_header.priceShares;
    return code == '1' || ((code == '2' || code == 'A') && share == 3);
}

bool COnrmExp::WritePrices(const Position& position, const std::string& oz) {
    LineBuilder line;
    line.Put(kOzColumns, oz);
    line.Put(13, 'S');
    line.Put(14, position.priceFlag);
    for (int i = 0; i < 5; ++i) {
        const bool zero =
            (i < 3 && ZeroShare(i + 1)) || (i == 4 && (position.positionKind == 'W' || position.positionKind == 'E'));
        if (zero) {
            line.PutZeros(kAmountColumns[i]);
        } else if (!PutAmount(line, kAmountColumns[i], position.amounts[i], position.oz)) {
            return false;
        }
    }
    return WriteLine(line);
}

bool COnrmExp::WriteSums(const Position& position, const std::string& oz, char letter) {
    m_lastBasicN.reset();
    LineBuilder line;
    line.Put(kOzColumns, oz);
    line.Put(13, letter);
    line.Put(14, '1');
    for (int i = 0; i < 5; ++i) {
        if (i < 3 && ZeroShare(i + 1)) {
            line.PutZeros(kAmountColumns[i]);
        } else if (!PutAmount(line, kAmountColumns[i], position.amounts[i], position.oz)) {
            return false;
        }
    }
    return WriteLine(line);
}

bool COnrmExp::WriteShares(const Position& position, const std::string& oz, char letter) {
    LineBuilder line;
    line.Put(kOzColumns, oz);
    line.Put(13, letter);
    line.Put(14, '2');
    const bool total = letter == 'W';
    for (int i = 0; i < 3; ++i) {
        if ((!total && !m_hasPriceShares) || ZeroShare(i + 1)) {
            line.PutZeros(kShareColumns[i]);
        } else if (!PutAmount(line, kShareColumns[i], position.shares[i], position.oz)) {
            return false;
        }
    }
    if (total) {
        line.Put(68, position.flagW);
        if (!PutAmount(line, {69, 79}, position.amountW, position.oz)) {
            return false;
        }
    } else if (!m_hasPriceShares && !PutAmount(line, kShareSumColumns, position.shareSum, position.oz)) {
        return false;
    }
    return WriteLine(line);
}

bool COnrmExp::WriteSupplements(const std::string& oz) {
    int running = 0;
    int previousNumber = -1;
    std::map<int, int> rLines;
    for (const TextSupplement& supplement : m_supplements) {
        LineBuilder line;
        line.Put(kOzColumns, oz);
        if (supplement.kind == SupplementKind::Q) {
            running = supplement.number == previousNumber ? running + 1 : 1;
            previousNumber = supplement.number;
            line.Put(13, 'Q');
            line.PutRight({14, 15}, supplement.number == 0 ? "  " : ZeroFilled(supplement.number, 2));
            line.PutRight(kLineNumberColumns, ZeroFilled(std::min(running, kMaxTextLines), 3));
            if (running > kMaxTextLines) {
                m_losses |= kLossTextLines;
            }
        } else if (supplement.kind == SupplementKind::R) {
            if (++rLines[supplement.number] > 1) {
                m_losses |= kLossSupplementLines;
            }
            line.Put(13, 'R');
            line.PutRight({14, 15}, ZeroFilled(supplement.number, 2));
        } else {
            continue;
        }
        line.Put(kTextColumns, TextLine(supplement.text));
        if (!WriteLine(line)) {
            return false;
        }
    }
    return true;
}

// ---- Closing ----

bool COnrmExp::Close() {
    const std::string zKey = std::string(kOzWidth, ' ') + "Z     ";
    std::string file;
    file.reserve(m_lines.size() * (kLineWidth + 2) + 1);
    for (auto& [key, line] : m_lines) {
        if (key == zKey) {
            line.replace(19, 12,
                         std::string(12 - std::to_string(m_lines.size()).size(), ' ') + std::to_string(m_lines.size()));
        }
        file += line;
        file += "\r\n";
    }
    file += '\x1A';
    return m_target.Write(file) && m_target.Commit();
}

}  // namespace onorm
