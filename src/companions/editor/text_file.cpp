/*
 * Turns the bytes of a file into editor text and back. Reading decodes one byte to one character
 * and folds CR LF into "\n", while a flag remembers the line ends for writing. Writing encodes the
 * whole text in memory first and then hands it over to be stored in one call.
 */
#include "companions/editor/text_file.h"

#include <fcntl.h>

#include <array>

#include "platform/os/code_page.h"
#include "platform/os/file_io.h"
#include "platform/os/safe_file.h"

namespace {

constexpr std::size_t kBlockSize = 1 << 16;

// The OEM byte of each character that code page 850 has; the others go through ANSI and its nearest letters.
char UnicodeToOem(char16_t code) {
    // Built once, on the first call, and sorted by character for the binary search below.
    static const auto table = [] {
        std::array<std::pair<char16_t, char>, 256> pairs{};
        for (int byte = 0; byte < 256; ++byte) {
            pairs[byte] = {OemToUnicode(static_cast<char>(byte)), static_cast<char>(byte)};
        }
        std::ranges::sort(pairs);
        return pairs;
    }();
    const auto found = std::ranges::lower_bound(table, code, {}, &std::pair<char16_t, char>::first);
    return found != table.end() && found->first == code ? found->second : AnsiToOem(UnicodeToAnsi(code));
}

}  // namespace

EditorText DecodeText(std::string_view bytes, DisplayMode mode) {
    EditorText result;
    // One CR LF is enough to set the flag: "a\r\nb\nc" is written back with CR LF at both line
    // ends, "a\nb" with plain LF.
    result.crLf = bytes.find('\n') == std::string_view::npos || bytes.find("\r\n") != std::string_view::npos;
    result.text.reserve(static_cast<qsizetype>(bytes.size()));
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Only a CR directly before an LF is dropped; a lone one stays in the text as a character.
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
            continue;
        }
        result.text.append(QChar(mode == DisplayMode::Oem ? OemToUnicode(bytes[i]) : AnsiToUnicode(bytes[i])));
    }
    return result;
}

std::string EncodeText(const EditorText& text, DisplayMode mode) {
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.text.size()) + 16);
    for (const QChar character : text.text) {
        if (character == '\n' && text.crLf) {
            bytes += '\r';
        }
        const char16_t code = character.unicode();
        bytes += mode == DisplayMode::Oem ? UnicodeToOem(code) : UnicodeToAnsi(code);
    }
    return bytes;
}

std::optional<EditorText> ReadTextFile(const std::filesystem::path& path, DisplayMode mode) {
    const auto file = os::Descriptor::OpenWithoutWaiting(path, O_RDONLY);
    if (std::error_code error; !file || !is_regular_file(path, error)) {
        // A failed open keeps its own errno; a path that opens but is no regular file, such as a
        // folder, reports EINVAL.
        errno = file ? EINVAL : errno;
        return std::nullopt;
    }
    std::string bytes;
    std::array<char, kBlockSize> block;
    std::int64_t count = 0;
    while ((count = file.Read(block.data(), block.size())) > 0) {
        bytes.append(block.data(), static_cast<std::size_t>(count));
    }
    // A read error discards the blocks already collected, so a half-read file never appears as a
    // whole document.
    if (count < 0) {
        return std::nullopt;
    }
    return DecodeText(bytes, mode);
}

bool WriteTextFile(const std::filesystem::path& path, const EditorText& text, DisplayMode mode) {
    return os::WriteFileSafely(path, EncodeText(text, mode), os::Durability::PowerCut);
}
