#include "workbench/layout/page_align.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "base/messages.h"
#include "platform/host/progress.h"
#include "platform/os/code_page.h"
#include "workbench/document/line_iterator.h"
#include "workbench/document/scan_doc.h"
#include "workbench/layout/layout_texts.h"

namespace {

constexpr int kNoLimit = kScanLineColumns + 1;

int RoundedMean(int sum, int count) {
    return count > 0 ? (sum + count / 2) / count : 0;
}

// The first non-blank column. A line that starts with some other character and holds no two letters or digits side
// by side, such as a rule of dashes, does not count: 0, as for a blank line.
int StartColumn(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == text.npos) {
        return 0;
    }
    if (!IsAnsiAlnum(text[first])) {
        const auto word = std::adjacent_find(text.begin() + first, text.end(), [](char left, char right) {
            return IsAnsiAlnum(left) && IsAnsiAlnum(right);
        });
        if (word == text.end()) {
            return 0;
        }
    }
    return static_cast<int>(first) + 1;
}

// The leading blanks that shift a line by `shift` columns, at most so many that it ends in the last column.
int ShiftedLeadingBlanks(int textLength, int start, int shift) {
    if (textLength + shift > kScanLineColumns) {
        return kScanLineColumns - 1 - (textLength - start);
    }
    return std::max(start - 1 + shift, 0);
}

}  // namespace

CScanPageAlign::Result CScanPageAlign::Run() {
    const ScanFormRecord& format = m_document.Format().Record();
    m_headerLines = format.headerLines;
    m_footerLines = format.footerLines;
    if (m_headerLines == 0 && m_footerLines == 0 && VunMsgYesNo(LayoutMsg::AlignFirstMarkPageLines)) {
        return kMarkPageLinesFirst;
    }
    const int pageCount = m_document.GetPageCount();
    m_pages.assign(pageCount, {});

    const WaitCursor wait;
    Progress progress(VunResText(LayoutMsg::AligningPages));
    progress.SetRange(0, 2 * static_cast<std::int64_t>(pageCount));
    progress.SetStep(1);
    if (!Analyse(progress)) {
        return kUnchanged;
    }
    const int reference = ChooseReference();
    if (reference < 0) {
        VunMsgOk(LayoutMsg::NoCommonPageStart);
        return kUnchanged;
    }
    return ShiftPages(reference, progress) ? kShifted : kUnchanged;
}

bool CScanPageAlign::Analyse(ProgressRange& progress) {
    int firstLine = 1;
    for (int page = 1; page <= std::ssize(m_pages); ++page) {
        progress.StepIt();
        if (!ReadPage(page, firstLine)) {
            return false;
        }
        ClassifyPage();
        m_pages[page - 1] = SummarisePage();
    }
    return true;
}

bool CScanPageAlign::ReadPage(int page, int& firstLine) {
    m_starts.clear();
    for (CScanDbLvIterOnePage lines(m_document.SequentialAccess(), LvtxtMode::Read, firstLine); !lines.End();
         lines.Next()) {
        if (std::ssize(m_starts) == kMaxPageLines) {
            VunMsgError(LayoutMsg::PageTooLong, page, kMaxPageLines);
            return false;
        }
        m_starts.push_back(StartColumn(lines.Line().Text()));
        firstLine = lines.Line().lineNo + 1;
    }
    return true;
}

void CScanPageAlign::ClassifyPage() {
    const int count = static_cast<int>(m_starts.size());
    std::vector<int> body;
    for (int index = m_headerLines; index < count - m_footerLines; ++index) {
        if (m_starts[index] != 0) {
            body.push_back(index);
        }
    }
    m_classes.assign(count, kNotConsidered);
    const auto distance = [this](int left, int right) { return std::abs(m_starts[left] - m_starts[right]); };

    int reference = -1;
    for (std::size_t at = 0; at < body.size(); ++at) {
        const int line = body[at];
        const bool prevDirectly = at > 0 && body[at - 1] == line - 1;
        const bool nextDirectly = at + 1 < body.size() && body[at + 1] == line + 1;
        bool outlier = false;
        if (reference < 0 || distance(line, reference) >= 2) {
            if (!prevDirectly) {
                outlier = !nextDirectly || distance(line, line + 1) >= 2;
            } else if (!nextDirectly) {
                outlier = distance(line, line - 1) >= 2;
            } else {
                outlier = distance(line, line - 1) >= 2 && distance(line, line + 1) >= 2;
            }
        }
        m_classes[line] = outlier ? kOutlier : kRegular;
        if (!outlier) {
            reference = line;
        }
    }
    // An outlier next to a regular line below it is regular too.
    int following = 0;
    for (int line = count - 1; line >= 0; --line) {
        if (m_classes[line] == kOutlier && following != 0 && std::abs(m_starts[line] - following) <= 1) {
            m_classes[line] = kRegular;
        }
        if (m_classes[line] == kRegular) {
            following = m_starts[line];
        }
    }
}

CScanPageAlign::PageSummary CScanPageAlign::SummarisePage() const {
    PageSummary summary;
    const int count = static_cast<int>(m_starts.size());
    int sum = 0;
    int starts = 0;
    for (int line = 0; line < std::min(m_headerLines, count); ++line) {
        if (m_starts[line] != 0) {
            sum += m_starts[line];
            ++starts;
        }
    }
    summary.headerAverage = RoundedMean(sum, starts);

    std::vector<int> histogram(kScanLineColumns + 2, 0);
    int regular = 0;
    int regularSum = 0;
    for (int line = 0; line < count; ++line) {
        if (m_classes[line] == kOutlier && (summary.smallestOutlier == 0 || m_starts[line] < summary.smallestOutlier)) {
            summary.smallestOutlier = m_starts[line];
        } else if (m_classes[line] == kRegular) {
            ++histogram[m_starts[line]];
            ++regular;
            regularSum += m_starts[line];
        }
    }
    if (regular == 0) {
        return summary;
    }

    // Clusters of neighbouring columns; on equal counts the one further left stays the largest.
    struct Cluster {
        int lines = 0;
        int centre = 0;
    };
    Cluster largest;
    Cluster second;
    for (int column = 1; column <= kScanLineColumns; ++column) {
        if (histogram[column] == 0) {
            continue;
        }
        int lines = 0;
        int weighted = 0;
        for (; histogram[column] != 0; ++column) {
            lines += histogram[column];
            weighted += histogram[column] * column;
        }
        const Cluster cluster{lines, RoundedMean(weighted, lines)};
        if (cluster.lines > largest.lines) {
            second = largest;
            largest = cluster;
        } else if (cluster.lines > second.lines) {
            second = cluster;
        }
    }
    const bool dominant = largest.lines * 100 / regular >= 50 && second.lines * 100 / regular <= 39;
    summary.dominantStart = dominant ? largest.centre : RoundedMean(regularSum, regular);
    return summary;
}

int CScanPageAlign::ChooseReference() const {
    int preferred = -1;
    int noHeader = -1;
    int clean = -1;
    int fallback = -1;
    int minimum = kNoLimit;
    for (int index = 0; index < std::ssize(m_pages); ++index) {
        const PageSummary& page = m_pages[index];
        const int start = page.dominantStart;
        if (start != 0 && start < minimum) {
            if (page.smallestOutlier == 0 || page.smallestOutlier >= start) {
                if (clean < 0 || start < m_pages[clean].dominantStart) {
                    clean = index;
                }
            } else if (m_headerLines == 0 || page.headerAverage != 0) {
                preferred = index;
                minimum = start;
            } else if (noHeader < 0 || start < m_pages[noHeader].dominantStart) {
                noHeader = index;
            }
        } else if (fallback < 0 || page.smallestOutlier < m_pages[fallback].smallestOutlier) {
            fallback = index;
        }
    }
    for (const int candidate : {preferred, noHeader, clean, fallback}) {
        if (candidate >= 0) {
            return candidate;
        }
    }
    return -1;
}

int CScanPageAlign::ShiftOf(const PageSummary& page, const PageSummary& reference) const {
    if (page.dominantStart != 0 && reference.dominantStart != 0) {
        return reference.dominantStart - page.dominantStart;
    }
    if (page.smallestOutlier != 0 && reference.smallestOutlier != 0) {
        return reference.smallestOutlier - page.smallestOutlier;
    }
    if (page.headerAverage != 0 && reference.headerAverage != 0) {
        return reference.headerAverage - page.headerAverage;
    }
    return 0;
}

bool CScanPageAlign::ShiftPages(int reference, ProgressRange& progress) {
    bool shifted = false;
    int firstLine = 1;
    for (const PageSummary& page : m_pages) {
        progress.StepIt();
        const int shift = ShiftOf(page, m_pages[reference]);
        CScanDbLvIterOnePage lines(m_document.SequentialAccess(), shift != 0 ? LvtxtMode::ReadRewrite : LvtxtMode::Read,
                                   firstLine);
        bool failed = false;
        for (; !lines.End(); lines.Next()) {
            ScanLineRecord& line = lines.Line();
            firstLine = line.lineNo + 1;
            const auto start = line.Text().find_first_not_of(' ');
            if (shift == 0 || failed || start == std::string_view::npos) {
                continue;
            }
            const int blanks = static_cast<int>(start);
            const int wanted = ShiftedLeadingBlanks(line.textLength, blanks + 1, shift);
            if (wanted > blanks) {
                line.ReplaceText(std::string(wanted - blanks, ' '), 1, 0);
            } else {
                line.ReplaceText({}, 1, blanks - wanted);
            }
            failed = !lines.Rewrite();
            shifted = shifted || !failed;
        }
    }
    return shifted;
}
