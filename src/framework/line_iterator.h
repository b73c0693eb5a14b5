// Walks a text line by line, and can wrap long lines at blanks and hyphens.
#pragma once

#include <cstddef>
#include <string_view>

// for (IterLinesOfChain lines(text, 55); !lines.IsEnd(); lines.Next()) Use(lines.Line());
class IterLinesOfChain {
public:
    IterLinesOfChain() = default;
    // Stands on the first line of the text, which must outlive the iterator. A width of 0 does not wrap.
    explicit IterLinesOfChain(std::string_view text, std::size_t wrapWidth = 0);

    // Both answer IsEnd().
    bool Restart();
    bool Next();

    bool IsEnd() const { return m_end; }
    bool IsLastLine() const { return m_lastLine; }
    // Valid as long as the text is.
    std::string_view Line() const { return m_text.substr(m_lineStart, m_lineLength); }
    std::size_t LineStart() const { return m_lineStart; }

    // The length at which a line longer than `width` is broken.
    static std::size_t FindWrapPos(std::string_view line, std::size_t width);

private:
    std::string_view m_text;
    std::size_t m_wrapWidth = 0;
    std::size_t m_nextStart = 0;
    std::size_t m_lineFeed = 0;  // where the unwrapped line ends
    std::size_t m_lineStart = 0;
    std::size_t m_lineLength = 0;
    bool m_end = true;
    bool m_lastLine = false;
};
