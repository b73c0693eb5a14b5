#include "framework/line_iterator.h"

#include <algorithm>

IterLinesOfChain::IterLinesOfChain(std::string_view text, std::size_t wrapWidth)
    : m_text(text.substr(0, text.find('\0'))), m_wrapWidth(wrapWidth) {
    Restart();
}

bool IterLinesOfChain::Restart() {
    m_nextStart = 0;
    m_lineFeed = 0;
    return Next();
}

bool IterLinesOfChain::Next() {
    const std::size_t size = m_text.size();
    m_lineStart = m_nextStart;
    m_end = m_lineStart == size;
    // The rest of a wrapped line keeps the end found before, or a long line would take quadratic time.
    if (m_lineFeed <= m_lineStart) {
        m_lineFeed = std::min(m_text.find('\n', m_lineStart), size);
    }
    m_lineLength = m_lineFeed - m_lineStart;
    if (m_lineFeed < size && Line().ends_with('\r')) {
        --m_lineLength;
    }
    m_nextStart = std::min(m_lineFeed + 1, size);
    m_lastLine = m_nextStart == size;

    if (m_wrapWidth > 0 && m_lineLength > m_wrapWidth) {
        m_lineLength = FindWrapPos(Line(), m_wrapWidth);
        m_nextStart = std::min(m_text.find_first_not_of(' ', m_lineStart + m_lineLength), size);
        m_lastLine = m_nextStart == size;
    }
    return m_end;
}

std::size_t IterLinesOfChain::FindWrapPos(std::string_view line, std::size_t width) {
    if (line.size() <= width) {
        return line.size();
    }
    for (std::size_t i = width; i > 0; --i) {
        if (line[i] == ' ') {
            return std::max<std::size_t>(line.find_last_not_of(' ', i) + 1, 1);
        }
        if (line[i] == '-' && i < width && line[i - 1] != ' ') {
            return i + 1;
        }
    }
    return width;
}
