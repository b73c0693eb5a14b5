// The base of the drivers that turn the export records into LV objects and write them through an LV exporter.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "exportdriver/driver/scan_export_driver.h"
#include "exportdriver/exporter/registry.h"
#include "exportdriver/generic/export_options.h"
#include "lvmodel/driver/position_list.h"

class CKavroExportProtokol;

enum class LvFilterResult { Export = 0, Skip = 1, Abort = 2 };

// A derived driver registers its exporter with m_registry, names its export type and fills m_options. Its Start calls
// this one first and ends with OpenExport.
class CGenericExportDriver : public CScanExportDriver {
public:
    explicit CGenericExportDriver(std::string_view driverKey);
    ~CGenericExportDriver() override;

    bool Init(const ScanExpInitRec& init) override;
    bool Start(const ScanExpStartRec& start) override;
    ScanExpOzResult CheckOz(ScanExpOzRec& oz) override;
    ScanExpOzDimResult CheckOzDim(ScanExpOzDimRec& found) override;
    // A derived driver sets the form's maximum widths after the step Init.
    bool CheckOzForm(ScanExpOzDimRec& found, ScanExpOzFormRec& form, ScanExpOzFormStep step) override;
    void KTextCheck(const ScanExpPosRec& record) override;
    bool PosOut(const ScanExpPosRec& record) override;
    bool End(bool aborted) override;
    bool InfoGet(ScanExpInfoBuf& buffer, ScanExpInfoType type) override;

protected:
    virtual LvExportType GetExportType() const = 0;
    // Says that the export file was not written, with what made the exporter give up.
    virtual void ReportExporterFailure() const;
    const LvMessage* FailureReason() const;
    // Shows the option sheet; false when the user cancels. For the derived Start to call, outside batch mode.
    virtual bool EditOptions(const ScanExpStartRec& /*start*/) { return true; }

    // The last look at each object, which may be changed.
    virtual LvFilterResult FilterHeader(CVunLvHeader&) { return LvFilterResult::Export; }
    virtual LvFilterResult FilterHinweistext(CVunLvHinweistext&) { return LvFilterResult::Export; }
    virtual LvFilterResult FilterAusfBeschreibung(CVunLvAusfBeschreibung&) { return LvFilterResult::Export; }
    virtual LvFilterResult FilterGruppe(CVunLvGruppe&) { return LvFilterResult::Export; }
    virtual LvFilterResult FilterPosition(CVunLvPosition&) { return LvFilterResult::Export; }
    virtual LvFilterResult FilterZuschlagsPosition(CVunLvZuschlagsPosition&) { return LvFilterResult::Export; }
    virtual LvFilterResult FilterUB(CVunLvUB&) { return LvFilterResult::Export; }

    virtual LvOzValue BuildOz(const ScanExpPosRec& record, int levels, bool withForeignOz) const;
    LvOzValue ExportOzOf(const LvOzValue& named) const;
    virtual bool OutAusfBeschreibung(const ScanExpPosRec& record);

    // Builds m_header, which waits for the preamble and goes out with the next record.
    bool OutLvHead(const ScanExpPosRec& record) override;
    bool OutVorbemerkung(const ScanExpPosRec& record) override;
    bool OutHinweistext(const ScanExpPosRec& record) override;
    bool OpenLevel(const ScanExpPosRec& record, int level, bool automatic) override;
    bool OutPosition(const ScanExpPosRec& record, int level) override;
    bool OutSurchargePosition(const ScanExpPosRec& record, int level) override;
    bool OutUnterbeschreibung(const ScanExpPosRec& record) override;
    bool CloseLevel(const ScanExpPosRec& record, int level) override;
    bool OutLvEnd(const ScanExpPosRec& record) override;

    // Begins the export to m_exportPath. Refuses, with a message, a file that cannot be written and paths that would
    // overwrite the LV or each other. No file is changed yet.
    bool OpenExport();
    // Sends the header and the execution description that are waiting.
    bool FlushPending();
    // The short and long text of the record, as m_options want them.
    void FillTexts(const ScanExpPosRec& record, LvText& text) const;
    // A bid that carries only the bidder's completions of the texts.
    bool IsBidOfCompletions() const;
    // In such a bid only the bidder's completions.
    LvDescription BuildDescription(const ScanExpPosRec& record) const;
    // The record's number and texts whole, in every phase.
    LvDescription BuildWholeDescription(const ScanExpPosRec& record) const;
    // The first level of the LV numbers its Lose.
    bool HasLots() const { return m_hasLots; }

    CVunLvExport m_registry;
    ExportOptions m_options;
    CVunLvHeader m_header;
    CVunLvUserKavroFileInfo m_fileInfo;  // hangs on the header's source information
    CVunLvUserKavroObject m_userObject;  // hangs on the header, the groups and the positions
    LvOzMask m_foundMask;
    LvOzMask m_exportMask;

private:
    // An execution description that still collects its parts.
    struct PendingAusfBeschreibung {
        CVunLvAusfBeschreibung object;
        std::vector<LvDescription> scanned;
    };

    // oz_checks.cpp
    std::optional<char> FindInvalidOzCharacter(const OzParts& parts) const;
    chain SettleMask(ScanExpOzDimRec& found);
    void NarrowForGaeb90(ScanExpOzDimRec& found) const;
    chain CheckMaskText(chain& mask) const;
    void SetExportMask(const LvOzMask& mask);
    bool AdoptMaskForm(const ScanExpOzDimRec& found, const ScanExpOzFormRec& form);
    void ResetMaskForm(ScanExpOzFormRec& form) const;

    // header.cpp
    LvTextVersion GetHeaderTextVersion() const;
    void SetProgramInfo();
    void SetHeaderMask();
    void SetHeaderTexts();
    void SetHeaderSums();
    void AddHeaderWarnings();

    // positions.cpp
    void SetGroupTitle(const ScanExpPosRec& record, CVunLvGruppe& group, bool automatic) const;
    void SetGroupKind(CVunLvGruppe& group) const;
    void BuildPosition(const ScanExpPosRec& record, int level, CVunLvPosition& position, bool imported);
    void SetPositionKind(CVunLvPosition& position) const;
    void SetPartialQuantities(CVunLvPosition& position) const;
    void SetOrderData(CVunLvPosition& position, LvNumber formerUnitPrice) const;
    bool WantsOrderData() const;
    bool Counted(bool exported);
    bool WriteProtokolPosition(const ScanExpPosRec& record, std::string_view oz);

    // notes.cpp
    int FillText(const ScanExpPosRec& record, ScanExpTextKind kind, LvTextPart part, LvText& text) const;
    // True when the description loses text that a bid leaves out.
    [[nodiscard]] bool SetDescription(const ScanExpPosRec& record, LvDescription& description, bool imported,
                                      LvTextPart parts) const;
    bool OutNote(const ScanExpPosRec& record);
    int NoteLevel(const ScanExpPosRec& record, int importedLevel) const;

    // generic_export_driver.cpp
    std::filesystem::path GetProtocolPath() const;
    void CreateProtokol();
    void CloseProtokol(bool exported);

    bool m_alphanumericOzUsed = false;
    bool m_hasLots = false;  // the first level of the LV numbers its Lose
    bool m_headerPending = false;
    std::optional<PendingAusfBeschreibung> m_pendingAusf;
    int m_positionCount = 0;        // with surcharge positions and sub-descriptions
    bool m_surchargeMarks = false;  // a position so far is marked to be surcharged
    std::unordered_set<std::string> m_positionOzs;
    PositionList m_lumpSumZeros;  // lump sums whose LV gave the quantity 0, which goes out as none
    // The group or position that a text left out of a bid is named by: notes by their group, sub-descriptions by
    // their position. `number` counts the groups and positions in their order.
    struct TextHolder {
        std::size_t number = 0;
        chain oz = "LV";  // before the first group
    };
    void NoteBidTextLeftOut(const TextHolder& holder);
    std::size_t m_textHolders = 0;
    TextHolder m_groupHolder;
    TextHolder m_positionHolder;
    PositionList m_bidTextsLeftOut;
    std::size_t m_bidTextsNamedAt = kNoneNamed;
    static constexpr std::size_t kNoneNamed = static_cast<std::size_t>(-1);
    std::unique_ptr<CKavroExportProtokol> m_protocol;
};
