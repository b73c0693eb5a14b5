/*
 * Builds text and RTF in one byte string; the constructor writes the RTF head and Terminate the
 * closing brace, so text has to be appended between the two.
 */
#include "framework/buffers.h"

#include <algorithm>

void CVunTextBuffer::AppendLine(std::string_view text, bool lineFeed) {
    m_bytes.append(text);
    if (lineFeed) {
        m_bytes += '\n';
    }
}

CVunRTFBuffer::CVunRTFBuffer() {
    AppendLine(kVunRtfHead);
}

void CVunRTFBuffer::AppendText(std::string_view text, bool paragraph) {
    const auto isPlain = [](char c) { return static_cast<unsigned char>(c) >= ' ' || c == '\r' || c == '\n'; };
    // Each round copies a run of plain bytes and consumes the control character after it. A tab
    // becomes "\tab "; other control characters except CR and LF vanish.
    while (!text.empty()) {
        const std::size_t plain = std::ranges::find_if_not(text, isPlain) - text.begin();
        m_bytes.append(text.substr(0, plain));
        if (plain < text.size() && text[plain] == '\t') {
            m_bytes += "\\tab ";
        }
        text.remove_prefix(std::min(plain + 1, text.size()));
    }
    if (paragraph) {
        AppendLine("\\par ");
    }
}

std::string_view CVunRTFBuffer::Terminate() {
    if (m_bytes.ends_with('\n')) {
        m_bytes.pop_back();
    }
    return m_bytes += '}';
}
