// Opens an ÖNORM B 2062 or B 2063 file as a scanned LV: the library's reader hands out the header and one element after
// another, which become the neutral records of the line writer.
#pragma once

#include "import/scan/scan_import_driver.h"
#include "onorm/lines/onorm_b.h"

class COnrmImportDriver final : public CScanImportDriver, private onorm::ImportErrors {
public:
    using CScanImportDriver::CScanImportDriver;

    void LoadSettings(const std::filesystem::path& profile, std::string_view section) override;
    bool TestFile(const std::filesystem::path& path) override;
    chain GetName() const override;
    DocTypeCode GetImportType() const override { return DocTypeCode::Onorm; }

private:
    // The supplements of the element read last.
    enum class SupplementMode { ShortText, LongText };

    bool Import(const std::filesystem::path& path) override;
    int GetProgress() override { return m_progress; }
    void OnImportError(const onorm::ReadError& error) override;

    bool ReadHeader();
    // False when the element could not be written.
    bool ReadElement(const onorm::Position& element);
    bool ImportGroup(const onorm::Position& element);
    bool ImportBasicText(const onorm::Position& element);
    bool ImportPosition(const onorm::Position& element);
    chain FormatOz(const onorm::Position& element) const;
    chain FormatOnormOz(const onorm::Position& element) const;
    chain ReadLongText(const onorm::Position& element) const;
    chain InsertTextSupplements(chain text, SupplementMode mode);
    // The field for the supplements of number `number` in the mask; none when there is no such supplement.
    std::optional<chain> ReplaceTextSupplement(int number, char kind, SupplementMode mode);

    std::filesystem::path m_profile;
    chain m_section;
    onorm::ReaderPtr m_reader;
    chain m_ozMask;
    int m_indentation = 0;
    int m_progress = 0;
    int m_errors = 0;  // that the reader reported
    int m_shareCount = 0;
    onorm::Norm m_norm = onorm::Norm::Auto;
    bool m_basicTextNoPosition = true;  // "GrundtextKeinePosition"
    chain m_basicTextOnormOz;
    chain m_basicTextLongText;
};
