// Takes the scan formats, the units and the replace patterns of an installation of the older scanning product over.
// Its formats lie in a record file of pages of 2560 bytes, one format to a page after the first.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "scanline/form_record.h"

class CScanApp;

struct ScanTakeoverChoice {
    bool formats = true;
    bool overwrite = false;  // formats of the same name
    bool units = false;
    bool patterns = false;
};

// The profile "VunScan.ini" of the installation in that folder, which also holds "VunScan.exe".
std::optional<std::filesystem::path> FindScanInstallation(const std::filesystem::path& folder);

inline constexpr std::size_t kScanPageSize = 2560;
inline constexpr std::size_t kScanSlotHeaderSize = 10;
inline constexpr std::size_t kScanRecordSize = 2042;

// The first page of a format file carries the signature of its database.
bool IsScanFormatFile(std::string_view firstPage);
bool IsEmptyScanSlot(std::string_view slotHeader);
// The older record has 16-bit numbers where ours has 32-bit ones; everything else is moved as it is.
ScanFormRecord ConvertScanFormat(std::string_view olderRecord);

// Copies the settings file that the older profile names under [Dateien] into the supplement folder.
bool CopyScanSettingsFile(const CScanApp& app, const std::filesystem::path& olderProfile, std::string_view key);

// False where the folder holds no installation or its formats cannot be read; the dialog then asks for another one.
bool TakeOverScanData(CScanApp& app, const std::filesystem::path& folder, const ScanTakeoverChoice& choice);
