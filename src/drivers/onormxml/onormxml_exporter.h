// The LV exporter for ÖNORM A2063: writes the LV objects through the ÖNORM A2063 library.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "exportdriver/exporter/exporter.h"
#include "exportdriver/protocol/detail_losses.h"
#include "exportdriver/protocol/format_losses.h"
#include "lvmodel/driver/position_list.h"
#include "onorm/a2063/onorm_xml.h"

// One exporter serves one edition of the standard. A group waits for what follows it: a note right after it becomes
// its preliminary remark. Positions with an index become follow-on positions under a basic text where their long
// text has a separator line, or where the index is not a single digit.
class CVunLvOnrmXmlExpDriver final : public CVunLvExpDriver {
public:
    CVunLvOnrmXmlExpDriver(std::string_view name, std::uint16_t edition);
    ~CVunLvOnrmXmlExpDriver() override;

    bool WantsFileCheck() const override { return true; }

protected:
    bool Open(const std::filesystem::path& path, LvExportType type) override;
    bool OutHeader(const CVunLvHeader& header) override;
    bool OutGruppe(const CVunLvGruppe& group) override;
    bool OutHinweistext(const CVunLvHinweistext& note) override;
    bool OutAusfBeschreibung(const CVunLvAusfBeschreibung& description) override;
    bool OutPosition(const CVunLvPosition& position) override;
    bool OutZuschlagsPosition(const CVunLvZuschlagsPosition& position) override { return OutPosition(position); }
    bool OutUB(const CVunLvUB& subDescription) override;
    bool Close(bool ok) override;

private:
    bool WritePendingGroup();
    bool Put(const VunOnrmXmlPosition& element);
    void PutText(std::string_view text);
    // Nothing, with the error, for an OZ that the standard cannot number.
    std::optional<LvOzValue> RebuildOz(const LvOzValue& oz);
    chain Unit(const chain& unit, const chain& oz);
    std::optional<std::string_view> KnownUnit(std::string_view unit);
    // One message for each kind of value that went out changed, naming its positions.
    void ReportRepairs();
    void SetOz(VunOnrmXmlPosition& record, const LvOzValue& oz) const;
    void SetShortText(VunOnrmXmlPosition& record, const LvText& text);
    void SetKind(VunOnrmXmlPosition& record, const CVunLvPosition& position, const chain& oz);
    void NameLosses(const CVunLvPosition& position, const chain& oz, std::u16string_view unit);
    void SetAmounts(VunOnrmXmlPosition& record, const CVunLvPosition& position, const chain& oz);
    void DrainMessages();

    COnrmXmlExp* m_handle = nullptr;
    std::uint16_t m_edition;
    LvOzMask m_mask;
    VunOnrmXmlPosition m_group;
    bool m_groupPending = false;
    bool m_lastWasGroup = false;  // the object before this one was a group that a note may still follow
    LvOzValue m_basicTextOz;
    chain m_basicText;
    bool m_priceShares = false;

    struct UnitChange {
        chain written;
        PositionList positions;
    };
    std::size_t m_positionNumber = 0;
    std::size_t m_groupNumber = 0;
    std::unordered_map<std::u16string, std::size_t> m_elementNumbers;  // by OZ text, as the library names them
    std::map<std::string, UnitChange> m_units;                         // by the LV's unit
    std::map<std::string, UnitChange> m_spellings;                     // units of the list in the LV's own spelling
    std::vector<std::pair<std::string, std::optional<std::string_view>>> m_standardUnits;  // the first units met
    PositionList m_alternativeGroups;  // the standard marks only positions as base or alternative
    PositionList m_notApplicable;      // groups and positions, counted together
    PositionList m_lumpSumsLost;       // marked lump sums whose unit does not go out as "PA"
    PositionList m_lumpSumsGained;     // positions said to be none, whose unit goes out as "PA"
    PositionList m_references;         // positions whose reference to another or to an execution description goes
    PositionList m_quantitiesMissing;  // positions with a unit or a price but no quantity: the file is refused
    PositionList m_quantitiesRounded;
    PositionList m_unitPricesRounded;
    // Marks and parts that the standard has no place for; groups and positions counted together.
    PositionList m_changeOrders;
    PositionList m_changeOrderStatus;
    DetailLosses m_detailLosses;
    FormatLosses m_formatLosses;      // the texts go as plain text
    PositionList m_sharesLost;        // positions with price shares in an LV that has none
    PositionList m_noteChangeOrders;  // by the notes' groups
    std::size_t m_noteChangeOrdersNamedAt = 0;
    PositionList m_blankNotes;  // dropped, by their groups
    std::size_t m_blankNotesNamedAt = 0;
    PositionList m_leadDescriptions;
    PositionList m_toBeSurcharged;
    PositionList m_freeQuantities;
    PositionList m_surcharges;  // written as positions with the unit "VE"
    PositionList m_catalogAssigns;
    std::size_t m_assignsNamedAt = 0;  // the element that `m_catalogAssigns` named last
    PositionList m_partialQuantities;
    PositionList m_bidderComments;
    PositionList m_discounts;
    bool m_headCatalogs = false;
};
