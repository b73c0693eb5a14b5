#include "workbench/setup/ext_registry.h"

#include <algorithm>
#include <array>

#include "platform/os/code_page.h"
#include "platform/os/desktop_files.h"
#include "platform/os/ini_file.h"
#include "platform/os/library.h"
#include "platform/os/paths.h"
#include "platform/os/registry.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kClassesKey = "Software\\Classes\\";
constexpr std::string_view kEntriesKey = "Software\\VUN\\LvShellExtension\\";
constexpr std::string_view kOpenCommand = "\\shell\\open\\command";
constexpr std::string_view kUseShellExtension = "UseVunShellExtension";
constexpr std::string_view kDesktopName = "vun-kavro";
constexpr std::string_view kDefaults = "Default Applications";
// The registry's readers took 525 bytes.
constexpr std::size_t kCommandLimit = 524;

constexpr std::string_view kGaeb = "VunKavro.GAEB-File";
constexpr std::string_view kOenorm = "VunKavro.OENORM-File";
constexpr std::string_view kRsx = "VunKavro.RSX-File";
constexpr std::string_view kGaebFile = "GAEB-Datei";
constexpr std::string_view kRsxFile = "RAW Standaard Uitwisselingsformaat in XML";

constexpr FileTypeRow Gaeb(std::string_view extension, std::string_view listText, bool shellExtension) {
    return {extension, kGaeb, kGaebFile, listText, shellExtension};
}

const std::array kFileTypes{
    Gaeb(".d81", ".d81  Leistungsbeschreibung (GAEB90/GAEB2000)", true),
    Gaeb(".d82", ".d82  Kostenansatz (GAEB90/GAEB2000)", true),
    Gaeb(".d83", ".d83  Angebotsaufforderung (GAEB90/GAEB2000)", true),
    Gaeb(".d84", ".d84  Angebotsabgabe (GAEB90/GAEB2000)", true),
    Gaeb(".d85", ".d85  Nebenangebot (GAEB90/GAEB2000)", true),
    Gaeb(".d86", ".d86  Auftragserteilung (GAEB90/GAEB2000)", true),
    Gaeb(".d88", ".d88  Nachtrag (GAEB2000)", true),
    Gaeb(".d93", ".d93  Preisanfrage (GAEB2000)", true),
    Gaeb(".d94", ".d94  Preisangebot (GAEB2000)", true),
    Gaeb(".d96", ".d96  Bestellung (GAEB2000)", true),
    Gaeb(".d97", ".d97  Auftragsbestätigung (GAEB2000)"_ansi, true),
    Gaeb(".p81", ".p81  Leistungsbeschreibung (GAEB2000)", true),
    Gaeb(".p82", ".p82  Kostenansatz (GAEB2000)", true),
    Gaeb(".p83", ".p83  Angebotsaufforderung (GAEB2000)", true),
    Gaeb(".p84", ".p84  Angebotsabgabe (GAEB2000)", true),
    Gaeb(".p85", ".p85  Nebenangebot (GAEB2000)", true),
    Gaeb(".p86", ".p86  Auftragserteilung (GAEB2000)", true),
    Gaeb(".p88", ".p88  Nachtrag (GAEB2000)", true),
    Gaeb(".p93", ".p93  Preisanfrage (GAEB2000)", true),
    Gaeb(".p94", ".p94  Preisangebot (GAEB2000)", true),
    Gaeb(".p96", ".p96  Bestellung (GAEB2000)", true),
    Gaeb(".p97", ".p97  Auftragsbestätigung (GAEB2000)"_ansi, true),
    Gaeb(".x80", ".x80  Universelle LV-Daten (GAEB DA XML)", false),
    Gaeb(".x81", ".x81  Leistungsbeschreibung (GAEB DA XML)", false),
    Gaeb(".x82", ".x82  Kostenansatz (GAEB DA XML)", false),
    Gaeb(".x83", ".x83  Angebotsaufforderung (GAEB DA XML)", false),
    Gaeb(".x84", ".x84  Angebotsabgabe (GAEB DA XML)", false),
    Gaeb(".x85", ".x85  Nebenangebot (GAEB DA XML)", false),
    Gaeb(".x86", ".x86  Auftragserteilung (GAEB DA XML)", false),
    Gaeb(".x87", ".x87  Auftragsbestätigung (GAEB DA XML)"_ansi, false),
    Gaeb(".x88", ".x88  Nachtrag (GAEB DA XML)", false),
    Gaeb(".x89", ".x89  Rechnung (GAEB DA XML)", false),
    Gaeb(".x93", ".x93  Preisanfrage (GAEB DA XML)", true),
    Gaeb(".x94", ".x94  Preisangebot (GAEB DA XML)", true),
    Gaeb(".x96", ".x96  Bestellung (GAEB DA XML)", true),
    Gaeb(".x97", ".x97  Auftragsbestätigung (GAEB DA XML)"_ansi, true),
    FileTypeRow{".dta", kOenorm, "ÖNORM-Datei"_ansi, ".dta  ÖNORM B 2062 oder 2063 Ausgabe 1996"_ansi, false},
    FileTypeRow{".dtn", kOenorm, "ÖNORM-Datei"_ansi, ".dtn  ÖNORM B 2062 oder 2063 Ausgabe 1996"_ansi, false},
    FileTypeRow{".onlv", kOenorm, "ÖNORM A2063-Datei"_ansi, ".onlv  ÖNORM A2063"_ansi, false},
    FileTypeRow{".rsx", kRsx, kRsxFile, ".rsx  RAW Standaard Uitwisselingsformaat in XML", false},
};

std::string ClassKey(std::string_view fileClass) {
    return std::string(kClassesKey) + std::string(fileClass);
}

std::string ExtensionKey(std::string_view extension) {
    return std::string(kClassesKey) + std::string(extension);
}

std::optional<std::string> ReadCommand(std::string_view fileClass) {
    std::optional<std::string> command = os::RegistryGet(ClassKey(fileClass) + std::string(kOpenCommand), "");
    if (command) {
        command->resize(std::min(command->size(), kCommandLimit));
    }
    return command;
}

// The last part of a path, Windows' or ours.
std::string LastPart(std::string_view path) {
    const std::size_t slash = path.find_last_of("\\/");
    return std::string(slash == path.npos ? path : path.substr(slash + 1));
}

fs::path MimeAppsList() {
    return os::ConfigHome() / "mimeapps.list";
}

fs::path MimePackage() {
    return os::MimePackagesFolder() / (std::string(kDesktopName) + ".xml");
}

std::string DesktopFileName() {
    return std::string(kDesktopName) + ".desktop";
}

// The program becomes the default for the types it opens, and stops being it for those it no longer opens.
bool WriteDefaults(const std::vector<std::string>& ours, bool& changed) {
    const fs::path list = MimeAppsList();
    std::error_code error;
    if (!fs::exists(list, error) && !os::WriteDesktopFile(list, "[" + std::string(kDefaults) + "]\n", changed)) {
        return false;
    }
    os::IniBatch batch;
    const os::IniFile file(list);
    const std::string desktop = DesktopFileName();
    for (const FileTypeRow& row : kFileTypes) {
        const std::string type = os::LvFileMimeType(row.extension);
        const bool isOurs = std::ranges::find(ours, type) != ours.end();
        const std::optional<std::string> current = file.Get(kDefaults, type);
        if (isOurs && current != desktop) {
            changed |= file.Set(kDefaults, type, desktop);
        } else if (!isOurs && current == desktop) {
            changed |= file.RemoveKey(kDefaults, type);
        }
    }
    return batch.Commit();
}

}  // namespace

CKavroExtRegistry::CKavroExtRegistry(fs::path program)
    : m_program(program.empty() ? os::ProgramPath() : std::move(program)) {}

std::span<const FileTypeRow> CKavroExtRegistry::GetFileTypes() {
    return kFileTypes;
}

std::string_view CKavroExtRegistry::GetPossibleExtensions() {
    return ".d81|.d82|.d83|.d84|.d85|.d86|.d88|.p81|.p82|.p83|.p84|.p85|.p86|.p88|.p93|.p94|.p96|.p97|.x81|.x82|.x83|"
           ".x84|.x85|.x86|.x87|.x88|.x93|.x94|.x96|.x97|";
}

std::string_view CKavroExtRegistry::GetMenuText() {
    return "Mit VUN-K&avro öffnen"_ansi;
}

bool CKavroExtRegistry::IsClassOwned(std::string_view fileClass) const {
    const std::optional<std::string> command = ReadCommand(fileClass);
    return command && command->starts_with('"') && command->find(m_program.native()) != std::string::npos;
}

bool CKavroExtRegistry::RegisterClass(std::string_view fileClass, std::string_view description,
                                      bool shellExtension) const {
    if (IsClassOwned(fileClass)) {
        return true;
    }
    const std::string key = ClassKey(fileClass);
    const std::string& program = m_program.native();
    return os::RegistrySet(key, "", description) && os::RegistrySet(key + "\\DefaultIcon", "", program + ",1") &&
           os::RegistrySet(key + std::string(kOpenCommand), "", "\"" + program + "\" \"%1\"") &&
           os::RegistrySet(key + "\\shell\\open", "", "Öffnen"_ansi) && os::RegistrySet(key + "\\shell", "", "open") &&
           (!shellExtension || os::RegistrySetNumber(key, kUseShellExtension, 1));
}

bool CKavroExtRegistry::Associate(const FileTypeRow& row) const {
    RegisterClass(row.fileClass, row.description, row.shellExtension);
    return os::RegistrySet(ExtensionKey(row.extension), "", row.fileClass);
}

bool CKavroExtRegistry::IsAssociated(std::string_view extension, std::string_view fileClass) const {
    const std::optional<std::string> named = os::RegistryGet(ExtensionKey(extension), "");
    return named && named->find(fileClass) != std::string::npos && IsClassOwned(fileClass);
}

bool CKavroExtRegistry::Unassociate(std::string_view extension, std::string_view fileClass) const {
    return !IsAssociated(extension, fileClass) || os::RegistryRemoveKey(ExtensionKey(extension));
}

void CKavroExtRegistry::RegisterFileTypes(bool force) {
    const os::IniBatch batch;
    m_allAssociated = true;
    for (const FileTypeRow& row : kFileTypes) {
        RegisterClass(row.fileClass, row.description, row.shellExtension);
        const std::optional<std::string> named = os::RegistryGet(ExtensionKey(row.extension), "");
        if (!named || force) {
            Associate(row);
        } else if (!IsAssociated(row.extension, row.fileClass)) {
            m_allAssociated = false;
        }
    }
    if (m_allAssociated) {
        SetShellExtensionUse(true);
    }
    UpdateDesktopEntries();
}

bool CKavroExtRegistry::WriteShellExtensionEntry() const {
    const std::string key = std::string(kEntriesKey) + std::string(GetMenuEntryName());
    return os::RegistrySet(key, "Class", GetMenuClass()) &&
           os::RegistrySet(key, "PossibleExt", GetPossibleExtensions()) &&
           os::RegistrySet(key, "TextContextEntry", GetMenuText());
}

bool CKavroExtRegistry::HasShellExtension() const {
    std::error_code error;
    return fs::is_regular_file(os::LibraryFolder() / "libVunLvShellExt.so", error);
}

bool CKavroExtRegistry::RegisterShellExtension() const {
    os::Library library;
    if (!library.Load(os::LibraryFolder() / "libVunLvShellExt.so")) {
        return false;
    }
    auto* registerServer = reinterpret_cast<int (*)()>(library.Symbol("DllRegisterServer"));
    if (registerServer) {
        // Whatever the library reports, the entries of the registry stand.
        registerServer();
    }
    return registerServer != nullptr;
}

void CKavroExtRegistry::SetShellExtensionUse(bool on) const {
    // The library reads the registry, so its switches and its entry are written first.
    os::IniBatch batch;
    for (const FileTypeRow& row : kFileTypes) {
        if (row.shellExtension && IsClassOwned(row.fileClass)) {
            os::RegistrySetNumber(ClassKey(row.fileClass), kUseShellExtension, on ? 1 : 0);
        }
    }
    batch.Commit();
    if (on && HasShellExtension()) {
        RegisterShellExtension();
    }
}

bool CKavroExtRegistry::IsShellExtensionUsed() const {
    for (const FileTypeRow& row : kFileTypes) {
        if (row.shellExtension && IsClassOwned(row.fileClass) &&
            os::RegistryGetNumber(ClassKey(row.fileClass), kUseShellExtension) == 1U) {
            return true;
        }
    }
    return false;
}

std::string CKavroExtRegistry::GetOpenProgramName(std::string_view extension) const {
    const std::optional<std::string> fileClass = os::RegistryGet(ExtensionKey(extension), "");
    const std::optional<std::string> command = fileClass ? ReadCommand(*fileClass) : std::nullopt;
    if (!command) {
        return {};
    }
    // The program is quoted, or else it ends at "/dde" or at the first blank.
    std::string_view program = *command;
    if (program.starts_with('"')) {
        program = program.substr(1, program.find('"', 1) - 1);
    } else if (const std::size_t dde = program.find("/dde"); dde != program.npos) {
        program = program.substr(0, program.find_last_not_of(' ', dde - 1) + 1);
    } else {
        program = program.substr(0, program.find(' '));
    }
    return LastPart(program);
}

std::string CKavroExtRegistry::GetClassDescription(std::string_view extension) const {
    const std::optional<std::string> fileClass = os::RegistryGet(ExtensionKey(extension), "");
    return fileClass ? os::RegistryGet(ClassKey(*fileClass), "").value_or("") : std::string();
}

fs::path CKavroExtRegistry::DesktopFile() {
    return os::DesktopApplicationsFolder() / DesktopFileName();
}

bool CKavroExtRegistry::UpdateDesktopEntries() const {
    std::vector<os::MimeGlob> globs;
    std::vector<std::string> types;
    for (const FileTypeRow& row : kFileTypes) {
        if (IsAssociated(row.extension, row.fileClass)) {
            globs.push_back({os::LvFileMimeType(row.extension), std::string(row.extension),
                             os::RegistryGet(ClassKey(row.fileClass), "").value_or("")});
            types.push_back(globs.back().type);
        }
    }
    std::string mimeTypes;
    for (const std::string& type : types) {
        mimeTypes += type + ";";
    }
    // The file manager hands the file over as one argument of its own.
    const std::string entry =
        "[Desktop Entry]\nType=Application\nName=VUN-Kavro\nExec=" + os::DesktopExecProgram(m_program) +
        " %f\nMimeType=" + mimeTypes + "\nCategories=Office;\nTerminal=false\n";
    bool packageChanged = false;
    bool entryChanged = false;
    bool defaultsChanged = false;
    const bool written = os::WriteDesktopFile(MimePackage(), os::MimePackageXml(globs), packageChanged) &&
                         os::WriteDesktopFile(DesktopFile(), entry, entryChanged) &&
                         WriteDefaults(types, defaultsChanged);
    if (packageChanged || entryChanged || defaultsChanged) {
        os::RefreshDesktopCaches();
    }
    return written;
}
