// Opens an RTF document as unmarked text, which the document's own scan format then reads.
#pragma once

#include <cstddef>

#include "import/scan/scan_import_driver.h"

class CRTFImportDriver final : public CScanImportDriver {
public:
    using CScanImportDriver::CScanImportDriver;

    bool TestFile(const std::filesystem::path& path) override;
    chain GetName() const override { return "RTF"; }
    DocTypeCode GetImportType() const override { return DocTypeCode::Rtf; }

private:
    bool Import(const std::filesystem::path& path) override;
    int GetProgress() override;
    // Esc does not stop this import.
    bool OnProgress() override;

    std::size_t m_fileSize = 0;
    std::size_t m_bytesRead = 0;
};
