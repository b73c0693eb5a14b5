// The base of every export driver: what stands behind the nine functions.
#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

#include "exportdriver/driver/oz_layout.h"
#include "exportdriver/driver/pos_art.h"
#include "exportdriver/driver_interface.h"
#include "exportdriver/gaeb/mark_losses.h"
#include "exportdriver/protocol/record_losses.h"

struct CVunLvHeader;

// Every driver library defines these two; the nine functions come with this library.
std::unique_ptr<CScanExportDriver> ScanExpCreateDriver(std::string_view driverKey);
// The library's name, such as "KavroGaeb90": the section of its texts in a language file.
std::string_view ScanExpModuleName();

enum class PriceState {
    None = 0,
    NotCounted = 2,  // the unit price of a surcharge, or a total that is no part of the sums
    Found = 16,
    FoundDiffers = 17,  // from the computed total
    Computed = 32,
};

// Dispatches the records of the second pass, opens and closes the group levels, and keeps prices and sums.
//
// The export mask may have more group levels than the scanned OZs, which are added at the top, or fewer, and then the
// top levels of the OZs are skipped. The `level` of the Out… operations is the one in the export mask.
class CScanExportDriver {
public:
    explicit CScanExportDriver(std::string_view driverKey) : m_driverKey(driverKey) {}
    CScanExportDriver(const CScanExportDriver&) = delete;
    CScanExportDriver& operator=(const CScanExportDriver&) = delete;
    virtual ~CScanExportDriver() = default;

    // ---- Behind the nine functions ----

    // Ends with ReadSettings.
    virtual bool Init(const ScanExpInitRec& init);
    virtual void ReadSettings(const std::filesystem::path& /*ini*/, std::string_view /*section*/) {}
    virtual void WriteSettings(const std::filesystem::path& /*ini*/, std::string_view /*section*/) {}
    virtual bool Start(const ScanExpStartRec& start);
    virtual ScanExpOzResult CheckOz(ScanExpOzRec& oz) = 0;
    // These two set m_exportLayout.
    virtual ScanExpOzDimResult CheckOzDim(ScanExpOzDimRec& found) = 0;
    virtual bool CheckOzForm(ScanExpOzDimRec& found, ScanExpOzFormRec& form, ScanExpOzFormStep step) = 0;
    virtual void KTextCheck(const ScanExpPosRec& record) = 0;
    virtual bool PosOut(const ScanExpPosRec& record);
    // True when the export file is complete.
    virtual bool End(bool aborted);
    virtual bool InfoGet(ScanExpInfoBuf& buffer, ScanExpInfoType type) = 0;

    // Relates the group levels of the scanned OZs to those of the export mask. Returns by how many they differ.
    int SetLevelOffset(int foundGroupLevels, int exportGroupLevels);
    // The elements belong to the caller, and so are forgotten when its call ends.
    void SetElements(ScanExpElements elements) { m_elements = elements; }

    const chain& GetDriverKey() const { return m_driverKey; }
    const std::filesystem::path& GetIniPath() const { return m_init.iniPath; }
    const OzLayout& GetExportLayout() const { return m_exportLayout; }
    bool IsBatch() const { return m_batch; }

    // ---- The LV information of the current record; during Start, that of the LV's head ----

    // An empty element with the code None when there is none.
    const CScanLvElement& FindElement(ScanLvCode code) const;
    bool HasElement(ScanLvCode code) const { return FindElement(code).GetCode() != ScanLvCode::None; }
    // Null also when the element is empty.
    const CScanLvElement* GetElement(ScanLvCode code) const;
    ScanExpElements GetElements() const { return m_elements; }

protected:
    static constexpr int kAllLevels = -1;

    // Those of one open level; level 0 is the whole LV.
    struct LevelSums {
        double quantity = 0;
        double unitPrice = 0;
        double total = 0;
        bool countsIntoParent = true;
        chain unit;               // of every quantity summed, while they share one
        bool mixedUnits = false;  // then the quantity sum means nothing

        void AddUnit(const chain& added);
        void AddUnits(const LevelSums& added);
        // Nothing where quantities of different units were summed.
        std::optional<double> SharedUnitQuantity() const;
    };

    // Those of the current group, position or sub-description.
    struct Prices {
        PriceState unitPriceState = PriceState::None;
        PriceState totalState = PriceState::None;
        double total = 0;
        bool withoutQuantity = false;  // the total computed is that of a unit price without a quantity
    };

    // ---- The second pass. False aborts the export. ----

    virtual bool OutLvHead(const ScanExpPosRec& record);
    virtual bool OutVorbemerkung(const ScanExpPosRec& /*record*/) { return true; }
    // Notes and execution descriptions.
    virtual bool OutHinweistext(const ScanExpPosRec& /*record*/) { return true; }
    // An automatic level has no record of its own; `record` is the first one below it.
    virtual bool OpenLevel(const ScanExpPosRec& record, int level, bool automatic);
    virtual bool OutPosition(const ScanExpPosRec& record, int level);
    virtual bool OutSurchargePosition(const ScanExpPosRec& record, int level);
    virtual bool OutUnterbeschreibung(const ScanExpPosRec& record);
    virtual bool CloseLevel(const ScanExpPosRec& record, int level);
    virtual bool OutLvEnd(const ScanExpPosRec& /*record*/) { return true; }

    // The 0 of a lump sum is none, nor is the 0 that stands for an imported position's missing quantity.
    bool HasQuantity(const ScanExpPosRec& record) const;
    static bool HasQuantityOfItsOwn(const ScanExpPosRec& record);
    bool IsLumpSum(const ScanExpPosRec& record) const;
    // The import writes a quantity with a unit, so that recognition finds it: "----" stands for an imported blank one.
    // Of a position or a sub-description.
    bool HasPlaceholderUnit(const ScanExpPosRec& record) const;
    // Whether the imported position refers to another or to an execution description, which the line formats have no
    // place for.
    static bool HasReference(const ScanExpPosRec& record);
    // The marks of the group or position that the line formats have no place for, of a change order, a lead
    // description, to be surcharged and the bidder's quantity. A lead description, and a group's change order, only
    // an imported object carries.
    LostMarks LineFormatMarks(const ScanExpPosRec& record, bool isPosition) const;
    // Whether the imported group or position, or one of its partial quantities, is assigned to a catalogue.
    static bool HasCatalogAssigns(const ScanExpPosRec& record);
    // Whether the imported position has its quantity split into partial quantities, which the line formats cannot hold.
    static bool HasPartialQuantities(const ScanExpPosRec& record);
    // Whether the imported position carries comments of the bidder, which the line formats cannot hold.
    static bool HasBidderComments(const ScanExpPosRec& record);
    // Whether the imported position has a discount of its own, which the line formats cannot hold.
    static bool HasDiscount(const ScanExpPosRec& record);
    // A group or position whose change order has come to a status.
    static bool HasChangeOrderStatus(const ScanExpPosRec& record);
    // Notes what of the group or position the line formats have no place for: the marks of LineFormatMarks, the
    // catalogue assignments, partial quantities, bidder comments, discount, change-order status and details. A
    // position holds the sub-descriptions that follow. `number` counts the groups and positions in their order.
    void NoteRecordLosses(RecordLosses& losses, const ScanExpPosRec& record, bool isPosition, std::size_t number,
                          std::string_view oz) const;
    // The catalogue assignments of a sub-description go by the position that holds it.
    static void NoteSubDescriptionLosses(RecordLosses& losses, const ScanExpPosRec& record, std::size_t number);
    // Those of a note or an execution description by the group that it stands in, "LV" at the top; `number` is that
    // of the element before it.
    void NoteNoteLosses(RecordLosses& losses, const ScanExpPosRec& record, std::size_t number,
                        std::string_view groupOz) const;
    // Whether the imported LV's head has catalogues or assignments to them, which the line formats cannot hold.
    bool HeadHasCatalogs() const;
    virtual bool HasUnitPrice(const ScanExpPosRec& record) const;
    virtual bool HasTotal(const ScanExpPosRec& record) const;
    // Lets a format change a level of an OZ. `level` counts the added levels and all scanned ones.
    virtual void OzPartHook(int /*level*/, std::string_view /*part*/, chain& /*formatted*/) const {}

    // The first `maxLevels` levels in the export mask's widths. A separator of 0 is none.
    chain FormatOz(const OzParts& parts, int maxLevels, char separator, char filler) const;
    // Whether that level of the export mask is missing in the OZ or made of underscores.
    bool IsOmittedLevel(const OzParts& parts, int level) const;
    const LevelSums& GetSums(int level) const { return m_sums.at(level); }
    int GetLevelsAdded() const { return m_levelsToAdd; }
    int GetLevelsSkipped() const { return m_levelsToSkip; }

    ScanExpInitRec m_init;

    // From the start record.
    std::filesystem::path m_exportPath;
    std::filesystem::path m_lvPath;
    std::filesystem::path m_sourcePath;
    std::filesystem::path m_companionPath;
    LvSourceDocType m_docType = LvSourceDocType::Unknown;
    bool m_batch = false;
    bool m_placeholderUnits = false;
    int m_textWidth = 0;

    bool m_omittedLevelsAllowed = false;
    bool m_alphanumericOzAllowed = false;
    bool m_countAlternativeGroups = false;  // their totals go into the sums above them

    OzLayout m_exportLayout;
    const CVunLvHeader* m_mainHeader = nullptr;  // the main program's, if the LV was imported
    CScanExportPosArt m_posArt;
    Prices m_prices;
    bool m_completed = false;

private:
    int ExportLevel(int sourceLevel) const { return sourceLevel + m_levelsToAdd - m_levelsToSkip; }
    bool OutGroupOrPosition(const ScanExpPosRec& record);
    bool ChangeLevels(const ScanExpPosRec& record, int firstChanged);
    bool CloseLevelsFrom(const ScanExpPosRec& record, int sourceLevel);
    bool OutEnd(const ScanExpPosRec& record);
    void ComputePrices(const ScanExpPosRec& record, const CScanLvElement* surcharge);

    chain m_driverKey;
    ScanExpElements m_elements;
    bool m_firstOutput = false;  // the added levels are yet to be opened
    bool m_endReached = false;   // without the end record an export is never complete
    int m_foundGroupLevels = 0;
    int m_currentLevel = 0;  // in the scanned OZs
    int m_levelsToSkip = 0;
    int m_levelsToAdd = 0;
    std::array<LevelSums, kScanExpMaxLevels> m_sums;
};
