// The export to ÖNORM B 2062 and B 2063 files. It builds no LV objects: each record goes straight to the line
// writer, and no protocol is written.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "drivers/oenorm/oenorm_options.h"
#include "drivers/oenorm/oenorm_texts.h"
#include "exportdriver/driver/scan_export_driver.h"
#include "exportdriver/protocol/format_losses.h"
#include "exportdriver/protocol/record_losses.h"
#include "lvmodel/driver/position_list.h"
#include "lvmodel/values/oz_mask.h"
#include "onorm/lines/onorm_b.h"

// Shows the option sheet; true when the user has left it with OK.
using OenormSheetEditor = std::function<bool(OenormSheet&)>;

class COenormExportDriver final : public CScanExportDriver, private onorm::ExportErrors {
public:
    COenormExportDriver(std::string_view driverKey, OenormSheetEditor editor);
    ~COenormExportDriver() override;

    void ReadSettings(const std::filesystem::path& ini, std::string_view section) override;
    void WriteSettings(const std::filesystem::path& ini, std::string_view section) override;
    bool Start(const ScanExpStartRec& start) override;
    ScanExpOzResult CheckOz(ScanExpOzRec& oz) override;
    ScanExpOzDimResult CheckOzDim(ScanExpOzDimRec& found) override;
    bool CheckOzForm(ScanExpOzDimRec& found, ScanExpOzFormRec& form, ScanExpOzFormStep step) override;
    void KTextCheck(const ScanExpPosRec& record) override;
    bool End(bool aborted) override;
    bool InfoGet(ScanExpInfoBuf& buffer, ScanExpInfoType type) override;

    const OenormSettings& Settings() const { return m_settings; }

private:
    // The group that a level holds open.
    struct Group {
        chain oz;
        onorm::ElementKind kind = onorm::ElementKind::None;
        chain text;
        std::optional<double> total;
        bool written = false;  // an automatic group of the writer's own has no start and no end
    };

    // The lines are views into the text, which the object holds.
    struct RenderedText {
        chain text;
        std::vector<std::string_view> lines;
        std::vector<onorm::TextSupplement> supplements;
    };

    bool OutLvHead(const ScanExpPosRec& record) override;
    bool OutVorbemerkung(const ScanExpPosRec& record) override;
    bool OutHinweistext(const ScanExpPosRec& record) override;
    bool OpenLevel(const ScanExpPosRec& record, int level, bool automatic) override;
    bool OutPosition(const ScanExpPosRec& record, int level) override;
    bool OutSurchargePosition(const ScanExpPosRec& record, int level) override;
    bool OutUnterbeschreibung(const ScanExpPosRec& record) override;
    bool CloseLevel(const ScanExpPosRec& record, int level) override;
    bool OutLvEnd(const ScanExpPosRec& record) override;

    void OnExportError(std::string_view text) override;

    void SetExportMask(const LvOzMask& mask);
    bool RuleAccepts(chain& mask, bool withBox);
    bool WritePosition(const ScanExpPosRec& record, int level, bool surcharge);
    // Fills OZ and kind; false when the record has no place in the file.
    bool RecordOz(const ScanExpPosRec& record, onorm::Position& position) const;
    void Render(const ScanExpPosRec& record, ScanExpTextKind kind, bool shortText, RenderedText& rendered) const;
    // Puts the record's text; returns the short text when it is wanted.
    chain PutRecordText(const ScanExpPosRec& record, onorm::TextKind kind, bool withShortText);
    void PutSupplements(const std::vector<onorm::TextSupplement>& supplements);
    bool WritePendingNotes(const chain& nextOz);
    std::optional<chain> NoteOz(const chain& nextOz) const;
    void ReportLosses();

    OenormSheetEditor m_editor;
    OenormSettings m_stored;    // the profile's
    OenormSettings m_settings;  // this export's
    onorm::WriterPtr m_writer;
    LvOzMask m_configuredMask;
    LvOzMask m_foundMask;
    LvOzMask m_exportMask;
    chain m_message;
    OenormShares m_shares;
    bool m_firstExport = false;

    int m_alternative = 1;
    int m_highestAlternative = 1;
    int m_alternativeGroup = 0;
    bool m_previousWasAlternative = false;

    std::vector<chain> m_pendingNotes;
    chain m_lastOz;
    std::array<Group, kScanExpMaxLevels> m_groups;
    std::array<double, kScanExpMaxLevels> m_extraUnitPrices{};  // of surcharges, which the base does not sum
    onorm::Header m_header;
    onorm::OfferPrice m_offerPrice;
    std::set<OenormLoss> m_losses;
    std::vector<chain> m_headerCuts;  // the header fields cut at their width, with the width
    struct UnitCut {
        chain written;
        PositionList positions;
    };
    std::size_t m_positionNumber = 0;
    std::size_t m_elementNumber = 0;  // of the groups and positions, for the lists that hold both
    // What the format has no place for, by the elements that lose it.
    std::map<std::string, UnitCut> m_unitCuts;  // by the LV's unit
    PositionList m_lumpSums;
    PositionList m_roundedNumbers;  // positions whose quantity or unit price has more places than the file
    PositionList m_cutShortTexts;   // groups and positions whose short text goes on beyond its line
    bool m_shortTextCut = false;    // by the last record text written
    PositionList m_alternativeGroups;
    PositionList m_basePositions;
    PositionList m_alternativeNumbers;  // alternatives of groups that the column cannot hold
    PositionList m_alternativeSerials;  // alternatives whose number the count of the file changes
    PositionList m_provisionalTotals;
    PositionList m_quantitiesWritten;
    PositionList m_references;
    PositionList m_notApplicable;
    RecordLosses m_recordLosses;
    FormatLosses m_formatLosses;  // the lines of the file have no formatting
    chain m_groupOz;              // of the group opened last
    chain m_addedGroup;           // the innermost of the levels that the mask adds above those of the LV
    PositionList m_positionsInAddedGroup;
    bool m_headCatalogs = false;
};
