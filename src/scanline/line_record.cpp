/*
 * Searches, reads and edits one line whose characters and marks lie in two parallel arrays.
 * Callers count columns from 1 with the last one included, while the arrays count from 0, so most
 * methods convert at their start and end. Reading goes through Text, which limits the length, and
 * masked reading blanks characters in a copy so that columns keep their places. Of the two ways to
 * change the text, only ReplaceText moves the marks along.
 */
#include "scanline/line_record.h"

#include <algorithm>
#include <bit>
#include <string>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

template <typename Predicate>
std::string TextWithout(const ScanLineRecord& line, Predicate hides) {
    std::string text(line.Text());
    for (std::size_t index = 0; index < text.size(); ++index) {
        if (hides(line.marks[index])) {
            text[index] = ' ';
        }
    }
    return text;
}

std::string_view Excerpt(std::string_view text, int first, int last, bool trim) {
    const ColumnRange range{first, last == 0 ? kScanLineColumns : last};
    return TextOfColumns(text, trim ? TrimColumnRange(text, range) : range);
}

// Moves the marks from a 0-based index on. A gap that opens takes the mark to its left.
void MoveMarks(ScanLineMarks& marks, int from, int distance) {
    if (distance > 0) {
        // Read before the shift, because with `from` 0 it is the first moved mark itself.
        const ScanMarkCode inherited = marks[std::max(from - 1, 0)];
        std::shift_right(marks.begin() + from, marks.end(), distance);
        std::fill_n(marks.begin() + from, distance, inherited);
    } else if (distance < 0) {
        const auto freed = std::shift_left(marks.begin() + (from + distance), marks.end(), -distance);
        std::fill(freed, marks.end(), ScanMarkCode::None);
    }
}

}  // namespace

void ScanLineRecord::ClearMarks() {
    marks.fill(ScanMarkCode::None);
}

void ScanLineRecord::ClearAutoMarks() {
    for (ScanMarkCode& mark : marks) {
        mark = IsFixed(mark) ? mark : ScanMarkCode::None;
    }
}

bool ScanLineRecord::ClearMarksMasked(int first, int last, ScanMarkCode code, ScanMarkMask mask) {
    bool cleared = false;
    for (int index = std::max(first, 1) - 1; index < std::min(last, kScanLineColumns); ++index) {
        if (MarkMatches(marks[index], code, mask)) {
            marks[index] = ScanMarkCode::None;
            cleared = true;
        }
    }
    return cleared;
}

int ScanLineRecord::FindMark(ScanMarkCode code, ScanMarkMask mask, int start) const {
    if (start < 1 || start > kScanLineColumns) {
        return 0;
    }
    const auto matches = [=](ScanMarkCode mark) { return MarkMatches(mark, code, mask); };

    int index = start - 1;
#if defined(__SSE2__)
    // Most of a line is unmarked, so 32 columns are tested at a time, then sixteen.
    const __m128i maskBits = _mm_set1_epi16(static_cast<short>(mask));
    const __m128i codeBits = _mm_set1_epi16(static_cast<short>(ValueOf(code & mask)));
    const auto matchesAt = [&](int at) {
        const __m128i loaded = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&marks[at]));
        return _mm_cmpeq_epi16(_mm_and_si128(loaded, maskBits), codeBits);
    };
    // One bit for each of sixteen columns.
    const auto hitsAt = [&](int at) {
        // Packing narrows each 16-bit result to a byte, 0xFFFF to 0xFF and 0 to 0, so that the
        // byte mask has a single bit for a column.
        return static_cast<unsigned>(_mm_movemask_epi8(_mm_packs_epi16(matchesAt(at), matchesAt(at + 8))));
    };
    for (; index + 32 <= kScanLineColumns; index += 32) {
        const unsigned hits = hitsAt(index) | hitsAt(index + 16) << 16;
        if (hits != 0) {
            // The lowest bit is the leftmost column: index 32 and bit 5 give column 38.
            return index + std::countr_zero(hits) + 1;
        }
    }
    if (index + 16 <= kScanLineColumns) {
        if (const unsigned hits = hitsAt(index); hits != 0) {
            return index + std::countr_zero(hits) + 1;
        }
        index += 16;
    }
#endif
    // At most fifteen columns are left here after the wide steps; without SSE2 this is the whole
    // search.
    const auto found = std::find_if(marks.begin() + index, marks.end(), matches);
    return found == marks.end() ? 0 : static_cast<int>(found - marks.begin()) + 1;
}

// The mask serves only to find the column. The run then follows that column's exact code, and may
// begin before `start`. Without a match, column 0 yields the empty range.
ColumnRange ScanLineRecord::FindMarkRun(ScanMarkCode code, ScanMarkMask mask, int start) const {
    return GetMarkRun(FindMark(code, mask, start));
}

ColumnRange ScanLineRecord::GetMarkRun(int column) const {
    if (column < 1 || column > kScanLineColumns) {
        return {};
    }
    // The end is a 0-based index just outside, which equals the last column counted from 1:
    // indices 4 to 6 give 4 + 1 = 5 and 7.
    return {LineMarkRunStart(marks, column - 1) + 1, LineMarkRunEnd(marks, column - 1)};
}

std::string_view ScanLineRecord::Text() const {
    // The length comes from stored bytes, so it is limited before it bounds a view.
    return {text.data(), static_cast<std::size_t>(std::clamp(textLength, 0, kScanLineColumns))};
}

std::string_view ScanLineRecord::GetRangeText(int first, int last) const {
    return GetText(first, last, false);
}

std::string_view ScanLineRecord::GetText(int first, int last, bool trim) const {
    return Excerpt(Text(), first, last, trim);
}

chain ScanLineRecord::GetTextMasked(ScanMarkCode ceiling, int first, int last, bool trim) const {
    // Trimming sees the blanked copy, so hidden columns at the ends count as blanks.
    return chain(Excerpt(TextWithout(*this, [=](ScanMarkCode mark) { return mark > ceiling; }), first, last, trim));
}

chain ScanLineRecord::GetPositionText() const {
    return chain(TextWithout(
        *this, [](ScanMarkCode mark) { return !MarkMatches(mark, ScanMarkCode::PosText, ScanMarkMask::Class); }));
}

// In the word searches below, npos + 1 is 0: the start of the text, or no column at all.
ColumnRange ScanLineRecord::GetWordBounds(int column) const {
    const std::string_view all = Text();
    if (column < 1 || column > std::ssize(all) || all[column - 1] == ' ') {
        return {};
    }
    // In "ab cde", column 5 finds the blank at index 2 and none behind, which gives columns 4 to
    // 6.
    return {static_cast<int>(all.rfind(' ', column - 1) + 1) + 1,
            static_cast<int>(std::min(all.find(' ', column - 1), all.size()))};
}

int ScanLineRecord::FindWordStart(int column, int direction) const {
    const std::string_view all = Text();
    if (direction > 0) {
        return static_cast<int>(all.find_first_not_of(' ', all.find(' ', std::max(column, 1) - 1)) + 1);
    }
    // Looks for the nearest character left of the column, so from inside a word this is the start
    // of that same word: in "ab cde", column 5 leads to 4 and column 4 to 1.
    const int wordEnd = column > 1 ? static_cast<int>(all.find_last_not_of(' ', column - 2) + 1) : 0;
    return wordEnd > 0 ? GetWordBounds(wordEnd).first : 0;
}

void ScanLineRecord::SetText(std::string_view newText) {
    // Built in a separate buffer, since the new text may be a view into this record.
    auto changed = kBlanks;
    textLength = static_cast<std::int32_t>(newText.copy(changed.data(), changed.size()));
    text = changed;
}

void ScanLineRecord::ReplaceText(std::string_view newText, int start, int count) {
    const int index = std::max(start, 1) - 1;
    if (index >= kScanLineColumns) {
        return;
    }
    const std::string_view old = Text();
    const int oldLength = static_cast<int>(old.size());
    // Negative when the new text starts behind the old one: the gap then counts as inserted.
    const int replaced = std::min(std::max(count, 0), oldLength - index);

    auto changed = kBlanks;
    old.copy(changed.data(), index);
    const int inserted = static_cast<int>(newText.copy(changed.data() + index, kScanLineColumns - index));
    const int tailIndex = index + inserted;
    // The source index is at most oldLength, even with a gap, so copy does not throw; characters
    // pushed over the edge are dropped.
    const auto tailLength = old.copy(changed.data() + tailIndex, kScanLineColumns - tailIndex, index + replaced);
    text = changed;
    textLength = tailIndex + static_cast<int>(tailLength);

    // Must precede the move, which would otherwise carry marks from the gap to behind the new
    // text.
    SetLineMarks(marks, oldLength + 1, index, ScanMarkCode::None);
    // Characters that replace others one for one keep the marks of those columns; only the
    // difference in length moves the rest. Replacing 3 characters of "abcdef" from column 2 by "X"
    // gives "aXef", and the marks of "ef" move 2 to the left.
    MoveMarks(marks, index + replaced, inserted - replaced);
    // Takes effect only when the text became shorter, here for columns 5 and 6 of the example.
    SetLineMarks(marks, textLength + 1, oldLength, ScanMarkCode::None);
}
