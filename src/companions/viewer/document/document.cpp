/*
 * Reads a file whole into memory and derives plain text, formatted text or a copy from those bytes
 * when asked. Decoding never alters the stored bytes, so a copy equals what was read whatever code
 * page was chosen for showing it.
 */
#include "companions/viewer/document/document.h"

#include <fcntl.h>

#include <array>

#include "base/files/file_system.h"
#include "base/messages.h"
#include "companions/viewer/base_additions.h"
#include "companions/viewer/viewer_texts.h"
#include "framework/ui/qt_text.h"
#include "platform/os/code_page.h"
#include "platform/os/paths.h"
#include "platform/os/safe_file.h"
#include "platform/richtext/rtf.h"

namespace {

constexpr std::int64_t kToleranceSeconds = 3;
constexpr char kCtrlZ = 26;

// Read as ANSI, a sound XML export would look as if its umlauts were broken. Our logs and protocols are in UTF-8
// where the user's locale reads it, else in their code page: letters beyond ASCII that are valid UTF-8 are taken so,
// as a text in a code page almost never is.
bool ReadsAsUtf8(std::string_view bytes) {
    // Even a declared encoding or a mark counts only if the bytes are valid UTF-8; otherwise
    // PlainText falls back to the code page.
    const bool declared =
        bytes.starts_with("<?xml") && FindNoCase(bytes.substr(0, bytes.find('>')), "utf-8") != std::string_view::npos;
    return (declared || bytes.starts_with(kUtf8Mark) || !IsAscii(bytes)) && IsValidUtf8(bytes);
}

}  // namespace

std::optional<CMvDoc> CMvDoc::Open(const std::filesystem::path& path, bool ansi) {
    CMvDoc document;
    document.m_path = path;
    document.m_ansi = ansi;
    // Taken before the bytes are read, so that a later write during the reading can still be
    // noticed by HasFileChanged.
    document.m_modified = VunFileTimeGet(path);

    const auto file = os::Descriptor::OpenWithoutWaiting(path, O_RDONLY);
    if (std::error_code error; !file || !is_regular_file(path, error)) {
        // A folder can be opened for reading without an error, so errno has to be set here: EISDIR
        // for a folder, EINVAL for things such as a pipe. A failed open keeps its own.
        errno = file ? (VunDirTestExist(path) ? EISDIR : EINVAL) : errno;
        VunFileFailed(FileMsg::CannotOpen, path);
        return std::nullopt;
    }
    std::array<char, 1 << 16> buffer;
    std::int64_t count = 0;
    while ((count = file.Read(buffer.data(), buffer.size())) > 0) {
        document.m_bytes.append(buffer.data(), count);
    }
    if (count < 0) {
        VunFileFailed(FileMsg::CannotRead, path);
    }
    return document;
}

bool CMvDoc::IsRtfName(const std::filesystem::path& path) {
    return VunStrUpper(chain(path.native()).Right(3)) == "RTF";
}

QString CMvDoc::Title() const {
    return PathToQString(m_path.filename());
}

QString CMvDoc::PlainText() const {
    std::string_view bytes = m_bytes;
    // One closing Ctrl-Z, the end mark of DOS texts, is hidden from the reader; SaveCopy still
    // writes it.
    if (bytes.ends_with(kCtrlZ)) {
        bytes.remove_suffix(1);
    }
    if (!ReadsAsUtf8(bytes)) {
        return ToQString(m_ansi ? std::string(bytes) : OemToAnsi(bytes));
    }
    bytes = WithoutUtf8Mark(bytes);
    return QString::fromUtf8(bytes.data(), std::ssize(bytes));
}

richtext::Document CMvDoc::RichText() const {
    return richtext::ReadRtf(m_ansi ? m_bytes : OemToAnsi(m_bytes));
}

bool CMvDoc::HasFileChanged() {
    const std::int64_t modified = VunFileTimeGet(m_path);
    // With 100 as the known time, 103 is no change but 104 is. The known time stays at 100 until
    // then, so small steps add up.
    if (modified <= m_modified + kToleranceSeconds) {
        return false;
    }
    m_modified = modified;
    return true;
}

bool CMvDoc::SaveCopy(const std::filesystem::path& target) const {
    if (os::IsSameFile(target, m_path)) {
        VunMsgError(ViewMsg::CannotOverwriteOriginal);
        return false;
    }
    return os::WriteFileSafely(target, m_bytes) || VunFileFailed(FileMsg::CannotWrite, target);
}
