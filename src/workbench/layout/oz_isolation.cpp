/*
 * Moves the text of the chosen pages to the right and leaves each recognised OZ at the left
 * margin, so that OZs stand in columns of their own. Run compiles the patterns, gets the settings
 * from the dialog and lets ProcessPages walk the lines. For each line Isolate asks FindOzEnd where
 * the OZ ends, which may put a question to the user, and then inserts the blanks. The answers are
 * kept per pattern for the whole run. At the end AdjustFormat moves the column ranges of the
 * format by the same shift.
 */
#include "workbench/layout/oz_isolation.h"

#include <algorithm>
#include <string>

#include "base/messages.h"
#include "framework/message.h"
#include "platform/host/progress.h"
#include "workbench/application/scan_app.h"
#include "workbench/document/line_iterator.h"
#include "workbench/document/scan_doc.h"
#include "workbench/layout/layout_texts.h"
#include "workbench/view/scan_view.h"

namespace {

constexpr std::string_view kSection = "OZFreistellen";
constexpr std::string_view kNoWarning = "OhneWarnung";

struct OzPattern {
    std::string_view mask;
    bool caseSensitive;
};

// From the most levels to the fewest; the last takes bare numbers, which in an LV of several levels are rarely OZs.
constexpr OzPattern kOzPatterns[CScanOzFreiStellen::kPatterns] = {
    {R"(^ *(%%%(\.|\.\:) *)?#+ *\. *#+%* *\. *#+%*(\. *#+%*)+( *\.)?($| ))", true},
    {R"(^ *(%%%(\.|\.\:) *)?#+ *\. *#+%* *\. *#+%*( *\.)?($| ))", false},
    {R"(^ *(%%%(\.|\.\:) *)?#+( *\. *#+%*)*( *\.%+)+( *\.)?($| ))", true},
    {R"(^ *(%%%(\.|\.\:) *)?#+ *\.( *#+%* *\.)+($| ))", true},
    {R"(^ *(%%%(\.|\.\:) *)?#+ *\. *#+%* *\. *#+%*( *\.)?($| ))", true},
    {R"(^ *(%%%(\.|\.\:) *)?#+ *\. *#+%*( *\.)?($| ))", true},
    {R"(^ *#+( *#+)*( *\.)?($| ))", true},
};
// FindOzEnd uses this index to choose the more cautious question, so the pattern for bare numbers
// has to stay last.
constexpr int kBareNumberPattern = CScanOzFreiStellen::kPatterns - 1;

// Prices, quantities and units, and ignored text with header and footer lines: none of it is part of an OZ.
bool EndsAnOz(ScanMarkCode mark) {
    // Compares classes and not single codes, so other marks of the same class end an OZ too.
    const ScanMarkCode markClass = mark & ScanMarkMask::Class;
    return markClass == ScanMarkCode::Preise || markClass == (ScanMarkCode::Menge & ScanMarkMask::Class) ||
           markClass == (ScanMarkCode::TextIgnore & ScanMarkMask::Class);
}

int LeadingBlanks(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    // A line of blanks only gives its full length.
    return static_cast<int>(first == text.npos ? text.size() : first);
}

// One past the last non-blank character of columns 1 to `last`; 0 when they are all blank.
int EndAfterText(std::string_view text, int last) {
    const std::string_view head = text.substr(0, std::clamp(last, 0, static_cast<int>(text.size())));
    const auto lastChar = head.find_last_not_of(' ');
    // One is added to turn the index into a column and one to step past the character. For "01.02
    // x" and last 7 the final character is at index 4, so the result is 6.
    return lastChar == head.npos ? 0 : static_cast<int>(lastChar) + 2;
}

void MoveRange(std::int32_t& first, std::int32_t& last, int shift) {
    // Both ends are clamped on their own, so a range pushed against the right edge shrinks and
    // does not leave the line.
    first = std::clamp(first + shift, 1, kScanLineColumns);
    last = std::clamp(last + shift, 1, kScanLineColumns);
}

}  // namespace

// An empty result means that the range is acceptable. With 40 pages, 5 to 50 is refused and the
// message names the 40.
chain CheckOzIsolationPages(const OzIsolationSettings& settings, int pageCount) {
    if (settings.firstPage < 1 || settings.lastPage < settings.firstPage) {
        return VunResText(LayoutMsg::InvalidRange);
    }
    if (settings.lastPage > pageCount) {
        return chain(VunResText(LayoutMsg::InvalidRange)) + VunResText(LayoutMsg::MaxPages) + chain(pageCount);
    }
    return {};
}

CScanOzFreiStellen::CScanOzFreiStellen(ScanView& view) : m_view(view), m_document(view.Document()) {}

CScanOzFreiStellen::~CScanOzFreiStellen() = default;

bool CScanOzFreiStellen::MayGoOn() const {
    const CScanApp& app = m_document.App();
    if (app.GetProfileInt(kSection, kNoWarning, 0) != 0) {
        return true;
    }
    const ScanFormRecord& format = m_document.Format().Record();
    // Enough is marked when header or footer lines are set and the quantity has columns; the
    // warning would then be pointless.
    if ((format.headerLines != 0 || format.footerLines != 0) && format.quantityLast > 0) {
        return true;
    }
    CVunMessageEx warning(VunResText(LayoutMsg::IsolateWithoutMarks), MessageIcon::Information);
    const bool yes = warning.DoModal();
    app.WriteProfileInt(kSection, kNoWarning, warning.DoNotShowAgain() ? 1 : 0);
    return yes;
}

bool CScanOzFreiStellen::Run(const Dialog& dialog) {
    if (!MayGoOn()) {
        return false;
    }
    m_view.SetMarkMode(ScanMarkMode::Standard);
    for (int index = 0; index < kPatterns; ++index) {
        m_patterns[index] =
            VunRegExpBuild(kOzPatterns[index].mask, {.mask = true, .caseSensitive = kOzPatterns[index].caseSensitive});
        // A pattern that failed to compile is null. Ignore keeps FindOzEnd from dereferencing it.
        m_answers[index] = m_patterns[index] ? Answer::Ask : Answer::Ignore;
    }

    const int pageCount = m_document.GetPageCount();
    OzIsolationSettings settings;
    settings.lastPage = pageCount;
    // These page numbers stand if the dialog is cancelled: with lastPage 0 the page loop does not
    // run, nothing is moved and Run returns false.
    m_settings = {.shift = settings.shift, .firstPage = 0, .lastPage = 0};
    if (dialog(settings)) {
        m_settings.askAtEveryOz = settings.askAtEveryOz;
        // A first page outside the document becomes 0, which makes the run start at page 1.
        m_settings.firstPage = settings.firstPage >= 0 && settings.firstPage <= pageCount ? settings.firstPage : 0;
        m_settings.lastPage = std::min(settings.lastPage, pageCount);
        m_settings.shift = settings.shift;
    }
    if (!ProcessPages() || m_moved == 0) {
        return false;
    }
    AdjustFormat();
    return true;
}

bool CScanOzFreiStellen::ProcessPages() {
    m_moved = m_tried = 0;
    Progress progress(VunResText(LayoutMsg::IsolatingOzs));
    // One step for every page from the first of the document, so the pages before the range count too.
    progress.SetRange(0, m_settings.lastPage);
    progress.SetStep(1);
    int nextPageLine = 1;
    for (int page = 1; page <= m_settings.lastPage; ++page) {
        progress.StepIt();
        // Each iterator covers one page and starts at the line after the last one read. Pages
        // before the range are therefore read as well, just to find where the next one begins.
        for (CScanDbLvIterOnePage lines(m_document.SequentialAccess(), LvtxtMode::ReadRewrite, nextPageLine);
             !lines.End(); lines.Next()) {
            ScanLineRecord& line = lines.Line();
            nextPageLine = line.lineNo + 1;
            if (page < m_settings.firstPage) {
                continue;
            }
            // Counts the lines in the range, and m_moved those that were not too long. The
            // difference is what the closing message reports.
            ++m_tried;
            // A text of 10 columns with shift 5 needs 15. A line that would not fit is left as it
            // is, so no text is lost at the right edge.
            if (m_settings.shift >= 1 && line.textLength + m_settings.shift > kScanLineColumns) {
                continue;
            }
            if (!Isolate(line)) {
                return false;
            }
            ++m_moved;
            if (!lines.Rewrite()) {
                // The rest of the page is not read, so the next page starts behind it.
                while (!lines.End()) {
                    nextPageLine = lines.Line().lineNo + 1;
                    lines.Next();
                }
                break;
            }
        }
    }
    if (m_tried != m_moved) {
        VunMsgOk(LayoutMsg::LinesNotMoved, chain(m_tried - m_moved));
    }
    return true;
}

bool CScanOzFreiStellen::Isolate(ScanLineRecord& line) {
    const int shift = m_settings.shift;
    // Nothing to do still returns true, because false means that the user cancelled.
    if (line.textLength <= 0 || shift < 0) {
        return true;
    }
    const int end = FindOzEnd(line);
    if (end == kCancel) {
        return false;
    }
    if (end == kNoOz) {
        // Without an OZ the whole line moves, so its text stays aligned with the text behind the
        // OZs on other lines.
        line.ReplaceText(std::string(shift, ' '), 1, 0);
    } else if (end >= 1) {
        const int blanks = LeadingBlanks(line.Text());
        // The leading blanks are taken away before the OZ and put back behind it, so the text
        // moves by exactly the shift. For "  01.02 Text" with end 8 and shift 5, two blanks go and
        // seven are inserted at column 7: the OZ starts in column 1 and "Text" moves from column 9
        // to 14.
        line.ReplaceText({}, 1, blanks);
        line.ReplaceText(std::string(blanks + shift, ' '), end - blanks + 1, 0);
    }
    return true;
}

// Returns the last column of the OZ, kNoOz to move the whole line, 0 to leave the line alone, or
// kCancel. The first pattern that matches and is not ignored decides; later ones are not tried
// after it.
int CScanOzFreiStellen::FindOzEnd(const ScanLineRecord& line) {
    const std::string_view text = line.Text();
    for (int index = 0; index < kPatterns; ++index) {
        if (m_answers[index] == Answer::Ignore) {
            continue;
        }
        const auto match = m_patterns[index]->Search(text);
        if (!match) {
            continue;
        }
        // Recognition sets marks, so it works on a copy and the line to be rewritten keeps its
        // own.
        ScanLineRecord recognized = line;
        m_document.RecognizeLine(recognized);
        const int blanks = LeadingBlanks(text);
        const int firstChar = blanks + 1;
        // The line begins with a price, a quantity or ignored text, so the match cannot be an OZ.
        if (EndsAnOz(recognized.GetMark(firstChar))) {
            return kNoOz;
        }
        int end = match->last;
        for (int column = firstChar; column <= end; ++column) {
            if (EndsAnOz(recognized.GetMark(column))) {
                // The OZ ends before the marked column, with one column left between them. If
                // column 9 is marked, columns 1 to 7 are searched for the last character; if that
                // is in column 5, end becomes 6.
                end = EndAfterText(text, column - 2);
                break;
            }
        }
        // There is no text before the marked column, so the user is not asked.
        if (end == 0) {
            return 0;
        }
        if (m_answers[index] == Answer::Accept) {
            return end;
        }

        m_view.SetHighlight({true, line.lineNo, std::max(blanks, 1), line.lineNo, end}, false);
        // The match normally takes in the blank behind the OZ, which the question should not show.
        // In "01.02 Text" end 6 gives 5; at the end of the line there is no such blank, and end is
        // used as it is.
        const int candidateLast = end >= static_cast<int>(text.size()) ? end : end - 1;
        const std::string_view candidate = line.GetText(match->first, candidateLast, true);
        const YesNoCancel answer =
            VunMsgYesNoCancel(index == kBareNumberPattern ? LayoutMsg::IsItASingleOz : LayoutMsg::IsItAnOz, candidate);
        m_view.SetHighlight({}, false);
        switch (answer) {
            case YesNoCancel::Yes:
                // Unless every OZ is to be asked about, one answer settles this pattern for the
                // rest of the run.
                if (!m_settings.askAtEveryOz) {
                    m_answers[index] = Answer::Accept;
                }
                return end;
            case YesNoCancel::No:
                if (!m_settings.askAtEveryOz) {
                    m_answers[index] = Answer::Ignore;
                }
                // A No also ends the search for this line; the remaining patterns are not offered
                // for it.
                return kNoOz;
            case YesNoCancel::Cancel: return kCancel;
        }
    }
    return kNoOz;
}

void CScanOzFreiStellen::AdjustFormat() {
    CScanFormat& format = m_document.Format();
    ScanFormRecord& record = format.Record();
    const int shift = m_settings.shift;
    if (record.ozLast > 0) {
        // Isolate removes the blanks before an OZ, so OZs now begin in column 1. Their last column
        // is not shifted.
        record.ozFirst = 1;
        format.SetModified();
    }
    // Quantity and unit move alike, whether they share their columns or not.
    for (auto [first, last] :
         {std::pair{&record.quantityFirst, &record.quantityLast}, std::pair{&record.unitFirst, &record.unitLast}}) {
        // A last column of 0 means that the range is off. Moving it would clamp it to at least 1
        // and so switch it on.
        if (*last > 0) {
            MoveRange(*first, *last, shift);
            format.SetModified();
        }
    }
    if (record.textLast > 0) {
        MoveRange(record.textFirst, record.textLast, shift);
        format.SetModified();
    }
    if (record.priceLast > 0) {
        MoveRange(record.priceFirst, record.priceLast, shift);
        format.SetModified();
    }
}
