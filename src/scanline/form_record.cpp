/*
 * Turns stored bytes into a scan format whose columns and line counts lie within their limits, and
 * moves the fixed entries of old records into the general list of kinds. Options and separators
 * are taken over as stored.
 */
#include "scanline/form_record.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace {

void ClampColumn(std::int32_t& column) {
    column = std::clamp(column, 0, kScanLineColumns);
}

}  // namespace

ScanFormRecord ScanFormRecord::FromBytes(std::string_view bytes) {
    ScanFormRecord form;
    // Copies no more than the input holds, so a short record keeps the zeros of the new form
    // behind it.
    bytes.copy(reinterpret_cast<char*>(&form), kStoredSize);

    form.headerLines = std::max(form.headerLines, 0);
    form.footerLines = std::max(form.footerLines, 0);
    for (std::int32_t* column : {&form.ozFirst, &form.ozLast, &form.quantityFirst, &form.quantityLast, &form.unitFirst,
                                 &form.unitLast, &form.textFirst, &form.textLast, &form.priceFirst, &form.priceLast}) {
        ClampColumn(*column);
    }
    std::ranges::for_each(form.kindColumn, ClampColumn);
    std::ranges::for_each(form.ignoreColumn, ClampColumn);
    form.ozColumnLimit = std::clamp(form.ozColumnLimit.Get(), 0, kScanLineColumns);

    form.name.Terminate();
    std::ranges::for_each(form.kindText, &ScanEntryText::Terminate);
    std::ranges::for_each(form.ignoreText, &ScanEntryText::Terminate);
    form.priceTextBeforeEp.Terminate();
    form.priceTextAfterEp.Terminate();
    form.priceTextAfterGp.Terminate();
    return form;
}

// Closes gaps, but takes each kind from the entry's old index: with entry 0 empty, entry 1 moves
// to 0 as Alternativposition. A second run would therefore assign wrong kinds.
void ScanFormRecord::ConvertFixedKinds() {
    constexpr int kFixedEntries = 3;
    int used = 0;
    for (int entry = 0; entry < kFixedEntries; ++entry) {
        if (kindText[entry].IsEmpty()) {
            continue;
        }
        kindText[used] = std::exchange(kindText[entry], ScanEntryText());
        kindColumn[used] = std::exchange(kindColumn[entry], 0);
        kindOptions[used] = std::exchange(kindOptions[entry], 0);
        // Cleared before the next line sets the kind, since both indices are the same until a gap
        // was found.
        kindCode[entry] = ScanPositionKind::None;
        kindCode[used++] = kScanPositionKinds[entry].kind;
    }
}
