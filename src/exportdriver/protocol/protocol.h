// The plain-text protocol beside an export file: what went out, with its sums, and the exporter's messages.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "base/files/file.h"
#include "base/texts/text_table.h"
#include "exportdriver/driver/scan_export_driver.h"
#include "lvmodel/values/message.h"

// Written in the OEM code page. A protocol is an aid, so a failure to write it is a warning and no export fails of it.
class CKavroExportProtokol {
public:
    // How the driver has priced a position.
    struct PositionPrices {
        bool hasUnitPrice = false;
        bool hasTotal = false;
        PriceState totalState = PriceState::None;
        double total = 0;
    };

    // The data kind decides the columns: 81 has no prices, 84 no quantities.
    explicit CKavroExportProtokol(int dataKind) : m_dataKind(dataKind) {}

    bool Open(const std::filesystem::path& path);
    // Only now the file takes the place of an older one.
    bool Close();

    void WriteHeader(const std::filesystem::path& lvPath, const std::filesystem::path& exportPath,
                     std::string_view foundMask, std::string_view exportMask);
    void WriteGroupLine(const ScanExpPosRec& record, std::string_view exportOz);
    void WritePositionLine(const ScanExpPosRec& record, const PositionPrices& prices, std::string_view exportOz);
    // A total that is not counted stands in parentheses.
    // A quantity sum of different units is left out.
    void WriteSectionSum(std::string_view exportOz, std::optional<double> quantity, double total, bool counted);
    void WriteTotals(std::optional<double> quantity, double total, int positionCount);
    void WriteMessages(const LvMessages& messages);
    // The first and the last line of an export that left no file, so that its list of positions is not taken for a
    // result.
    void WriteNotWritten();

private:
    void Put(std::string_view text = {});
    bool ShowsPrices() const;
    bool ShowsQuantities() const;
    chain QuantityText(double quantity) const;
    bool Warn(TextId message) const;
    bool PutFirstLine(std::string_view text) const;

    int m_dataKind;
    std::filesystem::path m_path;
    VunFilePtr m_file;
    std::string m_listLine;  // the room of the list's lines, kept from one to the next
    bool m_notWritten = false;
};
