// Renders an RTF document as lines of fixed-width text.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

// How reading ended.
enum class RtfReadState {
    Complete = 0,
    TooManyClosingBraces = 1,  // reading ended at the extra brace
    EndInGroup = 3,
    ControlWordTooLong = 7,
    EndInControlWord = 8,
    Stopped = 11,  // a callback answered false
};

// Where the reader delivers. Only onLine is required.
struct RtfReaderCallbacks {
    // One line in Windows-1252; a form feed at its end is a page break. False stops the reading.
    std::function<bool(std::string_view line)> onLine;
    // A \' without its two hexadecimal digits; reading goes on.
    std::function<void()> onBadHexDigit;
    // The bytes read so far: before every line and after every skipped group. False stops the reading.
    std::function<bool(std::size_t bytesRead)> onProgress;
};

// Turns page width, indents, justification and tab stops into text columns, wraps long paragraphs
// and sets the cells of a table side by side. It shows no message.
class CVunRTFReader {
public:
    enum class Formatting { None = 0, IndentAndJustify = 1 };

    explicit CVunRTFReader(RtfReaderCallbacks callbacks, Formatting formatting = Formatting::IndentAndJustify)
        : m_callbacks(std::move(callbacks)), m_formatting(formatting) {}

    // Unless it was stopped, all text before a fault has been delivered.
    RtfReadState Read(std::string_view rtf) const;

private:
    RtfReaderCallbacks m_callbacks;
    Formatting m_formatting;
};
