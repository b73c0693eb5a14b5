// Opens the partner's CSV offer file as an LV: the head, groups, hints, text positions, positions and the items of
// their unit-price breakdowns, in the order of the file.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "import/scan/lines/csv_line.h"
#include "import/scan/lines/line_file.h"
#include "import/scan/scan_import_driver.h"
#include "lvmodel/values/oz_mask.h"

class CQvoLine : public CCSVLine {
public:
    explicit CQvoLine(std::string_view text) : CCSVLine(text, ';', '\\') {}

    const chain& GetType() const { return GetField(0); }
    // Whether a line, not yet split, is a record of that type.
    static bool IsOfType(std::string_view line, std::string_view type) { return FirstFieldIs(line, ';', '\\', type); }
    // The type of a line, not yet split, for telling it from several; `room` holds it where the view cannot.
    static std::string_view TypeOf(std::string_view line, chain& room) { return FirstFieldOf(line, ';', '\\', room); }
    // The number in the type of a letter and up to two digits: 10 for "P10", 0 for a bare "K"; -1 for any other.
    int GetRecordNumber() const;
    // DDMMYYYY as DD.MM.YYYY; empty for any other field.
    chain GetDate(int index) const;
    // hhmm as hh:mm; empty for any other field.
    chain GetTime(int index) const;
};

class CQvoImportDriver final : public CScanImportDriver {
public:
    using CScanImportDriver::CScanImportDriver;

    void LoadSettings(const std::filesystem::path& profile, std::string_view section) override;
    void SaveSettings(const std::filesystem::path& profile, std::string_view section) override;
    bool TestFile(const std::filesystem::path& path) override;
    chain GetName() const override { return "QVO-Ang-Schnitt."; }
    DocTypeCode GetImportType() const override { return DocTypeCode::Qvo; }

    // Drops the start of the long text that repeats the short text, where a line break in either may stand for a
    // blank or for nothing in the other.
    static void RemoveShortText(const chain& shortText, chain& longText);

private:
    bool Import(const std::filesystem::path& path) override;
    int GetProgress() override { return m_file.GetProgress(); }
    void ReleaseInput() override;

    void ReadFileHeader();
    // False when a line could not be written.
    bool ReadHeaderRecords(bool putBack);
    // The total of the end record, looked for from that line on.
    LvNumber ReadLvTotal(int from) const;
    // The index of the first end record from that line on; -1 for none.
    int FindEndRecord(int from) const;
    // Names an end record whose total is not that of the file's positions.
    void CheckLvTotal();
    bool RepeatsLineBefore(const CQvoLine& record);
    chain ReadPreliminaryText() const;
    bool ReadGroup(const CQvoLine& record);
    LvNumber ReadGroupTotal() const;
    bool WriteGroupHint();

    // The readers of a position's records read them into `record`, the one that the reader before put back: a line
    // read again is then not split again.
    bool ReadPositions(CQvoLine& record);
    void FillPositionBase(ScanImpPosition& position, const CQvoLine& record, bool surcharge);
    void SetPositionKind(ScanImpPosition& position, std::string_view kind);
    void FillPrices(ScanImpPosition& position, const CQvoLine& record);
    void ReadPartialQuantities(ScanImpPosition& position, CQvoLine& record);
    // Of the records of that kind from the current one on: 1 the short texts of P25, 2 the long texts of P26.
    void ReadText(int kind, chain& text, CQvoLine& record);
    bool ReadTextItem(const CQvoLine& record);
    bool ReadBreakdown(bool skipped);
    bool WritePositionChecked(ScanImpPosition& position);
    void NoteRepeated(const CQvoLine& record, bool first);
    // Names a missing end record, and refuses a file that ends inside a record.
    bool IsWhole(bool ended);

    // The OZ from the field, or through the mask from field 1, which is the ÖNORM OZ where the file came from ÖNORM.
    void TakeOz(ScanImpItem& item, const CQvoLine& record, int field) const;
    chain FormatOz(std::string_view raw) const;
    LvNumber GetNumberOrWarn(const CQvoLine& record, int field, int decimals);
    // DDMMYYYY; a field that is none is named and gives the empty date.
    LvDateTime GetDateOrWarn(const CQvoLine& record, int field);
    // Reads the next line into `record`, which is split unless it holds that line already; false at the end.
    bool NextRecord(CQvoLine& record);

    ImportLineFile m_file;
    int m_shareCount = 0;
    bool m_removeShortText = false;  // "AutoKurztextInLangtextEntfernen"
    bool m_skip = false;             // the position read is one that the file marks to be left out
    LvOzMask m_ozMask;
    LvOzMask m_headerMask;
    chain m_lvForm;
    DocTypeCode m_sourceType = DocTypeCode::Auto;
    std::set<std::string, std::less<>> m_positionKeys;  // field 1 of the base records read
    chain m_lastRead;                                   // the OZ of the last position written
    std::set<int> m_repeatedLines;                      // indexes of the lines named as repeats
    // For each open group, whether it lies in an area of alternatives or positions on demand, outside the total.
    std::vector<bool> m_outsideTotal;
    double m_positionsTotal = 0;  // of the positions that count
    double m_optionalTotal = 0;   // of the positions on demand with a total
    // Of the outermost groups; none once one of them has no total.
    std::optional<double> m_groupTotals;
    int m_outerGroups = 0;
    // The last search for the end record: the head looks from its end, the check of the total from the first line.
    struct EndSearch {
        int from = -1;
        int found = -1;
    };
    mutable EndSearch m_endSearch;
};
