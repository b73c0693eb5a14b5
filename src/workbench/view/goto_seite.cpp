/*
 * Finds the first line of a page by binary search and shows it in the second row of the view. The
 * texts asked for are remembered only after a successful jump, so a wrong number does not disturb
 * the way back.
 */
#include "workbench/view/goto_seite.h"

#include <algorithm>
#include <cstdlib>

#include "workbench/document/scan_doc.h"
#include "workbench/view/scan_view.h"

namespace {

constexpr int kLinesAbove = 1;

// Reads the second row, where a jump puts the page, since the first still shows the page before.
// Gives 0 without a line, so that the next page is 1.
int ShownPage(const ScanView& view) {
    CScanDoc& document = view.Document();
    const ScanLineRecord* line =
        document.GetLine(std::min(view.TopLeft().Line() + kLinesAbove, document.GetLineCount()));
    return line ? line->page : 0;
}

std::int64_t PageNumber(const chain& text) {
    // Widened first, because the smallest int has no positive counterpart.
    return std::abs(std::int64_t{text.ToInt()});
}

bool ShowPage(ScanView& view, std::int64_t page) {
    CScanDoc& document = view.Document();
    // Relies on page numbers that never fall from one line to the next.
    for (int low = 1, high = document.GetLineCount(); low <= high;) {
        const int middle = low + (high - low) / 2;
        const ScanLineRecord* line = document.GetLine(middle);
        if (!line) {
            break;
        }
        if (line->page == page) {
            view.ShowPosition(middle - line->pageLine + 1, 1, kLinesAbove, true);
            return true;
        }
        if (line->page < page) {
            low = middle + 1;
        } else {
            high = middle - 1;
        }
    }
    return false;
}

}  // namespace

bool CGotoSeite::Next(ScanView& view, const chain& text) {
    if (!ShowPage(view, text.IsEmpty() ? ShownPage(view) + 1 : PageNumber(text))) {
        return false;
    }
    m_previousText = std::exchange(m_text, text);
    return true;
}

bool CGotoSeite::Previous(ScanView& view) {
    if (m_previousText.IsEmpty()) {
        return ShowPage(view, ShownPage(view) - 1);
    }
    // Next exchanges the two texts: after 3 and then 7, repeated calls go to 3, 7, 3 and so on.
    return Next(view, chain(m_previousText));
}
