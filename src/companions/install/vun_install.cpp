/*
 * Answers an installer script's questions about paths, drives and program folders through flat C
 * functions. Each exported function runs its work inside Guarded, which turns an exception into an
 * error number. Functions that find a path pass it to Found, which stores it in g_lastReturnString
 * and returns 0; the script then fetches it with VunInstGetCharOfLastReturnString, counting up
 * from 0 until it gets 0. The next path query overwrites that buffer, so a text has to be read
 * before another one is asked for. Program folders are searched from the most specific source to a
 * default: registry entries first, then a folder derived from where this library lies.
 */
#include "companions/install/vun_install.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/sysmacros.h>

#include <array>
#include <cstdlib>
#include <string>
#include <system_error>

#include "framework/files/file_path.h"
#include "platform/os/file_io.h"
#include "platform/os/ini_file.h"
#include "platform/os/paths.h"
#include "platform/os/process.h"
#include "platform/os/registry.h"

namespace fs = std::filesystem;

namespace {

constexpr int kYes = 1;
constexpr int kNo = 0;
constexpr int kFound = 0;
constexpr int kNotFound = -1;
constexpr int kAlreadySet = 1;
constexpr int kWritten = 2;

constexpr std::string_view kIniName = "VunPro.ini";
constexpr std::string_view kIniSection = "VUN";
constexpr std::string_view kSupplementKey = "ProgrammErgaenzungsPfad";
// Longer values are cut to this many bytes by InstReadIniString, not rejected.
constexpr std::size_t kIniValueLimit = 1023;

// The keys that the installer and the programs' file-type registration write into the user's registry.
constexpr std::string_view kUninstallKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";
constexpr std::string_view kClassesKey = "Software\\Classes\\";
constexpr std::string_view kAddressServerKey =
    "Software\\Classes\\CLSID\\{03FBE032-808D-11D2-A56B-00AA002AC904}\\InprocServer32";

constexpr std::string_view kSpreadsheetType = "application/vnd.ms-excel";

struct FileClass {
    std::string_view application;
    std::string_view fileClass;
};
// Only these applications can be found through their file class. For any other name
// VunInstGetVunAppDefDir goes from the uninstall entry straight to the default folder.
constexpr std::array kFileClasses{
    FileClass{"VUN-Quenda", "VunQuenda.Project"},
    FileClass{"VUN-Kavro", "VunKavro.Imp.Lv"},
    FileClass{"VUN-Tebo", "VunTebo.Project"},
    FileClass{"VUN-Sendla", "VunSendla.GaebFile"},
};

// Shared by the whole process and holds one text at a time.
std::string g_lastReturnString;

// No exception leaves the library.
template <class Function>
int Guarded(Function&& function) noexcept {
    // The callers come in through a C interface and cannot catch a C++ exception, and one that
    // left this noexcept function would end the process.
    try {
        return function();
    } catch (...) {
        return kVunInstFailed;
    }
}

// A path built from a null pointer would be undefined behaviour, so null becomes the empty path,
// which the checks below answer with no.
fs::path PathOf(const char* text) {
    return text ? fs::path(text) : fs::path();
}

int Found(const fs::path& path) {
    g_lastReturnString = path.native();
    return kFound;
}

// The error_code form makes an unreadable or missing path a plain no instead of an exception,
// which Guarded would report as a failure.
bool IsDirectory(const fs::path& path) {
    std::error_code error;
    return !path.empty() && fs::is_directory(path, error);
}

// Anything that exists and is not a directory counts, so devices and sockets do as well.
bool IsExistingFile(const fs::path& path) {
    std::error_code error;
    return !path.empty() && fs::exists(path, error) && !fs::is_directory(path, error);
}

std::string InstReadIniString(const fs::path& file, std::string_view section, std::string_view key) {
    std::string value = os::IniFile(file).Get(section, key).value_or("");
    if (value.size() > kIniValueLimit) {
        value.resize(kIniValueLimit);
    }
    return value;
}

std::string SupplementFolder(const fs::path& folder) {
    return InstReadIniString(folder / kIniName, kIniSection, kSupplementKey);
}

// The program of a command: the quoted text at its start, else everything up to the first blank.
fs::path ProgramOfCommand(std::string_view command) {
    // "/opt/a b/x" "%1" in quotes gives /opt/a b/x, while an unquoted /opt/x %1 gives /opt/x. If
    // the closing quote or the blank is missing, find returns npos and the whole rest is taken.
    if (command.starts_with('"')) {
        command.remove_prefix(1);
        return fs::path(command.substr(0, command.find('"')));
    }
    return fs::path(command.substr(0, command.find(' ')));
}

fs::path ProgramFolderOfClass(std::string_view fileClass) {
    const auto command =
        os::RegistryGet(std::string(kClassesKey) + std::string(fileClass) + "\\shell\\open\\command", "");
    return command ? ProgramOfCommand(*command).parent_path() : fs::path();
}

bool InstGetAppDirByFileClass(std::string_view application, fs::path& folder) {
    for (const FileClass& entry : kFileClasses) {
        if (entry.application == application) {
            // The folder is set even when it turns out not to exist, so it may be used only after
            // a result of true.
            folder = ProgramFolderOfClass(entry.fileClass);
            return IsDirectory(folder);
        }
    }
    return false;
}

// The folder of the installation's programs: this library lies in <prefix>/lib/vun-kavro, whichever program loaded
// it (an installer's script, say), and the programs in <prefix>/bin.
fs::path InstallationProgramsFolder() {
    Dl_info library{};
    // dladdr tells which loaded file holds the address of this exported function, and that is the
    // library itself and not the program that loaded it.
    if (dladdr(reinterpret_cast<void*>(&VunInstGetVunAppDefDir), &library) == 0 || !library.dli_fname) {
        return CVunFilePath::GetSpecialFolder(SpecialFolder::ProgramFiles);
    }
    std::error_code error;
    // Links are resolved first, so the three steps up start from the real place:
    // /usr/lib/vun-kavro/x.so leads to /usr and so to /usr/bin.
    const fs::path file = fs::weakly_canonical(library.dli_fname, error);
    return file.parent_path().parent_path().parent_path() / "bin";
}

fs::path DefaultInstallationFolder(const fs::path& application) {
    return InstallationProgramsFolder() / "VUN" / application;
}

// What the desktop opens a spreadsheet with: the first word of its entry's command, looked up in PATH if bare.
fs::path SpreadsheetProgram() {
    const auto answer = os::ProgramOutput("xdg-mime", {"query", "default", std::string(kSpreadsheetType)});
    if (!answer) {
        return {};
    }
    const std::string entry(answer->substr(0, answer->find_first_of("\r\n")));
    // The answer has to be a bare file name, since it is appended to the folders below; a slash
    // could lead out of them.
    if (entry.empty() || entry.find('/') != std::string::npos) {
        return {};
    }
    // The user's own data folder comes first, so an entry there wins over one of the same name for
    // the whole system.
    std::vector<fs::path> folders{os::DataHome()};
    const char* dataDirs = std::getenv("XDG_DATA_DIRS");
    const std::string_view dirs = dataDirs && *dataDirs ? dataDirs : "/usr/local/share:/usr/share";
    // Splits at the colons and skips empty parts: "/a::/b" gives /a from 0 to 2, nothing at 3, and
    // /b from 4 to 6. The next start is then 7, past the size of 6, which ends the loop.
    for (std::size_t start = 0; start <= dirs.size();) {
        const std::size_t end = std::min(dirs.find(':', start), dirs.size());
        if (end > start) {
            folders.emplace_back(dirs.substr(start, end - start));
        }
        start = end + 1;
    }
    for (const fs::path& folder : folders) {
        const fs::path file = folder / "applications" / entry;
        if (!IsExistingFile(file)) {
            continue;
        }
        const std::string text = os::ReadFile(file).value_or("");
        for (std::size_t start = 0; start < text.size();) {
            const std::size_t end = std::min(text.find('\n', start), text.size());
            const std::string_view line = std::string_view(text).substr(start, end - start);
            if (line.starts_with("Exec=")) {
                const fs::path program = ProgramOfCommand(line.substr(5));
                return program.has_parent_path() || program.empty() ? program : os::ProgramFile(program);
            }
            start = end + 1;
        }
        // The first entry file found decides. Without a command in it the search ends here and
        // does not go on to the later folders.
        return {};
    }
    return {};
}

// A local disk: no network file system, and no device that says it can be taken out.
bool IsFixed(fs::path path) {
    std::error_code error;
    path = os::AbsolutePath(path);
    // The folder to install into may not exist yet, so the nearest existing parent is examined. At
    // the root no relative part is left and the loop stops.
    while (!fs::exists(path, error) && path.has_relative_path()) {
        path = path.parent_path();
    }
    struct statfs system {};
    struct stat status {};
    if (statfs(path.c_str(), &system) != 0 || stat(path.c_str(), &status) != 0) {
        return false;
    }
    constexpr std::array<unsigned long, 9> kNetworkSystems{
        0x6969,      // NFS
        0x517B,      // SMB
        0xFF534D42,  // CIFS
        0xFE534D42,  // SMB 2
        0x73757245,  // Coda
        0x5346414F,  // AFS
        0x01021997,  // 9P
        0x00C36400,  // Ceph
        0x564C,      // NCP
    };
    for (const unsigned long network : kNetworkSystems) {
        if (static_cast<unsigned long>(system.f_type) == network) {
            return false;
        }
    }
    // A partition says so on the disk it belongs to.
    const fs::path device = fs::path("/sys/dev/block") /
                            (std::to_string(major(status.st_dev)) + ":" + std::to_string(minor(status.st_dev)));
    // For device 8:1 this reads /sys/dev/block/8:1/removable and then the one a level up. The
    // entry is a link that the system follows before "..", so that level is the disk of a
    // partition. A file system without a block device has neither file and counts as fixed.
    for (const fs::path& flag : {device / "removable", device / ".." / "removable"}) {
        if (const auto removable = os::ReadFile(flag); removable && removable->starts_with('1')) {
            return false;
        }
    }
    return true;
}

}  // namespace

int VunInstIsFile(const char* path) {
    return Guarded([&] { return IsExistingFile(PathOf(path)) ? kYes : kNo; });
}

int VunInstIsDirectory(const char* path) {
    return Guarded([&] { return IsDirectory(PathOf(path)) ? kYes : kNo; });
}

int VunInstIsFixedDrive(const char* path) {
    return Guarded([&] {
        const std::string_view text = path ? path : "";
        // Two leading slashes of either kind, as in "\\server\folder" or "//server/folder", mark a
        // network share, which is answered without touching the file system.
        const bool share =
            text.size() >= 2 && (text[0] == '/' || text[0] == '\\') && (text[1] == '/' || text[1] == '\\');
        return !share && IsFixed(PathOf(path)) ? kYes : kNo;
    });
}

int VunInstSetDefaultsToVunProIni(const char* folder) {
    return Guarded([&] {
        const fs::path directory = PathOf(folder);
        // An existing entry is never overwritten, so a supplement folder that was set up earlier
        // survives a further installation.
        if (!SupplementFolder(directory).empty()) {
            return kAlreadySet;
        }
        return os::IniFile(directory / kIniName).Set(kIniSection, kSupplementKey, directory.native()) ? kWritten
                                                                                                      : kVunInstFailed;
    });
}

int VunInstGetPathOfElementInSupplementDir(const char* folder, const char* element) {
    return Guarded([&] {
        // Emptied first, so that after a result of -1 the script does not read the text of an
        // earlier call.
        g_lastReturnString.clear();
        const std::string supplement = SupplementFolder(PathOf(folder));
        if (supplement.empty()) {
            return kNotFound;
        }
        return Found(CVunFilePath(fs::path(supplement), PathOf(element)));
    });
}

int VunInstGetVunAppDefDir(const char* application) {
    return Guarded([&] {
        const std::string name = application ? application : "";
        const fs::path installed =
            os::RegistryGet(std::string(kUninstallKey) + name + "_is1", "InstallLocation").value_or("");
        // A registry entry can outlive its folder, so each candidate counts only while it is a
        // directory. The default at the end is not checked, because it may be where the program is
        // yet to be installed; this function therefore does not return -1.
        if (IsDirectory(installed)) {
            return Found(installed);
        }
        if (fs::path registered; InstGetAppDirByFileClass(name, registered)) {
            return Found(registered);
        }
        return Found(DefaultInstallationFolder(name));
    });
}

int VunInstGetVunAdresseDefDir() {
    return Guarded([&] {
        const fs::path server = os::RegistryGet(kAddressServerKey, "").value_or("");
        // The registry names the server file and the answer is its folder. Without an entry the
        // parent path is empty, and IsDirectory rejects that.
        if (IsDirectory(server.parent_path())) {
            return Found(server.parent_path());
        }
        return Found(DefaultInstallationFolder("VUN-Adresse"));
    });
}

int VunInstGetExcelDir() {
    return Guarded([&] {
        g_lastReturnString.clear();
        const fs::path program = SpreadsheetProgram();
        return IsExistingFile(program) ? Found(program.parent_path()) : kNotFound;
    });
}

int VunInstGetCharOfLastReturnString(int position) {
    return Guarded([&] {
        if (position < 0 || static_cast<std::size_t>(position) >= g_lastReturnString.size()) {
            g_lastReturnString.clear();
            return 0;
        }
        // Goes through unsigned char, so that a byte such as 0xE4 arrives as 228 and not as a
        // negative number that looks like an error.
        return static_cast<int>(static_cast<unsigned char>(g_lastReturnString[position]));
    });
}
