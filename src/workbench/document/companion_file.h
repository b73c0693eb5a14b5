// The bytes of the companion file (*.sce), which holds what a plain text cannot: format, fixed marks and former OZs.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "scanline/form_record.h"
#include "scanline/line_record.h"

// The companion that is there, however its extension is spelt, or else the name for a new one.
std::filesystem::path CompanionPath(const std::filesystem::path& textPath);
bool HasCompanionExtension(const std::filesystem::path& path);

// Bytes with a wrong magic or a damaged header hold neither a format nor entries.
class CompanionReader {
public:
    // The bytes must outlive the reader.
    explicit CompanionReader(std::string_view bytes = {});

    const std::optional<ScanFormRecord>& Format() const { return m_format; }
    bool HasLineEntries() const { return m_nextLine > 0; }
    void DropLineEntries() { m_nextLine = 0; }

    // To be called in ascending order. `line` counts within the companion's own text. True when an entry was
    // applied to the record.
    bool ApplyLineEntries(int line, ScanLineRecord& record);

private:
    bool ReadHeader();
    // True when it was applied to the record.
    bool ReadEntry(ScanLineRecord* record);
    std::string_view Take(std::size_t size);
    template <class Number>
    Number Take();

    std::string_view m_rest;
    bool m_damaged = false;
    std::optional<ScanFormRecord> m_format;
    std::int32_t m_nextLine = 0;
};

class CompanionWriter {
public:
    explicit CompanionWriter(const ScanFormRecord& format);

    void WriteLineEntries(const ScanLineRecord& record);
    // The whole file.
    std::string Finish() &&;

private:
    std::string m_bytes;
};
