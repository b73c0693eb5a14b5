#include "import/lv/kjeware/hand_off/hand_off.h"

#include <system_error>

#include "platform/os/ini_file.h"

namespace {

// A hand-off file is a few lines; anything much larger is some other file.
constexpr std::uintmax_t kMaxHandOffSize = 64 * 1024;

}  // namespace

std::optional<std::string> HandOffValue(const std::filesystem::path& path, std::string_view key) {
    return os::IniFile(path).Get(kKjeWareName, key);
}

bool IsKjeWareHandOff(const std::filesystem::path& path) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error || size > kMaxHandOffSize) {
        return false;
    }
    const std::optional<std::string> version = HandOffValue(path, "Version");
    return version && !version->empty();
}
