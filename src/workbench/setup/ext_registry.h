// The program as the one that opens LV files: the classes and extensions of the user's registry, the entry of the
// file manager's context menu, and the same associations as MIME types and a desktop entry for the desktop.
#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

struct FileTypeRow {
    std::string_view extension;  // with its dot
    std::string_view fileClass;
    std::string_view description;  // Windows-1252, as are the list texts
    std::string_view listText;
    bool shellExtension;  // the class carries the switch of the context-menu entry
};

class CKavroExtRegistry {
public:
    // The program that the open commands name; the running one unless a test names another.
    explicit CKavroExtRegistry(std::filesystem::path program = {});

    static std::span<const FileTypeRow> GetFileTypes();
    static std::string_view GetMenuEntryName() { return "VUN-Kavro"; }
    static std::string_view GetMenuClass() { return "VunKavro.GAEB-File"; }
    static std::string_view GetPossibleExtensions();
    static std::string_view GetMenuText();

    // Whether the class's open command starts this program, quoted.
    bool IsClassOwned(std::string_view fileClass) const;
    // Writes the class unless it is owned already.
    bool RegisterClass(std::string_view fileClass, std::string_view description, bool shellExtension) const;
    bool Associate(const FileTypeRow& row) const;
    bool IsAssociated(std::string_view extension, std::string_view fileClass) const;
    // Removes the extension's key when it is associated; the class stays for the other extensions.
    bool Unassociate(std::string_view extension, std::string_view fileClass) const;

    // Every row whose extension is free or ours, and with `force` the others too. Then the desktop follows.
    void RegisterFileTypes(bool force);
    // Whether every row of the table belonged to the program after the last RegisterFileTypes.
    bool AllAssociated() const { return m_allAssociated; }

    bool WriteShellExtensionEntry() const;
    bool HasShellExtension() const;
    // Calls the extension library's registration; false when it could not.
    bool RegisterShellExtension() const;
    void SetShellExtensionUse(bool on) const;
    bool IsShellExtensionUsed() const;

    // For display: the name of the program that opens the extension, and its class's description.
    std::string GetOpenProgramName(std::string_view extension) const;
    std::string GetClassDescription(std::string_view extension) const;

    // Gives the desktop the associated rows: their MIME types, the program's desktop entry, and the program as their
    // default. True when every file was written.
    bool UpdateDesktopEntries() const;

    // The program's desktop entry.
    static std::filesystem::path DesktopFile();

private:
    std::filesystem::path m_program;
    bool m_allAssociated = false;
};
