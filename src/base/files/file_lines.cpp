// Reading, stepping back over and writing the lines of a file.
#include <algorithm>

#include "base/files/file.h"
#include "base/files/file_handle.h"
#include "base/strings.h"
#include "platform/os/code_page.h"

namespace {

constexpr unsigned kConversionMask = 0x0F;
constexpr std::size_t kTabWidth = 8;
constexpr char kCtrlZ = 0x1A;

// Takes the bytes of one line into the handle's line buffer.
class LineCollector {
public:
    LineCollector(VunFileHandle& file, unsigned flags) : m_file(file), m_line(file.line.Str()), m_flags(flags) {}

    LineResult Collect() {
        m_line.clear();
        for (std::string_view bytes = m_file.Ahead(); !bytes.empty(); bytes = m_file.Ahead()) {
            // Through all bytes read ahead: a run of plain ones at once, and each control character by itself.
            for (std::size_t at = 0; at < bytes.size();) {
                if (static_cast<unsigned char>(bytes[at]) >= ' ') {
                    const std::size_t plain = FindControl(bytes, at) - at;
                    m_line.append(bytes.data() + at, plain);
                    m_file.cursor += plain;
                    at += plain;
                    m_previous = bytes[at - 1];
                } else if (TakeControl(bytes[at])) {
                    return LineResult::Line;
                } else {
                    ++at;
                }
            }
        }
        if (m_file.readFailed) {
            return LineResult::Error;
        }
        return !m_line.empty() || m_previous == '\r' ? LineResult::Line : LineResult::EndOfFile;
    }

private:
    // True where the line ends.
    bool TakeControl(char c) {
        if (c == '\f' && m_file.formFeedEndsLine && !m_line.empty()) {
            return true;
        }
        ++m_file.cursor;
        const bool afterCr = std::exchange(m_previous, c) == '\r';
        if (c == '\r') {
            return m_file.lineEnd == LineEnd::Cr;
        }
        if (c == '\n' && (m_file.lineEnd == LineEnd::Lf || (m_file.lineEnd == LineEnd::CrLf && afterCr))) {
            return true;
        }
        if (c == '\t' && !(m_flags & LineFlags::KeepTabs)) {
            ExpandTab();
        } else if (c != kCtrlZ) {
            m_line += c == '\0' && !(m_flags & LineFlags::KeepNul) ? ' ' : c;
        }
        return false;
    }

    // Counts characters, not bytes, so that a UTF-8 text gets the same columns as any other.
    void ExpandTab() {
        const std::string_view cell = std::string_view(m_line).substr(m_lastTabStop);
        std::size_t width = cell.size();
        if (m_file.charSet == CharSet::Utf8) {
            width -= std::ranges::count_if(cell, [](char c) { return (c & 0xC0) == 0x80; });
        }
        m_line.append(kTabWidth - width % kTabWidth, ' ');
        m_lastTabStop = m_line.size();
    }

    VunFileHandle& m_file;
    std::string& m_line;
    unsigned m_flags;
    char m_previous = '\0';
    std::size_t m_lastTabStop = 0;
};

// A line that is known to hold no control character (plain) is not searched for one again. True where the line may
// hold a control character that it did not hold before: the OEM conversion of a line makes none.
bool Convert(VunFileHandle& file, unsigned conversion, bool keepControls, bool plain) {
    const bool bySet = conversion == LineFlags::ToAnsi || conversion == LineFlags::ToOem;
    if (bySet && file.charSet == CharSet::Utf8 && !IsAscii(file.line)) {
        file.narrowed.clear();
        AppendUtf8AsAnsi(file.narrowed, file.line);
        file.line.Str().swap(file.narrowed);
    }
    const bool isAnsi = file.charSet == CharSet::Ansi || file.charSet == CharSet::Utf8;
    if (conversion == LineFlags::OemToAnsi || (conversion == LineFlags::ToAnsi && file.charSet == CharSet::Oem)) {
        if (keepControls && !plain && FindControl(file.line) < file.line.Str().size()) {
            // One byte gives one character, so the controls are found where they stood.
            const std::string before = file.line.Str();
            file.line = VunOemToAnsi(std::move(file.line));
            for (std::size_t index = 0; index < before.size(); ++index) {
                if (IsBlankedControl(before[index])) {
                    file.line.Str()[index] = before[index];
                }
            }
        } else {
            file.line.OemToCharA();
        }
        return false;
    }
    if (conversion == LineFlags::AnsiToOem || (conversion == LineFlags::ToOem && isAnsi)) {
        file.line.CharToOemA();
    }
    return true;
}

// Most lines lie whole in the bytes read ahead, hold no control character and end as the file's lines end: such a
// line is taken at once. False for any other, which the collector reads.
bool TakePlainLine(VunFileHandle& file) {
    const std::string_view bytes = file.Ahead();
    const std::size_t end = FindControl(bytes);
    if (end == bytes.size()) {
        return false;
    }
    const std::string_view ending = bytes.substr(end, 2);
    std::size_t endLength = 0;
    switch (file.lineEnd) {
        // A CR that ends no line is left out, so a CR LF ends a line of LF lines too.
        case LineEnd::Lf: endLength = ending.starts_with('\n') ? 1 : ending == "\r\n" ? 2 : 0; break;
        case LineEnd::CrLf: endLength = ending == "\r\n" ? 2 : 0; break;
        case LineEnd::Cr: endLength = ending.starts_with('\r') ? 1 : 0; break;
        case LineEnd::NotDetected: break;
    }
    if (endLength == 0) {
        return false;
    }
    std::string& line = file.line.Str();
    line.clear();
    line.append(bytes.data(), end);
    file.cursor += end + endLength;
    return true;
}

// Most lines have none, and the search for the first goes a word at a time.
void BlankControls(std::string& line) {
    const std::size_t first = FindControl(line);
    std::replace_if(line.begin() + static_cast<std::ptrdiff_t>(first), line.end(), IsBlankedControl, ' ');
}

// NUL outside the file. Moves the position.
char ByteAt(VunFileHandle& file, std::int64_t offset) {
    constexpr std::int64_t kLookBack = 32 * 1024;
    const auto inWindow = [&] {
        return offset >= file.windowStart && offset - file.windowStart < std::ssize(file.window);
    };
    if (offset >= 0 && !inWindow() && !file.inMemory && !file.readFailed) {
        file.Load(std::max<std::int64_t>(offset - kLookBack, 0));
    }
    return inWindow() ? file.window[offset - file.windowStart] : '\0';
}

bool IsLineStart(VunFileHandle& file, std::int64_t offset) {
    if (file.formFeedEndsLine && ByteAt(file, offset) == '\f') {
        return true;
    }
    const char before = ByteAt(file, offset - 1);
    switch (file.lineEnd) {
        case LineEnd::CrLf: return before == '\n' && ByteAt(file, offset - 2) == '\r';
        case LineEnd::Cr: return before == '\r';
        default: return before == '\n';
    }
}

}  // namespace

LineResult VunFileStrGet(VunFileHandle& file, std::string_view& line, unsigned flags) {
    if (file.lineEnd == LineEnd::NotDetected) {
        file.Detect();
    }
    if (file.charSet == CharSet::Utf8 && file.Position() == 0 && file.Ahead().starts_with(kUtf8Mark)) {
        file.cursor += kUtf8Mark.size();
    }
    const bool plain = TakePlainLine(file);
    const LineResult result = plain ? LineResult::Line : LineCollector(file, flags).Collect();
    // An ANSI text read as ANSI or as it is needs no conversion, as is most often the case.
    const unsigned conversion = flags & kConversionMask;
    bool mayHoldControl = !plain;
    if (conversion != LineFlags::Raw && !(conversion == LineFlags::ToAnsi && file.charSet == CharSet::Ansi)) {
        mayHoldControl = Convert(file, conversion, (flags & LineFlags::KeepControls) != 0, plain) || mayHoldControl;
    }
    if ((flags & LineFlags::BlankControls) && mayHoldControl) {
        BlankControls(file.line.Str());
    }
    file.lineMayHoldControl = mayHoldControl;
    line = file.line;
    return result;
}

bool VunFileLineMayHoldControl(const VunFileHandle& file) {
    return file.lineMayHoldControl;
}

LineResult VunFileStrUnget(VunFileHandle& file) {
    std::int64_t offset = file.Position();
    if (offset == 0) {
        return LineResult::EndOfFile;
    }
    file.readFailed = false;
    do {
        --offset;
    } while (offset > 0 && ByteAt(file, offset) == kCtrlZ);
    while (offset > 0 && !file.readFailed && !IsLineStart(file, offset)) {
        --offset;
    }
    return file.MoveTo(offset) && !file.readFailed ? LineResult::Line : LineResult::Error;
}

bool VunFileStrPut(VunFileHandle& file, std::string_view text, unsigned conversion) {
    if (conversion == LineFlags::OemToAnsi || conversion == LineFlags::AnsiToOem) {
        file.line.Str().assign(text);
        Convert(file, conversion, false, false);
        text = file.line;
    }
    for (std::size_t end = text.find('\n'); end != text.npos; end = text.find('\n')) {
        const std::size_t length = end > 0 && text[end - 1] == '\r' ? end - 1 : end;
        if (!VunFileWrite(file, text.substr(0, length)) || !VunFileWrite(file, "\r\n")) {
            return false;
        }
        text.remove_prefix(end + 1);
    }
    return VunFileWrite(file, text) && VunFileWrite(file, "\r\n");
}
