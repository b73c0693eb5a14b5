// The export driver for SIA 451. It builds no LV objects: each record of the export run becomes its lines at once.
#pragma once

#include <set>
#include <vector>

#include "drivers/sia451/sia451_sheet.h"
#include "exportdriver/driver/scan_export_driver.h"
#include "exportdriver/protocol/format_losses.h"
#include "exportdriver/protocol/record_losses.h"
#include "lvmodel/driver/position_list.h"
#include "platform/os/file_io.h"

// Its settings, in the driver's section of the profile.
struct Sia451Settings {
    int dataKind = 81;
    bool shortTextInLongText = false;
    int maxShortTextLines = 1;
    ScanTextVersion textVersion = ScanTextVersion::KurzLang;
    bool indexAllowed = true;
    bool reduceBlanks = false;
    char ozFiller = '0';
    bool wrap = true;
    bool joinShortTextLines = false;
    bool joinLines = false;
    int maxLinesPerPosition = Sia451Sheet::kMostLinesPerPosition;
    bool limitLinesPerPosition = false;
};

// Empty when SIA 451 can take OZs of the mask, such as "1PPPPPP"; else what is wrong with it.
chain CheckSia451Mask(std::string_view mask);

class CSIA451ExportDriver final : public CScanExportDriver {
public:
    CSIA451ExportDriver(std::string_view driverKey, Sia451SheetEditor editor);

    void ReadSettings(const std::filesystem::path& ini, std::string_view section) override;
    // A batch run leaves them as they were.
    void WriteSettings(const std::filesystem::path& ini, std::string_view section) override;
    bool Start(const ScanExpStartRec& start) override;
    ScanExpOzResult CheckOz(ScanExpOzRec& oz) override;
    ScanExpOzDimResult CheckOzDim(ScanExpOzDimRec& found) override;
    bool CheckOzForm(ScanExpOzDimRec& found, ScanExpOzFormRec& form, ScanExpOzFormStep step) override;
    void KTextCheck(const ScanExpPosRec& record) override;
    bool End(bool aborted) override;
    bool InfoGet(ScanExpInfoBuf& buffer, ScanExpInfoType type) override;

    const Sia451Settings& GetSettings() const { return m_settings; }

protected:
    bool OutLvHead(const ScanExpPosRec& record) override;
    bool OutVorbemerkung(const ScanExpPosRec& record) override;
    bool OutHinweistext(const ScanExpPosRec& record) override;
    bool OpenLevel(const ScanExpPosRec& record, int level, bool automatic) override;
    bool OutPosition(const ScanExpPosRec& record, int level) override;
    bool OutSurchargePosition(const ScanExpPosRec& record, int level) override;
    bool OutUnterbeschreibung(const ScanExpPosRec& record) override;
    bool OutLvEnd(const ScanExpPosRec& record) override;

private:
    // In the order of the names in Sia451Msg::LossNames.
    enum class Loss { Units, TextLines, Decimals, Notes, SubDescriptions };

    struct Oz {
        chain chapter;
        chain position;
    };

    void Exchange(const std::filesystem::path& ini, std::string_view section, bool reading);
    bool EditOptions(const ScanExpStartRec& start);
    // The chapter and position widths of the file.
    void SetFileWidths();
    Oz OzOf(const ScanExpPosRec& record, int levels) const;
    ScanExpTextRequest TextRequest(ScanExpTextKind kind) const;
    void WriteTextLines(const ScanExpPosRec& record, const Oz& oz);
    // True when the file rounds the value.
    bool NoteDecimals(double value, int decimals);
    // The marks of a group or position that the format has no place for.
    void NoteMarks(const ScanExpPosRec& record, bool isPosition);
    void ReportLosses() const;
    chain LossesText() const;
    // The names of the head's texts that the LV holds, as "Projektname, Auftraggeber"; empty when it holds none.
    chain HeadTextsHeld() const;

    Sia451SheetEditor m_editor;
    Sia451Settings m_settings;  // those of the current export; the stored ones where the batch run has none
    Sia451Settings m_stored;
    int m_dataKind = 81;
    ScanTextVersion m_textVersion = ScanTextVersion::KurzLang;

    // The G records follow all A and B records, so they wait in a nameless file beside the target once there are
    // more than a few. The file is written when the LV is complete.
    void AddGRecord(chain record);
    bool SpillGRecords();
    bool WriteFile();

    std::vector<chain> m_lines;  // the A and B records
    std::string m_gRecords;      // in the bytes of the file
    os::Descriptor m_spilled;    // the G records before those
    std::int64_t m_spilledSize = 0;
    int m_gCount = 0;
    bool m_spillFailed = false;  // the records all stay in memory then
    bool m_complete = false;     // the end of the LV has come
    std::set<Loss> m_losses;
    std::size_t m_elements = 0;  // groups and positions so far
    PositionList m_alternatives;
    PositionList m_notApplicable;
    PositionList m_references;
    PositionList m_cutTitles;          // groups whose title goes on beyond the first line
    PositionList m_wrappedShortTexts;  // positions whose short text goes on into the long text
    PositionList m_roundedNumbers;     // positions whose quantity or unit price has more places than the file
    chain m_addedChapter;              // the one that the file puts the positions in where the LV has none
    PositionList m_positionsInAddedChapter;
    RecordLosses m_recordLosses;
    FormatLosses m_formatLosses;  // the records have no formatting
    bool m_headCatalogs = false;
    PositionList m_surcharges;       // left out
    PositionList m_lumpSums;         // marked in their file, with a unit other than "psch"
    PositionList m_unclearLumpSums;  // "psch" positions that a reader would take for what they are not
    chain m_headLost;                // the texts of the LV's head that the file has no place for
};
