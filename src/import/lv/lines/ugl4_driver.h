// Reads inquiries and offers of the electrical trade in UGL 4 (version 04.00) as trade documents.
#pragma once

#include <string>

#include "import/scan/lines/line_file.h"
#include "lvmodel/driver/import_driver.h"

// The head record KOP gives the header, each POA record a position, or a sub-description of the position before it.
// Every other record is passed over; an invoice (RGD) is refused.
class CVunLvUgl4ImpDriver final : public CVunLvImpDriver {
public:
    using CVunLvImpDriver::CVunLvImpDriver;

    int Probe(const std::filesystem::path& path) override;
    bool Open(const std::filesystem::path& path, int slot, LvCodePageMode mode) override;
    void Close(bool ok) override;
    LvElement NextElement() override;
    int GetProgress() override { return m_file.GetProgress(); }

    bool ReadHeader(CVunLvHeader& header) override;
    bool ReadPosition(CVunLvPosition& position) override;
    bool ReadUB(CVunLvUB& subDescription) override;

private:
    // Passes over blank lines; false at the end of what could be read.
    bool NextRecord();
    std::string_view RecordType() const { return Field(1, 3); }

    // Columns are 1-based, as in the standard; a field loses its trailing blanks.
    std::string_view Field(int first, int last) const;
    // A control character in the field, which reads as a blank: no number, date or code, and no empty field either.
    bool HeldControls(int first, int last) const;
    chain Text(int first, int last, bool mandatory = false, std::string_view allowed = {});
    LvNumber Number(int first, int last, int decimals, bool mandatory = false);
    LvDateTime Date(int first, int last);
    void FieldError(int column, std::string_view text);

    // Quantity, texts, prices and the trade data that positions and sub-descriptions share.
    struct Item {
        LvNumber quantity;
        chain shortText;
        chain unit;
        LvNumber unitPrice;
        LvNumber total;
        LvNumber share1;
        LvNumber share2;
        LvNumber timeShare;
        chain alternative;
        chain type;
    };
    Item ReadItem(CVunLvOrderPosition& order);

    ImportLineFile m_file;
    std::string m_record;        // a blank, then the line, so that the columns count from 1
    std::string m_lastPosition;  // the last position record, to tell one that a transfer doubled
    bool m_moInquiry = false;
    LvOzMask m_ozMask;
    int m_positions = 0;
    int m_subDescriptions = 0;
};

std::unique_ptr<CVunLvImpDriver> CreateUgl4ImpDriver(std::string_view name);
