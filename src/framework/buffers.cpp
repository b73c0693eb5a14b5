#include "framework/buffers.h"

void CVunTextBuffer::AppendLine(std::string_view text, bool lineFeed) {
    m_bytes.append(text);
    if (lineFeed) {
        m_bytes += '\n';
    }
}

CVunRTFBuffer::CVunRTFBuffer() {
    AppendLine(R"({\rtf1\ansi\deff0{\fonttbl\f0\fmodern Courier New;})");
}

void CVunRTFBuffer::AppendText(std::string_view text, bool paragraph) {
    for (const char c : text) {
        if (c == '\t') {
            m_bytes += "\\tab ";
        } else if (static_cast<unsigned char>(c) >= ' ' || c == '\r' || c == '\n') {
            m_bytes += c;
        }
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
