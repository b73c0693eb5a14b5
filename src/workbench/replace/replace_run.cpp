/*
 * Carries out a search and replace run line by line, so that the user can decide on single
 * matches. Step looks for the next match, Answer replaces it or passes over it, and Finish flushes
 * the document and reports. The search works on a copy of the line as it was read, while
 * replacements go into the current record; a running shift translates columns from one to the
 * other. Answer does not search on, so Step has to be called again after it.
 */
#include "workbench/replace/replace_run.h"

#include <algorithm>

#include "base/messages.h"
#include "workbench/document/scan_doc.h"
#include "workbench/replace/replace_texts.h"

namespace {

constexpr int kLinesPerStep = 30;

struct Figure {
    ScanLineFlags flag;
    ScanMarkCode mark;
    Unaligned<double> ScanLineRecord::*value;
};

constexpr Figure kFigures[] = {
    {ScanLineFlags::Quantity, ScanMarkCode::Menge, &ScanLineRecord::quantity},
    {ScanLineFlags::UnitPrice, ScanMarkCode::Preise, &ScanLineRecord::unitPrice},
    {ScanLineFlags::TotalPrice, ScanMarkCode::Preise, &ScanLineRecord::totalPrice},
};

// For a blank text npos + 1 wraps round to 0, which means that no column is used.
int LastUsedColumn(std::string_view text) {
    return static_cast<int>(text.find_last_not_of(' ') + 1);
}

// Blanks at the end of the replacement count only if text follows, because then they push it
// along. With a match in columns 10 to 12, text up to column 20 and a replacement of 5 characters,
// 8 columns follow, 13 are needed, and the text then ends in column 9 + 13 = 22.
bool CutsText(const ScanLineRecord& line, const ReplaceRun::Match& match) {
    const int behind = LastUsedColumn(line.Text()) - match.columns.last;
    const int needed = behind > 0 ? match.replacement.Len() + behind : LastUsedColumn(match.replacement);
    return match.columns.first - 1 + needed > kScanLineColumns;
}

// Figures are read from fixed columns: a shorter unit turns "2.850,00" into "850,00". One that the match lies in is
// meant to change.
bool ChangesOtherFigure(const ScanLineRecord& before, const ScanLineRecord& after, const ReplaceRun::Match& match) {
    // The words around a price carry its mark too.
    const bool isNumeric = std::string_view(match.text).find_first_of("0123456789,.") != std::string_view::npos;
    return std::ranges::any_of(kFigures, [&](const Figure& figure) {
        const int marked = before.FindMark(figure.mark, ScanMarkMask::Group, match.columns.first);
        const bool isMeant = isNumeric && marked != 0 && marked <= match.columns.last;
        const double was = before.*figure.value;
        const double now = after.*figure.value;
        return before.Has(figure.flag) && !isMeant && (!after.Has(figure.flag) || now != was);
    });
}

}  // namespace

// The members after m_state read it and not the parameter, which has been moved from; this relies
// on their order of declaration.
ReplaceRun::ReplaceRun(CScanDoc& document, ScanReplaceState state, int firstShownLine)
    : m_document(document),
      m_state(std::move(state)),
      m_search(m_state.CompileSearch()),
      m_startLine(m_state.settings.fromStart ? 1 : firstShownLine) {
    m_document.FlushLines();
    m_document.SetReplaceRunActive(true);
    m_atEnd = !m_search || !ReadLine(m_startLine);
    m_startPage = m_line.page;
}

ReplaceRun::~ReplaceRun() {
    m_document.SetReplaceRunActive(false);
}

bool ReplaceRun::Step() {
    // The match that the last Step found is settled first; without one this changes nothing.
    if (m_replaceAll) {
        Answer(ReplaceAnswer::Replace);
    }
    for (int lines = 0; lines < kLinesPerStep && !m_atEnd && !m_match; ++lines) {
        m_match = FindInLine();
        if (m_match) {
            m_found = true;
        } else {
            // The page limit looks at the line just read, so the reading has to come first.
            m_atEnd = !ReadLine(m_line.lineNo + 1) || IsBehindPageLimit();
        }
    }
    return !m_atEnd && (!m_match || m_replaceAll);
}

void ReplaceRun::Answer(ReplaceAnswer answer) {
    m_replaceAll |= answer == ReplaceAnswer::ReplaceAll;
    if (m_match && !m_atEnd && answer != ReplaceAnswer::Skip) {
        ReplaceMatch();
    }
    m_match.reset();
}

void ReplaceRun::Finish() {
    m_match.reset();
    m_document.FlushLines();
    m_document.SetReplaceRunActive(false);
    // A run with single answers that found something ends without a message, while a cancelled
    // ReplaceAll still shows its count.
    if (!m_found && !m_cancelled) {
        VunMsgOk(ReplaceMsg::NotFound, m_state.searchText);
    } else if (m_replaceAll) {
        VunMsgBox(VunResChainArgGet(ReplaceMsg::Replaced, m_count), {}, {MessageIcon::Information});
    }
}

int ReplaceRun::Percent() const {
    const int lines = std::max(m_document.GetLineCount() - m_startLine + 1, 1);
    return static_cast<int>(std::int64_t{100} * std::max(m_line.lineNo - m_startLine, 0) / lines);
}

bool ReplaceRun::ReadLine(int line) {
    ScanDbLvtxtAccess& access = m_document.SequentialAccess();
    // The transaction ends with the if statement, so it is not held open while the user thinks
    // about a match.
    if (const LvtxtTransaction transaction(access, LvtxtMode::Read); !transaction || !access.Read(line, m_line)) {
        return false;
    }
    m_lineAsRead.Str().assign(m_line.Text());
    m_searchedUpTo = -1;
    m_shift = 0;
    return true;
}

bool ReplaceRun::IsBehindPageLimit() const {
    return m_state.settings.pageLimit && m_line.page - m_startPage >= m_state.settings.pageCount;
}

std::optional<ReplaceRun::Match> ReplaceRun::FindInLine() {
    std::optional<RegExpMatch> found =
        m_searchedUpTo < 0 ? m_search->SearchFirst(m_lineAsRead) : m_search->SearchNext();
    // An expression like ".a" can reach back into the match before, whose text may be gone.
    while (found && found->first <= m_searchedUpTo) {
        found = m_search->SearchNext();
    }
    if (!found || found->first + m_shift > kScanLineColumns) {
        return std::nullopt;
    }
    m_searchedUpTo = found->last;
    // If a text of 3 characters was replaced by one of 5, the shift is 2, and a match found at 12
    // to 14 now lies at 14 to 16. The end is clipped, since earlier replacements may have pushed
    // part of the match out of the line.
    const ColumnRange columns{found->first + m_shift, std::min(found->last + m_shift, kScanLineColumns)};
    return Match{columns, chain(m_line.Text()).Mid(columns.first - 1, columns.last - columns.first + 1),
                 m_search->SearchReplace(m_state.replaceText, kScanLineColumns)};
}

void ReplaceRun::ReplaceMatch() {
    // Recognised again before the comparison, so that the figures of both records come from the
    // same routine and differ only through the replacement.
    m_document.RecognizeLine(m_line);
    ScanLineRecord replaced = m_line;
    replaced.ReplaceText(m_match->replacement, m_match->columns.first, m_match->text.Len());
    m_document.RecognizeLine(replaced);
    // A refusal leaves the record and the shift as they were, so the columns of later matches
    // still fit.
    if ((CutsText(m_line, *m_match) && !IsAllowed(m_mayCutText, ReplaceMsg::CutsText)) ||
        (ChangesOtherFigure(m_line, replaced, *m_match) && !IsAllowed(m_mayChangeFigures, ReplaceMsg::ChangesFigure))) {
        return;
    }

    m_line = replaced;
    m_shift += m_match->replacement.Len() - m_match->text.Len();
    if (!m_document.PutLine(m_line)) {
        m_atEnd = true;
        return;
    }
    ++m_count;
    m_atEnd = m_state.settings.repeatLimit && m_count >= m_state.settings.repeatCount;
}

bool ReplaceRun::IsAllowed(std::optional<bool>& answer, TextId question) const {
    if (!answer) {
        // No is the default, since the user may be going through the matches with Enter.
        answer = VunMsgBox(VunResChainArgGet(question, m_line.page, m_line.pageLine, kScanLineColumns), {},
                           {MessageIcon::Warning, MessageButtons::YesNo, true}) == MessageAnswer::Yes;
    }
    return *answer;
}
