// The types of file that the workbench opens, and the choice among them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>
#include <vector>

#include "base/files/text_detection.h"
#include "workbench/document/scan_importer.h"

// The import drivers report these codes and the export drivers are told them.
enum class DocTypeCode : std::uint16_t {
    Auto = 0,
    Text = 0x10,
    Ansi = 0x11,
    Oem = 0x12,
    Gaeb90 = 0x20,
    Gaeb2000 = 0x30,
    Qvo = 0x40,
    Onorm = 0x50,
    Datanorm = 0x60,
    Sia451 = 0x70,
    Rtf = 0x80,
    GaebDaXml = 0x90,
    Kjeware = 0xA0,
    QvoXml = 0xB0,
    Dremona = 0xC0,
    Gaeb90Wyx = 0xD0,
    Siteco = 0xE0,
    LbStbBy = 0xF0,
    Gaeb2000Dulm = 0x100,
    OnormXml = 0x110,
    Ugl4 = 0x120,
    Gaeb90Ostrel = 0x130,
    Rsx = 0x140,
    Xml = 0x160,
    Xc4 = 0x170,  // the last two are found automatically only
    Itwo = 0x180,
};

struct CScanDocTypeProp {
    DocTypeCode code;
    std::string_view name;         // for the option -I
    std::string_view description;  // for the open dialog
    std::string_view sourceName;   // the key of the export driver that writes the same format
    ScanImporterKind driver;
    std::string_view filter;      // "description|pattern;pattern"
    std::string_view extensions;  // those that preselect the filter

    // Anything but plain text, which cannot be saved under its own name.
    bool IsImported() const { return code < DocTypeCode::Text || code > DocTypeCode::Oem; }
};

// The GAEB format that an extension of the GAEB filter names by its first letter; Auto for any other extension.
// Without the dot.
DocTypeCode GaebTypeOfExtension(std::string_view extension);

// An unknown code gives the entry AUTO.
const CScanDocTypeProp& FindDocumentType(DocTypeCode code);

struct FileFilter {
    std::string_view description;
    std::string_view patterns;  // "*.dtn;*.dta"
};

// What a document is, what the next file is to be opened as, and what it is to be saved as.
struct CScanDocType {
    DocTypeCode current = DocTypeCode::Ansi;
    DocTypeCode selected = DocTypeCode::Auto;
    DocTypeCode saveAs = DocTypeCode::Auto;  // Auto: as `current`

    // Null for a file that is to be read as plain text.
    ScanImporter* GetImportDriver(const ScanImporters& drivers, const std::filesystem::path& path) const;
    // The name must match exactly; otherwise the choice is automatic and the result false.
    bool SelectByName(std::string_view name);
    void SetFromDriver(const ScanImporter& driver) { current = driver.GetImportType(); }
    void SetFromCharSet(CharSet detected);

    std::string_view GetTypeName() const { return FindDocumentType(current).sourceName; }
    bool IsImported() const { return FindDocumentType(current).IsImported(); }
    // The argument that tells the viewer and the editor the character set.
    std::string_view GetViewerOption() const { return current == DocTypeCode::Oem ? "-o" : "-a"; }

    // FileOpen and LineFlags bits.
    unsigned GetOpenFlags() const;
    unsigned GetReadFlags() const;
    unsigned GetWriteFlags() const;

    // ---- For the file dialogs. Filters count from 1, descriptions from 0. ----

    int GetSaveFilterIndex() const { return current == DocTypeCode::Oem ? 2 : 1; }
    static std::vector<FileFilter> BuildSaveFilter();
    static std::vector<FileFilter> BuildFilter(bool lvOnly);
    static int GetFilterIndex(std::string_view extension);
    static std::vector<std::string_view> GetDescriptionList();
    static DocTypeCode TypeCodeByIndex(int index, bool saveList);
};
