// Buffers that collect bytes, lines of text, or a minimal RTF document.
#pragma once

#include <string>
#include <string_view>

class CVunByteArray {
public:
    void AppendBytes(std::string_view bytes) { m_bytes.append(bytes); }
    std::string_view Bytes() const { return m_bytes; }

protected:
    std::string m_bytes;
};

// Lines end with LF.
class CVunTextBuffer : public CVunByteArray {
public:
    void AppendLine(std::string_view text, bool lineFeed = true);
};

// The head of such RTF, which names one font, Courier New.
inline constexpr std::string_view kVunRtfHead = R"({\rtf1\ansi\deff0{\fonttbl\f0\fmodern Courier New;})";

// Starts with that head.
class CVunRTFBuffer : public CVunTextBuffer {
public:
    CVunRTFBuffer();

    // Braces and backslashes pass as RTF: plain text needs them escaped first.
    void AppendText(std::string_view text, bool paragraph);
    // Closes the document and returns it.
    std::string_view Terminate();
};
