// The elements of an ÖNORM B file: their kind and OZ decided, their group titles, positions, prices, sums, shares and
// supplements written.
#include <algorithm>
#include <cstring>

#include "onorm/lines/onorm_texts.h"
#include "onorm/lines/writer.h"
#include "onorm/lines/writer_parts.h"

namespace onorm {

namespace {

// Columns count from 1 and include both ends, so each share has five characters. These are the
// fields of the lines with '2' in column 14.
constexpr Columns kShareColumns[3] = {{27, 31}, {39, 43}, {51, 55}};
constexpr Columns kShareSumColumns{75, 79};

// The kind can be a number outside the enumeration, as the caller sets it. Pos uses this to tell
// whether the waiting texts belonged to a real element and can be dropped.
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

// Relies on the group kinds being numbered without a gap, 513 to 517; a new group kind has to stay
// inside that range.
bool IsGroupKind(ElementKind kind) {
    return kind >= ElementKind::MainGroup && kind <= ElementKind::SubGroup2;
}

}  // namespace

using writer_parts::kAmountColumns;
using writer_parts::kMaxTextLines;
using writer_parts::kOzColumns;
using writer_parts::ZeroFilled;

// A kind that the caller set is taken as it is, even an unknown one, which WriteElement reports
// later. Otherwise the length of the OZ decides, measured against the digits of the mask. With 6
// group digits, 1 for each subgroup and 2 for the position, lengths 2, 4 and 6 give main, upper
// and service group, 7 and 8 the subgroups, 10 a base text or a position, and 11 a position.
ElementKind COnrmExp::DecideKind(const Position& position) {
    if (position.kind != ElementKind::None) {
        return position.kind;
    }
    if (!MaskMode()) {
        Report(OnrmMsg::ElementKindMissing);
        return ElementKind::None;
    }
    // Works on a copy, since the caller's OZ is still needed as given for the columns.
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
    // An OZ longer than the position digits has an index, which a base text cannot have. At the
    // plain length, a quantity or a unit makes the difference.
    if (a > m_mask.ulg1Digits + m_mask.ulg2Digits + m_mask.positionDigits || position.quantity != 0 ||
        !position.unit.IsEmpty()) {
        return ElementKind::Position;
    }
    return ElementKind::BaseText;
}

// Gives the OZ as it stands in the file, with its blank prefix. An empty string is a valid result,
// the OZ of the LV total; nullopt means that the element was refused and the reason reported.
std::optional<std::string> COnrmExp::OzColumns(const Position& position, ElementKind kind) {
    // Without the mask, the first group fixes the prefix for the whole file: 0, 2 or 4 blanks,
    // depending on the level at which the LV begins. An LV total that comes earlier leaves it
    // undecided, and any other element has to wait for a group.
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
    // Leading asterisks stand for the blanks themselves, so no prefix is added: "**0102" becomes "
    // 0102", as "0102" does with a prefix of 2. An asterisk after the first other character stays.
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
    // The prefix counts too: 4 blanks and 9 characters are 13, one too many. CheckOzUnique copies
    // the result into an array of kOzWidth and depends on this limit.
    if (oz.size() > kOzWidth) {
        Report(OnrmMsg::OzTooLong, position.oz);
        return std::nullopt;
    }
    return oz;
}

// A group comes twice, at its start and with its sums at its end. Any other repeat would replace the lines of the
// element written first, which would be lost.
bool COnrmExp::CheckOzUnique(const std::string& ozColumns, ElementKind kind) {
    // The LV total has no OZ and may come more than once; its later lines replace the earlier
    // ones.
    if (ozColumns.find_first_not_of(' ') == std::string::npos) {
        return true;
    }
    // The zero bytes behind a short OZ make it sort before the longer ones that begin with it, and
    // let whole arrays be compared.
    WrittenOz written{.oz = {}, .kind = kind};
    std::ranges::copy(ozColumns, written.oz.begin());
    const auto before = [](const WrittenOz& a, const WrittenOz& b) {
        return std::memcmp(a.oz.data(), b.oz.data(), kOzWidth) < 0;
    };
    if (m_ozWritten.empty() || before(m_ozWritten.back(), written)) {
        m_ozWritten.push_back(written);
        return true;
    }
    // The search needs m_ozWritten sorted, which is why a late OZ is inserted at its place and not
    // appended.
    const auto found = std::ranges::lower_bound(m_ozWritten, written, before);
    if (found == m_ozWritten.end() || found->oz != written.oz) {
        m_ozWritten.insert(found, written);
        return true;
    }
    // Both visits must name the same kind: an OZ written as a service group cannot come back as a
    // subgroup or a position.
    if (!IsGroupKind(kind) || found->kind != kind) {
        chain shown(ozColumns);
        Report(OnrmMsg::OzNotUnique, shown.BlanksTrimm());
        return false;
    }
    // None equals no group kind, so the next visit fails the test above. The order depends on the
    // OZ alone and is not disturbed.
    found->kind = ElementKind::None;  // a third time is a repeat
    return true;
}

// Writes one element with the texts and supplements put since the one before. The caller therefore
// puts those first and calls this last.
bool COnrmExp::Pos(Position& position) {
    if (MaskMode() && !m_maskValid) {
        return false;
    }
    // The preamble goes out ahead of the first element, so its lines have to be put before that.
    // The flag is set first, and a failure is not tried again with the next element.
    if (!m_elementWritten) {
        m_elementWritten = true;
        if (!Store(TextKind::Preamble).empty() && !WriteTextRecord("", 'C', TextKind::Preamble)) {
            return false;
        }
    }
    const ElementKind kind = DecideKind(position);
    position.kind = kind;
    // The waiting texts are kept here, so they go to the next element that has a kind.
    if (kind == ElementKind::None) {
        return false;
    }
    const std::optional<std::string> oz = OzColumns(position, kind);
    // The OZ is checked before any line goes out, because a line with a known key would replace
    // the earlier one. The OZ stays recorded even if writing then fails, so a second try with the
    // same position is reported as a repeat.
    const bool written = oz && CheckOzUnique(*oz, kind) && WriteElement(position, kind, *oz);
    // Texts go even when the element was refused; otherwise they would end up in the next one.
    if (IsKnownKind(kind)) {
        Store(TextKind::First).clear();
        Store(TextKind::Second).clear();
        m_supplements.clear();
    }
    return written;
}

// Each chain stops at the first line that fails, and the lines before it stay in m_lines. For B
// 2062 the LV total, main groups and upper groups write nothing and still succeed.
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
        // At the second visit the title and the sums replace those of the first, so the title has
        // to be given again. The text is written only if there is one, so a text given at the
        // start survives an end that brings none.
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
    // Main and upper groups have no mark, so column 19 is left alone for them.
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
    // A zero quantity is still written when a real unit stands beside it; only with no unit or
    // "--" do both fields stay blank.
    const bool withoutQuantity = position.quantity == 0 && (position.unit.IsEmpty() || position.unit == "--");
    LineBuilder line;
    line.Put(kOzColumns, oz);
    line.Put(13, 'N');
    if (b2063) {
        line.Put(14, position.positionKind);
        line.Put(15, position.alternative);
        // The group number of an alternative is filled with a zero, "1" to "01"; for other
        // positions the fill is a blank.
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
        // A position of kind ' ' followed by an alternative of group "1" is put again with "01" in
        // columns 16-17 (offset 15). The alternative then clears m_lastBasicN, so the further ones
        // of the row do not touch that line.
        if (position.positionKind == 'W' && m_lastBasicN) {
            // The position before a row of alternatives carries the group number of the first of them. Its line
            // keeps its key, and replaces the one written.
            const std::string group = std::string(2 - std::min<std::size_t>(position.choiceGroup.Len(), 2), '0') +
                                      position.choiceGroup.Right(2).Str();
            std::ranges::copy(group, m_lastBasicN->text.begin() + 15);
            if (!WriteLine(*m_lastBasicN)) {
                return false;
            }
        }
        // Converted here and not in WriteLine, because the finished line may be needed again for
        // the alternatives that follow.
        const KeyedLine keyed = KeyedLineOf(line);
        // NUL counts as a blank here, as it does in the file. A contingency position ends the
        // connection just as an alternative does.
        if (position.positionKind == ' ' || position.positionKind == '\0') {
            m_lastBasicN = keyed;
        } else {
            m_lastBasicN.reset();
        }
        return WriteLine(keyed);
    }
    return WriteLine(line);
}

// `share` counts from 1. Code '1' blanks out all three shares with zeros, '2' and 'A' only the
// third; with any other code the values of the record are written.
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
        // Alternatives and contingencies keep their unit price but get a zero total. With code '2'
        // and kind 'E', the third and fifth fields are zeros and the other three come from the
        // record. A value replaced by zeros is not checked for its width.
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
    // Sums mark the border of a group or of the LV, so an alternative after them must not change a
    // position before them.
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

// Writes the second line of the sums, '2' in column 14, after WriteSums has written the first. The
// LV total has its shares, a flag and an amount. A group has either its three shares or, without
// price shares, zeros there and a single sum in columns 75-79.
bool COnrmExp::WriteShares(const Position& position, const std::string& oz, char letter) {
    LineBuilder line;
    line.Put(kOzColumns, oz);
    line.Put(13, letter);
    line.Put(14, '2');
    const bool total = letter == 'W';
    for (int i = 0; i < 3; ++i) {
        // The LV total does not depend on m_hasPriceShares; for it, ZeroShare alone decides.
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
            // Lines beyond the limit all get the last number, and the loss is noted.
            line.PutRight(kLineNumberColumns, ZeroFilled(std::min(running, kMaxTextLines), 3));
            if (running > kMaxTextLines) {
                m_losses |= kLossTextLines;
            }
        } else if (supplement.kind == SupplementKind::R) {
            // An "R" record has no line number, so a second one with the same number takes the
            // place of the first. That is noted as a loss and does not fail the element.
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

}  // namespace onorm
