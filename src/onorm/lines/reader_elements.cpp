// The elements of an ÖNORM B file, one at a time: their records gathered from all over the file, their text lines in
// order, and their supplements.
#include <algorithm>
#include <utility>

#include "onorm/lines/onorm_texts.h"
#include "onorm/lines/reader.h"
#include "onorm/lines/reader_records.h"

namespace onorm {

namespace {

// Records that ÖNORM B 2062 does not know; its files are read without them.
constexpr std::uint32_t kOnlyB2063 = LineCode::D | LineCode::E | LineCode::Q | LineCode::R | LineCode::S |
                                     LineCode::T1 | LineCode::T2 | LineCode::U1 | LineCode::U2 | LineCode::V1 |
                                     LineCode::V2 | LineCode::W1 | LineCode::W2;

}  // namespace

using record_kinds::ElementOf;
using record_kinds::IsElementText;
using record_kinds::IsHeaderRecord;
using record_kinds::IsSupplement;
using record_kinds::RecordNumber;
using record_kinds::StoreOf;

// Supplements match by OZ alone, because the record table lists Q and R under positions while an
// element of another kind may carry them too.
bool COnrmImp::Belongs(const Line& line, ElementKind kind, const std::string& oz) const {
    return OzOf(line) == oz && (ElementOf(line.code) == kind || IsSupplement(line.code));
}

// Gives the indices into m_lines, ascending, of the group records and supplements of one OZ. The
// index is built on the first call and kept until Header() clears it, so a group need not search
// the whole file. It rests on OzOf and so on m_prefix, which RebuildMask must have set before.
const std::vector<std::size_t>& COnrmImp::GroupLines(const std::string& oz) {
    if (!std::exchange(m_groupLinesMade, true)) {
        for (std::size_t index = 0; index < m_lines.size(); ++index) {
            const Line& line = m_lines[index];
            const ElementKind kind = ElementOf(line.code);
            if (!IsHeaderRecord(line.code) && (kind == ElementKind::MainGroup || kind == ElementKind::UpperGroup ||
                                               kind == ElementKind::ServiceGroup || IsSupplement(line.code))) {
                // The sums T1 to V2 come in here as well, since ElementOf maps them to their
                // groups; W1 and W2 do not, and Pos gathers those itself.
                m_groupLines[OzOf(line)].push_back(index);
            }
        }
    }
    static const std::vector<std::size_t> kNone;
    const auto found = m_groupLines.find(oz);
    return found != m_groupLines.end() ? found->second : kNone;
}

// Tells whether the current element already took a record of this code and number, and remembers
// the pair if not. Records that are neither text nor supplement always have number 0, so their
// code alone decides: a second N under one position meets {N, 0} in m_taken, is reported and is
// left out by the caller.
bool COnrmImp::Repeats(const Line& line) {
    // Text lines and supplements without their numbers cannot be told apart from lines that say the same; the other
    // records an element has once.
    const int number = RecordNumber(line.text, line.code);
    const bool once = !IsElementText(line.code) && !IsSupplement(line.code);
    if (number == 0 && !once) {
        return false;
    }
    if (const std::pair taken{line.code, number}; std::ranges::find(m_taken, taken) == m_taken.end()) {
        m_taken.push_back(taken);
        return false;
    }
    Report(line, OnrmText(OnrmMsg::RecordRepeated, m_currentOz), 1, 18, "");
    return true;
}

// Sorts each text store of the current element by line number. Numbers 1, 3, 2 give the order 0,
// 2, 1, so the third line moves to second place. Lines without a number count as 0 and come first.
// Stores and m_textNumbers are parallel, entry for entry, and must be changed together.
void COnrmImp::OrderTextLines() {
    for (const TextKind kind : {TextKind::First, TextKind::Second}) {
        std::vector<int>& numbers = m_textNumbers[kind];
        if (std::ranges::is_sorted(numbers)) {
            continue;
        }
        std::vector<chain>& lines = m_stores[kind];
        std::vector<std::size_t> order(lines.size());
        for (std::size_t index = 0; index < order.size(); ++index) {
            order[index] = index;
        }
        // The sort has to be stable: several lines may have number 0, and they keep the order in
        // which they were taken.
        std::ranges::stable_sort(order, {}, [&](std::size_t index) { return numbers[index]; });
        std::vector<chain> sorted;
        for (const std::size_t index : order) {
            sorted.push_back(std::move(lines[index]));
        }
        lines = std::move(sorted);
        // The numbers are sorted last, as the projection above reads them in their old order.
        std::ranges::sort(numbers);
        if (m_errors) {
            m_errors->OnImportError({.text = OnrmText(OnrmMsg::TextLinesReordered, m_currentOz)});
        }
    }
}

// Reads the next element into position and returns false when no record is left. It passes over
// leftovers of the element before, lets the first unused record decide kind and OZ, gathers the
// other records of the element by a rule that depends on the kind, then orders the texts and fills
// in the counts. Header() must run first, since it sets the bookmark, the used marks and the OZ
// prefix that this relies on.
bool COnrmImp::Pos(Position& position) {
    position = Position();
    m_stores[TextKind::First].clear();
    m_stores[TextKind::Second].clear();
    m_textNumbers[TextKind::First].clear();
    m_textNumbers[TextKind::Second].clear();
    m_taken.clear();
    m_supplements.clear();
    m_supplementAt = 0;

    if (m_used.size() != m_lines.size()) {
        m_used.assign(m_lines.size(), false);
    }
    std::size_t at = m_bookmark;
    for (; at < m_lines.size(); ++at) {
        const Line& line = m_lines[at];
        // Sums that a group or the total gathered ahead of the bookmark are met again here; their
        // used mark keeps them from opening an element of their own.
        if (m_used[at] || IsHeaderRecord(line.code)) {
            continue;
        }
        if (!IsSupplement(line.code) && OzOf(line) != m_currentOz) {
            break;
        }
        // A record of the element before that it did not take, as it is of a kind that the element does not have,
        // or a supplement of no element.
        Report(line, OnrmMsg::RecordNotTaken, 13, 14, Field(line.text, {13, 14}));
    }
    // The bookmark stays at the end, so further calls return false at once.
    if (at >= m_lines.size()) {
        m_bookmark = at;
        return false;
    }
    const Line& first = m_lines[at];
    m_currentOz = OzOf(first);
    const ElementKind kind = ElementOf(first.code);
    // For groups and the total the bookmark stays right behind the first record, so that the
    // elements below a group are read next. Only the last branch below moves it further.
    m_bookmark = at + 1;
    m_used[at] = true;
    // A position whose OZ came before is reported but still read. Only positions that open with
    // their N record are compared.
    if (kind == ElementKind::Position && first.code == LineCode::N && !m_positionOzs.insert(m_currentOz).second) {
        Report(first, OnrmText(OnrmMsg::ElementRepeated, m_currentOz), 1, kOzWidth, "");
    }
    // The result is of no use here: m_taken was just cleared, so the call only enters the first
    // record for the comparisons that follow.
    Repeats(first);
    ParseElementLine(first, position);
    position.lineKinds |= first.code;

    // Marks the record as used even when it is a repeat; otherwise a later call would meet it
    // again as a leftover or as the start of an element.
    const auto take = [&](std::size_t index) {
        const Line& line = m_lines[index];
        m_used[index] = true;
        if (!Repeats(line)) {
            ParseElementLine(line, position);
            position.lineKinds |= line.code;
        }
    };
    if (kind == ElementKind::LvTotal) {
        for (std::size_t i = at + 1; i < m_lines.size(); ++i) {
            const Line& line = m_lines[i];
            // Tested before the line is looked at, so once W1 and W2 are both there the search
            // ends, and a further W1 is left for the next call.
            if ((position.lineKinds & (LineCode::W1 | LineCode::W2)) == (LineCode::W1 | LineCode::W2)) {
                break;
            }
            if (line.code == LineCode::W1 || line.code == LineCode::W2) {
                take(i);
            } else if (!IsHeaderRecord(line.code)) {
                break;
            }
        }
    } else if (kind == ElementKind::MainGroup || kind == ElementKind::UpperGroup || kind == ElementKind::ServiceGroup) {
        // A group's sums follow its last element, so its lines may stand anywhere below it.
        for (const std::size_t i : GroupLines(m_currentOz)) {
            // Records above the first one were dealt with by earlier calls. The kind is checked
            // too, as the index holds main, upper and service groups together under their OZ.
            if (i > at && !m_used[i] && Belongs(m_lines[i], kind, m_currentOz)) {
                take(i);
            }
        }
    } else {
        // Subgroups, base texts and positions are one run of records with the same OZ. Header
        // records in between are passed over, and the first other OZ ends the run.
        for (std::size_t i = at + 1; i < m_lines.size(); ++i) {
            const Line& line = m_lines[i];
            if (IsHeaderRecord(line.code)) {
                continue;
            }
            if (OzOf(line) != m_currentOz) {
                break;
            }
            if (!Belongs(line, kind, m_currentOz)) {
                // Of the element's OZ, and of a kind that it does not have: the records behind it are still its own.
                m_used[i] = true;
                Report(line, OnrmMsg::RecordNotTaken, 13, 14, Field(line.text, {13, 14}));
            } else {
                take(i);
            }
            // Moves past each record dealt with, taken or reported, so that the next call does not
            // report it again.
            m_bookmark = i + 1;
        }
    }

    // Only now are all text lines of the element in their stores.
    OrderTextLines();
    position.kind = kind;
    position.oz = chain(m_currentOz).Left(kOzWidth);
    position.textLines513 = static_cast<int>(m_stores[TextKind::First].size());
    position.textLines514 = static_cast<int>(m_stores[TextKind::Second].size());
    position.textLines = position.textLines513 + position.textLines514;
    const int reached = m_bookmark > 0 ? m_lines[m_bookmark - 1].number : 0;
    position.progress = m_fileLines > 0 ? reached * 100 / m_fileLines : 0;
    return true;
}

// Copies the fields of one record into position. Each record fills its own part and leaves the
// rest, so N and S of one position add up whatever their order. Faulty fields are reported by
// Flag, Number, Integer and Date, and reading goes on.
void COnrmImp::ParseElementLine(const Line& line, Position& position) {
    const bool b2063 = IsB2063();
    // Nothing of such a record is stored, but the caller still marks it as used and adds its code
    // to lineKinds.
    if (m_norm == Norm::B2062 && (line.code & kOnlyB2063) != 0) {
        return;
    }
    switch (line.code) {
        case LineCode::D:
        case LineCode::E:
            position.groupNumber = Integer(line, {14, 14});
            position.text = Text(line);
            break;
        case LineCode::F:
            position.mark = Flag(line, 19, " +!Z");
            position.text = Text(line);
            position.numberLg = Integer(line, {65, 66});
            position.dateLg = Date(line, {67, 72});
            if (b2063) {
                position.lgFlag = Flag(line, 73, " *");
                position.supplement = Text(line, {78, 84});
            }
            break;
        case LineCode::H:
        case LineCode::J:
            position.mark = Flag(line, 19, " +!Z");
            position.text = Text(line);
            position.supplement = Text(line, {78, 84});
            break;
        case LineCode::G:
        case LineCode::I:
        case LineCode::K:
        case LineCode::L:
        case LineCode::O:
        case LineCode::M:
        case LineCode::P:
            // Text and number are pushed as a pair, even when the number is 0, because
            // OrderTextLines reads both vectors by the same index.
            m_stores[StoreOf(line.code)].push_back(Text(line));
            m_textNumbers[StoreOf(line.code)].push_back(RecordNumber(line.text, line.code));
            break;
        case LineCode::N:
            if (b2063) {
                position.positionKind = Flag(line, 14, " WE");
                position.alternative = Column(line.text, 15);
                position.choiceGroup = Text(line, {16, 17});
                position.choiceFlag = Flag(line, 18, " W");
                position.mark = Flag(line, 19, " +!Z");
                // The last two digits are decimals that the file writes without a point: 1250
                // means 12.50.
                position.quantity = Number(line, {63, 73}, 2);
            }
            position.text = Text(line);
            position.unit = Text(line, {74, 75});
            position.flagR = Flag(line, 76, " R");
            if (b2063) {
                position.flagG = Flag(line, 77, " G");
                position.supplement = Text(line, {78, 84});
                position.supplementN = Text(line, {86, 88});
            }
            break;
        case LineCode::Q:
        case LineCode::R: {
            const bool isQ = line.code == LineCode::Q;
            m_supplements.push_back({.kind = isQ ? SupplementKind::Q : SupplementKind::R,
                                     .number = Integer(line, {14, 15}),
                                     .text = Text(line)});
            ++(isQ ? position.supplementsQ : position.supplementsR);
            break;
        }
        // S has a flag in column 14, where the sums have the second character of their name. The
        // amounts stand in the same columns in all five records, hence the fall through.
        case LineCode::S: position.priceFlag = Flag(line, 14, " NJ"); [[fallthrough]];
        case LineCode::T1:
        case LineCode::U1:
        case LineCode::V1:
        case LineCode::W1:
            for (int i = 0; i < 5; ++i) {
                // Twelve columns each: 20 to 31 for the first amount, 68 to 79 for the fifth.
                position.amounts[i] = Number(line, {20 + 12 * i, 31 + 12 * i}, 2);
            }
            break;
        case LineCode::T2:
        case LineCode::U2:
        case LineCode::V2:
        case LineCode::W2:
            position.shares = {Number(line, {27, 31}, 2), Number(line, {39, 43}, 2), Number(line, {51, 55}, 2)};
            // W2 uses columns 68 to 79 for a flag and an amount, where T2, U2 and V2 have the sum
            // of the shares at 75 to 79.
            if (line.code == LineCode::W2) {
                position.flagW = Flag(line, 68, " BP");
                position.amountW = Number(line, {69, 79}, 2);
            } else {
                position.shareSum = Number(line, {75, 79}, 2);
            }
            break;
        default: break;
    }
}

int COnrmImp::GetText(TextKind kind, int n, chain& line) const {
    n = std::max(n, 1);
    const auto lines = [&](TextKind of) -> const std::vector<chain>& {
        static const std::vector<chain> kNone;
        // A lookup by find, as the method is const and must not create a store for a kind that has
        // none.
        const auto found = m_stores.find(of);
        return found != m_stores.end() ? found->second : kNone;
    };
    const std::vector<chain>* store = nullptr;
    int index = n;
    switch (kind) {
        case TextKind::Whole:
            store = &lines(TextKind::First);
            if (index > static_cast<int>(store->size())) {
                index -= static_cast<int>(store->size());
                store = &lines(TextKind::Second);
            }
            break;
        default:
            // Other kinds leave store null, so the call returns 0.
            if (const auto number = static_cast<int>(kind);
                (number >= 257 && number <= 261) || number == 513 || number == 514) {
                store = &lines(kind);
            }
            break;
    }
    if (!store || index > static_cast<int>(store->size())) {
        return 0;
    }
    line = (*store)[index - 1].Left(kTextWidth);
    return n + 1;
}

// Steps through the supplements of the current element and returns the next one whose kind is in
// mask. Those it passes over are behind it: after a change of mask only a restart finds them
// again. With Q, R, Q and a mask for Q it gives the first and the third, then false, and
// supplement stays untouched.
bool COnrmImp::NextSupplement(unsigned mask, TextSupplement& supplement, bool restart) {
    if (restart) {
        m_supplementAt = 0;
    }
    while (m_supplementAt < m_supplements.size()) {
        const TextSupplement& next = m_supplements[m_supplementAt++];
        if ((static_cast<unsigned>(next.kind) & mask) != 0) {
            supplement = next;
            // Only the caller's copy is cut; the stored text keeps its length for a restart.
            supplement.text = supplement.text.Left(kTextWidth);
            return true;
        }
    }
    return false;
}

}  // namespace onorm
