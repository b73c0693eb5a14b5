/*
 * Translates between the record's parallel arrays and single FormatEntry values, so that callers
 * handle one entry at a time. The list getters and setters test the index against the array
 * itself, while the price functions use the enum value as index directly. Storing does not mark a
 * format as modified; that is left to the caller.
 */
#include "workbench/format/format_entries.h"

#include <algorithm>

#include "platform/os/code_page.h"

namespace {

// Indexed by ScanFormRecord::PriceText, so the order here has to follow that enum.
constexpr ScanEntryText ScanFormRecord::*kPriceTexts[] = {
    &ScanFormRecord::priceTextBeforeEp, &ScanFormRecord::priceTextAfterEp, &ScanFormRecord::priceTextAfterGp};

bool IsIndexOf(const auto& list, int index) {
    return index >= 0 && index < std::ssize(list);
}

// A full list has no empty text, so the count then equals the array size, which is how the Add
// functions notice that no slot is free.
int CountUpToEmpty(const auto& texts) {
    return static_cast<int>(std::ranges::find_if(texts, &ScanEntryText::IsEmpty) - texts.begin());
}

int ColumnToStore(const FormatEntry& entry) {
    // A leftover column without the InColumn option is stored as 0, so column 12 in an unused
    // field cannot make two otherwise equal records differ.
    return entry.Has(ScanEntryOption::InColumn) ? entry.column : 0;
}

}  // namespace

FormatEntry GetKindEntry(const ScanFormRecord& form, int index) {
    if (!IsIndexOf(form.kindText, index)) {
        return {};
    }
    return {form.kindText[index].View(), form.kindOptions[index], form.kindColumn[index], form.kindCode[index]};
}

FormatEntry GetIgnoreEntry(const ScanFormRecord& form, int index) {
    if (!IsIndexOf(form.ignoreText, index)) {
        return {};
    }
    return {form.ignoreText[index].View(), form.ignoreOptions[index], form.ignoreColumn[index]};
}

void SetKindEntry(ScanFormRecord& form, int index, const FormatEntry& entry) {
    if (IsIndexOf(form.kindText, index)) {
        form.kindText[index] = entry.text;
        form.kindOptions[index] = entry.options;
        form.kindColumn[index] = ColumnToStore(entry);
        form.kindCode[index] = entry.kind;
    }
}

void SetIgnoreEntry(ScanFormRecord& form, int index, const FormatEntry& entry) {
    if (IsIndexOf(form.ignoreText, index)) {
        form.ignoreText[index] = entry.text;
        form.ignoreOptions[index] = entry.options;
        form.ignoreColumn[index] = ColumnToStore(entry);
    }
}

int CountKindEntries(const ScanFormRecord& form) {
    return CountUpToEmpty(form.kindText);
}

int CountIgnoreEntries(const ScanFormRecord& form) {
    return CountUpToEmpty(form.ignoreText);
}

int FindKindEntry(const ScanFormRecord& form, std::string_view text) {
    // No stored entry is longer than kMaxLength, so a longer text has to be cut first or it could
    // never match.
    text = text.substr(0, ScanEntryText::kMaxLength);
    // Looks at the whole array. Empty slots are skipped, so an empty search text gives -1 and not
    // the first free slot.
    const auto found = std::ranges::find_if(
        form.kindText, [text](const ScanEntryText& entry) { return !entry.IsEmpty() && EqualsNoCase(entry, text); });
    return found == form.kindText.end() ? -1 : static_cast<int>(found - form.kindText.begin());
}

FormatEntry GetPriceText(const ScanFormRecord& form, ScanFormRecord::PriceText which) {
    return {(form.*kPriceTexts[which]).View(), form.priceTextFlags[which]};
}

void SetPriceText(ScanFormRecord& form, ScanFormRecord::PriceText which, const FormatEntry& entry) {
    form.*kPriceTexts[which] = entry.text;
    form.priceTextFlags[which] = entry.options;
}
