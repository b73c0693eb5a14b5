// Opens an SIA 451 file as an LV: a group for each chapter title and a position for each run of records of one OZ.
#pragma once

#include <optional>
#include <set>
#include <string>

#include "import/scan/lines/line_file.h"
#include "import/scan/scan_import_driver.h"

// One record of the file. Columns count from 1, as in the standard; a field beyond the end of a line is empty.
class CSia451Line {
public:
    enum class Kind { None = 0, ChapterTitle = 1, ShortText = 2, LongText = 3, Unit = 5, Quantity = 6 };

    explicit CSia451Line(std::string_view text);

    char GetType() const { return m_text.empty() ? '\0' : m_text.front(); }
    Kind GetKind() const { return m_kind; }
    void SetKind(Kind kind) { m_kind = kind; }
    chain GetOz() const;
    chain GetText() const { return Field(93, 124); }
    chain GetUnit() const { return Field(59, 67); }
    char GetNeed() const { return Field(44, 44).Left(); }
    // Nothing when the columns hold no number.
    std::optional<double> GetQuantity() const { return Number(45, 58, 3); }
    // Whether the record gives a unit price, readable or not.
    bool HasUnitPrice() const;
    std::optional<double> GetUnitPrice() const;
    // The two texts of a quantity record, joined.
    chain GetQuantityText() const;
    // The head record's DDMMYY as D.M.YY, or empty.
    chain GetDate() const;

    // Without the blanks around it.
    chain Field(int first, int last) const;
    // A signed whole number of columns first-last with that many implied decimals; nothing when it is none.
    std::optional<double> Number(int first, int last, int decimals) const;

private:
    std::string_view m_text;
    Kind m_kind = Kind::None;
};

class CSia451ImportDriver final : public CScanImportDriver {
public:
    using CScanImportDriver::CScanImportDriver;

    bool TestFile(const std::filesystem::path& path) override;
    chain GetName() const override { return "SIA451"; }
    DocTypeCode GetImportType() const override { return DocTypeCode::Sia451; }

private:
    enum class RecordEnd { More, EndOfFile, Failed };

    bool Import(const std::filesystem::path& path) override;
    int GetProgress() override { return m_file.GetProgress(); }
    void ReleaseInput() override;

    // Passes over lines that are neither head nor LV records.
    bool ReadLine(std::string_view& line);
    void ReadHeader(ScanImpHeader& header);
    bool HoldsPrices() const;
    RecordEnd ReadRecord();
    bool ReadPosition(const CSia451Line& first);
    void InvalidNumber(const CSia451Line& record, int first, int last);
    // Whether columns first-last of the record last read held control characters, which read as blanks: a number
    // there is none, and no empty field either.
    bool HeldControls(int first, int last) const;
    // The last end record: its index, -1 where there is none, and the count of lines that it gives.
    struct EndRecord {
        int line = -1;
        std::optional<double> count;
    };
    EndRecord FindEndRecord() const;
    bool IsWhole(const EndRecord& endRecord);
    // False, with a message, for a record of a kind that the format does not have.
    bool IsKnownKind(const CSia451Line& record, std::string_view line);

    ImportLineFile m_file;
    std::set<std::string, std::less<>> m_positionOzs;
    // The group or position last read, or the head, for a file that ends without its end record.
    chain m_lastRead;
};
