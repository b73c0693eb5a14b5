/*
 * Turns the texts of a format record into compiled patterns and collects the starts of those that
 * exist. One flag runs through the ignore list and then the kind list, so a faulty text in the
 * first also keeps the second from being compiled. The price texts are handled apart from it.
 */
#include "workbench/format/prepared_format.h"

#include "workbench/format/format_entries.h"

namespace {

VunRegExpHandle Compile(const FormatEntry& entry) {
    return VunRegExpBuild(entry.text, {.mask = entry.Has(ScanEntryOption::Mask),
                                       .caseSensitive = entry.Has(ScanEntryOption::CaseSensitive),
                                       .blanksBefore = entry.Has(ScanEntryOption::BlanksBefore),
                                       .blanksAfter = entry.Has(ScanEntryOption::BlanksBehind),
                                       .column = entry.Has(ScanEntryOption::InColumn) ? entry.column : 0});
}

// False for a faulty text.
bool CompileInto(VunRegExpHandle& pattern, const FormatEntry& entry) {
    // An empty text counts as sound and leaves its pattern null, so unused slots do not end the
    // loops.
    if (entry.text.IsEmpty()) {
        return true;
    }
    pattern = Compile(entry);
    return pattern != nullptr;
}

}  // namespace

PreparedFormat PrepareFormat(const ScanFormRecord& form) {
    PreparedFormat prepared;
    bool sound = true;
    for (int index = 0; sound && index < CountIgnoreEntries(form); ++index) {
        sound = CompileInto(prepared.ignorePatterns[index], GetIgnoreEntry(form, index));
    }
    for (int index = 0; sound && index < ScanFormRecord::kKindEntries; ++index) {
        sound = CompileInto(prepared.kindPatterns[index], GetKindEntry(form, index));
    }
    // Slots that are empty or were not reached hold null and must be skipped before the
    // dereference.
    for (const VunRegExpHandle& pattern : prepared.ignorePatterns) {
        if (pattern) {
            prepared.ignoreStarts.Add(*pattern);
        }
    }
    for (const VunRegExpHandle& pattern : prepared.kindPatterns) {
        if (pattern) {
            prepared.kindStarts.Add(*pattern);
        }
    }
    for (const auto which : {ScanFormRecord::kBeforeEp, ScanFormRecord::kAfterEp, ScanFormRecord::kAfterGp}) {
        FormatEntry entry = GetPriceText(form, which);
        // Only these two options apply to price texts. Clearing the rest keeps Compile from
        // passing on a column or blanks.
        entry.options &= ScanEntryOption::Mask | ScanEntryOption::CaseSensitive;
        // The result is ignored: a faulty price text stays null and does not hold up the other
        // two.
        CompileInto(prepared.pricePatterns[which], entry);
    }
    return prepared;
}
