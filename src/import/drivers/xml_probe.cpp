#include <fcntl.h>

#include <array>
#include <string_view>

#include "framework/xml/tree/xml_root.h"
#include "import/drivers/xml_import.h"
#include "lvmodel/vunlv_words.h"
#include "platform/os/file_io.h"

bool MayBeXml(const std::filesystem::path& path) {
    // The drivers take only regular files, and opening a pipe would wait for its writer.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        return false;
    }
    std::array<char, 4096> buffer{};
    const os::Descriptor file = os::Descriptor::Open(path, O_RDONLY);
    const std::int64_t read = file ? file.Read(buffer.data(), buffer.size()) : -1;
    if (read < 0) {
        return true;  // the drivers say what is wrong with it
    }
    std::string_view head(buffer.data(), static_cast<std::size_t>(read));
    // UTF-16 and UCS-4 have a zero among their first bytes, with or without a byte order mark; EBCDIC begins "<?xm".
    using namespace std::string_view_literals;
    if (head.substr(0, 4).find('\0') != head.npos || head.starts_with("\xFE\xFF"sv) || head.starts_with("\xFF\xFE"sv) ||
        head.starts_with("\x4C\x6F\xA7\x94"sv)) {
        return true;
    }
    if (head.starts_with("\xEF\xBB\xBF"sv)) {
        head.remove_prefix(3);
    }
    const std::size_t first = head.find_first_not_of(" \t\r\n");
    return first == head.npos || head[first] == '<';
}

bool MayBeXmlOfXerces(const std::filesystem::path& path) {
    if (!MayBeXml(path)) {
        return false;
    }
    const std::optional<VunXmlRoot> root = VunXmlPlainRoot(path);
    return !root || root->namespaceUri != vunlv::kNamespace ||
           (root->localName != vunlv::kRoot && root->localName != vunlv::kUncheckedRoot);
}
