// Reads the host's clipboard, or dropped data, as bytes, as lines or as tab-separated cells.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/chain.h"
#include "platform/host/host.h"

// Holds a copy of the clipboard's data in one format.
class CVunClipboard {
public:
    explicit CVunClipboard(bool showMessages) : m_showMessages(showMessages) {}

    // False when the clipboard has nothing in that format.
    bool Open(ClipboardFormat format);
    void Close() { m_data.clear(); }
    std::string_view Data() const { return m_data; }

protected:
    std::string m_data;

private:
    bool m_showMessages;
};

// Lines of text. Tabs are expanded, CR and Ctrl+Z are dropped, and a form feed starts a line.
class CVunClipboardText : public CVunClipboard {
public:
    enum class CodePage { Ansi, Oem };

    CVunClipboardText(CodePage codePage, bool showMessages) : CVunClipboard(showMessages), m_codePage(codePage) {}

    bool Open();
    // Reads this text instead of the clipboard's.
    void Attach(std::string_view text);

    // Null at the end. The line holds until the next call.
    const chain* ReadLine();
    int GetLineCount() const;

protected:
    // Reads the line at `position` and moves past it; false at the end.
    bool ScanLine(std::size_t& position, std::string& line) const;

    chain m_line;
    bool m_keepTabs = false;

private:
    CodePage m_codePage;
    std::size_t m_position = 0;
    mutable std::optional<int> m_lineCount;
};

// Lines of cells between tabs.
class CVunClipboardTabText : public CVunClipboardText {
public:
    CVunClipboardTabText(CodePage codePage, bool showMessages) : CVunClipboardText(codePage, showMessages) {
        m_keepTabs = true;
    }

    // 0 unless all lines have the same number of cells.
    int GetColumnCount() const;

    // Without a line, these take the one read last. Cells count from 0; a missing one is empty.
    int GetCellCount() const { return GetCellCount(m_line); }
    static int GetCellCount(std::string_view line);
    chain GetCell(int index) const { return GetCell(index, m_line); }
    static chain GetCell(int index, std::string_view line);
};
