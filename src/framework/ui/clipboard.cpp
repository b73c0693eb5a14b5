/*
 * Copies the clipboard's bytes into m_data and, for text, cuts that copy into lines on demand.
 * ScanLine is the one place that knows what a line is. ReadLine runs it from the shared
 * m_position, while the counting methods run it from a position of their own, so counting does not
 * disturb reading.
 */
#include "framework/ui/clipboard.h"

#include <algorithm>

#include "base/files/file_texts.h"
#include "base/messages.h"
#include "base/strings.h"
#include "platform/os/code_page.h"

namespace {

constexpr char kCtrlZ = 26;
constexpr std::size_t kTabWidth = 8;

}  // namespace

bool CVunClipboard::Open(ClipboardFormat format) {
    std::optional<std::string> data = CurrentHost().ReadClipboard(format);
    const bool offered = data.has_value();
    // No data and empty data both end as an empty m_data; `offered` keeps them apart for the
    // message.
    m_data = std::move(data).value_or("");
    if (m_data.empty() && m_showMessages) {
        VunMsgError(offered ? FileMsg::ClipboardEmpty : FileMsg::ClipboardHasNoText);
    }
    return !m_data.empty();
}

bool CVunClipboardText::Open() {
    const bool opened = CVunClipboard::Open(ClipboardFormat::Text);
    // This also runs after a failed open, so that position and line count start afresh.
    Attach(m_codePage == CodePage::Oem ? AnsiToOem(m_data) : m_data);
    return opened;
}

void CVunClipboardText::Attach(std::string_view text) {
    // Text ends at its first NUL; without one, find gives npos and the whole text is taken.
    m_data = text.substr(0, text.find('\0'));
    m_position = 0;
    m_lineCount.reset();
}

bool CVunClipboardText::ScanLine(std::size_t& position, std::string& line) const {
    line.clear();
    for (; position < m_data.size(); ++position) {
        const char c = m_data[position];
        if (c == '\n') {
            // An empty line counts as a line here, but a newline at the very end starts no further
            // one.
            ++position;
            return true;
        }
        // The position stays on the form feed, so the next line begins with it: "ab\fcd" gives
        // "ab" and "\fcd".
        if (c == '\f' && !line.empty()) {
            break;
        }
        if (c == '\t' && !m_keepTabs) {
            // Fills up to the next multiple of 8: after 3 characters come 5 blanks, after 8
            // another 8.
            line.append(kTabWidth - line.size() % kTabWidth, ' ');
        } else if (c != '\r' && c != kCtrlZ) {
            line += c;
        }
    }
    return !line.empty();
}

const chain* CVunClipboardText::ReadLine() {
    return ScanLine(m_position, m_line.Str()) ? &m_line : nullptr;
}

int CVunClipboardText::GetLineCount() const {
    if (!m_lineCount) {
        m_lineCount = 0;
        std::string line;
        for (std::size_t position = 0; ScanLine(position, line);) {
            ++*m_lineCount;
        }
    }
    return *m_lineCount;
}

int CVunClipboardTabText::GetColumnCount() const {
    int columns = 0;
    std::string line;
    for (std::size_t position = 0; ScanLine(position, line);) {
        // A line has at least one cell, so 0 can stand for "no line seen yet".
        if (columns != 0 && columns != GetCellCount(line)) {
            return 0;
        }
        columns = GetCellCount(line);
    }
    return columns;
}

int CVunClipboardTabText::GetCellCount(std::string_view line) {
    return static_cast<int>(std::ranges::count(line, '\t')) + 1;
}

chain CVunClipboardTabText::GetCell(int index, std::string_view line) {
    const auto cells = Split(line, '\t');
    return index >= 0 && index < std::ssize(cells) ? cells[index] : "";
}
