#include "import/scan/refusal/utf16_start.h"

#include <fcntl.h>

#include <algorithm>

#include "base/texts/texts.h"
#include "import/scan/scan_import_texts.h"
#include "platform/os/code_page.h"
#include "platform/os/file_io.h"
#include "platform/os/paths.h"
#include "platform/os/temporary.h"
#include "workbench/document/doc_type.h"

namespace {

// Enough lines for every probe: the longest reads up to its head record.
constexpr std::size_t kSniffedBytes = 64 * 1024;

// Without a byte-order mark, a text of the line formats in UTF-16 has a zero in every other byte, as its letters are
// those of the Latin alphabets; no text in a code page of one byte has that. The order is the side of the zeros.
std::optional<bool> UnmarkedUtf16Order(std::string_view bytes) {
    constexpr std::size_t kLooked = 4096;
    bytes = bytes.substr(0, std::min(bytes.size(), kLooked) & ~std::size_t{1});
    if (bytes.size() < 8) {
        return std::nullopt;
    }
    std::size_t zeros[2] = {0, 0};
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        zeros[at % 2] += bytes[at] == '\0';
    }
    const std::size_t pairs = bytes.size() / 2;
    // Nearly all zeros on one side and nearly none on the other: UTF-32 and files of NUL bytes have them on both.
    const auto mostly = [&](std::size_t count) { return count * 20 >= pairs * 19; };
    const auto hardly = [&](std::size_t count) { return count * 20 <= pairs; };
    if (mostly(zeros[1]) && hardly(zeros[0])) {
        return true;
    }
    if (mostly(zeros[0]) && hardly(zeros[1])) {
        return false;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> DecodedUtf16Start(std::string_view bytes) {
    using namespace std::string_view_literals;
    bool little = bytes.starts_with("\xFF\xFE"sv);
    if (little || bytes.starts_with("\xFE\xFF"sv)) {
        // UTF-32 in little-endian order begins with the same two bytes, and a zero after them.
        if (little && bytes.substr(2, 2) == "\0\0"sv) {
            return std::nullopt;
        }
        bytes.remove_prefix(2);
    } else if (const std::optional<bool> order = UnmarkedUtf16Order(bytes)) {
        little = *order;
    } else {
        return std::nullopt;
    }
    std::u16string text;
    text.reserve(bytes.size() / 2);
    for (std::size_t at = 0; at + 1 < bytes.size(); at += 2) {
        const auto first = static_cast<unsigned char>(bytes[at]);
        const auto second = static_cast<unsigned char>(bytes[at + 1]);
        text.push_back(static_cast<char16_t>(little ? first | second << 8 : first << 8 | second));
    }
    // A surrogate pair cut at the end would not convert.
    if (!text.empty() && text.back() >= 0xD800 && text.back() < 0xDC00) {
        text.pop_back();
    }
    if (const std::size_t end = text.find_last_of(u'\n'); end != text.npos) {
        text.resize(end + 1);
    }
    return Utf16ToAnsi(text);
}

ImportRefusal ExplainUtf16(const std::filesystem::path& path,
                           const std::function<DocTypeCode(const std::filesystem::path& decoded)>& probe) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        return {};
    }
    const std::optional<std::string> decoded = DecodedUtf16Start(os::ReadFile(path, kSniffedBytes).value_or(""));
    if (!decoded) {
        return {};
    }
    const std::filesystem::path copy = os::CreateTemporary(os::TempFolder(), "kavro-utf16-", ".txt");
    if (copy.empty()) {
        return {};
    }
    os::UnfinishedFile removed(copy);
    if (!os::Descriptor::Open(copy, O_WRONLY | O_TRUNC).Write(*decoded)) {
        return {};
    }
    const DocTypeCode type = probe(copy);
    if (type == DocTypeCode::Auto) {
        return {};
    }
    return {.type = type, .reason = chain(VunResText(ScanImportMsg::Utf16NotRead))};
}
