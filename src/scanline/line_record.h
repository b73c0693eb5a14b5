// One line of a scanned document: its text, its marks and what was recognised in it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

#include "base/chain.h"
#include "scanline/columns.h"
#include "scanline/line_flags.h"
#include "scanline/mark_code.h"
#include "scanline/stored_fields.h"

inline constexpr int kMaxOzLength = 50;

// Kept byte for byte in the LV-text store. A new record is an empty, unmarked line.
struct ScanLineRecord {
    // Bits of cacheState. The first two belong to the document's cache of lines. kStoredRecognized is the word of the
    // line's writer that recognition leaves the line as it is, unless the format takes it for a header or footer line
    // where it was not stored as one (LineRecognizer::IsRecognizedAsStored); the store drops it when the line is
    // written again.
    enum CacheState : std::uint32_t { kMustWriteBack = 1, kMustRecognize = 2, kStoredRecognized = 4 };

    // Written into `page` it starts a new page at this line, into `pageLine` it removes the page start.
    static constexpr std::int32_t kPageRequest = -1;

    std::int32_t lineNo = 0;     // from 1; the key in the store
    Unaligned<double> quantity;  // valid with ScanLineFlags::Quantity
    std::int32_t textLength = 0;
    std::int32_t page = 0;       // the store fills these three on every read: the page, from 1,
    std::int32_t pageLine = 0;   // the line's number on it, from 1,
    std::int32_t pageLines = 0;  // and the number of its lines
    std::uint32_t cacheState = 0;
    ScanLineFlags lineFlags = ScanLineFlags::None;
    ScanLineMarks marks{};
    std::array<char, kScanLineColumns> text = kBlanks;  // blank behind textLength, not terminated
    FixedText<kMaxOzLength + 1> oz;
    FixedText<10> unit;
    std::array<char, 3> reserved1{};
    Unaligned<double> unitPrice;   // valid with ScanLineFlags::UnitPrice
    Unaligned<double> totalPrice;  // valid with ScanLineFlags::TotalPrice
    FixedText<61> oldOz;           // the OZ before OZ numbering replaced it
    std::array<char, 3> reserved2{};
    std::uint32_t lvObject = 0;  // a handle of the open document's CScanLvObjects; 0 for none

    // Whether any of the flags is set.
    bool Has(ScanLineFlags flags) const { return (lineFlags & flags) != ScanLineFlags::None; }

    void ClearMarks();
    void ClearAutoMarks();
    // True when a matching mark was cleared.
    bool ClearMarksMasked(int first, int last, ScanMarkCode code, ScanMarkMask mask);
    // None outside the line.
    ScanMarkCode GetMark(int column) const { return GetLineMark(marks, column - 1); }
    // The first matching column from `start` on; 0 when there is none.
    int FindMark(ScanMarkCode code, ScanMarkMask mask, int start = 1) const;
    // The run around the first matching column. To visit all runs, go on with start = run.last + 1.
    ColumnRange FindMarkRun(ScanMarkCode code, ScanMarkMask mask, int start = 1) const;
    // The columns around this one that have exactly its code.
    ColumnRange GetMarkRun(int column) const;

    // The views look into the record. A `last` of 0 stands for the end of the text.
    std::string_view Text() const;
    std::string_view GetRangeText(int first, int last) const;
    std::string_view GetText(int first, int last, bool trim) const;
    // As GetText, with blanks in the columns whose code is above the ceiling.
    chain GetTextMasked(ScanMarkCode ceiling, int first, int last, bool trim) const;
    // The whole text, with blanks in the columns that are no long, short or hint text.
    chain GetPositionText() const;

    // Empty when the column holds a blank.
    ColumnRange GetWordBounds(int column) const;
    // The start of the next word (direction > 0) or of the word before; 0 when there is none.
    int FindWordStart(int column, int direction) const;

    // Replaces the whole text, cut to the line's width, and leaves the marks alone.
    void SetText(std::string_view newText);
    // Replaces `count` characters from column `start`. Marks move with their characters, and added characters take
    // the mark to their left. What no longer fits into the line is lost.
    void ReplaceText(std::string_view newText, int start, int count);

private:
    static constexpr std::array<char, kScanLineColumns> kBlanks = [] {
        std::array<char, kScanLineColumns> blanks{};
        blanks.fill(' ');
        return blanks;
    }();
};

static_assert(sizeof(ScanLineRecord) == 952 && std::is_trivially_copyable_v<ScanLineRecord>);
static_assert(offsetof(ScanLineRecord, marks) == 36 && offsetof(ScanLineRecord, oz) == 804 &&
              offsetof(ScanLineRecord, unitPrice) == 868 && offsetof(ScanLineRecord, lvObject) == 948);

// What a line tells without its text, its other marks and the rest of its fields: whether it must be recognised, and
// what it adds to the counts of its position. The store fills it in as it does the record.
struct ScanLineHead {
    std::int32_t lineNo = 0;
    std::int32_t page = 0;
    std::int32_t pageLine = 0;
    std::int32_t pageLines = 0;
    std::uint32_t cacheState = 0;
    ScanLineFlags lineFlags = ScanLineFlags::None;
    double quantity = 0;                          // valid with ScanLineFlags::Quantity
    ScanMarkCode firstMark = ScanMarkCode::None;  // the mark of column 1

    bool Has(ScanLineFlags flags) const { return (lineFlags & flags) != ScanLineFlags::None; }
};

inline void InitScanLine(ScanLineRecord& line) {
    line = {};
}
