/*
 * Turns marked text into an entry of a pattern list, for position kinds or for texts to ignore. A
 * new drawing starts an entry in AcceptRect, while a click on an existing mark has FindEntry look
 * up the one behind it. In both cases m_index and m_entry describe what the tracker shows, with
 * kNoEntry for text that belongs to no entry. Commit then passes the entry to the dialog, or
 * deletes it if the rectangle was closed. The subclasses supply the search and the list to work
 * on.
 */
#include "workbench/markers/pattern_markers.h"

#include "base/strings.h"
#include "workbench/document/scan_doc.h"
#include "workbench/markers/marker_texts.h"

namespace {

constexpr int kNoEntry = FormatState::kNoEntry;
constexpr int kHighestVariant = 0x1F;

bool Overlaps(RegExpMatch match, ColumnRange run) {
    // Both ranges include their last column, so 5 to 9 and 9 to 12 overlap.
    return match.first <= run.last && match.last >= run.first;
}

}  // namespace

CScanMarkPattern::CScanMarkPattern(ScanView& view, const Traits& traits, ScanEntryDialog dialog)
    : CScanMarker(view, traits.code, CScanRectMarker::Shape::LineBox, Drawing::AnyNumberOfTimes),
      m_traits(traits),
      m_dialog(std::move(dialog)),
      m_index(kNoEntry) {}

chain CScanMarkPattern::GetPrompt() const {
    return Tracker().IsEmpty() ? chain(m_traits.prompt) : chain();
}

ScanMarkCode CScanMarkPattern::Ceiling() const {
    // Text that already has a mark of this sort, in whichever variant, stays readable under this
    // ceiling and can be marked again.
    return WithVariant(GetMarkCode(), kHighestVariant);
}

bool CScanMarkPattern::IsOwnCode(ScanMarkCode code) const {
    return code >= WithVariant(GetMarkCode(), 0) && code <= Ceiling();
}

void CScanMarkPattern::OnFormatChanged() {
    const CScanDocRect rect = Tracker().GetDocRect();
    // The middle is the column most likely to be still marked when an entry has become shorter or
    // longer: columns 10 to 20 are looked up at 15. Selecting again also refreshes m_index and
    // m_entry.
    const int middle = (rect.firstColumn + rect.endColumn) / 2;
    if (!rect.IsEmpty() && !SelectIfOwnAt(View().PositionAt(middle, rect.firstLine))) {
        Select({});
    }
}

bool CScanMarkPattern::AcceptRect(CScanDocRect& rect) {
    const chain text = MaskedText(rect, Ceiling(), false);
    if (text.View().size() > ScanEntryText::kMaxLength) {
        return Refuse(m_traits.tooLong);
    }
    if (IsBlank(text)) {
        return Refuse(m_traits.blank);
    }
    const chain line = Line(rect.firstLine).GetTextMasked(Ceiling(), 1, kScanLineColumns, false);
    // A new drawing begins a new entry, even if one was selected before.
    m_index = kNoEntry;
    m_entry = {.options = m_traits.startOptions};
    // For a drawing over columns 5 to 12, this looks at columns 1 to 4 and the next test at
    // everything from 13 on. Text under a mark above the ceiling counts as blank.
    if (!TrimColumnRange(line, {1, rect.firstColumn - 1})) {
        m_entry.options |= ScanEntryOption::BlanksBefore;
    }
    if (!TrimColumnRange(line, {rect.endColumn, kScanLineColumns})) {
        m_entry.options |= ScanEntryOption::BlanksBehind;
    }
    return true;
}

void CScanMarkPattern::Commit() {
    if (Tracker().IsEmpty()) {
        // Text that is in no list yet has nothing to delete.
        if (m_index != kNoEntry) {
            DeleteEntry(m_index);
        }
        return;
    }
    FormatEntry marked = m_entry;
    // Cut here because a moved edge can widen the rectangle beyond the length that AcceptRect
    // allows.
    marked.text = MaskedText(Tracker().GetDocRect(), Ceiling(), false).Left(ScanEntryText::kMaxLength);
    SetSelectedEntry(m_index);
    m_dialog(marked);
}

void CScanMarkPattern::SelectRegionAt(const CScanDocPos& position) {
    const ScanLineRecord& line = Line(position.Line());
    const ScanMarkCode mark = line.GetMark(position.Column());
    // The line is masked at the level of the clicked mark, so text under higher marks is blank in
    // the search.
    const Found found =
        FindEntry(line.GetTextMasked(mark, 1, kScanLineColumns, false), line.GetMarkRun(position.Column()), mark);
    m_index = found.index;
    m_entry = found.entry;
    Select(RectOf(found.columns, position.Line()));
}

// ---- Position kinds ----

CScanMarkPosArt::CScanMarkPosArt(ScanView& view, ScanEntryDialog dialog)
    : CScanMarkPattern(view,
                       {.code = ScanMarkCode::Grundposition,
                        .startOptions = 0,
                        .prompt = MarkMsg::MarkKindText,
                        .tooLong = MarkMsg::KindTextTooLong,
                        .blank = MarkMsg::NoKindText},
                       std::move(dialog)) {}

// The mark tells the kind, not the entry; as in recognition, the first entry that matches is the one.
CScanMarkPattern::Found CScanMarkPosArt::FindEntry(std::string_view line, ColumnRange run, ScanMarkCode) const {
    const auto& patterns = Document().Format().Prepared().kindPatterns;
    for (int index = 0; index < std::ssize(patterns); ++index) {
        if (const auto match = patterns[index] ? patterns[index]->Search(line) : std::nullopt) {
            // The first matching entry decides even if its match lies elsewhere in the line; the
            // selection then stays on the marked columns.
            return {index, GetKindEntry(Form(), index),
                    Overlaps(*match, run) ? ColumnRange{match->first, match->last} : run};
        }
    }
    return {kNoEntry, {}, run};
}

void CScanMarkPosArt::SetSelectedEntry(int index) {
    Document().Format().State().selectedKind = index;
}

void CScanMarkPosArt::DeleteEntry(int index) {
    // Entries are counted from 1 when deleting, but from 0 in the selection and in the pattern
    // list.
    Document().Format().DeleteKindEntry(index + 1);
}

// ---- Texts to ignore ----

CScanMarkTextIgnore::CScanMarkTextIgnore(ScanView& view, ScanEntryDialog dialog)
    : CScanMarkPattern(view,
                       {.code = ScanMarkCode::TextIgnore,
                        .startOptions = ScanEntryOption::IgnoreText,
                        .prompt = MarkMsg::MarkIgnoreText,
                        .tooLong = MarkMsg::IgnoreTextTooLong,
                        .blank = MarkMsg::NoIgnoreText},
                       std::move(dialog)) {}

CScanMarkPattern::Found CScanMarkTextIgnore::FindEntry(std::string_view line, ColumnRange run,
                                                       ScanMarkCode mark) const {
    const auto& patterns = Document().Format().Prepared().ignorePatterns;
    // The variant of the mark carries the entry's number: variant 3 belongs to index 2, and
    // variant 0 to no entry.
    const int index = VariantOf(mark) - 1;
    if (index < 0 || index >= std::ssize(patterns) || !patterns[index]) {
        return {kNoEntry, {}, run};
    }
    VunRegExp& pattern = *patterns[index];
    auto match = pattern.SearchFirst(line);
    // The text may occur several times in a line. With matches at 5 to 9 and 40 to 44 and a click
    // on the second, the first is passed over.
    while (match && !Overlaps(*match, run)) {
        match = pattern.SearchNext();
    }
    // The pattern object is shared and holds the state of the running search, so it is closed
    // whether or not a match was found.
    pattern.SearchEnd();

    FormatEntry entry = GetIgnoreEntry(Form(), index);
    // Modes above IgnoreToEnd are taken out of this copy only; the entry in the format keeps its
    // options.
    if ((entry.options & ScanEntryOption::IgnoreMode) > ScanEntryOption::IgnoreToEnd) {
        entry.options &= ~ScanEntryOption::IgnoreMode;
    }
    return {index, entry, match ? ColumnRange{match->first, match->last} : run};
}

void CScanMarkTextIgnore::SetSelectedEntry(int index) {
    Document().Format().State().selectedIgnore = index;
}

void CScanMarkTextIgnore::DeleteEntry(int index) {
    Document().Format().DeleteIgnoreEntry(index + 1);
}
