#include "platform/os/desktop_files.h"

#include <cctype>

#include "platform/os/code_page.h"
#include "platform/os/file_io.h"
#include "platform/os/paths.h"
#include "platform/os/process.h"
#include "platform/os/safe_file.h"

namespace fs = std::filesystem;

namespace os {
namespace {

std::string XmlText(std::string_view ansi) {
    std::string xml;
    for (const char c : AnsiToUtf8(ansi)) {
        xml += c == '&' ? "&amp;" : c == '<' ? "&lt;" : c == '>' ? "&gt;" : c == '"' ? "&quot;" : std::string(1, c);
    }
    return xml;
}

}  // namespace

std::string LvFileMimeType(std::string_view extension) {
    std::string type = "application/x-vun-lv-";
    for (const char c : FoldedName(extension)) {
        if (std::isalnum(static_cast<unsigned char>(c))) {
            type += c;
        }
    }
    return type;
}

fs::path DesktopApplicationsFolder() {
    return DataHome() / "applications";
}

fs::path MimePackagesFolder() {
    return DataHome() / "mime/packages";
}

std::string DesktopEntryText(std::string_view ansi) {
    std::string out;
    for (const char c : AnsiToUtf8(ansi)) {
        if (c == '\\') {
            out += "\\\\";
        } else if (c == '\n' || c == '\r') {
            out += ' ';
        } else {
            out += c;
        }
    }
    return out;
}

std::string DesktopExecProgram(const fs::path& program) {
    std::string quoted = "\"";
    for (const char c : program.native()) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') {
            quoted += '\\';
        }
        quoted += c == '%' ? "%%" : std::string(1, c);
    }
    // The key's own escapes come on top of the quoting.
    std::string escaped;
    for (const char c : quoted + "\"") {
        escaped += c == '\\' ? "\\\\" : std::string(1, c);
    }
    return escaped;
}

std::string MimePackageXml(const std::vector<MimeGlob>& globs) {
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n";
    for (const MimeGlob& glob : globs) {
        xml += "  <mime-type type=\"" + XmlText(glob.type) + "\">\n";
        if (!glob.comment.empty()) {
            xml += "    <comment>" + XmlText(glob.comment) + "</comment>\n";
        }
        xml += "    <glob pattern=\"*" + XmlText(glob.extension) + "\"/>\n  </mime-type>\n";
    }
    return xml + "</mime-info>\n";
}

bool WriteDesktopFile(const fs::path& path, std::string_view bytes, bool& changed) {
    if (ReadFile(path) == bytes) {
        return true;
    }
    std::error_code error;
    fs::create_directories(path.parent_path(), error);
    if (!WriteFileSafely(path, bytes)) {
        return false;
    }
    changed = true;
    return true;
}

void RefreshDesktopCaches() {
    ProgramOutput("update-mime-database", {(DataHome() / "mime").string()});
    ProgramOutput("update-desktop-database", {DesktopApplicationsFolder().string()});
}

}  // namespace os
