// Opens a DATANORM 5 article file as an LV: one position for each article, the text blocks as its long texts.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "import/scan/lines/csv_line.h"
#include "import/scan/lines/line_file.h"
#include "import/scan/scan_import_driver.h"

enum class DatanormRecord : std::uint16_t {
    Unknown = 0,
    Header = 1,  // V
    Article = 2,
    Price = 3,      // B
    LongText = 4,   // D
    TextBlock = 5,  // T
    Group = 6,
    Surcharge = 7,  // Z
    Condition = 8,  // C
    End = 0xFFFF,
};

class CDatanormLine : public CCSVLine {
public:
    explicit CDatanormLine(std::string_view text) : CCSVLine(text, ';') {}

    DatanormRecord GetRecordKind() const;
    // YYYYMMDD; the empty date for any other field.
    LvDateTime GetDate(int index) const;
};

class CDatanormImportDriver final : public CScanImportDriver {
public:
    using CScanImportDriver::CScanImportDriver;

    bool TestFile(const std::filesystem::path& path) override;
    // Also names a file of the older version, which has fixed columns.
    ImportRefusal ExplainRefusal(const std::filesystem::path& path) override;
    chain GetName() const override { return "DATANORM5"; }
    DocTypeCode GetImportType() const override { return DocTypeCode::Datanorm; }

    // The values fill the runs of "$" in the text in their order, each cut or padded with blanks to its run.
    static void FillPlaceholders(chain& text, std::string_view values);
    // The long name of a currency code, or the code.
    static chain GetCurrencyName(std::string_view code);

private:
    // A block of text lines that articles refer to by its key.
    struct CTextbausteinPos {
        chain key;
        int firstLine = 0;  // index in the file
    };

    enum class ArticleEnd { More, EndOfFile, Failed };

    bool Import(const std::filesystem::path& path) override;
    int GetProgress() override { return m_file.GetProgress(); }
    void ReleaseInput() override;

    void ReadHeader(ScanImpHeader& header);
    bool HoldsPrices() const;
    // The records are read into `record`, which keeps the line that was put back: read again, it is not split again.
    ArticleEnd ReadArticle(ScanImpPosition& position, bool& seen, CDatanormLine& record);
    void FillFromArticle(ScanImpPosition& position, const CDatanormLine& record);
    void ReadArticleLines(ScanImpPosition& position, CDatanormLine& record);
    // False when a block that is to be shown at once could not be written.
    bool ReadTextBlocks();
    chain FindTextBlock(std::string_view key);
    chain LoadTextBlock(const CTextbausteinPos& block) const;
    bool RepeatsLineBefore(int index) const;
    void ParseNumber(const CDatanormLine& record, int field, int decimals, LvNumber& number);

    ImportLineFile m_file;
    int m_nextNumber = 1;
    std::vector<CTextbausteinPos> m_textBlocks;
    std::set<std::string, std::less<>> m_articleNumbers;
};
