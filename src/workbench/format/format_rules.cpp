/*
 * Checks what the user entered and writes it into the current format if it is acceptable. Refuse
 * and Missing show a message and hand back the field, so a check can refuse in one return
 * statement. Add takes the first free slot and Change the selected one; both end in the same store
 * function, which writes the entry, selects it and marks the format as modified.
 */
#include "workbench/format/format_rules.h"

#include "base/messages.h"
#include "base/strings.h"
#include "workbench/format/format_texts.h"
#include "workbench/format/scan_format.h"

namespace {

template <typename... Args>
FormatField Refuse(FormatField field, TextId message, const Args&... arguments) {
    VunMsgError(message, arguments...);
    return field;
}

FormatField Missing(FormatField field) {
    ReportMissingField();
    return field;
}

// The check comes before the first write, so a refused entry leaves the record, the selection and
// the modified flag as they were.
FormatField StoreKindEntry(CScanFormat& format, int index, const FormatEntry& entry) {
    if (entry.kind == ScanPositionKind::None) {
        return Refuse(FormatField::Kind, Msg::ChooseKind);
    }
    SetKindEntry(format.Record(), index, entry);
    format.State().selectedKind = index;
    format.SetModified();
    return FormatField::None;
}

FormatField StoreIgnoreEntry(CScanFormat& format, int index, const FormatEntry& entry) {
    if (entry.text.IsEmpty()) {
        return Missing(FormatField::Text);
    }
    // The column matters only with InColumn. Columns count from 1, so 0 is treated as a missing
    // input.
    if (entry.Has(ScanEntryOption::InColumn) && entry.column < 1) {
        return Missing(FormatField::Column);
    }
    SetIgnoreEntry(format.Record(), index, entry);
    format.State().selectedIgnore = index;
    format.SetModified();
    return FormatField::None;
}

}  // namespace

void ReportMissingField() {
    CurrentHost().Beep();
    VunMsgBox(VunResText(Msg::RequiredFieldMissing), {}, {MessageIcon::Information, MessageButtons::Ok});
}

FormatField CheckColumnRange(int first, int last) {
    // The order of the checks decides the message: 0 to 20 lacks its first column, 30 to 20 is out
    // of order, and 0 to 0 passes all three. Once first is known not to exceed last, testing last
    // covers the upper limit for both.
    if (first == 0 && last != 0) {
        return Missing(FormatField::FirstColumn);
    }
    if (first > last) {
        return Refuse(FormatField::FirstColumn, Msg::ColumnsOutOfOrder);
    }
    if (last > kScanLineColumns) {
        return Refuse(FormatField::LastColumn, Msg::ColumnTooHigh, kScanLineColumns);
    }
    return FormatField::None;
}

FormatField CheckOzColumnLimit(int column) {
    // An OZ must begin before this column, so a limit of 1 would leave it no column at all.
    constexpr int kLowest = 2;
    if (column < kLowest || column > kScanLineColumns) {
        return Refuse(FormatField::Column, Msg::NumberOutOfRange, kLowest, kScanLineColumns);
    }
    return FormatField::None;
}

FormatField AddKindEntry(CScanFormat& format, const FormatEntry& entry) {
    if (IsBlank(entry.text)) {
        return FormatField::Text;
    }
    // The search ignores case, so a text that differs from an existing one only in capitals is
    // refused too.
    if (FindKindEntry(format.Record(), entry.text) >= 0) {
        return Refuse(FormatField::Text, Msg::KindTextExists);
    }
    // Doubles as the fill level and the index of the first free slot; at kKindEntries there is
    // none.
    const int index = CountKindEntries(format.Record());
    if (index == ScanFormRecord::kKindEntries) {
        return Refuse(FormatField::List, Msg::TooManyKindTexts);
    }
    return StoreKindEntry(format, index, entry);
}

FormatField ChangeKindEntry(CScanFormat& format, const FormatEntry& entry) {
    const int index = format.State().selectedKind;
    return index == FormatState::kNoEntry ? Refuse(FormatField::List, Msg::ChooseKindText)
                                          : StoreKindEntry(format, index, entry);
}

FormatField DeleteSelectedKindEntry(CScanFormat& format) {
    // The selection is cleared along with reading it, because the next entry moves into the freed
    // slot and would otherwise appear selected.
    const int index = std::exchange(format.State().selectedKind, FormatState::kNoEntry);
    if (index == FormatState::kNoEntry) {
        return Refuse(FormatField::List, Msg::ChooseKindText);
    }
    // The selection counts from 0 but DeleteKindEntry from 1: selected index 2 is number 3. The
    // call also marks the format as modified.
    format.DeleteKindEntry(index + 1);
    return FormatField::None;
}

FormatField AddIgnoreEntry(CScanFormat& format, const FormatEntry& entry) {
    const int index = CountIgnoreEntries(format.Record());
    if (index == ScanFormRecord::kIgnoreEntries) {
        return Refuse(FormatField::List, Msg::TooManyIgnoreTexts, ScanFormRecord::kIgnoreEntries);
    }
    return StoreIgnoreEntry(format, index, entry);
}

FormatField ChangeIgnoreEntry(CScanFormat& format, const FormatEntry& entry) {
    const int index = format.State().selectedIgnore;
    return index == FormatState::kNoEntry ? FormatField::List : StoreIgnoreEntry(format, index, entry);
}

void StoreEditedRecord(CScanFormat& format, const ScanFormRecord& edited) {
    // An unchanged copy leaves the flag alone, so closing a dialog without edits does not in
    // itself lead to the question in AskSave.
    if (edited != format.Record()) {
        format.Record() = edited;
        format.SetModified();
    }
}
