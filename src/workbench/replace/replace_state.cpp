/*
 * Holds the input of search and replace and decides whether a run may start. The checks stop at
 * the first refusal and return the field to correct. CheckForStart asks about an empty replacement
 * and then calls Check, which ends with a trial compilation of the expression. The histories
 * supply the texts at construction and take them back in RememberTexts.
 */
#include "workbench/replace/replace_state.h"

#include <algorithm>

#include "base/messages.h"
#include "scanline/columns.h"
#include "workbench/format/format_rules.h"
#include "workbench/format/format_texts.h"
#include "workbench/replace/replace_texts.h"

namespace {

chain Newest(const std::vector<chain>& history) {
    return history.empty() ? chain() : history.front();
}

// Erasing first keeps a repeated text from standing there twice: with a, b, c in the history,
// remembering c makes c, a, b. An eleventh text pushes out the oldest.
void Remember(const chain& text, std::vector<chain>& history) {
    if (text.IsEmpty()) {
        return;
    }
    std::erase(history, text);
    history.insert(history.begin(), text);
    history.resize(std::min<std::size_t>(history.size(), ScanReplaceSettings::kMaxHistory));
}

ReplaceField Missing(ReplaceField field) {
    ReportMissingField();
    return field;
}

// Columns count from 1, so 0 or less is treated as a field not filled in. For 12 to 8 the first
// field gets the focus; equal columns are accepted.
ReplaceField CheckColumns(int from, int to) {
    if (from <= 0 || to <= 0) {
        return Missing(from > 0 ? ReplaceField::ColumnTo : ReplaceField::ColumnFrom);
    }
    if (from > kScanLineColumns || to > kScanLineColumns) {
        VunMsgError(Msg::ColumnTooHigh, kScanLineColumns);
        return from > kScanLineColumns ? ReplaceField::ColumnFrom : ReplaceField::ColumnTo;
    }
    if (to < from) {
        VunMsgError(Msg::ColumnsOutOfOrder);
        return ReplaceField::ColumnFrom;
    }
    return ReplaceField::None;
}

}  // namespace

// The settings are declared before the two texts, so they are already filled when Newest reads the
// histories.
ScanReplaceState::ScanReplaceState(ScanReplaceSettings stored)
    : settings(std::move(stored)),
      searchText(Newest(settings.searchHistory)),
      replaceText(Newest(settings.replaceHistory)) {}

ReplaceField ScanReplaceState::Check() const {
    if (searchText.IsEmpty()) {
        return Missing(ReplaceField::SearchText);
    }
    // Numbers behind a switch that is off are not checked, so leftovers in them do not block a
    // start.
    if (settings.columnLimit) {
        if (const ReplaceField field = CheckColumns(settings.columnFrom, settings.columnTo);
            field != ReplaceField::None) {
            return field;
        }
    }
    if (settings.repeatLimit && settings.repeatCount <= 0) {
        return Missing(ReplaceField::RepeatCount);
    }
    if (settings.pageLimit && settings.pageCount <= 0) {
        return Missing(ReplaceField::PageCount);
    }
    return CompileSearch() ? ReplaceField::None : ReplaceField::SearchText;
}

ReplaceField ScanReplaceState::CheckForStart() const {
    // Without a search text there is no point in asking, as Check refuses that input anyway.
    if (!searchText.IsEmpty() && replaceText.IsEmpty() && !VunMsgYesNo(ReplaceMsg::EmptyReplacement)) {
        return ReplaceField::ReplaceText;
    }
    return Check();
}

VunRegExpHandle ScanReplaceState::CompileSearch() const {
    const auto has = [this](int option) { return (settings.options & option) != 0; };
    return VunRegExpBuild(searchText, {.mask = has(ScanEntryOption::Mask),
                                       .caseSensitive = has(ScanEntryOption::CaseSensitive),
                                       .blanksBefore = has(ScanEntryOption::BlanksBefore),
                                       .blanksAfter = has(ScanEntryOption::BlanksBehind),
                                       .column = settings.columnLimit ? settings.columnFrom : 0,
                                       .lastColumn = settings.columnLimit ? settings.columnTo : 0});
}

void ScanReplaceState::RememberTexts() {
    Remember(searchText, settings.searchHistory);
    Remember(replaceText, settings.replaceHistory);
}
